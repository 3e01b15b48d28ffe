// The stdio data file: opening by path with the writer's lock, creation,
// reading at the end, temporary files, adopting handles and the factories.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "FilesTestSupport.h"
#include "files/DataFile.h"
#include "files/FilePointerDataFile.h"

using namespace filestest;

namespace {

using Store = std::unique_ptr<DataFile>;

// The bytes pass as a C string, so a path built here ends at its first zero byte; the test of a
// path with such a byte calls FromBytes instead.
string Path(const std::string& path) { return string(path.c_str()); }

TEST(FilePointerDataFile, OpenRefusesFoldersAndUnknownPermissions)
{
    ScratchFolder folder;
    long error = 0;
    EXPECT_EQ(DataFile::OpenFromPath(Path(folder.Path()), kPermissionRead, &error), nullptr);
    EXPECT_EQ(error, EISDIR);
    error = 0;
    EXPECT_EQ(DataFile::CreateFromPath(Path(folder.Path()), &error), nullptr);
    EXPECT_EQ(error, 21);
    error = 0;
    EXPECT_EQ(DataFile::OpenFromPath(Path(folder / "missing"), kPermissionRead, &error), nullptr);
    EXPECT_EQ(error, ENOENT);

    WriteFile(folder / "f", "data");
    // Starts at 55 to show that the refusal writes the error: left alone, it would not be the 0
    // expected below.
    error = 55;
    EXPECT_EQ(DataFile::OpenFromPath(Path(folder / "f"), kPermissionWrite, &error), nullptr);
    EXPECT_EQ(error, 0); // no error recorded: the store's code is 0
    // A zero byte would cut the path short and name another file.
    const std::string withZero = folder / "f" + std::string(1, '\0') + "x";
    // Cut at the zero byte, the path would name f, which exists and can be read, so the refusal
    // has to come from a look at the whole string.
    error = 0;
    EXPECT_EQ(DataFile::OpenFromPath(string::FromBytes(withZero.data(), withZero.size(), kEncodingUTF8),
                                     kPermissionRead, &error),
              nullptr);
    EXPECT_EQ(error, EINVAL);
}

TEST(FilePointerDataFile, ASecondWriterIsRefusedWhileTheFirstIsOpen)
{
    ScratchFolder folder;
    WriteFile(folder / "shared", "original");
    long error = 0;
    Store first(DataFile::OpenFromPath(Path(folder / "shared"), kPermissionReadWrite, &error));
    ASSERT_NE(first, nullptr);
    // Both openings come from one process, so the refusal cannot rest on a lock held per process:
    // a record lock taken with fcntl would let the second writer in.
    EXPECT_EQ(DataFile::OpenFromPath(Path(folder / "shared"), kPermissionReadWrite, &error), nullptr);
    EXPECT_EQ(error, EWOULDBLOCK);
    // Creating over the locked file is refused too, and leaves it intact.
    error = 0;
    // Emptying has to wait until the lock is held. An open with O_TRUNC would cut the file to
    // nothing before the lock was even tried, and the check for "original" would fail.
    EXPECT_EQ(DataFile::CreateFromPath(Path(folder / "shared"), &error), nullptr);
    EXPECT_EQ(error, EWOULDBLOCK);
    EXPECT_EQ(ReadFile(folder / "shared"), "original");
    // Readers take no lock.
    Store reader(DataFile::OpenFromPath(Path(folder / "shared"), kPermissionRead, &error));
    EXPECT_NE(reader, nullptr);

    EXPECT_TRUE(first->Close());
    Store second(DataFile::OpenFromPath(Path(folder / "shared"), kPermissionReadWrite, &error));
    EXPECT_NE(second, nullptr);
}

TEST(FilePointerDataFile, ReadingWritingAndTheEnd)
{
    ScratchFolder folder;
    long error = 0;
    Store store(DataFile::CreateFromPath(Path(folder / "new"), &error));
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->IsEOF());
    EXPECT_TRUE(store->WriteLong(0x01020304));
    EXPECT_TRUE(store->WriteLine(string("line")));
    // Four bytes of the long, four of "line" and one for the line end that WriteLine adds make 9.
    EXPECT_EQ(store->GetLength(), 9u);
    EXPECT_EQ(store->GetPosition(), 9u);

