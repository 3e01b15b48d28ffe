// The buffered fork store: its buffer in both modes, safe saves through a
// working copy, temporary files that delete themselves, adopted handles.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "FilesTestSupport.h"
#include "app/ShutdownTask.h"
#include "files/DataFile.h"
#include "files/DataFileCleaner.h"
#include "files/MacFSSpecDataFile.h"
#include "files/WholeFileHandles.h"

using namespace filestest;
namespace carbon = platform::carbon;

namespace {

using Store = std::unique_ptr<DataFile>;

// Uses EXPECT because ASSERT can only be used in functions that return void. The last part of the
// path need not exist: tests also make specs for files that are still to be created.
carbon::FSSpec SpecOf(const std::string& path)
{
    carbon::FSSpec spec{};
    EXPECT_EQ(carbon::FSSpecFromPath(path, spec), carbon::noErr) << path;
    return spec;
}

// Repeats the 23 letters A to W. As 23 does not divide a power of two, a block that lands in the
// wrong place shows up: offset 0 holds 'A' while offset 2048 holds 'B' (2048 = 89 * 23 + 1).
std::string Pattern(size_t n)
{
    std::string text(n, '\0');
    for (size_t i = 0; i < n; ++i) text[i] = char('A' + i % 23);
    return text;
}

// Lets regular files of this process grow to at most the given size while
// it lives; a write beyond fails with EFBIG instead of raising a signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &mPrevious);
        // The signal must be ignored before the limit drops, because the default action of SIGXFSZ
        // ends the process.
        mHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mPrevious;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in the opposite order: the old limit is back before the signal gets
    // its earlier handler again.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &mPrevious);
        signal(SIGXFSZ, mHandler);
    }

private:
    rlimit mPrevious{};
    sighandler_t mHandler;
};

TEST(MacFSSpecDataFile, PendingBytesAreFlushedBeforeAReadBack)
{
    ScratchFolder folder;
    WriteFile(folder / "f", "");
    const carbon::FSSpec spec = SpecOf(folder / "f");
    long error = 0;
    Store store(DataFile::OpenFromFSSpec(&spec, kPermissionReadWrite, &error));
    ASSERT_NE(store, nullptr);
    const std::string hundred = Pattern(100);
    EXPECT_TRUE(store->WriteData(hundred.data(), 100));
    EXPECT_EQ(SizeOnDisk(folder / "f"), 0); // still in the buffer
    EXPECT_EQ(store->GetLength(), 100u);    // counted all the same
    // The seek and the read must not lose the 100 bytes that are still waiting in the buffer.
    EXPECT_TRUE(store->SeekFromStart(0));
    std::string back(100, '\0');
    uint32_t got = 0;
    EXPECT_TRUE(store->ReadData(back.data(), 100, &got));
    EXPECT_EQ(got, 100u);
    EXPECT_EQ(back, hundred);
    // The end is reported as soon as the last byte has been read, without a further read that
    // comes back empty.
    EXPECT_TRUE(store->IsEOF());
    EXPECT_TRUE(store->Close());
    EXPECT_EQ(ReadFile(folder / "f"), hundred);
}

TEST(MacFSSpecDataFile, LargeWritesGoStraightToTheFork)
{
    ScratchFolder folder;
    WriteFile(folder / "direct", "");
    WriteFile(folder / "mixed", "");
    const carbon::FSSpec direct = SpecOf(folder / "direct");
    const carbon::FSSpec mixed = SpecOf(folder / "mixed");
    long error = 0;
    Store a(DataFile::OpenFromFSSpec(&direct, kPermissionReadWrite, &error));
    Store b(DataFile::OpenFromFSSpec(&mixed, kPermissionReadWrite, &error));
    ASSERT_TRUE(a && b);

    const std::string big = Pattern(3000);
    EXPECT_TRUE(a->WriteData(big.data(), 3000));
    // The size is checked before a flush or close, so these 3000 bytes cannot have been waiting in
    // the buffer.
    EXPECT_EQ(SizeOnDisk(folder / "direct"), 3000);

    // 10 bytes are buffered; 2045 more do not fit beside them, so the 10 go
    // out and the 2045 wait in the buffer.
    const std::string text = Pattern(2055);
    EXPECT_TRUE(b->WriteData(text.data(), 10));
    EXPECT_EQ(SizeOnDisk(folder / "mixed"), 0);
    EXPECT_TRUE(b->WriteData(text.data() + 10, 2045));
    // Exactly 10 shows that the first piece went out alone; 2055 here would mean that the second
    // had been written through as well.
    EXPECT_EQ(SizeOnDisk(folder / "mixed"), 10);
    EXPECT_EQ(b->GetLength(), 2055u);
    // Exactly a buffer's worth still fits the buffer; one more byte does not.
    EXPECT_TRUE(b->Close());
    EXPECT_EQ(ReadFile(folder / "mixed"), text);
}

