// The variable-length integer format of binary streams: a sign and a
// magnitude in 1 to 5 bytes. The first byte holds the magnitude's low 6 bits
// and the sign (0x40); every later byte the next 7 bits, least significant
// group first; bit 7 marks a byte that is followed by another.
#pragma once

#include <cstdint>

constexpr int kMaxEncodedIntegerBytes = 5;

// Writes the encoding of value into out and returns its byte count. Every
// value but -2147483648 is written as its sign and magnitude; -2147483648 is
// written as the positive magnitude 2^31, which reads back as itself.
inline int EncodeInteger(int32_t value, uint8_t out[kMaxEncodedIntegerBytes])
{
    const bool negative = value < 0 && value != INT32_MIN;
    uint32_t magnitude = negative ? uint32_t(-value) : uint32_t(value);
    int count = 0;
    out[count++] = uint8_t((magnitude & 0x3F) | (negative ? 0x40 : 0));
    magnitude >>= 6;
    while (magnitude != 0) {
        out[count - 1] |= 0x80;
        out[count++] = uint8_t(magnitude & 0x7F);
        magnitude >>= 7;
    }
    return count;
}

// Reads one encoded integer, a byte at a time, through next (a callable that
// takes a uint8_t& and answers whether a byte arrived). Any number of
// continuation bytes is accepted; groups beyond the 32nd bit add nothing.
template <typename NextByte>
bool DecodeInteger(NextByte&& next, int32_t& result)
{
    uint8_t byte = 0;
    if (!next(byte)) return false;
    const bool negative = (byte & 0x40) != 0;
    uint32_t value = byte & 0x3F;
    for (unsigned shift = 6; byte & 0x80; shift += 7) {
        if (!next(byte)) return false;
        if (shift < 32) value |= uint32_t(byte & 0x7F) << shift;
    }
    // 2^31 is -2147483648 whatever the sign; other values wrap as 32-bit
    // products with the sign do.
    if (value == 0x80000000u) result = INT32_MIN;
    else result = int32_t(negative ? 0u - value : value);
    return true;
}
