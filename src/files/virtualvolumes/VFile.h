// The byte store over a plain file inside a virtual volume: what streams
// read and write when their FolderItem lies in a volume. Positions count
// from the first content byte, behind the file's 256-byte information
// header; the length is the header's data length, kept here while the file
// is open and written back when it is flushed or closed.
//
// The store holds an open block-store handle and a reference on the
// VirtualVolume object, so the volume stays open while the store lives.
// Contents stay below 2^31 bytes: a write that would pass that fails.
#pragma once

#include <cstdint>

#include "files/RandomAccessMechanism.h"

class VFSVolume;
struct RuntimeObject;

class VFile final : public RandomAccessMechanism {
public:
    VFile() = default;
    // Over an open handle of the block store, with the contents' length.
    VFile(VFSVolume* store, int16_t handle, int32_t length) : mStore(store), mHandle(handle), mLength(length) {}
    ~VFile() override;

    // Holds a reference on the object, dropping the one on the previous.
    void SetVirtVolObject(RuntimeObject* object);
    RuntimeObject* VirtVolObject() const { return mVolumeObject; }

    bool ReadData(void* buffer, uint32_t count, uint32_t* read) override;
    bool WriteData(const void* buffer, uint32_t count) override;
    bool Close() override;
    bool IsEOF() override { return mPosition >= mLength; }
    bool SeekFromStart(uint64_t position) override;
    uint64_t GetLength() override { return uint64_t(int64_t(mLength)); }
    // Keeps the length; nothing is written until the header is updated.
    bool SetLength(uint64_t length) override;
    uint64_t GetPosition() override { return uint64_t(int64_t(mPosition)); }
    // The header's length, then the block map and the host store.
    void FlushToDisk() override;
    // The header's length, then the host store's buffer to the system.
    void FlushBuffer() override;

    // Writes the length into the header when it changed; false when that failed.
    bool UpdateFileHeader();

private:
    bool Open() const { return mStore && mHandle >= 0; }
    bool SeekIfPending();

    VFSVolume* mStore = nullptr;
    RuntimeObject* mVolumeObject = nullptr;
    int16_t mHandle = -1;
    int32_t mPosition = 0;
    bool mSeekPending = true;
    int32_t mLength = 0;
};