TEST(MacFSSpecDataFile, ReadsThroughTheWindowAndWritesInIt)
{
    ScratchFolder folder;
    const std::string content = Pattern(5000);
    WriteFile(folder / "r", content);
    const carbon::FSSpec spec = SpecOf(folder / "r");
    MacFSSpecDataFile store;
    ASSERT_TRUE(store.Open(&spec, kPermissionReadWrite));
    EXPECT_EQ(store.GetLength(), 5000u);

    // The ranges cover the start, a spot inside the data already read, a span across byte 2048
    // (2040 to 2060), a request running past the end, one larger than the buffer, and a jump back
    // for exactly 2048 bytes.
    const struct {
        uint64_t at;
        uint32_t count;
    } reads[] = {{0, 10}, {100, 50}, {2040, 20}, {4990, 100}, {10, 3000}, {0, 2048}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.at);
        ASSERT_TRUE(store.SeekFromStart(r.at));
        std::string buffer(r.count, '\0');
        uint32_t got = 0;
        ASSERT_TRUE(store.ReadData(buffer.data(), r.count, &got));
        // A read is cut at the end of the file: asking for 100 bytes at 4990 yields 5000 - 4990 =
        // 10.
        const size_t expected = std::min<size_t>(r.count, content.size() - r.at);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(buffer.substr(0, got), content.substr(r.at, got));
        EXPECT_EQ(store.GetPosition(), r.at + got);
    }
    // At the end a read succeeds with nothing and typed reads fail.
    ASSERT_TRUE(store.SeekFromStart(5000));
    // Starts at 9 so that a read which forgets to report its count does not pass as zero.
    uint32_t got = 9;
    char byte;
    EXPECT_TRUE(store.ReadData(&byte, 1, &got));
    EXPECT_EQ(got, 0u);
    int value;
    // A typed read needs all of its bytes, so it fails where a plain read succeeds with none.
    EXPECT_FALSE(store.ReadLong(value));

    // A write into the middle of a read window, then reads on both sides.
    ASSERT_TRUE(store.SeekFromStart(5));
    ASSERT_TRUE(store.ReadData(&byte, 1, &got));
    ASSERT_TRUE(store.WriteData("##", 2));
    char after[3];
    ASSERT_TRUE(store.ReadData(after, 3, &got));
    EXPECT_EQ(std::string(after, 3), content.substr(8, 3));
    std::string expected = content;
    expected.replace(6, 2, "##");
    EXPECT_EQ(Contents(store), BytesOf(expected));

    // Cutting at 7 keeps the first '#' at byte 6 and drops the second, so bytes written shortly
    // before must survive the change of length.
    EXPECT_TRUE(store.SetLength(7));
    EXPECT_EQ(store.GetLength(), 7u);
    EXPECT_TRUE(store.Close());
    EXPECT_EQ(ReadFile(folder / "r"), expected.substr(0, 7));
}

