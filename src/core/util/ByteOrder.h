// Byte-order routines. Network order is big-endian; the host (x86_64) is
// little-endian, so host-to-network conversions swap.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Reverses n bytes in place, working inwards from both ends. The middle byte of an odd count stays
// put (01 02 03 becomes 03 02 01), and n below 2 changes nothing.
inline void swapBytes(void* p, long n)
{
    auto* b = static_cast<unsigned char*>(p);
    for (long i = 0, j = n - 1; i < j; ++i, --j) {
        const unsigned char t = b[i];
        b[i] = b[j];
        b[j] = t;
    }
}

// The SwapEndian routines swap on any host, while uhtons, uhtonl and uhtond swap only on a
// little-endian one. Swapping twice gives the value back.
inline int16_t SwapEndianShort(int16_t v) { return int16_t(__builtin_bswap16(uint16_t(v))); }
inline int32_t SwapEndianLong(int32_t v) { return int32_t(__builtin_bswap32(uint32_t(v))); }
inline uint32_t SwapEndianULong(uint32_t v) { return __builtin_bswap32(v); }
inline int64_t SwapEndianLongLong(int64_t v) { return int64_t(__builtin_bswap64(uint64_t(v))); }
// The result is a double in type only: its bits may spell an unrelated number or a NaN, so it is
// for storing or swapping back, not for arithmetic.
inline double SwapEndianDouble(double v) { return std::bit_cast<double>(__builtin_bswap64(std::bit_cast<uint64_t>(v))); }

inline uint16_t uhtons(uint16_t v) { return std::endian::native == std::endian::big ? v : __builtin_bswap16(v); }
inline uint32_t uhtonl(uint32_t v) { return std::endian::native == std::endian::big ? v : __builtin_bswap32(v); }
inline double uhtond(double v) { return std::endian::native == std::endian::big ? v : SwapEndianDouble(v); }

// Network-order stores and loads at any address.
inline void nstoreshort(void* p, uint16_t v)
{
    // Shifts work on the value, not its layout in memory, so 0x1234 is stored as 12 34 on any host
    // and at odd addresses too.
    auto* b = static_cast<unsigned char*>(p);
    b[0] = uint8_t(v >> 8);
    b[1] = uint8_t(v);
}
inline void nstorelong(void* p, uint32_t v)
{
    auto* b = static_cast<unsigned char*>(p);
    b[0] = uint8_t(v >> 24);
    b[1] = uint8_t(v >> 16);
    b[2] = uint8_t(v >> 8);
    b[3] = uint8_t(v);
}
inline uint16_t nloadshort(const void* p)
{
    const auto* b = static_cast<const unsigned char*>(p);
    return uint16_t(b[0] << 8 | b[1]);
}
inline uint32_t nloadlong(const void* p)
{
    const auto* b = static_cast<const unsigned char*>(p);
    // Each byte is widened before its shift; as a plain int, a first byte of 0x80 or more would be
    // shifted into the sign bit.
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
}
// Network-order doubles (the IEEE bits, high word first) at any address.
inline void nstoredouble(void* p, double d)
{
    const uint64_t bits = std::bit_cast<uint64_t>(d);
    // 1.0 is stored as 3F F0 and six zero bytes.
    nstorelong(p, uint32_t(bits >> 32));
    nstorelong(static_cast<unsigned char*>(p) + 4, uint32_t(bits));
}
inline double nloaddouble(const void* p)
{
    const auto* b = static_cast<const unsigned char*>(p);
    return std::bit_cast<double>(uint64_t(nloadlong(b)) << 32 | nloadlong(b + 4));
}
inline void nloadshort(uint16_t* out, const void* p) { *out = nloadshort(p); }
inline void nloadlong(uint32_t* out, const void* p) { *out = nloadlong(p); }
inline void nstorebytes(void* dst, const void* src, long n)
{
    // Bytes keep their order and the ranges may overlap. The test also stops a negative n from
    // becoming a huge size_t.
    if (n > 0) std::memmove(dst, src, size_t(n));
}

// Host-order doubles at any address.
inline void hstoredouble8(void* p, double d) { std::memcpy(p, &d, 8); }
inline double hloaddouble8(const void* p)
{
    double d;
    std::memcpy(&d, p, 8);
    return d;
}
