// The byte search behind InStrB (the C library's memmem, which picks its
// own method by the lengths), and Boyer-Moore with the bad-character rule
// for the callers that ask for it by name.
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
    const char* text = source.CString() + start;
    const void* found = memmem(text, size_t(sourceLength - start), find.CString(), size_t(findLength));
    return found ? start + (static_cast<const char*>(found) - text) : -1;
}