TEST(MacFSSpecDataFile, ScrambledBytesThroughTheBuffer)
{
    ScratchFolder folder;
    WriteFile(folder / "s", "");
    const carbon::FSSpec spec = SpecOf(folder / "s");
    const std::string text = Pattern(6000);
    {
        MacFSSpecDataFile writer;
        ASSERT_TRUE(writer.Open(&spec, kPermissionReadWrite));
        writer.SetEncryption(1);
        // Buffered and direct writes in turn.
        ASSERT_TRUE(writer.WriteData(text.data(), 100));
        ASSERT_TRUE(writer.WriteData(text.data() + 100, 3000));
        ASSERT_TRUE(writer.WriteData(text.data() + 3100, 2900));
        // Compares with a fresh pattern, because scrambling inside the caller's memory would have
        // changed text itself.
        EXPECT_EQ(text.substr(0, 4), Pattern(4)); // the caller's bytes untouched
        ASSERT_TRUE(writer.Close());
    }
    // The file must differ from the plain text; otherwise the read-back below would also pass with
    // no scrambling at all.
    EXPECT_NE(ReadFile(folder / "s"), text);
    MacFSSpecDataFile reader;
    ASSERT_TRUE(reader.Open(&spec, kPermissionRead));
    // The reader has to be given the same value as the writer before its first read.
    reader.SetEncryption(1);
    std::string back(6000, '\0');
    uint32_t got = 0;
    // The pieces of 7, 4000 and 1993 bytes do not line up with the written pieces of 100, 3000 and
    // 2900, so unscrambling may not depend on how the bytes were grouped.
    ASSERT_TRUE(reader.ReadData(back.data(), 7, &got));
    ASSERT_TRUE(reader.ReadData(back.data() + 7, 4000, &got));
    ASSERT_TRUE(reader.ReadData(back.data() + 4007, 1993, &got));
    EXPECT_EQ(back, text);
}

TEST(MacFSSpecDataFile, AStoreOpenedForReadingFailsToClosePendingWrites)
{
    ScratchFolder folder;
    WriteFile(folder / "ro", "read only");
    const carbon::FSSpec spec = SpecOf(folder / "ro");
    MacFSSpecDataFile store;
    ASSERT_TRUE(store.Open(&spec, kPermissionRead));
    // Putting bytes in the buffer does not touch the file, so the missing write permission first
    // shows when Close() has to flush them.
    EXPECT_TRUE(store.WriteData("xx", 2)); // buffered
    EXPECT_FALSE(store.Close());
    EXPECT_EQ(store.LastError(), carbon::wrPermErr);
    EXPECT_EQ(ReadFile(folder / "ro"), "read only");
}

TEST(MacFSSpecDataFile, SafeSaveReplacesTheTargetOnlyWhenClosed)
{
    ScratchFolder folder;
    WriteFile(folder / "doc", "old content");
    // A mode unlike the usual 0644 shows that the replacement takes over the target's permissions.
    chmod((folder / "doc").c_str(), 0640);
    const carbon::FSSpec spec = SpecOf(folder / "doc");
    long error = 0;
    Store store(DataFile::CreateFromFSSpec(&spec, 0, 0x4F4D4258, 0x54455854, &error));
    ASSERT_NE(store, nullptr) << error;
    // The working copy starts empty; the old content is not carried into it.
    EXPECT_EQ(store->GetLength(), 0u);
    const std::string text = Pattern(5000);
    EXPECT_TRUE(store->WriteData(text.data(), 5000));
    // Until the close the target is untouched and the copy sits beside it.
    EXPECT_EQ(ReadFile(folder / "doc"), "old content");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"doc", "temp_0"}));
    EXPECT_TRUE(store->Close());
    EXPECT_EQ(store->LastError(), 0);
    EXPECT_EQ(ReadFile(folder / "doc"), text);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"doc"}));
    struct stat info {};
    ASSERT_EQ(stat((folder / "doc").c_str(), &info), 0);
    // The mask removes the file type bits and leaves the permission and set-ID bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    carbon::OSType type = 0, creator = 0;
    EXPECT_EQ(carbon::FSpGetFInfo(spec, type, creator), carbon::noErr);
    if (type != 0) { // where the file system keeps the attribute
        EXPECT_EQ(type, 0x54455854u);
        EXPECT_EQ(creator, 0x4F4D4258u);
    }

    // A new file is made the same way.
    const carbon::FSSpec fresh = SpecOf(folder / "fresh");
    store.reset(DataFile::CreateFromFSSpec(&fresh, 0, 0, 0, &error));
    ASSERT_NE(store, nullptr);
    // Until the close a new target does not exist under its own name.
    EXPECT_FALSE(Exists(folder / "fresh"));
    store->WriteLine(string("hi"));
    EXPECT_TRUE(store->Close());
    // WriteLine ends the line with a carriage return.
    EXPECT_EQ(ReadFile(folder / "fresh"), "hi\r");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"doc", "fresh"}));
}

