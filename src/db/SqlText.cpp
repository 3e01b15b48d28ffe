#include "db/SqlText.h"

#include <utility>

const char kUnsendableTextMessage[] = "A name or value holds a character that cannot be sent in SQL text.";

namespace {

bool IsKnownNonUTF8(uint32_t encoding)
{
    return encoding != kEncodingUnknown && encoding != kEncodingUTF8 && encoding != kEncodingASCII;
}

std::string_view View(const string& s) { return std::string_view(s.CString(), size_t(s.Length())); }

// The bytes as they go into UTF-8 statement text.
string AsStatementText(const string& piece) { return IsKnownNonUTF8(piece.Encoding()) ? piece.GetUTF8String() : piece; }

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

void AppendDoubling(std::string& out, const string& text, char quote)
{
    string utf8 = AsStatementText(text);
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
    return i == s.size();
}

bool SubstituteQueryParameter(std::string_view statement, std::string_view parameter, std::string& out)
{
    std::string doubled;
    doubled.reserve(parameter.size());
    for (char c : parameter) {
        doubled += c;
        if (c == '\'') doubled += '\'';
    }
    enum class In { Plain, Literal, Name, LineComment, BlockComment } in = In::Plain;
    char nameEnd = 0;
    std::string text;
    text.reserve(statement.size());
    for (size_t i = 0; i < statement.size(); ++i) {
        const char c = statement[i];
        const char next = i + 1 < statement.size() ? statement[i + 1] : 0;
        if (c == '%' && next == '1' && (in == In::Plain || in == In::Literal || in == In::Name)) {
            if (in == In::Name) return false;
            if (in == In::Plain) text += '\'';
            text += doubled;
            if (in == In::Plain) text += '\'';
            ++i;
            continue;
        }
        text += c;
        switch (in) {
        case In::Plain:
            if (c == '\'') in = In::Literal;
            else if (c == '"' || c == '`' || c == '[') in = In::Name, nameEnd = c == '[' ? ']' : c;
            else if (c == '-' && next == '-') in = In::LineComment;
            else if (c == '/' && next == '*') in = In::BlockComment, text += next, ++i;
            break;
        case In::Literal:
            if (c == '\'') in = In::Plain;
            break;
        case In::Name:
            if (c == nameEnd) in = In::Plain;
            break;
        case In::LineComment:
            if (c == '\n') in = In::Plain;
            break;
        case In::BlockComment:
            if (c == '*' && next == '/') in = In::Plain, text += next, ++i;
            break;
        }
    }
    out = std::move(text);
    return true;
}
