// Declarations as plug-ins write them: the lexer's tokens and the parser's
// rows, and the texts it must refuse without harm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/classes/ClassDefinition.h"
#include "plugins/DeclarationLexer.h"
#include "plugins/DeclarationParser.h"

namespace {

// Runs a text through LexEx, which also reports comment marks, and collects the token numbers
// without the final kTokenEnd.
std::vector<int> Tokens(const char* text)
{
    DeclarationLexer lexer;
    lexer.Start(text);
    std::vector<int> tokens;
    // The limit of 64 makes a lexer that never reaches the end fail the comparison instead of
    // looping for ever.
    for (int token = lexer.LexEx(); token != kTokenEnd && tokens.size() < 64; token = lexer.LexEx())
        tokens.push_back(token);
    return tokens;
}

TEST(DeclarationLexer, TokensOfEachKind)
{
    // The rows sit on the borders between kinds. 2147483647 still gives 401, while one more gives
    // 409, the same token as 1.5. A closed string gives 402 and an open one 601. A lone character
    // such as '/' stands for itself, and an unknown # word gives a single '#' with no identifier
    // after it. A comment mark gives 283 and LexEx then goes on into the comment's words.
    const struct {
        const char* text;
        std::vector<int> tokens;
    } cases[] = {
        {"2147483647", {401}},
        {"2147483648", {409}},
        {"12345678901", {409}},
        {"1.5 .5 1e10 2E-3", {409, 409, 409, 409}},
        {"&hFF &o17 &b101", {401, 401, 401}},
        {"&c123456 &c12345678", {410, 602}},
        {"\"a\"\"b\" \"open", {402, 601}},
        {":= >= <= <> ... ..", {403, 404, 405, 406, 407, 408}},
        {"#pragma #IF #ElseIf #else #endif #other", {305, 310, 341, 311, 312, '#'}},
        {"Const ByVal Optional", {307, 307, 308}},
        {"// comment", {283, 400}},
        {"' comment", {283, 400}},
        {"Rem x", {283, 400}},
        {"a/b & :", {400, '/', 400, '&', ':'}},
        {"Select select SELECT", {292, 292, 292}},
        {"name_1 ~x", {400, 400}},
    };
    for (const auto& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

// Lex differs from LexEx at a comment: it reports the end of the text there, and keeps reporting
// it on further calls.
TEST(DeclarationLexer, LexEndsTheTextAtAComment)
{
    DeclarationLexer lexer;
    lexer.Start("Sub A ' rest");
    EXPECT_EQ(lexer.Lex(), kTokenSub);
    EXPECT_EQ(lexer.Lex(), kTokenIdentifier);
    EXPECT_EQ(lexer.Lex(), kTokenEnd);
    EXPECT_EQ(lexer.Lex(), kTokenEnd);
}

TEST(DeclarationLexer, TokenTextIsBoundedAndOldNamesAreRenamed)
{
    DeclarationLexer lexer;
    // A name longer than the buffer is cut, not split: TokenTooLong reports the loss, the text
    // kept is one short of the buffer size, and all 5000 characters are consumed, so the next
    // token is the end.
    const std::string longName(5000, 'x');
    lexer.Start(longName.c_str());
    EXPECT_EQ(lexer.LexEx(), kTokenIdentifier);
    EXPECT_TRUE(lexer.TokenTooLong());
    EXPECT_EQ(lexer.TokenText().size(), DeclarationLexer::kTokenBufferSize - 1);
    EXPECT_EQ(lexer.LexEx(), kTokenEnd);

    // String literals have a limit of their own, and an overlong one still comes back as an
    // ordinary string token.
    const std::string longString = "\"" + std::string(3000, 's') + "\"";
    lexer.Start(longString.c_str());
    EXPECT_EQ(lexer.LexEx(), kTokenStringLiteral);
    EXPECT_EQ(lexer.TokenText().size(), DeclarationLexer::kMaxStringLiteral);

    // The replacement happens in the token text and ignores letter case, so the parser sees just
    // the newer names.
    lexer.Start("databasecursor DatabaseCursorField");
    lexer.LexEx();
    EXPECT_EQ(lexer.TokenText(), "RecordSet");
    lexer.LexEx();
    EXPECT_EQ(lexer.TokenText(), "DatabaseField");
}

TEST(DeclarationLexer, NumberValues)
{
    EXPECT_EQ(numberValue("&HFF"), 255u);
    EXPECT_EQ(numberValue("&O17"), 15u);
    EXPECT_EQ(numberValue("&B101"), 5u);
    // Six digits after &C are taken as they stand.
    EXPECT_EQ(numberValue("&C102030"), 0x102030u);
    // With eight digits the last two move to the top byte: 102030 stays in the lower three bytes,
    // 40 goes above it, and the result is 0x40102030.
    EXPECT_EQ(numberValue("&C10203040"), 0x40102030u);
    EXPECT_EQ(numberValue("123"), 123u);
}

// Parses in the constructor and frees the parameter rows in the destructor, so a test can leave
// early without leaking them. The rows are also handed to FreeParsedParams after a refused text.
// Do not copy a Parsed, because both copies would free the same rows.
struct Parsed {
    bool ok = false;
    ParsedDeclaration out;
    Parsed(const char* text) { ok = ParseExternalDeclaration(out, text); }
    ~Parsed() { FreeParsedParams(out.params, out.paramCount); }
};

TEST(DeclarationParser, ParsesNamesParametersAndReturnTypes)
{
    Parsed p("Function Resize(ByRef w As Integer, h() As String, c As Color = &c00FF00, d As Int64 = -1) As Double");
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(std::string(p.out.name.CString()), "Resize");
    ASSERT_EQ(p.out.paramCount, 4);
    EXPECT_STREQ(p.out.params[0].name, "w");
    EXPECT_EQ(p.out.params[0].byRef, 1);
    // Built-in types are single shared objects, so comparing addresses is enough. An array type is
    // an object of its own that points to its element type.
    EXPECT_EQ(p.out.params[0].parameterType, &integerType);
    ASSERT_EQ(p.out.params[1].parameterType->kind, kPropertyTypeArray);
    EXPECT_EQ(p.out.params[1].parameterType->elementType, &stringType);
    EXPECT_EQ(p.out.params[2].hasDefault, 1);
    EXPECT_EQ(p.out.params[3].parameterType, &int64Type);
    EXPECT_EQ(p.out.params[3].hasDefault, 1);
    EXPECT_EQ(p.out.returnType, &doubleType);
    // The text between the parentheses is kept as written, with the defaults and the spelling of
    // the type words.
    EXPECT_EQ(std::string(p.out.paramText.CString()),
              "ByRef w As Integer, h() As String, c As Color = &c00FF00, d As Int64 = -1");
}

TEST(DeclarationParser, TableOfDeclarations)
{
    // The columns after ok matter only for accepted texts. Accepted are a bare name without
    // parentheses, a comma after the last parameter, and anything at all after a complete return
    // type. Refused are a reserved word as the name, an unknown type, a missing As and a list that
    // is not closed.
    const struct {
        const char* text;
        bool ok;
        int32_t params;
        bool extends, assigns, super;
        const char* returnText;
    } cases[] = {
        {"Sub A()", true, 0, false, false, false, ""},
        {"A", true, 0, false, false, false, ""},
        {"Function A() As Integer", true, 0, false, false, false, "Integer"},
        {"A() As String()", true, 0, false, false, false, "String()"},
        {"A(Assigns v As Integer)", true, 1, false, true, false, ""},
        {"A(Extends o As Object, v As Integer)", true, 2, true, false, false, ""},
        {"A(x As Integer,)", true, 1, false, false, false, ""},
        {"Super.Draw(g As Object)", true, 1, false, false, true, ""},
        {"A() As Integer garbage that is not read", true, 0, false, false, false, "Integer"},
        {"A(x As UInt8, y As CString, z As Currency) As OSType", true, 3, false, false, false, "OSType"},
        {"Select()", false, 0, false, false, false, ""},
        {"A(Optional x As Integer)", false, 0, false, false, false, ""},
        {"A(x As NoSuchType)", false, 0, false, false, false, ""},
        {"A() As NoSuchType", false, 0, false, false, false, ""},
        {"A() As 12", false, 0, false, false, false, ""},
        {"Super Draw()", false, 0, false, false, false, ""},
        {"A(x As Integer", false, 0, false, false, false, ""},
        {"A(x Integer)", false, 0, false, false, false, ""},
        {"", false, 0, false, false, false, ""},
        {"() As Short", false, 0, false, false, false, ""},
    };
    for (const auto& c : cases) {
        Parsed p(c.text);
        EXPECT_EQ(p.ok, c.ok) << c.text;
        // After a refusal there is nothing to compare, and the expected values in such a row are
        // only fillers.
        if (!p.ok || !c.ok) continue;
        EXPECT_EQ(p.out.paramCount, c.params) << c.text;
        EXPECT_EQ(p.out.extends, c.extends) << c.text;
        EXPECT_EQ(p.out.assigns, c.assigns) << c.text;
        EXPECT_EQ(p.out.super, c.super) << c.text;
        EXPECT_EQ(std::string(p.out.returnText.CString()), c.returnText) << c.text;
    }
}

TEST(DeclarationParser, RefusesMoreThan32ParametersAndOverlongNames)
{
    std::string text = "A(";
    // Builds "p0 As Integer, p1 As Integer" and so on. The 33 parameters here are one too many,
    // and the 32 built further down are the most that is accepted.
    for (int i = 0; i < 33; ++i) text += (i ? ", p" : "p") + std::to_string(i) + " As Integer";
    EXPECT_FALSE(Parsed((text + ")").c_str()).ok);
    text = "A(";
    for (int i = 0; i < 32; ++i) text += (i ? ", p" : "p") + std::to_string(i) + " As Integer";
    Parsed thirtyTwo((text + ")").c_str());
    EXPECT_TRUE(thirtyTwo.ok);
    EXPECT_EQ(thirtyTwo.out.paramCount, 32);
    EXPECT_FALSE(Parsed(("Sub " + std::string(3000, 'n') + "()").c_str()).ok);
    EXPECT_FALSE(Parsed(nullptr).ok);
}

TEST(DeclarationParser, MethodRowsAndMatching)
{
    string nameA, nameB;
    MethodRow a{}, b{};
    ASSERT_TRUE(ParseExternalDeclaration("Function F(x As Integer, ByRef s() As String) As Object", &a, &nameA, nullptr));
    // Differs from the first declaration in the case of the name, in the parameter names and in
    // having a default, none of which keeps two methods from matching.
    ASSERT_TRUE(ParseExternalDeclaration("f(y As Int32, ByRef t() As String = \"\") As Object", &b, &nameB, nullptr));
    EXPECT_STREQ(a.name, "F");
    EXPECT_TRUE(MethodsMatch(&a, &b));  // optional marks are not compared; Int32 is Integer
    MethodRow c{};
    string nameC;
    ASSERT_TRUE(ParseExternalDeclaration("F(x As Integer, s() As String) As Object", &c, &nameC, nullptr));
    EXPECT_FALSE(MethodsMatch(&a, &c));  // ByRef differs
    MethodRow d{};
    string nameD;
    ASSERT_TRUE(ParseExternalDeclaration("Sub G(Extends o As Object, Assigns v As Integer)", &d, &nameD, nullptr));
    // The two marks are separate bits in one field, so a method can carry both.
    EXPECT_EQ(d.extendsAssigns, kMethodExtends | kMethodAssigns);
    // These rows are not held by a Parsed, so their parameters have to be freed by hand.
    for (MethodRow* row : {&a, &b, &c, &d}) FreeParsedParams(row->params, row->paramCount);
}

TEST(DeclarationParser, ExtraTypeWords)
{
    EXPECT_EQ(StringToPropertyType(string("uint64")), &uint64Type);
    EXPECT_EQ(StringToPropertyType(string("INT32")), &integerType);
    EXPECT_EQ(StringToPropertyType(string("WindowPtr")), &externalWindowPtrType);
    EXPECT_EQ(StringToPropertyType(string("Short")), nullptr);
    // Asking twice for the array of one element type gives the same object, so array types can be
    // compared by address too.
    EXPECT_EQ(ArrayTypeOf(&stringType), ArrayTypeOf(&stringType));
}

} // namespace
