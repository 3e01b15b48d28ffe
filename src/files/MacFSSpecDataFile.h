// The data file over the data fork of a file named by an FSSpec. One buffer
// of 2048 bytes serves either reading (a window of the file) or writing
// (bytes not yet written); the store repositions the fork only when its own
// idea of the fork's mark differs, and caches the file's length.
//
// A safe save (Create) writes the new content to a working copy "temp_N"
// beside the target; a successful close makes the copy durable and renames
// it over the target in one step, so the target holds either its old or its
// complete new content, never a mixture. A failed write abandons the save:
// closing then deletes the copy and reports failure.
//
// Errors are the File Manager's codes.
#pragma once

#include <cstdint>

#include "files/DataFile.h"
#include "platform/carbon/Files.h"

class MacFSSpecDataFile final : public DataFile {
public:
    static constexpr uint64_t kBufferSize = 2048;

    MacFSSpecDataFile() = default;
    ~MacFSSpecDataFile() override;

    // Opens the file's data fork with a File Manager permission.
    bool Open(const platform::carbon::FSSpec* spec, int permission);
    // Starts a safe save of the file (which need not exist) with the type and
    // creator the result gets. A folder fails with -1302, a file open
    // elsewhere with -47.
    bool Create(const platform::carbon::FSSpec* spec, short script, unsigned long creator, unsigned long type);
    // A file in the system's temporary folder. Without a name it is
    // "TempData" and a random number, and it deletes itself when the store
    // is closed or, if never closed, at quit. With a name, an existing file of
    // that name is replaced and the file stays.
    bool CreateTempFile(const string& name) override;
    // Type 4 adopts an open fork's reference number, type 5 opens the FSSpec
    // a pointer names for reading and writing.
    bool OpenFromHandleHelper(unsigned long handle, unsigned long type) override;
    void TemporaryClose() override;
    void TemporaryReopen() override;
    void FlushBuffer() override { Flush(); }

    bool ReadData(void* buffer, uint32_t count, uint32_t* read) override;
    bool WriteData(const void* buffer, uint32_t count) override;
    bool Close() override;
    bool SeekFromStart(uint64_t position) override;
    uint64_t GetLength() override;
    bool SetLength(uint64_t length) override;
    uint64_t GetPosition() override { return mPosition; }
    void FlushToDisk() override;
    long GetFileHandle(unsigned long type) override;

    const platform::carbon::FSSpec& Spec() const { return mSpec; }
    const platform::carbon::FSSpec& WorkSpec() const { return mWorkSpec; }
    bool IsOpen() const { return mRefNum != -1; }

private:
    static constexpr uint64_t kUnknownLength = ~uint64_t(0);

    // Writes pending bytes and empties the buffer in every mode. False when
    // the write failed (the bytes are gone and a safe save abandoned) or the
    // bytes could not be positioned (they stay for the next try).
    bool Flush();
    bool WriteBytes(const void* buffer, uint32_t count);
    bool EnsureBuffer();
    void StartEmpty();
    void NoteEnd();
    // Marks a safe save as failed, keeping the code of the first failure.
    void Abandon();
    bool Record(platform::carbon::OSErr error);

    uint8_t mWriting = 0;          // the buffer holds bytes not yet written
    uint8_t* mBuffer = nullptr;    // kBufferSize bytes, made on first use
    uint64_t mBufferStart = 0;     // file offset of the buffer's first byte
    int32_t mBufferCount = 0;      // bytes in the buffer
    uint64_t mPosition = 0;
    uint64_t mMark = 0;            // where the fork's own mark is, as last known
    uint64_t mBufferSize = kBufferSize;
    uint64_t mLength = kUnknownLength;
    platform::carbon::FSSpec mSpec{};      // the file the store stands for
    platform::carbon::FSSpec mWorkSpec{};  // the working copy of a safe save, or the temporary file
    int16_t mRefNum = -1;                  // the open fork; -1 when closed
    int32_t mAbandonError = 0;             // the failure that abandoned a safe save
};