    // A read at the end fails with nothing.
    char buffer[16];
    // Set to 3 so that the 0 below proves that a failed read also resets the count.
    uint32_t got = 3;
    EXPECT_FALSE(store->ReadData(buffer, 4, &got));
    EXPECT_EQ(got, 0u);
    EXPECT_TRUE(store->IsEOF());

    EXPECT_TRUE(store->SeekFromStart(0));
    int value = 0;
    EXPECT_TRUE(store->ReadLong(value));
    EXPECT_EQ(value, 0x01020304);
    // A write straight after a read lands at the position.
    EXPECT_TRUE(store->WriteData("LI", 2));
    // The long took bytes 0 to 3 and "LI" bytes 4 and 5, so this read starts at 6 and gets 3 of
    // the 16 bytes asked for, which still counts as success. C streams need a flush or a seek
    // between a write and a read; the test makes neither, so the store must.
    EXPECT_TRUE(store->ReadData(buffer, 16, &got));
    EXPECT_EQ(std::string(buffer, got), "ne\r");
    EXPECT_TRUE(store->Close());
    // The long lies in the file with its highest byte first, whatever the order of the machine.
    // The escape \x04 ends at L, which is no hex digit.
    EXPECT_EQ(ReadFile(folder / "new"), std::string("\x01\x02\x03\x04LIne\r"));

    // Create empties an existing file.
    store.reset(DataFile::CreateFromPath(Path(folder / "new"), &error));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetLength(), 0u);
}

// Create makes the file a symbolic link names, whether the link leads
// nowhere yet or to a file, which it empties.
TEST(FilePointerDataFile, CreateThroughSymbolicLinks)
{
    ScratchFolder folder;
    ASSERT_EQ(symlink((folder / "target").c_str(), (folder / "link").c_str()), 0);
    long error = 0;
    for (const char* content : {"first", "second"}) {
        Store store(DataFile::CreateFromPath(Path(folder / "link"), &error));
        ASSERT_NE(store, nullptr) << content;
        // Only this check shows the emptying in the second round: "second" has six bytes and would
        // cover the five of "first" even if they had stayed.
        EXPECT_EQ(store->GetLength(), 0u);
        store->WriteData(content, uint32_t(std::strlen(content)));
        EXPECT_TRUE(store->Close());
        EXPECT_EQ(ReadFile(folder / "target"), content);
    }
}

TEST(FilePointerDataFile, SetLengthCutsPendingBytesToo)
{
    ScratchFolder folder;
    long error = 0;
    Store store(DataFile::CreateFromPath(Path(folder / "cut"), &error));
    ASSERT_NE(store, nullptr);
    store->WriteData("0123456789", 10); // still in the stream's buffer
    // The pending bytes have to be dealt with before the cut. Were only the file on disk cut, the
    // flush at Close would write all ten bytes after it and undo the new length.
    EXPECT_TRUE(store->SetLength(4));
    EXPECT_EQ(store->GetPosition(), 10u); // the position does not move
    EXPECT_TRUE(store->Close());
    EXPECT_EQ(ReadFile(folder / "cut"), "0123");
}

TEST(FilePointerDataFile, ScrambledBytesReadBackInStep)
{
    ScratchFolder folder;
    long error = 0;
    Store writer(DataFile::CreateFromPath(Path(folder / "s"), &error));
    ASSERT_NE(writer, nullptr);
    writer->SetEncryption(1);
    const std::string text(5000, 'k'); // longer than one scrambling chunk
    // The text is compared again after reading, so the scrambling has to work on a copy and leave
    // the caller's buffer as it was.
    EXPECT_TRUE(writer->WriteData(text.data(), uint32_t(text.size())));
    writer->Close();
    EXPECT_NE(ReadFile(folder / "s"), text);

    Store reader(DataFile::OpenFromPath(Path(folder / "s"), kPermissionRead, &error));
    ASSERT_NE(reader, nullptr);
    reader->SetEncryption(1);
    std::string back(5000, '\0');
    uint32_t got = 0;
    EXPECT_TRUE(reader->ReadData(back.data(), 5000, &got));
    EXPECT_EQ(got, 5000u);
    EXPECT_EQ(back, text);
}

