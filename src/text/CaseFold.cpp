#include "text/CaseFold.h"

#include <ombrix/strings.h>

#include <bit>

#include "core/util/TextRoutines.h"
#include "text/CaseMapping.h"
#include "text/CharTables.h"
#include "text/TextEncoding.h"
#include "text/UTF8.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

enum class Fold { ASCII, MacRoman, DoubleByte, UTF8, Units16LE, Units16BE, Units32LE, Units32BE };

constexpr bool kHostLittleEndian = std::endian::native == std::endian::little;

// Keys of what is no well-formed character: after every code point, and
// apart from each other.
constexpr uint64_t kBadUnit = uint64_t(1) << 32;
constexpr uint64_t kBadByte = uint64_t(2) << 32;

Fold FoldOf(uint32_t encoding)
{
    if (encoding == kEncodingMacRoman) return Fold::MacRoman;
    if (encoding == kEncodingASCII || encoding == kEncodingUnknown) return Fold::ASCII;
    // Unicode: base 0x100-0x1FF, the form in the top six bits.
    const uint32_t base = encoding & 0xFFFF;
    if (base >= 0x100 && base <= 0x1FF) {
        switch (encoding >> 26) {
        case 0: return kHostLittleEndian ? Fold::Units16LE : Fold::Units16BE;
        case 2: return Fold::UTF8;
        case 3: return kHostLittleEndian ? Fold::Units32LE : Fold::Units32BE;
        case 4: return Fold::Units16BE;
        case 5: return Fold::Units16LE;
        case 6: return Fold::Units32BE;
        case 7: return Fold::Units32LE;
        default: return Fold::ASCII;
        }
    }
    return CheckDBCSEncoding(encoding) ? Fold::DoubleByte : Fold::ASCII;
}

inline int Order(uint64_t x, uint64_t y) { return x < y ? -1 : x > y ? 1 : 0; }

inline uint32_t AddByte(uint32_t h, unsigned char byte) { return h * 31 + uint32_t(int32_t(int8_t(byte))); }

// ---- UTF-8 ----

// The key of the character at *p, which it steps over.
uint64_t KeyUTF8(const unsigned char** p, const unsigned char* end)
{
    uint32_t cp;
    int n;
    if (!UTF8DecodeStrict(reinterpret_cast<const char*>(*p), reinterpret_cast<const char*>(end), &cp, &n)) {
        return kBadByte + *(*p)++;
    }
    *p += n;
    return cp < 0x80 ? asciiUpperMap[cp] : UnicodeCaseFoldKey(cp);
}

#if defined(__SSE2__)
inline __m128i FoldASCIIBlock(__m128i v)
{
    const __m128i lower = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('a' - 1)),
                                        _mm_cmpgt_epi8(_mm_set1_epi8('z' + 1), v));
    return _mm_sub_epi8(v, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
}
#endif

int CompareUTF8(const unsigned char* a, long aLength, const unsigned char* b, long bLength)
{
    const unsigned char* p = a;
    const unsigned char* q = b;
    const unsigned char* pEnd = a + aLength;
    const unsigned char* qEnd = b + bLength;
    while (p < pEnd && q < qEnd) {
#if defined(__SSE2__)
        // Whole blocks of ASCII that fold alike; any other block is left to
        // the walk by characters, which starts at a character of both texts.
        while (pEnd - p >= 16 && qEnd - q >= 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            if (_mm_movemask_epi8(_mm_or_si128(x, y))) break;
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(FoldASCIIBlock(x), FoldASCIIBlock(y))) != 0xFFFF) break;
            p += 16;
            q += 16;
        }
        if (p >= pEnd || q >= qEnd) break;
#endif
        if (*p < 0x80 && *q < 0x80) {
            const unsigned char x = asciiUpperMap[*p++], y = asciiUpperMap[*q++];
            if (x != y) return x < y ? -1 : 1;
            continue;
        }
        if (int r = Order(KeyUTF8(&p, pEnd), KeyUTF8(&q, qEnd))) return r;
    }
    return p < pEnd ? 1 : q < qEnd ? -1 : 0;
}

uint32_t HashUTF8(const unsigned char* text, long length)
{
    uint32_t h = 0;
    const unsigned char* p = text;
    const unsigned char* end = text + length;
    while (p < end) {
        if (*p < 0x80) {
            h = AddByte(h, asciiUpperMap[*p++]);
            continue;
        }
        const uint64_t key = KeyUTF8(&p, end);
        if (key >= kBadByte) {
            h = AddByte(h, static_cast<unsigned char>(key - kBadByte));
            continue;
        }
        // The folded character's own bytes, so that text without cased
        // letters hashes as its bytes do.
        char bytes[5]; // UTF8Encode writes a zero after the bytes
        const int n = UTF8Encode(uint32_t(key), bytes);
        for (int k = 0; k < n; ++k) h = AddByte(h, static_cast<unsigned char>(bytes[k]));
    }
    return h;
}

// ---- UTF-16 and UTF-32 ----