// The working copy holds the new content before it replaces the target: it
// is made readable by no more people than the target, the owner reading and
// writing it (0600 for a new file, which gets what the umask gives at the
// end). It was once made 0644
// whatever the target's mode.
TEST(MacFSSpecDataFile, TheWorkingCopyIsNoMoreReadableThanTheTarget)
{
    struct Case {
        const char* what;
        int targetMode;  // -1: no file yet
        mode_t umask;
        unsigned whileSaving, afterwards;
    };
    // For an existing file the mode while saving is its own mode plus owner read and write, less
    // the umask: 0440 gives 0640, and 0666 under 022 gives 0644. The close then brings back the
    // target's exact mode. A new file is held at 0600 and ends as 0666 less the umask, so 0644
    // under 022 and 0600 under 077.
    const Case cases[] = {
        {"private file", 0600, 022, 0600, 0600},
        {"group-readable file", 0640, 022, 0640, 0640},
        {"world-writable file", 0666, 022, 0644, 0666},
        {"read-only file of the owner", 0440, 022, 0640, 0440},
        {"new file", -1, 022, 0600, 0644},
        {"new file, private umask", -1, 077, 0600, 0600},
    };
    auto modeOf = [](const std::string& path) {
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
        return unsigned(info.st_mode & 07777);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The umask belongs to the whole process, so it is set before the store creates its file
        // and put back at the end of each round.
        const mode_t previous = umask(c.umask);
        ScratchFolder folder;
        if (c.targetMode >= 0) {
            WriteFile(folder / "doc", "old content");
            chmod((folder / "doc").c_str(), mode_t(c.targetMode));
        }
        const carbon::FSSpec spec = SpecOf(folder / "doc");
        MacFSSpecDataFile store;
        ASSERT_TRUE(store.Create(&spec, 0, 0, 0));
        // Checked before the first write, so the mode is already in place when content arrives.
        // The name is temp_0 because each round has a fresh folder.
        EXPECT_EQ(modeOf(folder / "temp_0"), c.whileSaving);
        EXPECT_TRUE(store.WriteData("secret", 6));
        EXPECT_TRUE(store.Close());
        EXPECT_EQ(modeOf(folder / "doc"), c.afterwards);
        umask(previous);
    }
}

TEST(MacFSSpecDataFile, AFailedWriteAbandonsTheSaveAndKeepsTheOldFile)
{
    ScratchFolder folder;
    WriteFile(folder / "doc", "old content");
    const carbon::FSSpec spec = SpecOf(folder / "doc");
    MacFSSpecDataFile store;
    ASSERT_TRUE(store.Create(&spec, 0, 0, 0));
    {
        // The limit ends with this block, so what fails later does so because of the remembered
        // error and not because of the limit.
        FileSizeLimit limit(4096);
        const std::string text = Pattern(10000);
        EXPECT_FALSE(store.WriteData(text.data(), 10000));
    }
    EXPECT_TRUE(store.WriteData("more", 4)); // later writes buffer as before
    // The last write succeeded, yet the close must fail: one lost write makes the content
    // incomplete, and it must not replace the old file.
    EXPECT_FALSE(store.Close());
    EXPECT_NE(store.LastError(), 0);
    EXPECT_EQ(ReadFile(folder / "doc"), "old content");
    // The abandoned working copy has to be gone as well.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"doc"}));

    // A failure in the last flush abandons it just the same.
    MacFSSpecDataFile late;
    ASSERT_TRUE(late.Create(&spec, 0, 0, 0));
    const std::string small = Pattern(1000);
    FileSizeLimit limit(100);
    // The 1000 bytes fit in the buffer, so the write succeeds despite the limit of 100, and the
    // failure comes with the flush inside Close().
    EXPECT_TRUE(late.WriteData(small.data(), 1000));
    EXPECT_FALSE(late.Close());
    EXPECT_EQ(ReadFile(folder / "doc"), "old content");
}

