// The search of IndexOf over elements compared with plain ==: integers are
// compared 64 bytes at a time with SSE2 (one-byte ones with memchr), and the
// rest, floating point with its IEEE equality among them, by std::find.
#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

// The first element of [begin, end) equal to value, or end.
template <typename T>
const T* FindElement(const T* begin, const T* end, T value)
{
    if constexpr (std::is_integral_v<T> && sizeof(T) == 1) {
        const void* at = std::memchr(begin, static_cast<unsigned char>(value), size_t(end - begin));
        return at ? static_cast<const T*>(at) : end;
    } else if constexpr (std::is_integral_v<T> && (sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8)) {
        constexpr size_t kPerVector = 16 / sizeof(T);
        __m128i needle;
        if constexpr (sizeof(T) == 2)
            needle = _mm_set1_epi16(static_cast<short>(value));
        else if constexpr (sizeof(T) == 4)
            needle = _mm_set1_epi32(static_cast<int>(value));
        else
            needle = _mm_set1_epi64x(static_cast<long long>(value));
        // All ones in each lane of the 16 bytes at p that equals value.
        const auto equal = [&needle](const T* p) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            if constexpr (sizeof(T) == 2) return _mm_cmpeq_epi16(v, needle);
            if constexpr (sizeof(T) == 4) return _mm_cmpeq_epi32(v, needle);
            // Both halves of a 64-bit lane equal: the halves' results swapped and joined.
            const __m128i halves = _mm_cmpeq_epi32(v, needle);
            return _mm_and_si128(halves, _mm_shuffle_epi32(halves, 0xB1));
        };
        const T* p = begin;
        while (size_t(end - p) >= 4 * kPerVector) {
            const __m128i any = _mm_or_si128(_mm_or_si128(equal(p), equal(p + kPerVector)),
                                             _mm_or_si128(equal(p + 2 * kPerVector), equal(p + 3 * kPerVector)));
            // A match among these 64 bytes: the plain search below finds which.
            if (_mm_movemask_epi8(any)) break;
            p += 4 * kPerVector;
        }
        return std::find(p, end, value);
    } else {
        return std::find(begin, end, value);
    }
}
