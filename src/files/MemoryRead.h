// The read that the in-memory stores share: from a byte view with a 32-bit
// position and length, unscrambling what it copies.
#pragma once

#include <cstdint>
#include <cstring>

#include "files/RandomAccessMechanism.h"

// Reading at or past the end fails with nothing read; a request that reaches
// past the end is cut to the bytes there are.
template <typename Position>
bool ReadFromMemory(RandomAccessMechanism& store, const uint8_t* data, Position& position, Position length,
                    void* buffer, uint32_t count, uint32_t* read)
{
    if (read) *read = 0;
    if (count == 0) return true;
    if (position >= length || !data || !buffer) return false;
    if (uint64_t(count) > uint64_t(length - position)) count = uint32_t(length - position);
    std::memcpy(buffer, data + position, count);
    store.ApplyDecryption(buffer, int(count));
    position += Position(count);
    if (read) *read = count;
    return true;
}

// Seeking past the end stops at the end.
template <typename Position>
void SeekInMemory(Position& position, Position length, uint64_t target)
{
    position = int64_t(target) < 0 || target > uint64_t(int64_t(length)) ? length : Position(target);
}
