/*
 * Exercises the global character tables and the script functions that work beside them.
 * CheckDBCSEncoding picks or builds the record for an encoding, points the shared table globals at
 * it and tells whether the encoding is double-byte. Because those pointers are shared, each test
 * makes the encoding it needs current before it reads a table. With an unknown encoding the choice
 * falls to the current font's script or the system's. The later tests cover the character walkers,
 * the script of each encoding, and casing, typing and comparing of raw bytes.
 */
#include "text/CharTables.h"

#include <gtest/gtest.h>

#include "TextInEncodings.h"
#include "platform/carbon/ScriptManager.h"

using namespace texttest;
namespace sm = platform::carbon;

namespace {

// 81, 9F and E0 open a two-byte character. 41 may follow as a trail byte but never leads, so it
// must not be flagged.
TEST(CharTables, DoubleByteEncodingsGetLeadBytesOnly)
{
    for (uint32_t e : {kShiftJIS, kMacJapanese}) {
        SCOPED_TRACE(e);
        ASSERT_TRUE(CheckDBCSEncoding(e));
        EXPECT_EQ(gHasDBCS, 1);
        EXPECT_EQ(dbcsTable[0x81], 1);
        EXPECT_EQ(dbcsTable[0x9F], 1);
        EXPECT_EQ(dbcsTable[0xE0], 1);
        EXPECT_EQ(dbcsTable[0x41], 0);
        EXPECT_EQ(dbcsTable[0xA1], 0) << "half-width katakana are one byte";
        EXPECT_EQ(upperTable['a'], 0) << "the other tables stay empty";
    }
}

// For each pair the upper table raises the lower byte, the lower table reverses that, and a
// capital or a digit maps to itself. The lead byte table must be empty, or single bytes would be
// taken as halves of a character.
TEST(CharTables, SingleByteEncodingsGetCaseOrderAndBlankTables)
{
    struct Case {
        uint32_t encoding;
        unsigned char lower, upper;
    };
    const Case cases[] = {
        {kEncodingUTF8, 'a', 'A'},     {kEncodingASCII, 'z', 'Z'},
        {kMacRoman, 0x8E, 0x83},       // é É
        {kMacRoman, 0x9A, 0x85},       // ö Ö
        {kLatin1, 0xE9, 0xC9},         // é É read as Latin-1 letters, not as Mac Roman bytes
        {0x205, 0xD0, 0xB0},           // Cyrillic а А in ISO-8859-5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.encoding << " " << int(c.lower));
        ASSERT_FALSE(CheckDBCSEncoding(c.encoding));
        EXPECT_EQ(gHasDBCS, 0);
        EXPECT_EQ(upperTable[c.lower], c.upper);
        EXPECT_EQ(lowerTable[c.upper], c.lower);
        EXPECT_EQ(upperTable[c.upper], c.upper);
        EXPECT_EQ(upperTable['1'], '1');
        EXPECT_EQ(dbcsTable[0x81], 0);
    }

    // Bit 0 of the type table marks blanks. CA is the Mac Roman no-break space, so the Mac Roman
    // record must be current here; the loop above ended on another encoding.
    ASSERT_FALSE(CheckDBCSEncoding(kMacRoman));
    for (int blank : {int(' '), int('\t'), int('\n'), 0xCA})
        EXPECT_EQ(charTypeTable[blank] & 1, 1) << int(blank);
    for (int other : {int('a'), int('.'), int('0'), 0x8E}) EXPECT_EQ(charTypeTable[other] & 1, 0) << int(other);
}

TEST(CharTables, OrderTableRanksByCollation)
{
    ASSERT_FALSE(CheckDBCSEncoding(kMacRoman));
    EXPECT_LT(orderTable['1'], orderTable['a']);
    EXPECT_LT(orderTable['a'], orderTable['b']);
    EXPECT_LT(orderTable['A'], orderTable['b']);
    // The slack of 2 lets Z rank directly after z as well as before it; the order of the two cases
    // is left open.
    EXPECT_LT(orderTable['Z'], orderTable['z'] + 2);
    EXPECT_LT(orderTable['e'], orderTable[0x8E]) << "é after e";
    EXPECT_LT(orderTable[0x8E], orderTable['f']) << "é before f";
    // The work table is the inverse permutation.
    for (int k = 0; k < 256; ++k) EXPECT_EQ(orderTable[orderTableWork[k]], k);
}

// A second request for an encoding must give back the same record, so pointers saved earlier stay
// usable. The last check fixes part of the layout: the lead byte table lies 256 bytes before the
// upper table in the same block.
TEST(CharTables, RecordsAreBuiltOnceAndMadeCurrentAgain)
{
    CheckDBCSEncoding(kEncodingUTF8);
    unsigned char* utf8Upper = upperTable;
    CheckDBCSEncoding(kMacRoman);
    EXPECT_NE(upperTable, utf8Upper);
    CheckDBCSEncoding(kEncodingUTF8);
    EXPECT_EQ(upperTable, utf8Upper);
    EXPECT_EQ(dbcsTable, utf8Upper - 256);
}

TEST(CharTables, UnknownEncodingFollowsTheFontScript)
{
    ScriptScope scope;
    sm::SetSystemScript(sm::smJapanese);
    EXPECT_TRUE(CheckDBCSEncoding(kEncodingUnknown));
    EXPECT_TRUE(CheckDBCSSystem());
    EXPECT_TRUE(IsCharDBCS(0x82));
    EXPECT_FALSE(IsCharDBCS('a'));

    sm::SetSystemScript(sm::smRoman);
    EXPECT_FALSE(CheckDBCSEncoding(kEncodingUnknown));
    EXPECT_FALSE(IsCharDBCS(0x82));
    // An encoding given outright overrides the script: 82 is a lead byte in Shift-JIS even on a
    // Roman system.
    EXPECT_TRUE(IsCharDBCS(0x82, kShiftJIS));

    // A font of a known family brings its own script, whatever the system's.
    sm::SetCurrentFontName("Osaka");
    EXPECT_TRUE(CheckDBCSSystem());
    // The reverse case: a Roman font on a Japanese system still gives single-byte text, so the
    // font is asked before the system script.
    sm::SetCurrentFontName("Geneva");
    sm::SetSystemScript(sm::smJapanese);
    EXPECT_FALSE(CheckDBCSSystem());
}

TEST(CharTables, CharacterIndexWalkers)
{
    // 日 本 a 語 in Shift-JIS: 93 FA, 96 7B, 61, 8C EA.
    const string s = In("日本a語", kShiftJIS);
    ASSERT_EQ(s.Length(), 7);
    ASSERT_TRUE(CheckDBCSEncoding(kShiftJIS));
    struct Case {
        int n, left, right;
    };
    // Characters and byte positions both count from 1, and L and R give a character's first and
    // last byte. Character 2 is 本 at bytes 3 and 4. Numbers below 1 give 0, and numbers past the
    // fourth character give 8, one more than the length.
    for (Case c : {Case{0, 0, 0}, Case{-3, 0, 0}, Case{1, 1, 2}, Case{2, 3, 4}, Case{3, 5, 5}, Case{4, 6, 7},
                   Case{5, 8, 8}, Case{9, 8, 8}}) {
        EXPECT_EQ(DBCSCharIndexL(s.Storage(), c.n), c.left) << c.n;
        EXPECT_EQ(DBCSCharIndexR(s.Storage(), c.n), c.right) << c.n;
    }
    EXPECT_EQ(DBCSCharIndexL(nullptr, 1), 0);
    EXPECT_EQ(DBCSCharIndexR(nullptr, 1), 0);

    // A lone lead byte at the end: its character ends past the text.
    const string cut = Labelled("a\x93", kShiftJIS);
    // Character 2 starts at byte 2 and is taken to be two bytes wide, so the result is 3 in a text
    // of length 2. Callers must clip it before using it as an end.
    EXPECT_EQ(DBCSCharIndexR(cut.Storage(), 2), 3);
}

TEST(ScriptManager, ScriptsOfEncodings)
{
    struct Case {
        uint32_t encoding;
        sm::ScriptCode script;
        bool doubleByte;
    };
    const Case cases[] = {
        {kMacRoman, sm::smRoman, false},    {kMacJapanese, sm::smJapanese, true}, {kShiftJIS, sm::smJapanese, true},
        {0x920, sm::smJapanese, true},      {0xA03, sm::smTradChinese, true},     {0x940, sm::smKorean, true},
        {0x930, sm::smSimpChinese, true},   {kLatin1, sm::smRoman, false},        {0x202, sm::smCentralEuroRoman, false},
        {0x500, sm::smRoman, false},        {kEncodingUTF16, sm::smRoman, false}, {0x10000100, sm::smRoman, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScriptOfEncoding(c.encoding).script, c.script) << std::hex << c.encoding;
        EXPECT_EQ(CheckDBCSEncoding(c.encoding), c.doubleByte) << std::hex << c.encoding;
    }
    // Latin-1 has no script of its own, so this call fails and must leave the 99 untouched,
    // whereas ScriptOfEncoding above answers Roman for the same encoding.
    sm::ScriptCode script = 99;
    EXPECT_EQ(sm::RevertTextEncodingToScriptInfo(kLatin1, &script), platform::encoding::paramErr);
    EXPECT_EQ(script, 99);
}

TEST(ScriptManager, CasingKeepsTheWidthOfEveryCharacter)
{
    // Full-width Latin letters case within Shift-JIS; a kana, a kanji and a
    // half-width katakana stay; ASCII letters case.
    string text = In("ａｂc日カ ｶ", kShiftJIS);
    std::string bytes = Bytes(text);
    // Casing rewrites the buffer in place, so a letter may only change to a partner of the same
    // width. As the source has no capitals, lowering the result must bring back the exact text.
    sm::UppercaseText(bytes.data(), long(bytes.size()), sm::smJapanese, kShiftJIS);
    EXPECT_EQ(Utf8(Labelled(bytes, kShiftJIS)), "ＡＢC日カ ｶ");
    sm::LowercaseText(bytes.data(), long(bytes.size()), sm::smJapanese, kShiftJIS);
    EXPECT_EQ(Utf8(Labelled(bytes, kShiftJIS)), "ａｂc日カ ｶ");

    // ß has no one-byte upper case: it stays.
    std::string roman = "stra\xA7" "e";
    sm::UppercaseText(roman.data(), long(roman.size()), sm::smRoman);
    EXPECT_EQ(roman, "STRA\xA7" "E");
}

TEST(ScriptManager, CharacterTypesAndComparison)
{
    const std::string sjis = Bytes(In("Ａa　x", kShiftJIS));  // full-width A, a, ideographic space, x
    // Offsets count bytes: the full-width capital fills 0 and 1, its small form 2 and 3, the wide
    // space 4 and 5. Offset 1 shows that the trail byte also answers for its whole character.
    EXPECT_NE(sm::CharacterType(sjis.data(), 1, sm::smJapanese, kShiftJIS) & sm::smcUpperMask, 0);
    EXPECT_NE(sm::CharacterType(sjis.data(), 0, sm::smJapanese, kShiftJIS) & sm::smcDoubleMask, 0);
    EXPECT_EQ(sm::CharacterType(sjis.data(), 2, sm::smJapanese, kShiftJIS) & sm::smcUpperMask, 0);
    EXPECT_EQ(sm::CharacterType(sjis.data(), 4, sm::smJapanese, kShiftJIS) & sm::smcClassMask, sm::smPunctBlank);

    EXPECT_EQ(sm::CompareText("abc", 3, "abc", 3, sm::smRoman), 0);
    EXPECT_EQ(sm::CompareText("abc", 3, "abd", 3, sm::smRoman), -1);
    EXPECT_EQ(sm::CompareText("b", 1, "a", 1, sm::smRoman), 1);
    EXPECT_EQ(sm::CompareText("ab", 2, "abc", 3, sm::smRoman), -1);
    // Texts the collation ranks equal still order by their bytes: 0 only for equal texts.
    EXPECT_NE(sm::CompareText("\x01", 1, "\x02", 1, sm::smRoman), 0);
    // Long texts are compared whole.
    std::string a(70000, 'a'), b = a;
    b.back() = 'b';
    EXPECT_EQ(sm::CompareText(a.data(), a.size(), b.data(), b.size(), sm::smRoman), -1);
}

} // namespace
