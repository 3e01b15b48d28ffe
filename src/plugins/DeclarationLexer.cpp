/*
 * Splits one line of declaration text into numbered tokens and turns literal text into 32-bit
 * values. NextChar serves put-back characters before it moves on in the text; LexToken builds a
 * token from them in one fixed buffer, LexEx adds renaming and the end position, and Lex turns a
 * comment into the end of the text. Start rewinds the lexer and only borrows the text, which must
 * outlive the reading. The token text and the too-long mark belong to the token read last and are
 * replaced by the next one.
 */
#include "plugins/DeclarationLexer.h"

#include <cstring>
#include <vector>

#include "core/classes/ObjectDefinition.h"

namespace {

// Numbered from 257 in this order; the empty entry (306) never matches.
constexpr const char* kKeywords[] = {
    "If", "Sub", "Function", "Until", "As", "Integer", "End", "Mod", "Dim", "Then", "Else", "While", "Wend",
    "String", "Raise", "For", "Exception", "Array", "Of", "Not", "Single", "Double", "GoTo", "And", "Or", "Nil",
    "Rem", "Next", "ElseIf", "To", "True", "False", "ByRef", "Boolean", "New", "Select", "Case", "Return", "Self",
    "Do", "Loop", "Exit", "Redim", "downto", "step", "color", "isa", "me", "#pragma", "", "ByVal", "Optional",
    "Const", "#if", "#else", "#endif", "Declare", "Private", "Protected", "Class", "Interface", "Implements",
    "Inherits", "Public", "Shared", "Namespace", "Module", "Static", "Event", "Handles", "Each", "In", "Catch",
    "Try", "Finally", "Super", "Lib", "Extends", "Assigns", "Call", "Is", "AddressOf", "Delegate", "ParamArray",
    "#ElseIf", "Object", "Soft", "Continue",
};
// A token number is 257 plus the entry's position, so an inserted or moved entry shifts later
// keywords away from the header's constants and the directive numbers in LexToken. Sub is entry 1
// and gets 258; entry 87 gets 344.
static_assert(sizeof kKeywords / sizeof kKeywords[0] == 88);

// The keywords in upper case, by length, for a lookup without allocation.
constexpr size_t kLongestKeyword = 16;

// Words are grouped by length, so a lookup compares only entries as long as the word itself. The
// compare then needs no terminator, and "Do" cannot match the start of "Double".
struct KeywordTable {
    struct Entry {
        char upper[kLongestKeyword + 1];
        int token;
    };
    std::vector<Entry> byLength[kLongestKeyword + 1];

    KeywordTable()
    {
        for (int i = 0; i < 88; ++i) {
            const size_t n = std::strlen(kKeywords[i]);
            if (n == 0 || n > kLongestKeyword) continue;
            Entry entry{};
            for (size_t k = 0; k < n; ++k) entry.upper[k] = Upper(kKeywords[i][k]);
            entry.token = 257 + i;
            byLength[n].push_back(entry);
        }
    }
    static char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

    int Find(std::string_view word) const
    {
        // The length test also keeps the copy below inside its 16 characters; a longer word cannot
        // be a keyword, as the table takes none.
        if (word.empty() || word.size() > kLongestKeyword) return 0;
        char upper[kLongestKeyword];
        for (size_t k = 0; k < word.size(); ++k) upper[k] = Upper(word[k]);
        for (const Entry& entry : byLength[word.size()])
            if (std::memcmp(entry.upper, upper, word.size()) == 0) return entry.token;
        return 0;
    }
};

const KeywordTable& Keywords()
{
    // Built on first use and never deleted, so lookups still work while other static objects are
    // destroyed at exit.
    static const KeywordTable* const sTable = new KeywordTable;
    return *sTable;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsHigh(char c)
{
    return static_cast<unsigned char>(c) >= 128;
}
int HexValue(char c)
{
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = char(x - 32);
        if (y >= 'a' && y <= 'z') y = char(y - 32);
        if (x != y) return false;
    }
    return true;
}

} // namespace

void DeclarationLexer::Start(const char* text)
{
    SetText(text ? std::string_view(text) : std::string_view());
}

