// What the virtual-volume tests share: a byte store over memory whose bytes
// the test can read, cut and damage, and helpers for big-endian numbers.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "files/RandomAccessMechanism.h"

namespace vvtest {

// A store over a byte vector the test keeps; it may refuse writes.
class BytesStore final : public RandomAccessMechanism {
public:
    // Keeps a reference, not a copy, so the vector must outlive the store. Stores opened one after
    // another on the same vector see each other's bytes, which lets a test close a volume, damage
    // it and open it again.
    explicit BytesStore(std::vector<uint8_t>& bytes, bool writable = true) : mBytes(bytes), mWritable(writable) {}
    bool ReadData(void* buffer, uint32_t count, uint32_t* read) override
    {
        if (read) *read = 0;
        // At or past the end only a request for zero bytes succeeds. A read that starts before the
        // end succeeds even when cut short: at position 8 of 10 bytes, a request for 4 returns
        // true with 2 in read.
        if (mPosition >= mBytes.size()) return count == 0;
        const size_t n = std::min<size_t>(count, mBytes.size() - mPosition);
        std::memcpy(buffer, mBytes.data() + mPosition, n);
        mPosition += n;
        if (read) *read = uint32_t(n);
        return true;
    }
    bool WriteData(const void* buffer, uint32_t count) override
    {
        if (!mWritable) return false;
        // A write behind the end grows the vector first, and resize fills the gap with zeros.
        // Seeking there alone changes no bytes.
        if (mBytes.size() < mPosition + count) mBytes.resize(mPosition + count);
        if (count) std::memcpy(mBytes.data() + mPosition, buffer, count);
        mPosition += count;
        return true;
    }
    bool Close() override { return true; }
    bool IsEOF() override { return mPosition >= mBytes.size(); }
    bool SeekFromStart(uint64_t position) override
    {
        mPosition = size_t(position);
        return true;
    }
    uint64_t GetLength() override { return mBytes.size(); }
    bool SetLength(uint64_t length) override
    {
        if (!mWritable) return false;
        // The position stays where it was, so after a cut it can lie past the end; the next read
        // then reports the end.
        mBytes.resize(size_t(length));
        return true;
    }
    uint64_t GetPosition() override { return mPosition; }
    void FlushToDisk() override { ++flushes; }

    int flushes = 0;

private:
    std::vector<uint8_t>& mBytes;
    bool mWritable;
    size_t mPosition = 0;
};

inline uint32_t Big32(const std::vector<uint8_t>& bytes, size_t at)
{
    // The casts come before the shifts because a byte would otherwise be promoted to a signed int,
    // which a shift by 24 can overflow. Nothing checks the range: at + 3 must be a valid index.
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

inline double BigDouble(const std::vector<uint8_t>& bytes, size_t at)
{
    return std::bit_cast<double>(uint64_t(Big32(bytes, at)) << 32 | Big32(bytes, at + 4));
}

inline void PutBig32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    // The highest byte goes first, with shifts of 24, 16, 8 and 0. The four bytes must already
    // exist, since nothing here grows the vector.
    for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = uint8_t(value >> (24 - 8 * i));
}

inline void PutBigDouble(std::vector<uint8_t>& bytes, size_t at, double value)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    PutBig32(bytes, at, uint32_t(bits >> 32));
    PutBig32(bytes, at + 4, uint32_t(bits));
}

} // namespace vvtest
