// A byte store over a growable Memory Manager handle, used to build byte
// sequences in memory (a packet before it is sent). Writes grow the handle
// with 2048 bytes of slack; one failed allocation makes the store refuse
// every later write, keeping what it held.
#pragma once

#include "files/RandomAccessMechanism.h"
#include "platform/carbon/Handles.h"

class FileHandle final : public RandomAccessMechanism {
public:
    // Starts with an owned empty handle.
    FileHandle();
    ~FileHandle() override;

    // Disposes of an owned handle and starts again as a new store.
    void Reset();
    // Disposes of an owned handle and views the given one without owning
    // it, at position 0, its size as length and capacity.
    void Open(platform::carbon::Handle handle);
    // Gives the handle, cut to the length, to the caller and leaves the
    // store empty; nil after an allocation failure.
    platform::carbon::Handle ExtractHandle();

    bool ReadData(void* buffer, uint32_t count, uint32_t* read) override;
    bool WriteData(const void* buffer, uint32_t count) override;
    bool Close() override { return !mOutOfMemory; }
    bool IsEOF() override { return mPosition >= mLength; }
    bool SeekFromStart(uint64_t position) override;
    uint64_t GetLength() override { return uint64_t(int64_t(mLength)); }
    bool SetLength(uint64_t length) override;
    uint64_t GetPosition() override { return uint64_t(int64_t(mPosition)); }

    uint32_t Capacity() const { return mCapacity; }
    bool OutOfMemory() const { return mOutOfMemory != 0; }
    platform::carbon::Handle GetHandle() const { return mHandle; }

private:
    void DisposeOwned();
    void Start();

    uint32_t mCapacity = 0;  // the handle's allocated size
    int32_t mPosition = 0;
    int32_t mLength = 0;     // bytes in use
    uint8_t mOutOfMemory = 0;
    uint8_t mOwnsHandle = 0;
    platform::carbon::Handle mHandle = nullptr;
};