TEST(FilePointerDataFile, TemporaryFilesLeaveNothingBehind)
{
    long error = 0;
    Store store(DataFile::CreateTemporaryFile(&error));
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->WriteData("temp", 4));
    const long fd = store->GetFileHandle(kHandleTypeFileNumber);
    ASSERT_GE(fd, 0);
    char link[256] = {};
    // readlink adds no closing zero byte; the zeroed array with one byte held back supplies it.
    ASSERT_GT(readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link - 1), 0);
    // Linux marks the link this way when the open file no longer has its name, so the file was
    // unlinked while the store still writes to it.
    EXPECT_NE(std::string(link).find("(deleted)"), std::string::npos) << link;
    EXPECT_EQ(store->Cleaner(), nullptr);
    EXPECT_TRUE(store->Close());
    EXPECT_EQ(store->GetFileHandle(kHandleTypeFileNumber), -1);
}

TEST(FilePointerDataFile, NamedTemporaryFilesStayInsideTmp)
{
    const std::string name = "ombrix-named-" + std::to_string(getpid());
    FilePointerDataFile store;
    ASSERT_TRUE(store.CreateTempFile(string(name.c_str())));
    store.WriteData("kept", 4);
    EXPECT_TRUE(store.Close());
    EXPECT_EQ(ReadFile("/tmp/" + name), "kept");
    unlink(("/tmp/" + name).c_str());

    // "." and ".." hold no slash but name folders. Left to the system they would fail for that
    // reason; EINVAL shows that the name is checked first.
    for (const char* bad : {"../escape", "a/b", "..", "."}) {
        FilePointerDataFile refused;
        EXPECT_FALSE(refused.CreateTempFile(string(bad))) << bad;
        EXPECT_EQ(refused.LastError(), EINVAL);
    }
}

// /tmp is shared: a symbolic link planted under the name must not lead the
// data, or the emptying of the file, to the file it names. An existing file
// of the name (no link) is emptied and written as before.
TEST(FilePointerDataFile, NamedTemporaryFilesNeverFollowAPlantedLink)
{
    ScratchFolder folder;
    WriteFile(folder / "victim", "precious");
    const std::string name = "ombrix-planted-" + std::to_string(getpid());
    const std::string path = "/tmp/" + name;
    unlink(path.c_str());
    ASSERT_EQ(symlink((folder / "victim").c_str(), path.c_str()), 0);
    FilePointerDataFile store;
    EXPECT_FALSE(store.CreateTempFile(string(name.c_str())));
    // ELOOP is what open gives for a link in the last place of the path when O_NOFOLLOW is set.
    EXPECT_EQ(store.LastError(), ELOOP);
    EXPECT_EQ(ReadFile(folder / "victim"), "precious");
    unlink(path.c_str());

    WriteFile(path, "old and longer");
    FilePointerDataFile again;
    ASSERT_TRUE(again.CreateTempFile(string(name.c_str())));
    again.WriteData("new", 3);
    EXPECT_TRUE(again.Close());
    // Without the emptying the file would read "new and longer".
    EXPECT_EQ(ReadFile(path), "new");
    unlink(path.c_str());
}

