// Trim, LTrim and RTrim.
#include <ombrix/stringfunctions.h>

#include "core/util/Assert.h"
#include "text/TextEncoding.h"
#include "text/TextTransforms.h"
#include "text/UTF8.h"

namespace {

// Every value listed lies below 0x10000 and outside the surrogate range, which is what lets
// UTF16Span test single units without joining pairs: half of a pair never counts as white. The set
// stops at 0x200A, so a zero-width space (0x200B) is kept.
bool IsUnicodeWhite(uint32_t c)
{
    return (c >= 9 && c <= 13) || c == 32 || c == 0x85 || c == 0xA0 || c == 0x1680 || c == 0x180E ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Bytes of 0x80 and above never match, so a byte such as 0xA0 in unlabelled text is kept.
bool IsASCIIWhite(unsigned char b) { return (b >= 9 && b <= 13) || b == 32; }

// Byte offsets of the text between the white space at both ends: first is
// the length when everything is white, last is 0 then.
struct Span {
    long first;
    long last;
};

// The scan from the end stops at first; without that bound, text that is all white would be read
// before its start. For " ab " the result is first 1 and last 3, and Cut then takes 2 bytes from
// offset 1.
Span ASCIISpan(const string& s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.CString());
    const long n = s.Length();
    long first = 0;
    while (first < n && IsASCIIWhite(p[first])) ++first;
    long last = n;
    while (last > first && IsASCIIWhite(p[last - 1])) --last;
    return {first, first == n ? 0 : last};
}

// Counts in units and doubles the results into byte offsets. An odd last byte belongs to no unit,
// so trimming the end drops it.
Span UTF16Span(const string& s)
{
    const auto* units = reinterpret_cast<const uint16_t*>(s.CString());
    const long n = s.Length() / 2;
    long first = 0;
    while (first < n && IsUnicodeWhite(units[first])) ++first;
    long last = n;
    while (last > first && IsUnicodeWhite(units[last - 1])) --last;
    if (first == n) return {s.Length(), 0};
    return {2 * first, 2 * last};
}

// Whole characters are decoded from both ends, since a white character may take several bytes. For
// C2 A0 41 the first two bytes decode to 0xA0, which is white, so first is 2; from the end 0x41 is
// not white, so last is 3.
Span UTF8Span(const string& s)
{
    const char* begin = s.CString();
    const char* end = begin + s.Length();
    long first = s.Length();
    for (const char* p = begin; p < end;) {
        const char* character = p;
        if (!IsUnicodeWhite(UTF8DecodeAndAdvance(&p, end))) {
            first = character - begin;
            break;
        }
    }
    long last = 0;
    for (const char* q = end; q > begin;) {
        const char* character = q;
        BackupUTF8(&character, begin, 1);
        if (!IsUnicodeWhite(UTF8Decode(character, end))) {
            // Here q is the end of the character just decoded and character its start; last must
            // be the end, or the final kept character would be cut off.
            last = q - begin;
            break;
        }
        q = character;
    }
    return {first, last};
}

Span SpanOf(const string& s, uint32_t encoding)
{
    if (encoding == kEncodingUTF8) return UTF8Span(s);
    if (encoding == kEncodingUTF16) return UTF16Span(s);
    return ASCIISpan(s);
}

enum class Ends { Both, Start, End };

// Looks only at the offsets the requested ends use: LTrim of "a " counts as unchanged although
// last is 1 and the length 2.
bool CutsNothing(const string& s, Span span, Ends ends)
{
    switch (ends) {
    case Ends::Start: return span.first == 0;
    case Ends::End: return span.last == s.Length();
    case Ends::Both: break;
    }
    return span.first == 0 && span.last == s.Length();
}

string Cut(const string& s, Span span, Ends ends)
{
    if (CutsNothing(s, span, ends)) return s;
    switch (ends) {
    case Ends::Start: return mid(s, span.first);
    case Ends::End: return left(s, span.last);
    case Ends::Both: break;
    }
    return mid(s, span.first, span.last - span.first);
}

// Offsets must be applied to the text they were measured in: a span of the UTF-16 copy cuts that
// copy, never s itself.
string TrimEnds(const string& s, Ends ends)
{
    if (s.Length() == 0) return string();
    const uint32_t e = s.Encoding();
    if (e == kEncodingUTF8 || e == kEncodingUTF16 || e == kEncodingASCII) return Cut(s, SpanOf(s, e), ends);
    // Unlabelled text is trimmed as ASCII and keeps its label.
    if (e == kEncodingUnknown) return Cut(s, ASCIISpan(s), ends);

    // Other encodings are trimmed in UTF-16, so that their own white space
    // (a no-break space, an ideographic space) counts. Text that cannot make
    // the round trip is trimmed by its bytes instead of being lost.
    const string units = s.GetUTF16String();
    if (units.Length() > 0) {
        const Span span = UTF16Span(units);
        // Returning s here spares untouched text the conversion back, which might not reproduce
        // the same bytes.
        if (CutsNothing(units, span, ends)) return s;
        const string cut = Cut(units, span, ends);
        if (cut.Length() == 0) return string();
        const string back = ConvertEncoding(cut, e);
        if (back.Length() > 0) return back;
    }
    return Cut(s, ASCIISpan(s), ends);
}

bool IsTrimEncoding(const string& s)
{
    const uint32_t e = s.Encoding();
    return OX_CHECK_TEXT(e == kEncodingUTF8 || e == kEncodingUTF16 || e == kEncodingASCII,
                         "theStr.Encoding() == kEncodingUTF8 or theStr.Encoding() == kEncodingUTF16 or "
                         "theStr.Encoding() == kEncodingASCII");
}

} // namespace

// Unlike the trims, this accepts no unlabelled text: any encoding the check rejects gives 0, the
// same answer as text that starts with a non-white character.
long FindFirstNonWhitespaceBytePos(const string& s)
{
    if (!IsTrimEncoding(s)) return 0;
    return SpanOf(s, s.Encoding()).first;
}

// A rejected encoding gives 0 here too, which a caller cannot tell from text that is all white.
long FindLastNonWhitespaceBytePos(const string& s)
{
    if (!IsTrimEncoding(s)) return 0;
    return SpanOf(s, s.Encoding()).last;
}

string TrimText(const string& s) { return TrimEnds(s, Ends::Both); }
string LTrimText(const string& s) { return TrimEnds(s, Ends::Start); }
string RTrimText(const string& s) { return TrimEnds(s, Ends::End); }

extern "C" {

OMBRIX_API stringStorage* runTrim(stringStorage* s) { return TrimText(string(s)).ExtractStringStorage(); }
OMBRIX_API stringStorage* runLTrim(stringStorage* s) { return LTrimText(string(s)).ExtractStringStorage(); }
OMBRIX_API stringStorage* runRTrim(stringStorage* s) { return RTrimText(string(s)).ExtractStringStorage(); }

} // extern "C"
