#include "files/FilePointerDataFile.h"

#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/util/Assert.h"
#include "files/DataFileCleaner.h"
#include "files/PathText.h"
#include "text/String.h"

namespace {

bool IsDirectory(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

FilePointerDataFile::~FilePointerDataFile() { Close(); }

// Files opened by path are fully buffered (a terminal too) through stdio's
// own buffer, of the file system's block size: a larger one would make
// every seek to a place off a block's start read that much ahead. Such a
// stream is this store's alone, and a store is used by one thread at a
// time, so stdio takes no lock per call on it.
void FilePointerDataFile::UseOwnStream()
{
    setvbuf(mFile, nullptr, _IOFBF, BUFSIZ);
    __fsetlocking(mFile, FSETLOCKING_BYCALLER);
    mOwnStream = true;
}

bool FilePointerDataFile::Lock()
{
    if (flock(fileno(mFile), LOCK_EX | LOCK_NB) == 0) return true;
    mLastError = errno;
    fclose(mFile);
    mFile = nullptr;
    mOwnStream = false;
    return false;
}

bool FilePointerDataFile::Open(const string& pathText, int permission)
{
    std::string path;
    if (!PathBytes(pathText, path)) {
        mLastError = EINVAL;
        return false;
    }
    if (IsDirectory(path)) {
        mLastError = EISDIR;
        return false;
    }
    const char* mode = permission == kPermissionRead ? "re" : permission == kPermissionReadWrite ? "r+e" : nullptr;
    if (!mode) return false;
    mFile = fopen(path.c_str(), mode);
    mOwnStream = false;
    if (!mFile) {
        mLastError = errno;
        return false;
    }
    UseOwnStream();
    mLastAccess = LastAccess::None;
    return permission == kPermissionRead || Lock();
}

namespace {

// A named file in the shared temporary folder: a new one is created
// exclusively, an existing one opened only when it is no symbolic link, so
// a link planted under the name never leads the data (or the truncation)
// elsewhere.
int OpenSharedFolderFile(const char* path, bool& created)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int made = open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        created = made >= 0;
        if (made >= 0 || errno != EEXIST) return made;
        const int existing = open(path, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        // Gone between the two opens: try to make it again.
        if (existing >= 0 || errno != ENOENT) return existing;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

bool FilePointerDataFile::CreateLocked(const char* path, bool sharedFolder)
{
    // Opened without truncating: a file another writer holds keeps its
    // content when the lock is refused. A file this open made is not
    // truncated, as the system does not truncate one it creates: emptying a
    // file makes ext4 write out at the close all that was written after it
    // (its replace-by-truncate rule), which a new file does not need.
    bool created = false;
    int fd = -1;
    if (sharedFolder) {
        fd = OpenSharedFolderFile(path, created);
    } else {
        fd = open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        created = fd >= 0;
        if (fd < 0 && errno == EEXIST) fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    }
    if (fd < 0) {
        mLastError = errno;
        return false;
    }
    mFile = fdopen(fd, "w+");
    mOwnStream = false;
    if (!mFile) {
        mLastError = errno;
        close(fd);
        return false;
    }
    UseOwnStream();
    mLastAccess = LastAccess::None;
    if (!Lock()) return false;
    if (!created && ftruncate(fd, 0) != 0) {
        mLastError = errno;
        fclose(mFile);
        mFile = nullptr;
    mOwnStream = false;
        return false;
    }
    return true;
}

bool FilePointerDataFile::Create(const string& pathText)
{
    std::string path;
    if (!PathBytes(pathText, path)) {
        mLastError = EINVAL;
        return false;
    }
    if (IsDirectory(path)) {
        mLastError = EISDIR;
        return false;
    }
    return CreateLocked(path.c_str(), false);
}

bool FilePointerDataFile::CreateTempFile(const string& nameText)
{
    if (nameText.Length() == 0) {
        mFile = tmpfile();
        mOwnStream = false;
        if (!mFile) mLastError = errno;
        mLastAccess = LastAccess::None;
        return mFile != nullptr;
    }
    // The name is one item inside /tmp, never a path out of it.
    std::string name;
    if (!PathBytes(nameText, name) || name == "." || name == ".." || name.find('/') != std::string::npos) {
        mLastError = EINVAL;
        return false;
    }
    return CreateLocked(("/tmp/" + name).c_str(), true);
}

bool FilePointerDataFile::OpenFromHandleHelper(unsigned long handle, unsigned long type)
{
    if (type == kHandleTypeFilePointer) {
        mFile = reinterpret_cast<FILE*>(handle);
        mOwnStream = false;
        mLastAccess = LastAccess::None;
        return mFile != nullptr;
    }
    if (type != kHandleTypeFileNumber) return false;
    const int fd = int(handle);
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0) {
        mLastError = errno;
        return false;
    }
    const int access = flags & O_ACCMODE;
    const char* mode = access == O_RDONLY ? "r" : access == O_WRONLY ? "w" : "r+";
    mFile = fdopen(fd, mode);
    mOwnStream = false;
    if (!mFile) mLastError = errno;
    mLastAccess = LastAccess::None;
    return mFile != nullptr;
}

bool FilePointerDataFile::StreamFailed()
{
    if (!ferror(mFile)) return false;
    clearerr(mFile);
    if (errno == 0) return false;
    mLastError = errno;
    return true;
}

void FilePointerDataFile::PrepareFor(bool writing)
{
    if (writing && mLastAccess == LastAccess::Read) fseeko(mFile, 0, SEEK_CUR);
    if (!writing && mLastAccess == LastAccess::Write) fflush(mFile);
    mLastAccess = writing ? LastAccess::Write : LastAccess::Read;
}

bool FilePointerDataFile::ReadData(void* buffer, uint32_t count, uint32_t* read)
{
    if (!TakeBuffered(buffer, count)) return ReadThroughStream(buffer, count, read);
    if (read) *read = count;
    return true;
}

bool FilePointerDataFile::ReadThroughStream(void* buffer, uint32_t count, uint32_t* read)
{
    if (read) *read = 0;
    if (count == 0) return true;
    if (!OX_CHECK_TEXT(buffer, "data")) return false;
    if (!mFile) return false;
    PrepareFor(false);
    // One lock for the read and the checks of its outcome (none on a
    // stream of this store's own, which stdio does not lock).
    const bool lock = __fsetlocking(mFile, FSETLOCKING_QUERY) != FSETLOCKING_BYCALLER;
    if (lock) flockfile(mFile);
    errno = 0;
    size_t got = 0;
    if (!lock && count <= 16) {
        // A typed value: byte by byte through the stream's buffer, inline.
        auto* out = static_cast<uint8_t*>(buffer);
        for (int c; got < count && (c = getc_unlocked(mFile)) != EOF;) out[got++] = uint8_t(c);
    } else {
        got = fread_unlocked(buffer, 1, count, mFile);
    }
    bool failed = false;
    if (ferror_unlocked(mFile)) {
        clearerr_unlocked(mFile);
        if (errno != 0) {
            mLastError = errno;
            failed = true;
        }
    }
    // The end is found again by position: a file that grows reads on.
    if (!failed && feof_unlocked(mFile)) clearerr_unlocked(mFile);
    if (lock) funlockfile(mFile);
    if (read) *read = uint32_t(got);
    if (failed) return false;
    ApplyDecryption(buffer, int(got));
    return got > 0;
}

// At the end when the position has reached the length: the length of a
// regular file from one fstat (and, with written bytes still in the
// stream's buffer, no less than the position they reach); the general
// answer otherwise, which moves the stream twice.
bool FilePointerDataFile::IsEOF()
{
    if (!mFile) return DataFile::IsEOF();  // an unknown length is never reached
    struct stat info {};
    if (fstat(fileno(mFile), &info) != 0 || !S_ISREG(info.st_mode)) return DataFile::IsEOF();
    const off_t position = ftello(mFile);
    if (position < 0) return DataFile::IsEOF();
    uint64_t length = uint64_t(info.st_size);
    if (mLastAccess == LastAccess::Write && uint64_t(position) > length) length = uint64_t(position);
    return uint64_t(position) >= length;
}

bool FilePointerDataFile::WriteData(const void* buffer, uint32_t count)
{
    return PutBuffered(buffer, count) || WriteThroughStream(buffer, count);
}

bool FilePointerDataFile::WriteThroughStream(const void* buffer, uint32_t count)
{
    if (count == 0) return mFile != nullptr;
    if (!OX_CHECK_TEXT(buffer, "data")) return false;
    if (!mFile) return false;
    PrepareFor(true);
    errno = 0;
    size_t written = 0;
    if (IsEncrypting()) {
        written = WriteScrambled(buffer, count);
    } else if (count <= 16 && __fsetlocking(mFile, FSETLOCKING_QUERY) == FSETLOCKING_BYCALLER) {
        // A typed value: byte by byte into the stream's buffer, inline.
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        while (written < count && putc_unlocked(bytes[written], mFile) != EOF) ++written;
        if (ferror_unlocked(mFile)) {
            clearerr_unlocked(mFile);
            if (errno != 0) {
                mLastError = errno;
                return false;
            }
        }
        return written == count;
    } else {
        written = fwrite(buffer, 1, count, mFile);
    }
    if (StreamFailed()) return false;
    return written == count;
}

// The scrambler works on a copy, never on the caller's bytes.
size_t FilePointerDataFile::WriteScrambled(const void* buffer, uint32_t count)
{
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    uint8_t chunk[4096];
    size_t written = 0;
    while (written < count) {
        const size_t n = count - written < sizeof chunk ? count - written : sizeof chunk;
        std::memcpy(chunk, bytes + written, n);
        ApplyEncryption(chunk, int(n));
        const size_t done = fwrite(chunk, 1, n, mFile);
        written += done;
        if (done < n) break;
    }
    return written;
}

bool FilePointerDataFile::SeekFromStart(uint64_t position)
{
    if (!mFile) return false;
    if (position > uint64_t(INT64_MAX)) {
        mLastError = EINVAL;
        return false;
    }
    errno = 0;
    const int result = fseeko(mFile, off_t(position), SEEK_SET);
    mLastAccess = LastAccess::None;
    if (StreamFailed()) return false;
    if (result != 0) {
        mLastError = errno;
        return false;
    }
    return true;
}

uint64_t FilePointerDataFile::GetPosition()
{
    if (!mFile) return 0;
    errno = 0;
    const off_t position = ftello(mFile);
    if (position < 0 || StreamFailed()) {
        mLastError = errno;
        return 0;
    }
    return uint64_t(position);
}

uint64_t FilePointerDataFile::GetLength()
{
    if (!mFile) return ~uint64_t(0);
    const off_t position = ftello(mFile);
    if (fseeko(mFile, 0, SEEK_END) != 0) {
        mLastError = errno;
        return ~uint64_t(0);
    }
    const off_t end = ftello(mFile);
    if (end < 0) mLastError = errno;
    if (position < 0 || fseeko(mFile, position, SEEK_SET) != 0) {
        mLastError = errno;
        return ~uint64_t(0);
    }
    mLastAccess = LastAccess::None;
    return end < 0 ? ~uint64_t(0) : uint64_t(end);
}

bool FilePointerDataFile::SetLength(uint64_t length)
{
    if (!mFile) return false;
    if (length > uint64_t(INT64_MAX)) {
        mLastError = EINVAL;
        return false;
    }
    // Bytes still in the stream's buffer reach the file first, so none of
    // them lands beyond the new end later.
    errno = 0;
    fflush(mFile);
    if (StreamFailed()) return false;
    if (ftruncate(fileno(mFile), off_t(length)) != 0) {
        mLastError = errno;
        return false;
    }
    return true;
}

void FilePointerDataFile::FlushToDisk()
{
    if (!mFile) return;
    errno = 0;
    if (fflush(mFile) != 0 && errno != 0) mLastError = errno;
    clearerr(mFile);
}

long FilePointerDataFile::GetFileHandle(unsigned long type)
{
    if (!mFile) return -1;
    if (type == kHandleTypeFilePointer) return long(reinterpret_cast<uintptr_t>(mFile));
    if (type == kHandleTypeFileNumber) return fileno(mFile);
    return -1;
}

bool FilePointerDataFile::Close()
{
    if (RetireCleaner()) return true;
    if (!mFile) return false;
    FlushToDisk();
    const int result = fclose(mFile);
    if (result != 0) mLastError = errno;
    mFile = nullptr;
    mOwnStream = false;
    return result == 0;
}

void FilePointerDataFile::TemporaryClose()
{
    if (!mFile) return;
    if (fclose(mFile) != 0) mLastError = errno;
    mFile = nullptr;
    mOwnStream = false;
}
