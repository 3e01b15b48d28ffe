// The random-access store over a MemoryBlock, through which a BinaryStream
// reads and writes a block: writes grow an owned block with some slack, and
// closing trims the slack again.
#pragma once

#include <ombrix/memoryblock.h>

#include "files/RandomAccessMechanism.h"

class MemoryBlockMechanism final : public RandomAccessMechanism {
public:
    MemoryBlockMechanism() = default;
    ~MemoryBlockMechanism() override;

    // Takes a reference to the block, closing whatever was open; a nil block
    // raises NilObjectException.
    void Open(MemoryBlockObject* block);

    bool ReadData(void* buffer, uint32_t count, uint32_t* read) override;
    bool WriteData(const void* buffer, uint32_t count) override;
    bool Close() override;
    bool IsEOF() override;
    bool SeekFromStart(uint64_t position) override;
    uint64_t GetLength() override;
    bool SetLength(uint64_t length) override;
    uint64_t GetPosition() override { return mPosition; }
    void FlushToDisk() override {}

    MemoryBlockObject* Block() const { return mBlock; }

private:
    MemoryBlockObject* mBlock = nullptr; // held while open
    uint32_t mPosition = 0;
    int32_t mLength = 0; // the block's size at Open, then the furthest byte written or the length set
};
