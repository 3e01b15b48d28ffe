// The byte search behind InStrB: a plain scan, or Boyer-Moore with the
// bad-character rule when the pattern and the text are long enough to pay
// for the table.
#include <cstring>

#include "text/StringUtils.h"

void initskip(const unsigned char* pattern, long m, int skip[256])
{
    for (int c = 0; c < 256; ++c) skip[c] = int(m);
    for (long j = 0; j < m; ++j) skip[pattern[j]] = int(m - 1 - j);
}

long bmsearch(const unsigned char* pattern, long m, const unsigned char* text, long n)
{
    // A table of its own per search, so searches never share state.
    int skip[256];
    initskip(pattern, m, skip);
    if (m <= 0) return 0;
    long i = m - 1;
    long j = m - 1;
    if (i >= n) return n;
    for (;;) {
        if (text[i] == pattern[j]) {
            if (j == 0) return i;
            --i;
            --j;
            continue;
        }
        long t = skip[text[i]];
        if (t < m - j) t = m - j;
        i += t;
        j = m - 1;
        if (i >= n) return n;
    }
}

long InternalInStrB(long start, const string& source, const string& find)
{
    const long sourceLength = source.Length();
    const long findLength = find.Length();
    if (sourceLength == 0) return -1;
    if (findLength == 0) return start;
    if (start < 0) start = 0;
    if (start >= sourceLength) return -1;
    const long span = sourceLength - start - findLength;
    if (span < 0) return -1;
    const auto* text = reinterpret_cast<const unsigned char*>(source.CString());
    const auto* pattern = reinterpret_cast<const unsigned char*>(find.CString());
    if (findLength > 4 && span > 80) {
        const long n = sourceLength - start;
        const long found = bmsearch(pattern, findLength, text + start, n);
        return found >= n ? -1 : start + found;
    }
    // The plain scan, jumping from one occurrence of the first byte to the next.
    const unsigned char* last = text + start + span;
    for (const unsigned char* p = text + start; p <= last; ++p) {
        p = static_cast<const unsigned char*>(std::memchr(p, pattern[0], size_t(last - p + 1)));
        if (!p) break;
        if (std::memcmp(p + 1, pattern + 1, size_t(findLength - 1)) == 0) return p - text;
    }
    return -1;
}
