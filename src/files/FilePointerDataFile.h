// The data file over a stdio stream. Every open for writing takes an
// exclusive, non-blocking advisory lock on the whole file, so a second
// writer fails at once instead of waiting. System errors are kept as errno
// values.
#pragma once

#include <cstdio>
#include <cstring>

#include "files/DataFile.h"

class FilePointerDataFile final : public DataFile {
public:
    FilePointerDataFile() = default;
    ~FilePointerDataFile() override;

    // kPermissionRead opens for reading, kPermissionReadWrite for reading and
    // writing under the lock; other permissions fail with no error. A
    // directory fails with EISDIR.
    bool Open(const string& path, int permission);
    // Creates the file, or empties an existing one once its lock is held.
    bool Create(const string& path);

    // Type 2 adopts a FILE*, type 3 a descriptor (its access mode decides
    // the stream's); closing the store closes what it adopted.
    bool OpenFromHandleHelper(unsigned long handle, unsigned long type) override;
    // With a name, a file of that name in /tmp that stays after closing (a
    // symbolic link of that name is refused with ELOOP); without, an
    // anonymous file the system removes when it is closed.
    bool CreateTempFile(const string& name) override;
    // Closes the stream; this store has no reopen, so it stays closed.
    void TemporaryClose() override;
    void FlushBuffer() override { FlushToDisk(); }

    bool ReadData(void* buffer, uint32_t count, uint32_t* read) override;
    bool IsEOF() override;
    bool WriteData(const void* buffer, uint32_t count) override;
    bool Close() override;
    bool SeekFromStart(uint64_t position) override;
    uint64_t GetLength() override;
    bool SetLength(uint64_t length) override;
    uint64_t GetPosition() override;
    void FlushToDisk() override;
    long GetFileHandle(unsigned long type) override;

private:
    // Opens the file at path for reading and writing, creating it, and
    // empties it once the lock is held. In a folder others share, a new file
    // is created exclusively and a symbolic link is never followed.
    bool CreateLocked(const char* path, bool sharedFolder);
    bool Lock();
    // Writes the bytes scrambled; the bytes written.
    [[gnu::noinline]] size_t WriteScrambled(const void* buffer, uint32_t count);
    // Records errno when the stream's error indicator is set; clears it.
    bool StreamFailed();
    // C streams need a flush or a seek between a write and a read.
    void PrepareFor(bool writing);
    // ReadData and WriteData for all that TakeBuffered and PutBuffered leave.
    [[gnu::noinline]] bool ReadThroughStream(void* buffer, uint32_t count, uint32_t* read);
    [[gnu::noinline]] bool WriteThroughStream(const void* buffer, uint32_t count);
    // Takes stdio's per-call lock off a stream opened here.
    void UseOwnStream();

    // Bytes read after a read or written after a write, on an unscrambled
    // stream of this store's own with no error or end flag up: taken from or
    // put into the stream's buffer when it holds or has room for all of
    // them, as fread and fwrite would move them there. False, with nothing
    // moved, otherwise.
    bool TakeBuffered(void* buffer, uint32_t count)
    {
        if (!mOwnStream || mLastAccess != LastAccess::Read || count == 0 || !buffer || IsEncrypting() ||
            (mFile->_flags & (_IO_EOF_SEEN | _IO_ERR_SEEN)) != 0 || mFile->_IO_read_end - mFile->_IO_read_ptr < count)
            return false;
        MoveBytes(buffer, mFile->_IO_read_ptr, count);
        mFile->_IO_read_ptr += count;
        return true;
    }
    bool PutBuffered(const void* buffer, uint32_t count)
    {
        if (!mOwnStream || mLastAccess != LastAccess::Write || count == 0 || !buffer || IsEncrypting() ||
            (mFile->_flags & _IO_ERR_SEEN) != 0 || mFile->_IO_write_end - mFile->_IO_write_ptr < count)
            return false;
        MoveBytes(mFile->_IO_write_ptr, buffer, count);
        mFile->_IO_write_ptr += count;
        return true;
    }
    // The first and the last sizeof(Word) of count bytes (count at least
    // that), both read before either is written.
    template <class Word>
    static void CopyEnds(uint8_t* d, const uint8_t* s, uint32_t count)
    {
        Word first, last;
        std::memcpy(&first, s, sizeof(Word));
        std::memcpy(&last, s + count - sizeof(Word), sizeof(Word));
        std::memcpy(d, &first, sizeof(Word));
        std::memcpy(d + count - sizeof(Word), &last, sizeof(Word));
    }
    // A typed value's few bytes copied inline, by two fixed-size copies
    // that may overlap; anything longer by memcpy.
    static void MoveBytes(void* to, const void* from, uint32_t count)
    {
        auto* d = static_cast<uint8_t*>(to);
        const auto* s = static_cast<const uint8_t*>(from);
        if (count > 16) {
            std::memcpy(d, s, count);
        } else if (count >= 8) {
            CopyEnds<uint64_t>(d, s, count);
        } else if (count >= 4) {
            CopyEnds<uint32_t>(d, s, count);
        } else {
            const uint8_t first = s[0], middle = s[count / 2], last = s[count - 1];
            d[0] = first;
            d[count / 2] = middle;
            d[count - 1] = last;
        }
    }

    FILE* mFile = nullptr;
    bool mOwnStream = false;  // mFile was opened here: its locking is ours
    enum class LastAccess : uint8_t { None, Read, Write } mLastAccess = LastAccess::None;
};
