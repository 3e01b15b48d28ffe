#include "core/util/TextRoutines.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

inline int Sign(int v) { return (v > 0) - (v < 0); }

constexpr uint64_t kHighBits = 0x8080808080808080ull;

// Upper-cases the ASCII letters of eight 7-bit bytes at once.
inline uint64_t FoldASCIIWord(uint64_t x)
{
    const uint64_t atLeastA = x + 0x1F1F1F1F1F1F1F1Full;   // top bit set from 'a' on
    const uint64_t aboveZ = x + 0x0505050505050505ull;     // top bit set above 'z'
    const uint64_t lower = atLeastA & ~aboveZ & kHighBits;
    return x - (lower >> 2);
}

int CompareFoldedBytes(const unsigned char* x, const unsigned char* y, long n)
{
    for (long i = 0; i < n; ++i) {
        const unsigned char cx = upperMap[x[i]];
        const unsigned char cy = upperMap[y[i]];
        if (cx != cy) return cx < cy ? -1 : 1;
    }
    return 0;
}

#if defined(__SSE2__)
// Upper-cases the ASCII letters among sixteen bytes at once.
inline __m128i FoldASCIIBlock(__m128i v)
{
    const __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('a' - 1)),
                                        _mm_cmpgt_epi8(_mm_set1_epi8('z' + 1), v));
    return _mm_sub_epi8(v, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
}
#endif

int CompareFolded(const unsigned char* x, const unsigned char* y, long n)
{
    long i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(a, b)) == 0xFFFF) continue;
        // Bytes from 0x80 on compare as negative and stay as they are: where
        // they are equal, their folds are too.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(FoldASCIIBlock(a), FoldASCIIBlock(b))) == 0xFFFF) continue;
        if (int r = CompareFoldedBytes(x + i, y + i, 16)) return r;
    }
#endif
    // Eight bytes at a time; words of plain ASCII fold at once (the same fold
    // as upperMap's there), any other word byte by byte.
    for (; i + 8 <= n; i += 8) {
        uint64_t wx, wy;
        std::memcpy(&wx, x + i, 8);
        std::memcpy(&wy, y + i, 8);
        if (wx == wy) continue;
        if (!((wx | wy) & kHighBits) && FoldASCIIWord(wx) == FoldASCIIWord(wy)) continue;
        if (int r = CompareFoldedBytes(x + i, y + i, 8)) return r;
    }
    return CompareFoldedBytes(x + i, y + i, n - i);
}

template <bool Fold>
int CompareRuns(const char* a, long aLength, const char* b, long bLength)
{
    if (!a || aLength < 0) aLength = 0;
    if (!b || bLength < 0) bLength = 0;
    const long n = aLength < bLength ? aLength : bLength;
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    if constexpr (Fold) {
        if (int r = CompareFolded(x, y, n)) return r;
    } else if (n > 0) {
        if (int r = std::memcmp(x, y, size_t(n))) return Sign(r);
    }
    return aLength < bLength ? -1 : aLength > bLength ? 1 : 0;
}

} // namespace

// Mac Roman: a-z, and the accented lower-case letters 0x87-0x9F, 0xBE, 0xBF,
// 0xCF, 0xD8 and 0xF5 (dotless i to I), map to their capitals.
const unsigned char upperMap[256] = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
    0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F,
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x7B, 0x7C, 0x7D, 0x7E, 0x7F,
    0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0xE7, 0xCB, 0xE5, 0x80, 0xCC, 0x81, 0x82, 0x83, 0xE9,
    0xE6, 0xE8, 0xEA, 0xED, 0xEB, 0xEC, 0x84, 0xEE, 0xF1, 0xEF, 0x85, 0xCD, 0xF2, 0xF4, 0xF3, 0x86,
    0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF,
    0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xAE, 0xAF,
    0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCE,
    0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD9, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF,
    0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0x49, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF,
};

void umemcpy(void* dst, const void* src, size_t n)
{
    if (n) std::memmove(dst, src, n);
}

void umemzero(void* p, size_t n)
{
    if (n) std::memset(p, 0, n);
}

void umemset(void* p, int byte, size_t n)
{
    if (n) std::memset(p, byte, n);
}

long umemcmp(const void* block, const void* pattern, long patternLength, long blockLength)
{
    if (!block || !pattern || patternLength <= 0 || blockLength <= 0 || patternLength > blockLength) return -1;
    const void* hit = memmem(block, size_t(blockLength), pattern, size_t(patternLength));
    return hit ? static_cast<const char*>(hit) - static_cast<const char*>(block) : -1;
}

size_t ustrlen(const char* s) { return s ? std::strlen(s) : 0; }

char* ustrcpy(char* dst, const char* src) { return std::strcpy(dst, src ? src : ""); }

size_t ustrcat(char** dst, const char* src)
{
    if (!src) return 0;
    std::strcat(*dst, src);
    return std::strlen(src);
}

int ustrcmp(const char* a, const char* b)
{
    if (!a || !b) return a == b ? 0 : a ? 1 : -1;
    return Sign(std::strcmp(a, b));
}

int ustrcmpi(const char* a, const char* b)
{
    if (!a || !b) return a == b ? 0 : a ? 1 : -1;
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    for (;; ++x, ++y) {
        const unsigned char cx = upperMap[*x];
        const unsigned char cy = upperMap[*y];
        if (cx != cy) return cx < cy ? -1 : 1;
        if (!cx) return 0;
    }
}

int ustrcmp(const char* a, long aLength, const char* b, long bLength)
{
    return CompareRuns<false>(a, aLength, b, bLength);
}

int ustrcmpi(const char* a, long aLength, const char* b, long bLength)
{
    return CompareRuns<true>(a, aLength, b, bLength);
}

void pstrcpy(unsigned char* dst, const unsigned char* src)
{
    if (!dst) return;
    if (!src) {
        dst[0] = 0;
        return;
    }
    std::memmove(dst, src, size_t(src[0]) + 1);
}

void InitializeStringCriticalSection() {}
void deleteStringCriticalSection() {}
