// The lexer of member declarations: one line of the language's text read
// into tokens, with the language's keyword table. Every token's text is
// bounded by the token buffer; an identifier or number that does not fit is
// marked too long, and the parser refuses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/String.h"

// Token numbers besides the keywords (257 to 344) and single characters.
enum : int {
    kTokenEnd = -1,
    kTokenSub = 258,
    kTokenFunction = 259,
    kTokenAs = 261,
    kTokenInteger = 262,
    kTokenString = 270,
    kTokenSingle = 277,
    kTokenDouble = 278,
    kTokenComment = 283, // "//", "'" or Rem
    kTokenByRef = 289,
    kTokenBoolean = 290,
    kTokenColor = 302,
    kTokenByVal = 307,   // also "Const"
    kTokenConst = 309,
    kTokenSuper = 332,
    kTokenExtends = 334,
    kTokenAssigns = 335,
    kTokenParamArray = 340,
    kTokenObject = 342,
    kTokenIdentifier = 400,
    kTokenIntegerLiteral = 401,
    kTokenStringLiteral = 402,
    kTokenAssign = 403,      // :=
    kTokenGreaterEqual = 404,
    kTokenLessEqual = 405,
    kTokenNotEqual = 406,
    kTokenEllipsis = 407,
    kTokenRange = 408,
    kTokenFloatLiteral = 409,
    kTokenColorLiteral = 410,
    kTokenOpenString = 601,  // string literal without its closing quote
    kTokenLongColorLiteral = 602,
};

class DeclarationLexer {
public:
    static constexpr size_t kTokenBufferSize = 2048;
    static constexpr size_t kMaxStringLiteral = 2046;

    // Starts reading text (nil reads as empty); position 0, nothing put back.
    void Start(const char* text);
    void Start(std::string_view text);

    // The next character, put-back characters first; 0 at the end, without moving.
    char NextChar();
    // Ignored for 0 or when two are already held.
    void PutBack(char c);
    // The read position less the characters held.
    size_t TokenPos() const { return mPos - mHeldCount; }
    void PutBackToken(int token) { mHeldToken = token; }

    // The next token; a comment is a token (283).
    int LexEx();
    // The next token; a comment ends the text.
    int Lex();

    void LastTokenSpan(int* start, int* end) const;
    // Whether the next character is a blank (it is put back).
    bool SpaceBeforeNextToken();
    // Drops put-backs and moves to the end; the text's length.
    size_t SkipToEnd();

    // The text of the last token.
    std::string_view TokenText() const { return {mToken, mTokenLength}; }
    // Whether the last token's text was cut at the buffer's end.
    bool TokenTooLong() const { return mTooLong; }

    static bool IsKeyword(const string& word);
    // The token number of a keyword (any letter case), or 0.
    static int KeywordToken(std::string_view word);

private:
    void Append(char c);
    void SetText(std::string_view text);
    int LexToken();
    int LexNumber(char first);
    void Digits();

    const char* mText = "";
    size_t mLength = 0;
    size_t mPos = 0;
    char mHeld[2] = {};
    size_t mHeldCount = 0;
    int mHeldToken = -1;
    char mToken[kTokenBufferSize] = {};
    size_t mTokenLength = 0;
    bool mTooLong = false;
    size_t mStart = 0;
    size_t mEnd = 0;
};

// The value of a literal's text: "&H", "&O", "&B" and "&C" forms, else a
// decimal integer (low 32 bits).
uint32_t numberValue(const char* text);