TEST(MacFSSpecDataFile, SafeSaveRefusals)
{
    ScratchFolder folder;
    mkdir((folder / "sub").c_str(), 0755);
    WriteFile(folder / "busy", "busy");
    const carbon::FSSpec sub = SpecOf(folder / "sub");
    const carbon::FSSpec busy = SpecOf(folder / "busy");
    long error = 0;
    EXPECT_EQ(DataFile::CreateFromFSSpec(&sub, 0, 0, 0, &error), nullptr);
    EXPECT_EQ(error, -1302);

    {
        MacFSSpecDataFile reader;
        ASSERT_TRUE(reader.Open(&busy, kPermissionRead));
        // An open reader is enough to refuse the save, even though it does not write.
        EXPECT_EQ(DataFile::CreateFromFSSpec(&busy, 0, 0, 0, &error), nullptr);
        EXPECT_EQ(error, -47);
    }
    {
        // A writer through the stdio store holds the lock.
        Store writer(DataFile::OpenFromPath(string((folder / "busy").c_str()), kPermissionReadWrite, &error));
        ASSERT_NE(writer, nullptr);
        // Reset so that the code checked below must come from this call and not from the one
        // before.
        error = 0;
        EXPECT_EQ(DataFile::CreateFromFSSpec(&busy, 0, 0, 0, &error), nullptr);
        EXPECT_EQ(error, -47);
    }
    // No temp_ name may appear: a refused save leaves no working copy behind.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"busy", "sub"}));
}

TEST(MacFSSpecDataFile, WorkingCopiesTakeTheFirstFreeNameAndNeverAnother)
{
    ScratchFolder folder;
    WriteFile(folder / "doc", "old");
    WriteFile(folder / "temp_0", "someone else's");
    WriteFile(folder / "temp_1", "someone else's");
    const carbon::FSSpec spec = SpecOf(folder / "doc");
    MacFSSpecDataFile store;
    ASSERT_TRUE(store.Create(&spec, 0, 0, 0));
    // temp_0 and temp_1 are taken, so the search stops at temp_2.
    EXPECT_EQ(carbon::PathFromFSSpec(store.WorkSpec()), folder / "temp_2");
    store.WriteData("new", 3);
    EXPECT_TRUE(store.Close());
    EXPECT_EQ(ReadFile(folder / "doc"), "new");
    EXPECT_EQ(ReadFile(folder / "temp_0"), "someone else's");

    // With every name taken the save is refused and nothing changes.
    for (int i = 0; i < 100; ++i) WriteFile(folder / ("temp_" + std::to_string(i)), "x");
    MacFSSpecDataFile full;
    EXPECT_FALSE(full.Create(&spec, 0, 0, 0));
    EXPECT_EQ(full.LastError(), carbon::dupFNErr);
    EXPECT_EQ(ReadFile(folder / "doc"), "new");
}

TEST(MacFSSpecDataFile, SafeSaveThroughALinkReplacesTheFileItNames)
{
    ScratchFolder folder;
    mkdir((folder / "real").c_str(), 0755);
    WriteFile(folder / "real/doc", "old");
    ASSERT_EQ(symlink((folder / "real/doc").c_str(), (folder / "link").c_str()), 0);
    const carbon::FSSpec spec = SpecOf(folder / "link");
    MacFSSpecDataFile store;
    ASSERT_TRUE(store.Create(&spec, 0, 0, 0));
    store.WriteData("new", 3);
    EXPECT_TRUE(store.Close());
    struct stat info {};
    ASSERT_EQ(lstat((folder / "link").c_str(), &info), 0);
    // lstat examines the link itself. Renaming the working copy onto the link's own path would
    // have turned it into a regular file.
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadFile(folder / "real/doc"), "new");
}

