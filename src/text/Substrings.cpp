// Substrings and trimming on byte positions. A result that covers the whole
// string shares its storage; every other result keeps the source's label.
#include "text/String.h"

namespace {

// Does no range check of its own beyond count <= 0: callers must pass a start and count that lie
// within s.
string Slice(const string& s, long start, long count)
{
    if (count <= 0) return string();
    if (start == 0 && count == s.Length()) return s;
    return string::FromBytes(s.CString() + start, size_t(count), s.Encoding());
}

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

string left(const string& s, long n)
{
    if (n <= 0) return string();
    if (n >= s.Length()) return s;
    return Slice(s, 0, n);
}

string right(const string& s, long n)
{
    if (n < 1) return string();
    if (n >= s.Length()) return s;
    return Slice(s, s.Length() - n, n);
}

string mid(const string& s, long start)
{
    if (start < 0) start = 0;
    if (start == 0) return s;
    if (start >= s.Length()) return string();
    return Slice(s, start, s.Length() - start);
}

string mid(const string& s, long start, long count)
{
    // The part of the range before the text uses up count: mid(s, -2, 5) becomes start 0, count 3.
    if (start < 0) {
        count += start;
        start = 0;
    }
    if (count <= 0 || start >= s.Length()) return string();
    // Comparing count with what remains, rather than adding it to start, keeps a huge count from
    // overflowing.
    const long available = s.Length() - start;
    return Slice(s, start, count < available ? count : available);
}

string ltrim(const string& s)
{
    const char* p = s.CString();
    long start = 0;
    while (start < s.Length() && IsBlank(p[start])) ++start;
    // For all-blank text start equals the length and mid answers the empty string; with no leading
    // blank start is 0 and s itself comes back.
    return mid(s, start);
}

string rtrim(const string& s)
{
    const char* p = s.CString();
    long end = s.Length();
    while (end > 0 && IsBlank(p[end - 1])) --end;
    return left(s, end);
}

string trim(const string& s) { return ltrim(rtrim(s)); }