void DeclarationLexer::Start(std::string_view text)
{
    SetText(text);
}

void DeclarationLexer::SetText(std::string_view text)
{
    // The text ends at its first zero byte, as a C text would.
    const size_t zero = text.find('\0');
    mText = text.data() ? text.data() : "";
    mLength = zero == std::string_view::npos ? text.size() : zero;
    mPos = 0;
    mHeldCount = 0;
    mHeldToken = -1;
    mTokenLength = 0;
    mTooLong = false;
    mStart = mEnd = 0;
}

// Held characters come out in the order they were put back: after PutBack('.') and PutBack('x')
// the next two calls return '.' and then 'x'. A caller that read two ahead must put the earlier
// one back first.
char DeclarationLexer::NextChar()
{
    if (mHeldCount > 0) {
        const char c = mHeld[0];
        mHeld[0] = mHeld[1];
        --mHeldCount;
        return c;
    }
    if (mPos >= mLength) return 0;
    return mText[mPos++];
}

void DeclarationLexer::PutBack(char c)
{
    // Ignoring 0 lets callers put back whatever they read ahead, even at the end, where no
    // character was consumed.
    if (c == 0 || mHeldCount >= 2) return;
    mHeld[mHeldCount++] = c;
}

void DeclarationLexer::Append(char c)
{
    // One byte stays reserved for the terminator, so at most 2047 characters are stored; further
    // ones are dropped and only mTooLong tells.
    if (mTokenLength + 1 < kTokenBufferSize) {
        mToken[mTokenLength++] = c;
        mToken[mTokenLength] = 0;
    } else {
        mTooLong = true;
    }
}

void DeclarationLexer::Digits()
{
    for (char c = NextChar();; c = NextChar()) {
        if (!IsDigit(c)) {
            PutBack(c);
            return;
        }
        Append(c);
    }
}

// A fraction needs a digit after the dot, and an exponent needs one after its optional sign;
// otherwise those characters go back and are lexed on their own. "2e+5" is one float, while "2ex"
// gives the integer 2 and then the name "ex".
int DeclarationLexer::LexNumber(char first)
{
    Append(first);
    Digits();
    bool isFloat = false;
    char c = NextChar();
    if (c == '.') {
        const char d = NextChar();
        if (IsDigit(d)) {
            isFloat = true;
            Append(c);
            Append(d);
            Digits();
            c = NextChar();
        } else {
            // "1." followed by something else: the dot is a token of its own.
            PutBack(c);
            PutBack(d);
            c = 0;
        }
    }
    if (c == 'e' || c == 'E') {
        // Nothing is held here (the character after the digits was taken
        // back just above), so what follows is read from the text and can be
        // given back by moving the position.
        const size_t mark = mPos;
        const char sign = NextChar();
        const char digit = sign == '+' || sign == '-' ? NextChar() : sign;
        if (IsDigit(digit)) {
            isFloat = true;
            Append(c);
            if (sign != digit) Append(sign);
            Append(digit);
            Digits();
        } else {
            // Rewinding is needed because "e+x" is three characters and only two can be held. The
            // 'e' alone is put back, and the rest is read again from the text.
            mHeldCount = 0;
            mPos = mark;
            PutBack(c);
        }
    } else {
        PutBack(c);
    }
    if (isFloat) return kTokenFloatLiteral;
    const std::string_view digits = TokenText();
    // Integers must fit a signed 32-bit value; larger ones become floats. Between two ten-digit
    // texts, text order equals numeric order, so 2147483647 stays an integer and 2147483648 does
    // not. Leading zeros count: eleven digits are a float whatever their value.
    if (mTooLong || digits.size() > 10) return kTokenFloatLiteral;
    if (digits.size() == 10 && digits > std::string_view("2147483647")) return kTokenFloatLiteral;
    return kTokenIntegerLiteral;
}