TEST(MacFSSpecDataFile, UnnamedTemporaryFilesDeleteThemselves)
{
    std::string path;
    {
        MacFSSpecDataFile store;
        ASSERT_TRUE(store.CreateTempFile(string()));
        path = carbon::PathFromFSSpec(store.Spec());
        // rfind with start position 0 tests for a prefix; the rest of the name is left open.
        EXPECT_EQ(path.rfind("/tmp/TempData", 0), 0u) << path;
        EXPECT_TRUE(Exists(path));
        ASSERT_NE(store.Cleaner(), nullptr);
        // The new cleaner stands at the head of the shutdown list. While the file exists, that
        // task is what deletes it if the program quits first.
        EXPECT_EQ(ShutdownTaskList(), store.Cleaner());
        store.WriteData("scratch", 7);
        EXPECT_TRUE(store.Close());
        // Close() deletes the file and takes the task off the list, so the shutdown does not act
        // on it a second time.
        EXPECT_EQ(store.Cleaner(), nullptr);
        EXPECT_EQ(ShutdownTaskList(), nullptr);
        EXPECT_FALSE(Exists(path));
    }
    {
        // Never closed: the shut-down at quit closes and deletes it.
        MacFSSpecDataFile store;
        ASSERT_TRUE(store.CreateTempFile(string()));
        path = carbon::PathFromFSSpec(store.Spec());
        store.WriteData("scratch", 7);
        // The store is still in scope here. The shutdown must leave it closed and without a
        // cleaner, because its destructor runs afterwards.
        runShutdownAll();
        EXPECT_FALSE(Exists(path));
        EXPECT_EQ(store.Cleaner(), nullptr);
        EXPECT_FALSE(store.IsOpen());
    }
    {
        // Destroyed without a close: deleted, and the task is gone.
        auto store = std::make_unique<MacFSSpecDataFile>();
        ASSERT_TRUE(store->CreateTempFile(string()));
        path = carbon::PathFromFSSpec(store->Spec());
        store.reset();
        EXPECT_FALSE(Exists(path));
        // The destructor must unhook the task; otherwise the list would keep an entry for a store
        // that no longer exists.
        EXPECT_EQ(ShutdownTaskList(), nullptr);
    }
}

TEST(MacFSSpecDataFile, NamedTemporaryFilesReplaceAndStay)
{
    // The file goes into the shared /tmp folder, so the process ID keeps parallel runs from
    // meeting.
    const std::string name = "ombrix-temp-" + std::to_string(getpid());
    const std::string path = "/tmp/" + name;
    WriteFile(path, "stale");
    {
        MacFSSpecDataFile store;
        ASSERT_TRUE(store.CreateTempFile(string(name.c_str())));
        // Without a cleaner nothing deletes a named file, so it outlives the store and the test
        // removes it.
        EXPECT_EQ(store.Cleaner(), nullptr);
        // The stale content is dropped when the file is created and not at the first write.
        EXPECT_EQ(store.GetLength(), 0u);
        store.WriteData("fresh", 5);
        EXPECT_TRUE(store.Close());
    }
    EXPECT_EQ(ReadFile(path), "fresh");
    unlink(path.c_str());

    MacFSSpecDataFile bad;
    // A name with a path separator is refused, so the file cannot end up outside the temporary
    // folder.
    EXPECT_FALSE(bad.CreateTempFile(string("../escape")));
    EXPECT_EQ(bad.LastError(), carbon::bdNamErr);
}

TEST(MacFSSpecDataFile, AdoptedHandles)
{
    ScratchFolder folder;
    WriteFile(folder / "h", "0123456789");
    carbon::FSSpec spec = SpecOf(folder / "h");
    long error = 0;
    // For this handle type the number is the address of an FSSpec, so spec must be alive during
    // the call.
    Store bySpec(DataFile::OpenFromHandle(reinterpret_cast<unsigned long>(&spec), kHandleTypeMacFileSpecPointer,
                                          &error));
    ASSERT_NE(bySpec, nullptr);
    EXPECT_EQ(Contents(*bySpec), BytesOf("0123456789"));
    // The store answers with a pointer of the same kind, which is read while the store is still
    // open.
    const auto* held = reinterpret_cast<const carbon::FSSpec*>(bySpec->GetFileHandle(kHandleTypeMacFileSpecPointer));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(carbon::PathFromFSSpec(*held), folder / "h");
    EXPECT_TRUE(bySpec->Close());
    EXPECT_EQ(DataFile::OpenFromHandle(0, kHandleTypeMacFileSpecPointer, &error), nullptr);

    // A fork whose mark was left elsewhere: the store counts from 0 and its
    // first write lands there.
    carbon::FSIORefNum fork = 0;
    ASSERT_EQ(carbon::FSOpenFork(spec, carbon::fsRdWrPerm, fork), carbon::noErr);
    carbon::FSSetForkPosition(fork, 6);
    Store byNumber(DataFile::OpenFromHandle(unsigned(fork), kHandleTypeMacFileRefNum, &error));
    ASSERT_NE(byNumber, nullptr);
    EXPECT_EQ(byNumber->GetFileHandle(kHandleTypeMacFileRefNum), fork);
    // Asking for a kind of handle that this store does not have gives -1.
    EXPECT_EQ(byNumber->GetFileHandle(kHandleTypeFileNumber), -1);
    EXPECT_EQ(byNumber->GetPosition(), 0u);
    // Had the write started at the fork's mark, the file would begin with "012345". The 3000 bytes
    // also cover all 10 old ones, so the file must equal big.
    const std::string big(3000, 'w');
    EXPECT_TRUE(byNumber->WriteData(big.data(), 3000));
    EXPECT_TRUE(byNumber->Close());
    EXPECT_EQ(ReadFile(folder / "h"), big);

    error = 0;
    // Closing the store also closed the fork it had adopted, so the same number is no longer
    // valid. A caller must not go on using a fork after handing it over.
    EXPECT_EQ(DataFile::OpenFromHandle(unsigned(fork), kHandleTypeMacFileRefNum, &error), nullptr);
    EXPECT_EQ(error, carbon::rfNumErr);
}

