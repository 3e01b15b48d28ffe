// InStr, InStrB, StrComp and the operator comparison.
#include <ombrix/stringfunctions.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "TextInEncodings.h"
#include "platform/carbon/ScriptManager.h"
#include "text/TextSearch.h"

using namespace texttest;

namespace {

// InStr ignores letter case while InStrB compares exact bytes, so "LL" in "Hello" gives 3 and 0.
// An empty pattern answers with the start itself, even past the end (9 in "abc") or below zero.
// With a real pattern, a start below 1 searches from the first character.
TEST(InStr, StartsAndEmptyPatternsInEveryEncoding)
{
    struct Case {
        int32_t start;
        const char* source;
        const char* find;
        int32_t inStr, inStrB;
    };
    const Case cases[] = {
        {0, "Hello", "LL", 3, 0},  {0, "Hello", "ll", 3, 3},  {0, "abc", "", 0, 0},   {2, "abc", "", 2, 2},
        {9, "abc", "", 9, 9},      {0, "", "", 0, 0},         {4, "abc", "c", 0, 0},  {0, "abc", "a", 1, 1},
        {-5, "abc", "a", 1, 1},    {2, "abab", "A", 3, 0},    {3, "abab", "b", 4, 4}, {0, "abc", "abcd", 0, 0},
        {1, "xABCabc", "abc", 2, 5}, {-1, "abc", "", -1, -1}, {0, "", "a", 0, 0},
        // The ends of the Integer range: start - 1 must not wrap.
        {INT32_MIN, "abc", "b", 2, 2}, {INT32_MIN, "abc", "", INT32_MIN, INT32_MIN},
        {INT32_MAX, "abc", "b", 0, 0}, {INT32_MIN + 1, "abc", "abc", 1, 1},
    };
    for (const NamedEncoding& e : AllEncodings()) {
        for (const Case& c : cases) {
            // Storage() hands out a pointer without adding a reference, so source and find must
            // stay alive as named strings through the calls below.
            const string source = In(c.source, e.encoding);
            const string find = In(c.find, e.encoding);
            SCOPED_TRACE(testing::Message() << e.name << ": InStr(" << c.start << ", " << c.source << ", " << c.find
                                            << ")");
            EXPECT_EQ(StringInStr(c.start, source.Storage(), find.Storage()), c.inStr);
            EXPECT_EQ(StringExtendsInStr(source.Storage(), c.start, find.Storage()), c.inStr);
            // InStrB counts bytes, which differ from positions only in UTF-16.
            if (e.encoding != kEncodingUTF16) {
                // In UTF-16 the "ll" of "Hello" starts at byte 5, not 3, so the table's byte
                // positions would not hold there.
                EXPECT_EQ(StringInStrB(c.start, source.Storage(), find.Storage()), c.inStrB);
                EXPECT_EQ(StringExtendsInStrB(source.Storage(), c.start, find.Storage()), c.inStrB);
            }
        }
    }
}

TEST(InStr, MultiByteCharacters)
{
    struct Case {
        const char* source;
        uint32_t encoding;
        int32_t start;
        const char* find;
        int32_t expected;
    };
    // The unit of a position depends on the encoding: characters in UTF-8, code units in UTF-16,
    // bytes in Shift-JIS. The second ｅ of "aｅbｅ" fills bytes 5 and 6, hence 5. The second 😀 of
    // "x😀y😀" is character 4 in UTF-8 but unit 5 in UTF-16, where start 3 falls inside the first 😀
    // and the search still goes on to the next whole match.
    const Case cases[] = {
        {"aébé", kEncodingUTF8, 0, "É", 2},     {"aébé", kEncodingUTF8, 3, "é", 4},
        {"aébé", kEncodingUTF16, 0, "É", 2},    {"aébé", kEncodingUTF16, 3, "é", 4},
        {"aébé", kMacRoman, 0, "É", 2},         {"aébé", kMacRoman, 3, "é", 4},
        {"aｅbｅ", kShiftJIS, 0, "Ｅ", 2},      {"aｅbｅ", kShiftJIS, 3, "ｅ", 5},
        {"日本語abc", kShiftJIS, 0, "C", 9},     {"日本語abc", kEncodingUTF8, 0, "C", 6},
        {"ΑΒΓ αβγ", kEncodingUTF8, 2, "αβγ", 5}, {"x😀y😀", kEncodingUTF8, 3, "😀", 4},
        {"x😀y😀", kEncodingUTF16, 3, "😀", 5},
    };
    for (const Case& c : cases) {
        const string source = In(c.source, c.encoding);
        const string find = In(c.find, c.encoding);
        EXPECT_EQ(StringInStr(c.start, source.Storage(), find.Storage()), c.expected)
            << c.source << " " << std::hex << c.encoding;
    }
    // With byte offsets the start counts bytes too, and a start inside a
    // character decodes from the middle of it.
    const string s = In("aébé", kEncodingUTF8);
    // In bytes, a is 1, é is 2 and 3, b is 4 and the second é is 5 and 6. Start 4 is therefore the
    // b, and the next match is at 5.
    EXPECT_EQ(StringInStrWithUTF8ByteOffsets(0, s.Storage(), In("É", kEncodingUTF8).Storage()), 2);
    EXPECT_EQ(StringInStrWithUTF8ByteOffsets(4, s.Storage(), In("é", kEncodingUTF8).Storage()), 5);
    // From byte 3, the continuation byte of the first é reads as the lead of a
    // four-byte form and the scan resumes past the second é.
    EXPECT_EQ(StringInStrWithUTF8ByteOffsets(3, s.Storage(), In("é", kEncodingUTF8).Storage()), 0);
    // Two-byte é pushes b to byte 4; counted in characters it would be 3.
    EXPECT_EQ(StringInStrWithUTF8ByteOffsets(0, s.Storage(), In("b", kEncodingUTF8).Storage()), 4);
    // InStrB of UTF-16 text gives byte positions.
    const string units = In("xAbc", kEncodingUTF16);
    // Each letter takes two bytes, x being 1 and 2 and A being 3 and 4, so "bc" starts at 5. The
    // search for "ab" fails because A and a differ as bytes.
    EXPECT_EQ(StringInStrB(0, units.Storage(), In("bc", kEncodingUTF16).Storage()), 5);
    EXPECT_EQ(StringInStrB(0, units.Storage(), In("ab", kEncodingUTF16).Storage()), 0);
}

TEST(InStr, PatternInAnotherEncodingIsConvertedFirst)
{
    const string macRoman = In("café crème", kMacRoman);
    // Compared raw, the two UTF-8 bytes of È could not equal the single Mac Roman byte of è. Once
    // the pattern is converted, they differ by case alone and the match is at character 6.
    EXPECT_EQ(StringInStr(0, macRoman.Storage(), In("CRÈME", kEncodingUTF8).Storage()), 6);
    const string utf16 = In("naïve", kEncodingUTF16);
    EXPECT_EQ(StringInStr(0, utf16.Storage(), In("Ï", kMacRoman).Storage()), 3);
    // Shift-JIS and UTF-8 have no common encoding without conversion: both
    // become UTF-8 and the position is that of the converted source.
    EXPECT_EQ(StringInStr(0, In("日本語", kShiftJIS).Storage(), In("語", kEncodingUTF8).Storage()), 3);
    // With both texts in Shift-JIS the answer is a byte position: 日 and 本 take bytes 1 to 4, so 語
    // is at 5, against 3 for the same character above.
    EXPECT_EQ(StringInStr(0, In("日本語", kShiftJIS).Storage(), In("語", kShiftJIS).Storage()), 5);
}

TEST(InStr, DoubleByteTextMatchesOnlyAtCharacterStarts)
{
    // ソ is 83 5C in Shift-JIS: its trail byte is a backslash.
    const string s = In("ソ\\", kShiftJIS);
    const string backslash = In("\\", kEncodingASCII);
    // The text is the bytes 83 5C 5C. The real backslash is byte 3, but its value first occurs in
    // byte 2, the trail of ソ. InStr has to step over that one, while InStrB compares bare bytes
    // and stops there.
    EXPECT_EQ(StringInStr(0, s.Storage(), backslash.Storage()), 3);
    EXPECT_EQ(StringInStrB(0, s.Storage(), backslash.Storage()), 2);
    EXPECT_EQ(DBCSInStr(0, s, backslash), 2);
    // A text ending in a lone lead byte: that byte starts a character of its own.
    const string cut = Labelled("ab\x83", kShiftJIS);
    // The lone 83 can be found by itself at 3, but a pattern of 83 40 needs one byte more than the
    // text has left, so it gives 0.
    EXPECT_EQ(StringInStr(0, cut.Storage(), Labelled("\x83", kShiftJIS).Storage()), 3);
    EXPECT_EQ(StringInStr(0, cut.Storage(), Labelled("\x83\x40", kShiftJIS).Storage()), 0);
    EXPECT_EQ(StringInStr(0, cut.Storage(), In("B", kEncodingASCII).Storage()), 2);
}

TEST(InStr, DoubleByteSystemCountsCharacters)
{
    // Declared ahead of the first SetSystemScript call, so it is destroyed after the last check
    // that depends on the script.
    ScriptScope scope;
    const string s = In("日本語abc", kShiftJIS);
    const string find = In("B", kEncodingASCII);
    platform::carbon::SetSystemScript(platform::carbon::smRoman);
    EXPECT_EQ(StringDBCSInStr(0, s.Storage(), find.Storage()), 8) << "InStr's byte position";
    platform::carbon::SetSystemScript(platform::carbon::smJapanese);
    // Under the Japanese script the same b is character 5, after 日, 本, 語 and a; in bytes those
    // take 1 to 7, which gave 8 above.
    EXPECT_EQ(StringDBCSInStr(0, s.Storage(), find.Storage()), 5);
    EXPECT_EQ(StringDBCSInStr(3, s.Storage(), In("語", kShiftJIS).Storage()), 3);
    // The start counts characters too. Read as a byte position, start 4 would still lie before 語
    // at byte 5 and find it.
    EXPECT_EQ(StringDBCSInStr(4, s.Storage(), In("語", kShiftJIS).Storage()), 0);
    EXPECT_EQ(StringDBCSInStr(0, s.Storage(), In("日", kShiftJIS).Storage()), 1);
    EXPECT_EQ(StringDBCSInStr(0, nullptr, find.Storage()), 0);
}

TEST(InStr, RepeatedSearchesOfOneDoubleByteText)
{
    const string s = In("ａＢａｂ ab", kShiftJIS);
    // Find takes and returns zero-based byte offsets, with -1 for no match, unlike the one-based
    // InStr. The full-width letters sit at 0, 2, 4 and 6, so a search from 1, inside the first
    // letter, next matches at 4. From 5 just the ASCII "ab" is left, which is not equal to the
    // full-width pattern.
    const DBCSSearch search(s, In("Ａｂ", kShiftJIS));
    EXPECT_EQ(search.Find(0), 0);
    EXPECT_EQ(search.Find(1), 4);
    EXPECT_EQ(search.Find(5), -1);
    // An empty pattern matches at the offset asked for, even in a text that is not empty and
    // whatever stands there.
    EXPECT_EQ(DBCSSearch(s, string()).Find(7), 7);
    EXPECT_EQ(DBCSSearch(string(), s).Find(0), -1);
}

TEST(StrComp, ModesAndTheOperatorComparison)
{
    struct Case {
        const char* a;
        const char* b;
        // Mode 0 orders by bytes, so Z (5A) comes before a (61) and "Zebra" gives -1. The
        // operators ignore case and put it after "apple", giving 1.
        int32_t mode0, mode1, operators;  // mode1 0: it depends on the encoding
    };
    const Case cases[] = {
        {"a", "A", 1, 0, 0},           {"abc", "ab", 1, 1, 1},      {"ab", "abc", -1, -1, -1},
        {"abc", "abd", -1, -1, -1},    {"apple", "APPLE", 1, 0, 0}, {"Zebra", "apple", -1, 0, 1},
        {"same", "same", 0, 0, 0},     {"", "x", -1, -1, -1},        {"x", "", 1, 1, 1},
        {"", "", 0, 0, 0},
    };
    for (const NamedEncoding& e : AllEncodings()) {
        for (const Case& c : cases) {
            const string a = In(c.a, e.encoding);
            const string b = In(c.b, e.encoding);
            SCOPED_TRACE(testing::Message() << e.name << ": " << c.a << " / " << c.b);
            if (e.encoding != kEncodingUTF16) {
                EXPECT_EQ(StringStrCompare(a.Storage(), b.Storage(), 0), c.mode0);
            }
            EXPECT_EQ(RuntimeStringCompare(a.Storage(), b.Storage()), c.operators);
            const int32_t mode1 = StringStrCompare(a.Storage(), b.Storage(), 1);
            // Compares the contents; c.a == c.b would compare two pointers. The table cannot tell
            // these rows apart, since its mode1 is 0 both for equal texts and for an order that
            // varies.
            if (std::string(c.a) == c.b) {
                EXPECT_EQ(mode1, 0);
            } else {
                EXPECT_NE(mode1, 0) << "letter case counts";
            }
            if (c.mode1 != 0) {
                EXPECT_EQ(mode1, c.mode1) << "the same order apart from case";
            }
            // For these modes the loop checks just that a text equals itself, which holds under
            // any collation.
            for (int32_t mode : {2, -1}) EXPECT_EQ(StringStrCompare(a.Storage(), a.Storage(), mode), 0);
        }
    }
    // Zebra and apple: by code points in Unicode text, by the collation in single-byte text.
    for (uint32_t e : {kEncodingUTF8, kEncodingUTF16})
        EXPECT_EQ(StringStrCompare(In("Zebra", e).Storage(), In("apple", e).Storage(), 1), -1) << std::hex << e;
    // Code points put Z (5A) before a (61), but the collation orders by letter before case, so
    // "Zebra" follows "apple".
    for (uint32_t e : {kEncodingASCII, kMacRoman, kShiftJIS})
        EXPECT_EQ(StringStrCompare(In("Zebra", e).Storage(), In("apple", e).Storage(), 1), 1) << std::hex << e;
}

TEST(StrComp, CollationOfSingleByteText)
{
    const string e = In("e", kMacRoman);
    const string eAcute = In("é", kMacRoman);
    const string f = In("f", kMacRoman);
    // é is byte 0x8E in Mac Roman, above f, but collates between e and f.
    EXPECT_EQ(StringStrCompare(eAcute.Storage(), f.Storage(), 0), 1);
    // Mode 0 sees 8E above 66 and answers 1; the collation reverses that order.
    EXPECT_EQ(StringStrCompare(eAcute.Storage(), f.Storage(), 1), -1);
    EXPECT_EQ(StringStrCompare(e.Storage(), eAcute.Storage(), 1), -1);
    EXPECT_EQ(RuntimeStringCompare(eAcute.Storage(), f.Storage()), -1);
    // É and é are equal to the operators, although mode 1 would tell them apart by case, as it
    // does with the words in the next test.
    EXPECT_EQ(RuntimeStringCompare(In("É", kMacRoman).Storage(), eAcute.Storage()), 0);
    // Modes other than 0 and 1 use the script's collation of the whole texts.
    EXPECT_EQ(StringStrCompare(In("a", kMacRoman).Storage(), In("B", kMacRoman).Storage(), 2), -1);
    EXPECT_EQ(StringStrCompare(In("a", kMacRoman).Storage(), In("B", kMacRoman).Storage(), 0), 1);
}

TEST(StrComp, TextsOfDifferentEncodings)
{
    const string utf8 = In("résumé", kEncodingUTF8);
    const string macRoman = In("RÉSUMÉ", kMacRoman);
    // The bytes differ in both encoding and case, so equality needs the texts brought to a common
    // form first and then compared without case. Mode 1 below shares the first step but still sees
    // the case.
    EXPECT_EQ(RuntimeStringCompare(utf8.Storage(), macRoman.Storage()), 0);
    EXPECT_NE(StringStrCompare(utf8.Storage(), macRoman.Storage(), 1), 0);
    EXPECT_EQ(RuntimeStringCompare(In("日本", kShiftJIS).Storage(), In("日本", kEncodingUTF16).Storage()), 0);
    // Ignoring case covers the full-width letters, which are two bytes each in Shift-JIS.
    EXPECT_EQ(RuntimeStringCompare(In("ａ", kShiftJIS).Storage(), In("Ａ", kShiftJIS).Storage()), 0);
}

} // namespace
