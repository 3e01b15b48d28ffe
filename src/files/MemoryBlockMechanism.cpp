/*
 * Bytes move by memcpy between the caller's buffer and the block, at a position kept here. Open
 * locks the block's object and takes its current size as the length; writes push that length
 * forward, and Close resizes the block to it before unlocking. mSizeKnown decides how sizes are
 * treated: when it is set, reads are cut at the end of the data and writes enlarge the block; when
 * it is zero, reads and writes consult no size and the length is reported as 4294967295.
 */
#include "files/MemoryBlockMechanism.h"

#include <ombrix/exceptions.h>

#include <cstring>

#include "core/util/Assert.h"
#include "values/memoryblock/MemoryBlock.h"

namespace {

// Sizes computed here must stay below this, so that the casts to int32_t for SetMemoryBlockSize
// keep their value.
constexpr uint64_t kLimit = uint64_t(1) << 31;
constexpr int32_t kLargeStep = 1048576;

bool Owned(const MemoryBlockObject* block) { return block->mSizeKnown != 0; }

} // namespace

MemoryBlockMechanism::~MemoryBlockMechanism() { Close(); }

void MemoryBlockMechanism::Open(MemoryBlockObject* block)
{
    if (!block) {
        RaiseNilObjectException();
        return;
    }
    Close();
    RuntimeLockObject(&block->header);
    mBlock = block;
    mPosition = 0;
    mLength = block->mSize;
}

bool MemoryBlockMechanism::ReadData(void* buffer, uint32_t count, uint32_t* read)
{
    if (!OX_CHECK_TEXT(buffer, "data")) return false;
    if (read) *read = 0;
    if (count == 0) return true;
    if (!mBlock) return false;
    if (Owned(mBlock)) {
        // The data end at the logical length, and never beyond the block's
        // bytes (the block may have been made smaller while open). A
        // position at or past that end reads nothing.
        const uint64_t end = uint64_t(mLength < mBlock->mSize ? mLength : mBlock->mSize);
        if (mPosition >= end || !mBlock->mData) return false;
        if (uint64_t(mPosition) + count > end) count = uint32_t(end - mPosition);
    }
    std::memcpy(buffer, static_cast<const unsigned char*>(mBlock->mData) + mPosition, count);
    if (read) *read = count;
    mPosition += count;
    return true;
}

bool MemoryBlockMechanism::WriteData(const void* buffer, uint32_t count)
{
    if (!buffer || count == 0) return true;
    if (!mBlock) return false;
    if (Owned(mBlock)) {
        const uint64_t needed = uint64_t(mPosition) + count;
        const int32_t size = mBlock->mSize;
        if (needed >= uint64_t(size)) {
            // Doubles small blocks and adds kLargeStep to larger ones. With 100 bytes, writing 10
            // at position 100 needs 110 and gives 200; writing 500 there needs 600, more than 200,
            // so the step becomes 600 and the block 700.
            uint64_t step = size < 32 ? 32 : size <= kLargeStep ? uint64_t(size) : uint64_t(kLargeStep);
            if (needed > uint64_t(size) + step) step += count;
            // A position beyond the block (which shrank while open) still gets room.
            if (needed > uint64_t(size) + step) step = needed - uint64_t(size);
            if (uint64_t(size) + step >= kLimit) return false;
            if (!SetMemoryBlockSize(mBlock, int32_t(uint64_t(size) + step))) return false;
        }
    }
    // mData is read only after the resize, so a pointer changed by it is picked up.
    std::memcpy(static_cast<unsigned char*>(mBlock->mData) + mPosition, buffer, count);
    mPosition += count;
    if (int64_t(mPosition) > mLength) mLength = int32_t(mPosition);
    return true;
}

bool MemoryBlockMechanism::Close()
{
    if (!mBlock) return true;
    MemoryBlockObject* block = mBlock;
    // Cleared first, so that a second Close, such as the destructor's, returns at once and does
    // not unlock again.
    mBlock = nullptr;
    mPosition = 0;
    // Only an owned block is trimmed to the data: a wrapped block keeps its
    // foreign bytes instead of becoming a block of zeros.
    if (mLength > 0 && Owned(block) && mLength != block->mSize) SetMemoryBlockSize(block, mLength);
    // Must follow the resize, since this may give up the last reference to the block.
    RuntimeUnlockObject(&block->header);
    return true;
}

bool MemoryBlockMechanism::IsEOF()
{
    if (!mBlock) return true;
    if (!Owned(mBlock)) return false;
    return int64_t(mPosition) >= mLength;
}

bool MemoryBlockMechanism::SeekFromStart(uint64_t position)
{
    if (!mBlock) return true;
    if (Owned(mBlock) && position > uint64_t(mBlock->mSize)) position = uint64_t(mBlock->mSize);
    if (position >= kLimit) return false;
    mPosition = uint32_t(position);
    return true;
}

uint64_t MemoryBlockMechanism::GetLength()
{
    if (!mBlock) return 0;
    if (!Owned(mBlock)) return 4294967295u;
    return uint64_t(mLength);
}

bool MemoryBlockMechanism::SetLength(uint64_t length)
{
    if (!mBlock) return true;
    if (length >= kLimit) return false;
    if (!SetMemoryBlockSize(mBlock, int32_t(length))) return false;
    mLength = int32_t(length);
    return true;
}
