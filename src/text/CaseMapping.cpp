/*
 * Maps characters and whole UTF-16 or UTF-8 texts to upper, lower or title case, and compares
 * texts with or without regard to case. Two maps, filled on first use, turn a 16-bit value into
 * its row in the case tables. Mapping asks the tables whether a character has a partner and ICU
 * which one it is, while comparisons ignoring case use the tables alone, through fold keys cached
 * in pages. The text mapping routines are thin wrappers over one loop for each text form.
 */
#include "text/CaseMapping.h"

#include <unicode/uchar.h>

#include "core/util/IntMap.h"
#include "text/CaseTables.h"
#include "text/UTF8.h"

namespace {

struct CaseMaps {
    IntMap<unsigned short> upper;  // upper-column unit -> row
    IntMap<unsigned short> lower;  // lower-column unit -> row
};

bool sMapsInitialized = false;

CaseMaps& Maps()
{
    // Held by a pointer that is never deleted, so lookups still work while other static objects
    // are destroyed at exit.
    static CaseMaps* maps = new CaseMaps;
    return *maps;
}

int FindIndex(IntMap<unsigned short>& map, uint16_t unit)
{
    if (!sMapsInitialized) InitCaseMaps();
    unsigned short row;
    return map.GetEntry(unit, row) ? int(row) : -1;
}

// The tables' own partners.
uint32_t TableUpper(uint32_t cp)
{
    const int row = FindIndexInLowerTable(uint16_t(cp));
    return row < 0 ? cp : sUpperTable[row];
}

uint32_t TableFold(uint32_t cp)
{
    const int row = FindIndexInUpperTable(uint16_t(cp));
    return row < 0 ? cp : sLowerTable[row];
}

// Only white space starts a new word in title case; punctuation does not, so "a-b c" becomes "A-b
// C".
bool IsTitleCaseSpace(uint32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || c == 0x180E ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

enum class Mapping { Upper, Lower, Title };

uint16_t* MapUnits(const uint16_t* units, long byteLength, Mapping mapping)
{
    // An odd last byte is dropped: 5 bytes give 2 units, in an array of 3 with the closing zero. A
    // zero or negative length gives just the zero.
    const long n = byteLength > 0 ? byteLength / 2 : 0;
    auto* out = new uint16_t[size_t(n) + 1];
    bool startOfWord = true;
    for (long i = 0; i < n; ++i) {
        const bool upper = mapping == Mapping::Upper || (mapping == Mapping::Title && startOfWord);
        out[i] = uint16_t(upper ? UnicodeCharToUpper(units[i]) : UnicodeCharToLower(units[i]));
        startOfWord = IsTitleCaseSpace(units[i]);
    }
    out[n] = 0;
    return out;
}

void MapUTF8(const char* text, long length, char** out, long* outLength, Mapping mapping)
{
    if (!out && !outLength) return;
    // Null text is treated as empty: the loop does not run and the caller still gets a terminated
    // array.
    if (!text || length < 0) length = 0;
    // A well-formed character maps to one below U+10000 (at most three bytes).
    auto* buffer = new char[size_t(length) * 3 + 5];
    char* w = buffer;
    const char* p = text;
    const char* end = text + length;
    bool startOfWord = true;
    while (p < end) {
        uint32_t cp;
        int n;
        if (UTF8DecodeStrict(p, end, &cp, &n)) {
            const bool upper = mapping == Mapping::Upper || (mapping == Mapping::Title && startOfWord);
            const uint32_t mapped = upper ? UnicodeCharToUpper(cp) : UnicodeCharToLower(cp);
            w += UTF8Encode(mapped, w);
            startOfWord = IsTitleCaseSpace(mapped);
            p += n;
        } else {
            *w++ = *p++;
            // A malformed byte counts as part of a word, so a letter right after it is lower-cased
            // in title case.
            startOfWord = false;
        }
    }
    *w = 0;
    if (outLength) *outLength = long(w - buffer);
    if (out)
        *out = buffer;
    else
        delete[] buffer;
}

inline int Order(uint32_t a, uint32_t b) { return a < b ? -1 : a > b ? 1 : 0; }

} // namespace

void InitCaseMaps()
{
    if (sMapsInitialized) return;
    CaseMaps& maps = Maps();
    // From the last row to the first, so a lower value in several rows keeps its lowest.
    for (int row = kCaseRows - 1; row >= 0; --row) {
        maps.upper.AddEntry(sUpperTable[row], static_cast<unsigned short>(row));
        maps.lower.AddEntry(sLowerTable[row], static_cast<unsigned short>(row));
    }
    sMapsInitialized = true;
}

int FindIndexInLowerTable(uint16_t unit) { return FindIndex(Maps().lower, unit); }

int FindIndexInUpperTable(uint16_t unit) { return FindIndex(Maps().upper, unit); }

uint32_t UnicodeCharToUpper(uint32_t cp)
{
    // The table lookup takes 16 bits, so without this check U+10061 would be cut to U+0061 and
    // looked up as the letter a.
    if (cp > 0xFFFF) return cp;
    const uint32_t partner = TableUpper(cp);
    // A character without a partner in the tables comes back unchanged and ICU is not asked. Where
    // the tables have one, ICU's answer is the result.
    if (partner == cp) return cp;
    const auto own = uint32_t(u_toupper(UChar32(cp)));
    return partner == own ? partner : own;
}

uint32_t UnicodeCharToLower(uint32_t cp)
{
    if (cp > 0xFFFF) return cp;
    const uint32_t partner = TableFold(cp);
    if (partner == cp) return cp;
    const auto own = uint32_t(u_tolower(UChar32(cp)));
    return partner == own ? partner : own;
}

uint32_t UnicodeCaseFoldKey(uint32_t cp)
{
    if (cp > 0xFFFF) return cp;
    // The keys of each block of 256 code points, worked out from the tables
    // the first time a text meets the block: comparisons ask for a key per
    // character, and a search of the tables' maps costs a chain walk.
    static uint16_t* sPages[256];
    uint16_t*& page = sPages[cp >> 8];
    if (!page) {
        page = new uint16_t[256];
        const uint32_t first = cp & ~uint32_t(0xFF);
        // Folding brings a case class to one lower value, and TableUpper then takes the upper
        // value in that value's lowest row, so the members share a key. U+03C3 is slot 0xC3 of
        // page 3, which starts at 0x300.
        for (uint32_t i = 0; i < 256; ++i) page[i] = uint16_t(TableUpper(TableFold(first + i)));
    }
    return page[cp & 0xFF];
}

uint16_t* UCS2ToUpper(const uint16_t* units, long byteLength) { return MapUnits(units, byteLength, Mapping::Upper); }

uint16_t* UCS2ToLower(const uint16_t* units, long byteLength) { return MapUnits(units, byteLength, Mapping::Lower); }

uint16_t* UCS2Capitalize(const uint16_t* units, long byteLength)
{
    return MapUnits(units, byteLength, Mapping::Title);
}

// Compares units, not code points: when case counts, U+10000 (D800 DC00) orders before U+FFFD here
// but after it in UTF8StringCompare.
int UCS2StringCompare(const uint16_t* a, long aBytes, const uint16_t* b, long bBytes, bool ignoreCase)
{
    const long aUnits = a && aBytes > 0 ? aBytes / 2 : 0;
    const long bUnits = b && bBytes > 0 ? bBytes / 2 : 0;
    const long n = aUnits < bUnits ? aUnits : bUnits;
    for (long i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        if (!ignoreCase) return Order(a[i], b[i]);
        // Equal keys let the loop go on. The order is that of the keys: the key of a is A (0x41),
        // so an underscore (0x5F) sorts after a here, but before it (0x61) when case counts.
        if (int r = Order(UnicodeCaseFoldKey(a[i]), UnicodeCaseFoldKey(b[i]))) return r;
    }
    return Order(uint32_t(aUnits), uint32_t(bUnits));
}

void UTF8ToUpper(const char* text, long length, char** out, long* outLength)
{
    MapUTF8(text, length, out, outLength, Mapping::Upper);
}

void UTF8ToLower(const char* text, long length, char** out, long* outLength)
{
    MapUTF8(text, length, out, outLength, Mapping::Lower);
}

void UTF8Capitalize(const char* text, long length, char** out, long* outLength)
{
    MapUTF8(text, length, out, outLength, Mapping::Title);
}

int UTF8StringCompare(const char* a, long aLength, const char* b, long bLength, bool ignoreCase)
{
    if (!a || aLength < 0) aLength = 0;
    if (!b || bLength < 0) bLength = 0;
    const char* p = a;
    const char* q = b;
    const char* pEnd = a + aLength;
    const char* qEnd = b + bLength;
    while (p < pEnd && q < qEnd) {
        const uint32_t x = UTF8DecodeAndAdvance(&p, pEnd);
        const uint32_t y = UTF8DecodeAndAdvance(&q, qEnd);
        if (x == y) continue;
        if (!ignoreCase) return Order(x, y);
        if (int r = Order(UnicodeCaseFoldKey(x), UnicodeCaseFoldKey(y))) return r;
    }
    // The text with characters left is the longer one. Two texts of equal
    // characters are equal ignoring case, and otherwise ordered by byte length.
    if (p < pEnd) return 1;
    if (q < qEnd) return -1;
    return ignoreCase ? 0 : Order(uint32_t(aLength), uint32_t(bLength));
}

bool UTF8IsCaseless(const char* text, long length)
{
    if (!text || length <= 0) return true;
    const char* p = text;
    const char* end = text + length;
    while (p < end) {
        const uint32_t cp = UTF8DecodeAndAdvance(&p, end);
        // The range check must come before the casts, which would cut a larger code point to 16
        // bits and find an unrelated row.
        if (cp <= 0xFFFF && (FindIndexInUpperTable(uint16_t(cp)) >= 0 || FindIndexInLowerTable(uint16_t(cp)) >= 0))
            return false;
    }
    return true;
}