TEST(FilePointerDataFile, AdoptsStreamsAndDescriptors)
{
    ScratchFolder folder;
    WriteFile(folder / "h", "handled");
    long error = 77;
    EXPECT_EQ(DataFile::OpenFromHandle(0, 1, &error), nullptr);
    EXPECT_EQ(DataFile::OpenFromHandle(0, 6, &error), nullptr);
    EXPECT_EQ(error, 77); // unknown types leave the error alone
    EXPECT_EQ(DataFile::OpenFromHandle(0, kHandleTypeFilePointer, &error), nullptr);

    FILE* stream = fopen((folder / "h").c_str(), "r");
    ASSERT_NE(stream, nullptr);
    Store fromStream(DataFile::OpenFromHandle(reinterpret_cast<unsigned long>(stream), kHandleTypeFilePointer, &error));
    ASSERT_NE(fromStream, nullptr);
    EXPECT_EQ(fromStream->GetFileHandle(kHandleTypeFilePointer), long(reinterpret_cast<uintptr_t>(stream)));
    EXPECT_EQ(fromStream->GetFileHandle(kHandleTypeMacFileRefNum), -1);
    EXPECT_EQ(Contents(*fromStream), BytesOf("handled"));

    const int fd = open((folder / "h").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    Store fromDescriptor(DataFile::OpenFromHandle(unsigned(fd), kHandleTypeFileNumber, &error));
    ASSERT_NE(fromDescriptor, nullptr);
    EXPECT_EQ(fromDescriptor->GetFileHandle(kHandleTypeFileNumber), fd);
    // 7 is the length of "handled", so the write appends instead of replacing the h at 0.
    fromDescriptor->SeekFromStart(7);
    EXPECT_TRUE(fromDescriptor->WriteData("!", 1));
    EXPECT_TRUE(fromDescriptor->Close());
    // The store owned the descriptor: closing it closed the descriptor.
    EXPECT_EQ(fcntl(fd, F_GETFD), -1);
    EXPECT_EQ(ReadFile(folder / "h"), "handled!");

    error = 0;
    EXPECT_EQ(DataFile::OpenFromHandle(unsigned(fd), kHandleTypeFileNumber, &error), nullptr);
    EXPECT_EQ(error, EBADF);
}

TEST(FilePointerDataFile, AClosedStoreAnswersFalse)
{
    ScratchFolder folder;
    long error = 0;
    Store store(DataFile::CreateFromPath(Path(folder / "c"), &error));
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Close());
    // The second call reports false and must not reach the stream again, since fclose on a closed
    // stream is undefined.
    EXPECT_FALSE(store->Close());
    char byte;
    EXPECT_FALSE(store->ReadData(&byte, 1, nullptr));
    EXPECT_FALSE(store->WriteData("x", 1));
    EXPECT_FALSE(store->SeekFromStart(0));
    EXPECT_EQ(store->GetLength(), ~uint64_t(0));
    EXPECT_FALSE(store->IsEOF()); // an unknown length is never reached

    FilePointerDataFile tempClosed;
    ASSERT_TRUE(tempClosed.Create(Path(folder / "t")));
    tempClosed.TemporaryClose();
    tempClosed.TemporaryReopen(); // this store has no reopen
    EXPECT_FALSE(tempClosed.WriteData("x", 1));
}

} // namespace

TEST(FilePointerDataFile, TheEndCountsBytesStillBufferedAndAFileThatGrows)
{
    ScratchFolder folder;
    long error = 0;
    Store store(DataFile::CreateFromPath(Path(folder / "e"), &error));
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->IsEOF());
    ASSERT_TRUE(store->WriteData("0123456789", 10));
    EXPECT_EQ(filestest::SizeOnDisk(folder / "e"), 0) << "still in the stream's buffer";
    // The position is 10 while the disk holds 0 bytes, so the end has to be counted with the
    // pending bytes included.
    EXPECT_TRUE(store->IsEOF());
    ASSERT_TRUE(store->SeekFromStart(4));
    EXPECT_FALSE(store->IsEOF());
    uint8_t value[4] = {};
    uint32_t got = 0;
    ASSERT_TRUE(store->ReadData(value, 4, &got));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(value), got), "4567");
    ASSERT_TRUE(store->ReadData(value, 4, &got));
    EXPECT_EQ(got, 2u) << "a short typed read answers what arrived";
    EXPECT_TRUE(store->IsEOF());

    // Another writer appends: the store reads on.
    FILE* other = std::fopen((folder / "e").c_str(), "ab");
    // A plain fopen asks for no lock, so the lock held by the store does not keep this writer out.
    std::fputs("AB", other);
    std::fclose(other);
    // The position is 10 and the file now has 12 bytes. A length remembered from before would
    // still report the end, as would the stream's end flag, which stays set after a short read
    // until it is cleared.
    EXPECT_FALSE(store->IsEOF());
    ASSERT_TRUE(store->ReadData(value, 2, &got));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(value), got), "AB");
    EXPECT_TRUE(store->IsEOF());
}
