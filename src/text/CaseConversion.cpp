// Uppercase, Lowercase and Titlecase.
#include <ombrix/stringfunctions.h>

#include <cstring>
#include <memory>

#include "text/CaseMapping.h"
#include "text/CharTables.h"
#include "text/TextEncoding.h"
#include "text/TextTransforms.h"

namespace sm = platform::carbon;

namespace {

enum class Case { Upper, Lower, Title };

// The mapper reports a length of its own in n, and the result is built from that, not from the
// length of s.
string MapUTF8(const string& s, Case c)
{
    char* out = nullptr;
    long n = 0;
    switch (c) {
    case Case::Upper: UTF8ToUpper(s.CString(), s.Length(), &out, &n); break;
    case Case::Lower: UTF8ToLower(s.CString(), s.Length(), &out, &n); break;
    case Case::Title: UTF8Capitalize(s.CString(), s.Length(), &out, &n); break;
    }
    // Takes ownership before the test below, so the mapper's array is released with delete[] on
    // either return.
    std::unique_ptr<char[]> owned(out);
    if (!out || n <= 0) return string();
    return string::FromBytes(out, size_t(n), kEncodingUTF8);
}

string MapUTF16(const string& s, Case c)
{
    const auto* units = reinterpret_cast<const uint16_t*>(s.CString());
    uint16_t* out = nullptr;
    switch (c) {
    case Case::Upper: out = UCS2ToUpper(units, s.Length()); break;
    case Case::Lower: out = UCS2ToLower(units, s.Length()); break;
    case Case::Title: out = UCS2Capitalize(units, s.Length()); break;
    }
    std::unique_ptr<uint16_t[]> owned(out);
    if (!out) return string();
    // One unit comes out for each unit in, so the length is that of s rounded down to whole units:
    // 7 bytes give 6.
    return string::FromBytes(out, size_t(s.Length() / 2) * 2, kEncodingUTF16);
}

// Unicode labels other than UTF-8 and UTF-16 (byte-order forms, UTF-32,
// UTF-7): their bytes are not characters, so they are cased through UTF-8.
bool IsOtherUnicodeForm(uint32_t e) { return IsPlainUnicodeEncoding(e & 0xFFFF) && e != kEncodingUTF8 && e != kEncodingUTF16; }

// Declared early because MapThroughUTF8 and Map call each other. The recursion is one level deep,
// as Map handles UTF-8 text directly.
string Map(const string& s, Case c);

string MapThroughUTF8(const string& s, Case c)
{
    const string utf8 = ConvertEncoding(s, kEncodingUTF8);
    // When either conversion yields nothing, the text is returned uncased instead of being lost.
    if (utf8.Length() == 0) return s;
    const string mapped = Map(utf8, c);
    const string back = ConvertEncoding(mapped, s.Encoding());
    return back.Length() ? back : s;
}

// Title case of text cased byte by byte or character by character in its script.
string TitleInScript(const string& s)
{
    const uint32_t e = s.Encoding();
    // Called before dbcsTable is read below. Its result is not needed, because single-byte and
    // double-byte text share the loop.
    CheckDBCSEncoding(e);
    const TextScript ts = ScriptOfEncoding(e);
    // The script routines change bytes in place, so they work on a copy.
    string copy = string::FromBytes(s.CString(), size_t(s.Length()), e);
    char* bytes = copy.MutableChar(0);
    const long length = copy.Length();
    bool startOfWord = true;
    for (long i = 0; i < length;) {
        const long n = dbcsTable[static_cast<unsigned char>(bytes[i])] ? 2 : 1;
        // A lead byte at the very end has no trail byte; it stays as it is and the loop ends.
        if (i + n > length) break;
        // The offset n - 1 points at the character's last byte: 0 for a single byte, 1 for a
        // double one.
        const int16_t type = sm::CharacterType(bytes + i, n - 1, ts.script, ts.bytes);
        const bool upper = uint16_t(type) & sm::smcUpperMask;
        // Only blanks open a new word. Any other character uses up the start, so "(abc" keeps its
        // small "a" and "o'neil" becomes "O'neil".
        if ((type & sm::smcClassMask) == sm::smPunctBlank) {
            startOfWord = true;
        } else if (startOfWord) {
            if (!upper) sm::UppercaseText(bytes + i, n, ts.script, ts.bytes);
            startOfWord = false;
        } else if (upper) {
            // Capitals inside a word are lowered, so "mcDONALD" becomes "Mcdonald".
            sm::LowercaseText(bytes + i, n, ts.script, ts.bytes);
        }
        i += n;
    }
    return copy;
}

// The order of the tests matters: Unicode forms leave first, then title case, then double-byte
// text, so the byte table at the end sees only upper or lower case of single-byte text.
string Map(const string& s, Case c)
{
    if (s.Length() == 0) return string();
    const uint32_t e = s.Encoding();
    if (e == kEncodingUTF8) return MapUTF8(s, c);
    if (e == kEncodingUTF16) return MapUTF16(s, c);
    if (IsOtherUnicodeForm(e)) return MapThroughUTF8(s, c);
    if (c == Case::Title) return TitleInScript(s);

    if (CheckDBCSEncoding(e)) {
        // Cased in the text's own script: the current font's script could
        // read trail bytes as characters of their own.
        const TextScript ts = ScriptOfEncoding(e);
        string copy = string::FromBytes(s.CString(), size_t(s.Length()), e);
        char* bytes = copy.MutableChar(0);
        if (c == Case::Upper)
            sm::UppercaseText(bytes, copy.Length(), ts.script, ts.bytes);
        else
            sm::LowercaseText(bytes, copy.Length(), ts.script, ts.bytes);
        return copy;
    }
    // Anything but Upper means Lower here, as Title has already returned.
    const unsigned char* table = c == Case::Upper ? upperTable : lowerTable;
    string result;
    // The table maps byte to byte, so the result is exactly as long as s.
    if (!result.AllocateBuffer(size_t(s.Length()))) return string();
    auto* out = reinterpret_cast<unsigned char*>(result.MutableChar(0));
    const auto* in = reinterpret_cast<const unsigned char*>(s.CString());
    for (long i = 0; i < s.Length(); ++i) out[i] = table[in[i]];
    // The bytes were cased within their own encoding, so the label of s still applies.
    result.SetEncoding(e);
    return result;
}

} // namespace

string Uppercase(const string& s) { return Map(s, Case::Upper); }
string Lowercase(const string& s) { return Map(s, Case::Lower); }
string Titlecase(const string& s) { return Map(s, Case::Title); }

extern "C" {

OMBRIX_API stringStorage* StringUCase(stringStorage* s) { return Uppercase(string(s)).ExtractStringStorage(); }
OMBRIX_API stringStorage* StringLCase(stringStorage* s) { return Lowercase(string(s)).ExtractStringStorage(); }
OMBRIX_API stringStorage* StringTitleCase(stringStorage* s) { return Titlecase(string(s)).ExtractStringStorage(); }

} // extern "C"