int DeclarationLexer::LexToken()
{
    if (mHeldToken != -1) {
        const int token = mHeldToken;
        mHeldToken = -1;
        return token;
    }
    mTokenLength = 0;
    mToken[0] = 0;
    mTooLong = false;

    char c = NextChar();
    while (c == ' ' || c == '\t') c = NextChar();
    // NextChar has already moved past c, hence the step back by one; at the end nothing was read,
    // so the position stands as it is.
    mStart = TokenPos() - (c ? 1 : 0);
    if (c == 0) return kTokenEnd;

    if (c == '/') {
        const char d = NextChar();
        if (d == '/') return kTokenComment;
        PutBack(d);
        Append(c);
        return '/';
    }
    if (IsLetter(c) || c == '_' || c == '~' || IsHigh(c)) {
        Append(c);
        for (c = NextChar(); IsLetter(c) || IsDigit(c) || c == '_' || IsHigh(c); c = NextChar()) Append(c);
        PutBack(c);
        const int keyword = mTooLong ? 0 : KeywordToken(TokenText());
        if (!keyword) return kTokenIdentifier;
        // Const is handed out as ByVal, so a parser that handles ByVal accepts both words. Rem
        // needs no case here, since its keyword number is already kTokenComment.
        return keyword == kTokenConst ? kTokenByVal : keyword;
    }
    if (IsDigit(c)) return LexNumber(c);
    if (c == '"') {
        size_t kept = 0;
        for (;;) {
            c = NextChar();
            if (c == 0) return kTokenOpenString;
            if (c == '"') {
                // A doubled quote stands for one quote and does not end the literal: the source
                // "a""b" yields a"b.
                const char d = NextChar();
                if (d != '"') {
                    PutBack(d);
                    return kTokenStringLiteral;
                }
            }
            // Characters past the limit are read but dropped, so the closing quote is still found.
            // The limit is below the 2047 characters the buffer can store, so a cut literal does
            // not set mTooLong.
            if (kept < kMaxStringLiteral) {
                Append(c);
                ++kept;
            }
        }
    }
    if (c == ':' || c == '>' || c == '<') {
        Append(c);
        const char d = NextChar();
        if (c == ':' && d == '=') return Append(d), kTokenAssign;
        if (c == '>' && d == '=') return Append(d), kTokenGreaterEqual;
        if (c == '<' && d == '=') return Append(d), kTokenLessEqual;
        if (c == '<' && d == '>') return Append(d), kTokenNotEqual;
        PutBack(d);
        return c;
    }
    if (c == '.') {
        Append(c);
        const char d = NextChar();
        if (d == '.') {
            Append(d);
            const char e = NextChar();
            if (e == '.') return Append(e), kTokenEllipsis;
            PutBack(e);
            return kTokenRange;
        }
        if (IsDigit(d)) {
            Append(d);
            Digits();
            return kTokenFloatLiteral;
        }
        PutBack(d);
        return '.';
    }
    if (c == '#') {
        Append(c);
        for (c = NextChar(); IsLetter(c) || IsDigit(c) || c == '_'; c = NextChar()) Append(c);
        PutBack(c);
        const std::string_view word = TokenText();
        // The numbers match the same words in kKeywords: "#if" is entry 53, and 257 + 53 is 310. A
        // word that is no directive returns '#', with the whole word left in the token text.
        if (!mTooLong) {
            if (EqualNoCase(word, "#pragma")) return 305;
            if (EqualNoCase(word, "#if")) return 310;
            if (EqualNoCase(word, "#elseif")) return 341;
            if (EqualNoCase(word, "#else")) return 311;
            if (EqualNoCase(word, "#endif")) return 312;
        }
        return '#';
    }
    if (c == '&') {
        Append(c);
        const char kind = NextChar();
        const char upper = kind >= 'a' && kind <= 'z' ? char(kind - 32) : kind;
        auto accepts = [upper](char d) {
            switch (upper) {
            case 'H':
            case 'C':
                return IsHexDigit(d);
            case 'O':
                return d >= '0' && d <= '7';
            case 'B':
                return d == '0' || d == '1';
            default:
                return false;
            }
        };
        if (upper == 'H' || upper == 'O' || upper == 'B' || upper == 'C') {
            Append(upper);
            size_t digits = 0;
            // The first character outside the base ends the literal and goes back, so "&b102"
            // gives "&B10" and then the number 2.
            for (c = NextChar(); accepts(c); c = NextChar()) {
                Append(c);
                ++digits;
            }
            PutBack(c);
            if (upper == 'C') return digits > 6 ? kTokenLongColorLiteral : kTokenColorLiteral;
            return kTokenIntegerLiteral;
        }
        PutBack(kind);
        return '&';
    }
    if (c == '\'') return kTokenComment;
    Append(c);
    return static_cast<unsigned char>(c);
}

