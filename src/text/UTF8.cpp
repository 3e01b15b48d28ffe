/*
 * Converts between code points and UTF-8 bytes at two levels of strictness. The lenient decoder
 * takes the length from the lead byte alone and always yields some value, and the advancing form
 * uses the same length to step, so a scan over malformed text still moves forward. The strict
 * decoder rejects malformed input instead. Stepping back relies on continuation bytes, not on lead
 * bytes.
 */
#include "text/UTF8.h"

namespace {

inline uint32_t ByteAt(const char* p, const char* end, long i)
{
    return p + i < end ? static_cast<unsigned char>(p[i]) : 0;
}

// Expects a lead byte: a stray continuation byte such as 0x80 falls through to 4.
inline int SequenceLength(uint32_t lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    return 4;
}

inline bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

int UTF8Encode(uint32_t cp, char* out)
{
    int n = 0;
    if (cp < 0x80) {
        out[n++] = char(cp);
    } else if (cp < 0x800) {
        out[n++] = char(0xC0 | (cp >> 6));
        out[n++] = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out[n++] = char(0xE0 | (cp >> 12));
        out[n++] = char(0x80 | ((cp >> 6) & 0x3F));
        out[n++] = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x200000) {
        out[n++] = char(0xF0 | (cp >> 18));
        out[n++] = char(0x80 | ((cp >> 12) & 0x3F));
        out[n++] = char(0x80 | ((cp >> 6) & 0x3F));
        out[n++] = char(0x80 | (cp & 0x3F));
    }
    out[n] = 0;
    return n;
}

uint32_t UTF8Decode(const char* p, const char* end)
{
    const uint32_t b0 = ByteAt(p, end, 0);
    switch (SequenceLength(b0)) {
    case 1: return b0;
    case 2: return (b0 & 0x1F) << 6 | (ByteAt(p, end, 1) & 0x3F);
    case 3: return (b0 & 0x0F) << 12 | (ByteAt(p, end, 1) & 0x3F) << 6 | (ByteAt(p, end, 2) & 0x3F);
    default:
        return (b0 & 0x07) << 18 | (ByteAt(p, end, 1) & 0x3F) << 12 | (ByteAt(p, end, 2) & 0x3F) << 6 |
               (ByteAt(p, end, 3) & 0x3F);
    }
}

uint32_t UTF8DecodeAndAdvance(const char** p, const char* end)
{
    const uint32_t cp = UTF8Decode(*p, end);
    if (*p < end) {
        const long n = SequenceLength(static_cast<unsigned char>(**p));
        *p = end - *p < n ? end : *p + n;
    }
    return cp;
}

void BackupUTF8(const char** p, const char* start, long n)
{
    if (n < 1 || *p <= start) return;
    const char* q = *p;
    while (n-- > 0 && q > start) {
        // The first step is unconditional, so each count moves at least one byte even where no
        // continuation byte is found.
        --q;
        while (q > start && IsContinuation(*q)) --q;
    }
    *p = q;
}

bool UTF8DecodeStrict(const char* p, const char* end, uint32_t* codePoint, int* length)
{
    if (p >= end) return false;
    const uint32_t b0 = static_cast<unsigned char>(*p);
    int n;
    uint32_t cp;
    uint32_t min;
    if (b0 < 0x80) {
        *codePoint = b0;
        *length = 1;
        return true;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        // 0xC0 and 0xC1 are left out of this branch because they could only start overlong forms
        // of values below 0x80.
        n = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return false;
    }
    // The length is checked before any continuation byte is read, so the loop below stays before
    // end.
    if (end - p < n) return false;
    for (int i = 1; i < n; ++i) {
        if (!IsContinuation(p[i])) return false;
        cp = cp << 6 | (static_cast<unsigned char>(p[i]) & 0x3F);
    }
    // min catches overlong forms: E0 80 80 decodes to 0, below 0x800, and fails. The outputs are
    // written only after this test, so they stay untouched on failure.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    *codePoint = cp;
    *length = n;
    return true;
}
