// Backslash escaping and unescaping of text.
#include <ombrix/stringfunctions.h>

#include "text/StringUtils.h"
#include "text/TextTransforms.h"

namespace {

// The letter of a control character's escape, or 0.
char ControlLetter(unsigned char b)
{
    static const char kLetters[] = "abtnvfr";  // 7 to 13
    // The letters stand in byte order from 7, so byte 10 picks index 3, "n".
    return b >= 7 && b <= 13 ? kLetters[b - 7] : 0;
}

bool EscapedAsItself(unsigned char b) { return b == '"' || b == '\'' || b == '?' || b == '\\'; }

// Must agree with the branches of EncodeBackslashEscape, which sizes its buffer by this and writes
// without further checks. Byte 27 takes four characters, \x1B.
int EscapedLength(unsigned char b)
{
    if (ControlLetter(b) || EscapedAsItself(b)) return 2;
    return b >= 32 && b <= 126 ? 1 : 4;
}

// The byte a backslash and this character stand for.
unsigned char UnescapedByte(unsigned char c)
{
    switch (c) {
    case 'a': return 7;
    case 'b': return 8;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    case 'v': return 11;
    default: return c;  // '"', '\'', '?', '\\' and any other character stand for themselves
    }
}

} // namespace

// Works in two passes, the first summing the escaped lengths and the second filling a buffer of
// exactly that size. Bytes are escaped one at a time, so the UTF-8 pair C3 A9 becomes \xC3\xA9.
// Empty text or a failed allocation gives an empty string.
string EncodeBackslashEscape(const string& s)
{
    if (s.Length() == 0) return string();
    const auto* in = reinterpret_cast<const unsigned char*>(s.CString());
    size_t total = 0;
    for (long i = 0; i < s.Length(); ++i) total += size_t(EscapedLength(in[i]));
    string result;
    if (!result.AllocateBuffer(total) || total == 0) return string();
    char* out = result.MutableChar(0);
    static const char kHex[] = "0123456789ABCDEF";
    for (long i = 0; i < s.Length(); ++i) {
        const unsigned char b = in[i];
        if (const char letter = ControlLetter(b)) {
            *out++ = '\\';
            *out++ = letter;
        } else if (EscapedAsItself(b)) {
            *out++ = '\\';
            *out++ = char(b);
        } else if (b >= 32 && b <= 126) {
            *out++ = char(b);
        } else {
            *out++ = '\\';
            *out++ = 'x';
            *out++ = kHex[b >> 4];
            *out++ = kHex[b & 15];
        }
    }
    // Every byte written is printable ASCII, whatever the encoding of s.
    result.SetEncoding(kEncodingASCII);
    return result;
}

string DecodeBackslashEscape(const string& s)
{
    if (s.Length() == 0) return string();
    const auto* in = reinterpret_cast<const unsigned char*>(s.CString());
    const long n = s.Length();
    // Bytes an escape reaches beyond the text read as zero.
    auto at = [in, n](long i) -> unsigned char { return i < n ? in[i] : 0; };
    // The length of the unit at i. Counting and writing both advance by it, which keeps total
    // equal to the bytes written. A hex escape takes exactly two digits, so \x414 decodes to "A"
    // and then a plain "4".
    auto stepAt = [&at](long i) -> long {
        if (at(i) != '\\') return 1;
        return at(i + 1) == 'x' ? 4 : 2;
    };
    size_t total = 0;
    // The last step may pass n, which simply ends the loop. A lone backslash at the end still
    // counts as one byte and decodes to zero.
    for (long i = 0; i < n; i += stepAt(i)) ++total;
    string result;
    if (!result.AllocateBuffer(total) || total == 0) return string();
    char* out = result.MutableChar(0);
    for (long i = 0; i < n; i += stepAt(i)) {
        if (at(i) != '\\') {
            *out++ = char(at(i));
        } else if (at(i + 1) == 'x') {
            // Digits past the end of the text arrive as zero bytes through at, so nothing is read
            // beyond the buffer.
            const char digits[2] = {char(at(i + 2)), char(at(i + 3))};
            *out++ = char(HexVal(digits, 2));
        } else {
            *out++ = char(UnescapedByte(at(i + 1)));
        }
    }
    // Hex escapes can bring back bytes above 127, which the encoder's ASCII label would not cover.
    result.SetEncoding(kEncodingUTF8);
    return result;
}

extern "C" {

OMBRIX_API stringStorage* DecodeBackslashEscapeString(stringStorage* s)
{
    return DecodeBackslashEscape(string(s)).ExtractStringStorage();
}

// Like its neighbour, only wraps the C++ function for callers that pass bare storage; C linkage
// keeps the exported name plain.
OMBRIX_API stringStorage* EncodeBackslashEscapeString(stringStorage* s)
{
    return EncodeBackslashEscape(string(s)).ExtractStringStorage();
}

} // extern "C"