int DeclarationLexer::LexEx()
{
    // Must be read before LexToken clears mHeldToken. A held token consumes no text, so the
    // earlier token text and end position stay in force.
    const bool held = mHeldToken != -1;
    const int token = LexToken();
    if (held) return token;
    if (!mTooLong) {
        const std::string_view text = TokenText();
        auto replace = [this](const char* with) {
            mTokenLength = std::strlen(with);
            std::memcpy(mToken, with, mTokenLength + 1);
        };
        if (EqualNoCase(text, "DatabaseCursor"))
            replace("RecordSet");
        else if (EqualNoCase(text, "DatabaseCursorField"))
            replace("DatabaseField");
    }
    mEnd = TokenPos();
    return token;
}

int DeclarationLexer::Lex()
{
    const int token = LexEx();
    if (token != kTokenComment) return token;
    SkipToEnd();
    return kTokenEnd;
}

void DeclarationLexer::LastTokenSpan(int* start, int* end) const
{
    if (start) *start = static_cast<int>(mStart);
    if (end) *end = static_cast<int>(mEnd);
}

bool DeclarationLexer::SpaceBeforeNextToken()
{
    const char c = NextChar();
    PutBack(c);
    return c == ' ' || c == '\t';
}

size_t DeclarationLexer::SkipToEnd()
{
    mHeldCount = 0;
    mPos = mLength;
    return mLength;
}

int DeclarationLexer::KeywordToken(std::string_view word)
{
    return Keywords().Find(word);
}

bool DeclarationLexer::IsKeyword(const string& word)
{
    return Keywords().Find(TextOf(word)) != 0;
}

// The '&' forms skip characters that are not digits of their base, while the decimal form stops at
// the first one: "&hFF" gives 255 and "12.7" gives 12. Values past 32 bits wrap, so "4294967297"
// gives 1.
uint32_t numberValue(const char* text)
{
    if (!text) return 0;
    if (text[0] == '&' && text[1]) {
        const char kind = text[1] >= 'a' && text[1] <= 'z' ? char(text[1] - 32) : text[1];
        const char* digits = text + 2;
        uint32_t value = 0;
        switch (kind) {
        case 'H':
            for (; *digits; ++digits)
                if (HexValue(*digits) >= 0) value = value * 16 + uint32_t(HexValue(*digits));
            return value;
        case 'O':
            for (; *digits; ++digits)
                if (*digits >= '0' && *digits <= '7') value = value * 8 + uint32_t(*digits - '0');
            return value;
        case 'B':
            for (; *digits; ++digits)
                if (*digits == '0' || *digits == '1') value = value * 2 + uint32_t(*digits - '0');
            return value;
        case 'C': {
            // Six digits of colour, then any further digits into the top byte.
            int n = 0;
            uint32_t high = 0;
            for (; *digits; ++digits) {
                const int v = HexValue(*digits);
                if (v < 0) continue;
                if (n < 6)
                    value = value * 16 + uint32_t(v);
                else
                    high = high * 16 + uint32_t(v);
                ++n;
            }
            // The shift keeps only the low 8 bits of high. For "&c11223344" value is 0x112233 and
            // high is 0x44, giving 0x44112233.
            return value + (high << 24);
        }
        default:
            break;
        }
    }
    uint32_t value = 0;
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    for (; IsDigit(*p); ++p) value = value * 10 + uint32_t(*p - '0');
    // Unsigned subtraction yields the two's complement pattern: "-5" returns 4294967291, which is
    // -5 when read as a signed 32-bit integer.
    return negative ? 0u - value : value;
}
