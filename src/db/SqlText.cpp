/*
 * Turns names and values into pieces of UTF-8 statement text and tells which of them can be
 * carried at all. The append functions quote but refuse nothing, so callers run the IsSendable
 * checks first, as the UPDATE builder does. Every piece is converted before it is examined, so
 * checks and quoting see the same bytes.
 */
#include "db/SqlText.h"

const char kUnsendableTextMessage[] = "A name or value holds a character that cannot be sent in SQL text.";

namespace {

bool IsKnownNonUTF8(uint32_t encoding)
{
    // ASCII bytes are already valid UTF-8, so they need no conversion.
    return encoding != kEncodingUnknown && encoding != kEncodingUTF8 && encoding != kEncodingASCII;
}

// The view borrows the string's bytes, so callers keep the converted string in a local for as long
// as they use it.
std::string_view View(const string& s) { return std::string_view(s.CString(), size_t(s.Length())); }

// The bytes as they go into UTF-8 statement text.
string AsStatementText(const string& piece) { return IsKnownNonUTF8(piece.Encoding()) ? piece.GetUTF8String() : piece; }

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

void AppendDoubling(std::string& out, const string& text, char quote)
{
    string utf8 = AsStatementText(text);
    // Going byte by byte is sound in UTF-8, where an ASCII quote or bracket never occurs inside a
    // multi-byte character.
    for (char c : View(utf8)) {
        out += c;
        if (c == quote) out += c;
    }
}

} // namespace

void AppendSqlText(std::string& out, const string& piece)
{
    string utf8 = AsStatementText(piece);
    out.append(View(utf8));
}

void AppendSqlText(std::string& out, const char* piece) { out += piece; }

string SqlStatement(const std::string& bytes) { return string::FromBytes(bytes.data(), bytes.size(), kEncodingUTF8); }

bool IsSendableName(const string& name)
{
    string utf8 = AsStatementText(name);
    // Unsigned matters: as negative chars, the bytes from 0x80 up would pass for control
    // characters and accented names would be refused.
    for (unsigned char c : View(utf8))
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

bool IsSendableValue(const string& value)
{
    string utf8 = AsStatementText(value);
    return View(utf8).find('\0') == std::string_view::npos;
}

void AppendBracketedName(std::string& out, const string& name)
{
    out += '[';
    AppendDoubling(out, name, ']');
    out += ']';
}

void AppendInsertName(std::string& out, const string& name)
{
    string utf8 = AsStatementText(name);
    std::string_view bytes = View(utf8);
    // An empty name, a leading digit as in 2nd, or a non-ASCII letter leads to brackets.
    bool plain = !bytes.empty() && (IsAsciiLetter(bytes[0]) || bytes[0] == '_');
    for (unsigned char c : bytes) plain = plain && (IsAsciiLetter(c) || IsDigit(c) || c == '_');
    if (plain) {
        out.append(bytes);
    } else {
        AppendBracketedName(out, name);
    }
}

void AppendQuotedValue(std::string& out, const string& value)
{
    out += '\'';
    AppendDoubling(out, value, '\'');
    out += '\'';
}

bool IsDecimalNumber(const string& text)
{
    std::string_view s = View(text);
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Counts digits on both sides of the point, so "5." and ".5" pass while "." and "+" fail.
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exponent = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    // Anything left over refuses the text, so "12 " and "1x" are not numbers.
    return i == s.size();
}
