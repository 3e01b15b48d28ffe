/*
 * Tests byte runs for 7-bit content, either one byte at a time or in 16-byte blocks, and picks one
 * implementation per process; builds without SSE2 use the scalar loop in both classes.
 */
#include "text/VectorStuff.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

bool VectorStuffScalarImp::ContainsOnlyLowBytes(const unsigned char* bytes, long count) const
{
    for (long i = 0; i < count; ++i)
        if (bytes[i] & 0x80) return false;
    return true;
}

bool VectorStuffSSE2Imp::ContainsOnlyLowBytes(const unsigned char* bytes, long count) const
{
#if defined(__SSE2__)
    long i = 0;
    for (; i < count && (reinterpret_cast<uintptr_t>(bytes + i) & 15) != 0; ++i)
        if (bytes[i] & 0x80) return false;
    // The aligned load faults on an unaligned address, so the loop above must first reach a
    // 16-byte boundary.
    for (; i + 16 <= count; i += 16) {
        const __m128i block = _mm_load_si128(reinterpret_cast<const __m128i*>(bytes + i));
        // The mask gathers the top bit of each byte, so zero means all 16 are below 0x80.
        if (_mm_movemask_epi8(block) != 0) return false;
    }
    for (; i < count; ++i)
        if (bytes[i] & 0x80) return false;
    return true;
#else
    return VectorStuffScalarImp().ContainsOnlyLowBytes(bytes, count);
#endif
}

const VectorStuffImp* VectorStuff()
{
    static const VectorStuffImp* instance = []() -> const VectorStuffImp* {
#if defined(__SSE2__)
        if (__builtin_cpu_supports("sse2")) return new VectorStuffSSE2Imp;
#endif
        return new VectorStuffScalarImp;
    }();
    return instance;
}