TEST(MacFSSpecDataFile, OpeningTwiceForWritingIsRefused)
{
    ScratchFolder folder;
    WriteFile(folder / "w", "w");
    const carbon::FSSpec spec = SpecOf(folder / "w");
    MacFSSpecDataFile first, second;
    ASSERT_TRUE(first.Open(&spec, kPermissionReadWrite));
    EXPECT_FALSE(second.Open(&spec, kPermissionReadWrite));
    EXPECT_EQ(second.LastError(), carbon::opWrErr);
    // The refusal concerns a second writer; a reader may join. The same object can be opened again
    // after a failed attempt.
    EXPECT_TRUE(second.Open(&spec, kPermissionRead));
    const carbon::FSSpec missing = SpecOf(folder / "missing");
    MacFSSpecDataFile third;
    EXPECT_FALSE(third.Open(&missing, kPermissionRead));
    EXPECT_EQ(third.LastError(), carbon::fnfErr);
}

TEST(WholeFileHandles, ReadAndWriteAWholeFork)
{
    ScratchFolder folder;
    WriteFile(folder / "whole", "header:body");
    const carbon::FSSpec spec = SpecOf(folder / "whole");
    // The second argument is the number of leading bytes to skip: "header:" has 7, which leaves
    // "body".
    carbon::Handle handle = ReadFileIntoHandle(&spec, 7);
    ASSERT_NE(handle, nullptr);
    // A handle is a pointer to a pointer, and its bytes have no terminating NUL, so the length
    // comes from GetHandleSize.
    EXPECT_EQ(std::string(*handle, size_t(carbon::GetHandleSize(handle))), "body");
    // The file has 11 bytes. Skipping 12 is an error and gives nil, while skipping exactly 11
    // gives a valid handle of size 0, so callers can tell the two apart.
    EXPECT_EQ(ReadFileIntoHandle(&spec, 12), nullptr);
    carbon::Handle empty = ReadFileIntoHandle(&spec, 11);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(carbon::GetHandleSize(empty), 0);
    carbon::DisposeHandle(empty);
    const carbon::FSSpec missing = SpecOf(folder / "missing");
    EXPECT_EQ(ReadFileIntoHandle(&missing, 0), nullptr);

    EXPECT_TRUE(WriteHandleToFile(&spec, 0, 0, 0, handle));
    // The shorter content replaces the whole file, with nothing of the old 11 bytes left after it.
    EXPECT_EQ(ReadFile(folder / "whole"), "body");
    EXPECT_TRUE(WriteHandleToFile(&missing, 0, 0, 0, handle));
    EXPECT_EQ(ReadFile(folder / "missing"), "body");
    carbon::DisposeHandle(handle);

    // A write that fails keeps the old file.
    carbon::Handle large = carbon::NewHandle(20000);
    std::memset(*large, 'L', 20000);
    {
        FileSizeLimit limit(4096);
        // The 20000 bytes exceed the limit of 4096, so the write breaks off partway.
        EXPECT_FALSE(WriteHandleToFile(&spec, 0, 0, 0, large));
    }
    EXPECT_EQ(ReadFile(folder / "whole"), "body");
    // The failed write must leave no working copy in the folder.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"missing", "whole"}));
    carbon::DisposeHandle(large);
}

} // namespace