template <int Width, bool LittleEndian>
uint32_t ReadUnit(const unsigned char* p)
{
    uint32_t u = 0;
    for (int k = 0; k < Width; ++k) u |= uint32_t(p[k]) << (8 * (LittleEndian ? k : Width - 1 - k));
    return u;
}

template <int Width, bool LittleEndian>
uint64_t KeyUnit(const unsigned char* p)
{
    const uint32_t u = ReadUnit<Width, LittleEndian>(p);
    if (Width == 4 && (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))) return kBadUnit + u;
    return UnicodeCaseFoldKey(u);
}

template <int Width, bool LittleEndian>
int CompareUnits(const unsigned char* a, long aLength, const unsigned char* b, long bLength)
{
    const long n = aLength < bLength ? aLength : bLength;
    long i = 0;
    for (; i + Width <= n; i += Width) {
        if (int r = Order(KeyUnit<Width, LittleEndian>(a + i), KeyUnit<Width, LittleEndian>(b + i))) return r;
    }
    // The side that ran out orders first; the bytes of a last partial unit
    // order after every whole unit.
    const long restA = aLength - i, restB = bLength - i;
    if (restA == 0 || restB == 0) return Order(uint64_t(restA), uint64_t(restB));
    const bool wholeA = restA >= Width, wholeB = restB >= Width;
    if (wholeA != wholeB) return wholeA ? -1 : 1;
    for (; i < n; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return Order(uint64_t(restA), uint64_t(restB));
}

template <int Width, bool LittleEndian>
uint32_t HashUnits(const unsigned char* text, long length)
{
    uint32_t h = 0;
    long i = 0;
    for (; i + Width <= length; i += Width) h = h * 31 + uint32_t(KeyUnit<Width, LittleEndian>(text + i));
    for (; i < length; ++i) h = AddByte(h, text[i]);
    return h;
}

// ---- double-byte text ----

// Bytes in order, the single-byte characters with their ASCII letters
// folded, the bytes of a double-byte character as they are. Up to the first
// difference both texts have the same characters, so a byte is a trail byte
// in both or in neither.
int CompareDoubleByte(const unsigned char* a, long aLength, const unsigned char* b, long bLength)
{
    const long n = aLength < bLength ? aLength : bLength;
    int trail = 0;
    for (long i = 0; i < n; ++i) {
        const bool inCharacter = trail > 0;
        const unsigned char x = inCharacter ? a[i] : asciiUpperMap[a[i]];
        const unsigned char y = inCharacter ? b[i] : asciiUpperMap[b[i]];
        if (x != y) return x < y ? -1 : 1;
        trail = inCharacter ? trail - 1 : dbcsTable[a[i]];
    }
    return Order(uint64_t(aLength), uint64_t(bLength));
}

} // namespace

int CompareIgnoringCase(const char* a, long aLength, const char* b, long bLength, uint32_t encoding)
{
    if (!a || aLength < 0) aLength = 0;
    if (!b || bLength < 0) bLength = 0;
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    switch (FoldOf(encoding)) {
    case Fold::ASCII: return CompareFoldedRuns(a, aLength, b, bLength, asciiUpperMap);
    case Fold::MacRoman: return CompareFoldedRuns(a, aLength, b, bLength, upperMap);
    case Fold::DoubleByte: return CompareDoubleByte(x, aLength, y, bLength);
    case Fold::UTF8: return CompareUTF8(x, aLength, y, bLength);
    case Fold::Units16LE: return CompareUnits<2, true>(x, aLength, y, bLength);
    case Fold::Units16BE: return CompareUnits<2, false>(x, aLength, y, bLength);
    case Fold::Units32LE: return CompareUnits<4, true>(x, aLength, y, bLength);
    case Fold::Units32BE: return CompareUnits<4, false>(x, aLength, y, bLength);
    }
    return 0;
}

uint32_t HashIgnoringCase(const char* text, long length, uint32_t encoding)
{
    if (!text || length <= 0) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* fold = asciiUpperMap;
    switch (FoldOf(encoding)) {
    case Fold::ASCII:
    case Fold::DoubleByte: break;  // every byte folded: equal texts differ in single-byte letters only
    case Fold::MacRoman: fold = upperMap; break;
    case Fold::UTF8: return HashUTF8(bytes, length);
    case Fold::Units16LE: return HashUnits<2, true>(bytes, length);
    case Fold::Units16BE: return HashUnits<2, false>(bytes, length);
    case Fold::Units32LE: return HashUnits<4, true>(bytes, length);
    case Fold::Units32BE: return HashUnits<4, false>(bytes, length);
    }
    uint32_t h = 0;
    for (long i = 0; i < length; ++i) h = AddByte(h, fold[bytes[i]]);
    return h;
}

uint32_t FoldEncodingOf(uint32_t a, uint32_t b)
{
    if (a == b || b == kEncodingUnknown || b == kEncodingASCII) return a;
    if (a == kEncodingUnknown || a == kEncodingASCII) return b;
    return CommonEncoding(a, b, false);
}
