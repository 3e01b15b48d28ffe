// Uppercase, Lowercase, Titlecase, the trims, StripAmpersand, backslash
// escapes and ConvertToFontScript.
#include <ombrix/stringfunctions.h>

#include <gtest/gtest.h>

#include "TextInEncodings.h"
#include "core/AssertRecorder.h"
#include "platform/carbon/ScriptManager.h"
#include "text/TextTransforms.h"

using namespace texttest;

namespace {

// One text in UTF-8 with its three expected results, also in UTF-8, so the same row serves for
// every encoding under test.
struct CaseRow {
    const char* text;
    const char* upper;
    const char* lower;
    const char* title;
};

TEST(Case, MapsTextOfEveryEncoding)
{
    const CaseRow rows[] = {
        {"hello wORLD", "HELLO WORLD", "hello world", "Hello World"},
        {"héllo wÖrld", "HÉLLO WÖRLD", "héllo wörld", "Héllo Wörld"},
        {"ａｂc　ｄ日", "ＡＢC　Ｄ日", "ａｂc　ｄ日", "Ａｂc　Ｄ日"},
        {"a\u00A0b", "A\u00A0B", "a\u00A0b", "A\u00A0B"},
    };
    for (const NamedEncoding& e : AllEncodings()) {
        for (const CaseRow& r : rows) {
            // Converting replaces what the target cannot hold, so a row counts as representable
            // only if it comes back unchanged. A Latin-1 round trip of the row with 日, for
            // instance, cannot match, and the row is skipped. ASCII is decided by the source text
            // itself instead.
            const string s = ConvertEncoding(Labelled(r.text, kEncodingUTF8), e.encoding);
            if (e.encoding != kEncodingASCII && Utf8(s) != r.text) continue;  // not representable here
            if (e.encoding == kEncodingASCII && !string(r.text).ContainsOnlyASCII()) continue;
            const string text = e.encoding == kEncodingASCII ? In(r.text, kEncodingASCII) : s;
            SCOPED_TRACE(testing::Message() << e.name << ": " << r.text);
            const string upper = Take(StringUCase(text.Storage()));
            const string lower = Take(StringLCase(text.Storage()));
            const string title = Take(StringTitleCase(text.Storage()));
            EXPECT_EQ(Utf8(upper), r.upper);
            EXPECT_EQ(Utf8(lower), r.lower);
            EXPECT_EQ(Utf8(title), r.title);
            // Casing must keep the encoding label, and for these rows the byte length too, since
            // each letter and its partner take the same number of bytes.
            for (const string* result : {&upper, &lower, &title}) {
                EXPECT_EQ(result->Encoding(), text.Encoding());
                EXPECT_EQ(result->Length(), text.Length());
            }
        }
    }
}

// An apostrophe or hyphen does not start a new word, so only the first letter of "o'neil-smith" is
// raised. Splitting at punctuation would give "O'Neil-Smith".
TEST(Case, OnlyBlanksSeparateWordsOfSingleByteText)
{
    for (uint32_t e : {kMacRoman, kEncodingASCII, kLatin1, kShiftJIS})
        EXPECT_EQ(Utf8(Take(StringTitleCase(In("o'neil-smith", e).Storage()))), "O'neil-smith") << std::hex << e;
}

TEST(Case, SingleByteTextIsCasedAsItsOwnLetters)
{
    // é and É in Latin-1 are 0xE9 and 0xC9; as Mac Roman bytes they would be È and ….
    const string latin1 = In("été Ëlan", kLatin1);
    EXPECT_EQ(Utf8(Take(StringUCase(latin1.Storage()))), "ÉTÉ ËLAN");
    EXPECT_EQ(Utf8(Take(StringLCase(latin1.Storage()))), "été ëlan");
    // Mac Roman ß has no one-byte upper case and stays; UTF-8 text uses the Unicode tables.
    EXPECT_EQ(Utf8(Take(StringUCase(In("straße", kMacRoman).Storage()))), "STRAßE");
    EXPECT_EQ(Utf8(Take(StringUCase(In("ωmega", kEncodingUTF8).Storage()))), "ΩMEGA");
}

// In these forms a letter spans two or four bytes, some of them zero, so casing must work on whole
// units in the right byte order. The title case check also needs the blank recognised as a unit in
// order to raise the ç.
TEST(Case, ByteOrderFormsOfUnicodeAreCasedAsCharacters)
{
    for (uint32_t e : {kEncodingUTF16BE, kEncodingUTF16LE, kEncodingUTF32}) {
        const string s = In("élan ça", e);
        EXPECT_EQ(Utf8(Take(StringUCase(s.Storage()))), "ÉLAN ÇA") << std::hex << e;
        EXPECT_EQ(Utf8(Take(StringTitleCase(s.Storage()))), "Élan Ça") << std::hex << e;
    }
}

TEST(Case, DoubleByteTextIsCasedInItsOwnScriptWhateverTheFont)
{
    ScriptScope scope;
    // On a Roman system a Roman font's script would read the trail byte 0x61
    // of ア (83 41 in Shift-JIS has trail 'A') as a letter; the text's script does not.
    const string s = In("アaイb", kShiftJIS);
    platform::carbon::SetCurrentFontName("Geneva");
    // Lowering byte by byte would turn 83 41 into 83 61, which is another kana. Only the B-sized
    // single bytes may be treated as letters, and here they are lower case already.
    EXPECT_EQ(Utf8(Take(StringLCase(s.Storage()))), "アaイb");
    EXPECT_EQ(Utf8(Take(StringUCase(s.Storage()))), "アAイB");
}

TEST(Trim, BothEndsOfEveryEncoding)
{
    for (const NamedEncoding& e : AllEncodings()) {
        const string s = In("  a b  ", e.encoding);
        EXPECT_EQ(Utf8(Take(runTrim(s.Storage()))), "a b") << e.name;
        EXPECT_EQ(Utf8(Take(runLTrim(s.Storage()))), "a b  ") << e.name;
        EXPECT_EQ(Utf8(Take(runRTrim(s.Storage()))), "  a b") << e.name;
        const string blank = In(" \t\n ", e.encoding);
        // Text that is white all through trims to null, the storage of an empty string, and not to
        // a storage of length 0.
        for (auto trim : {runTrim, runLTrim, runRTrim}) EXPECT_EQ(trim(blank.Storage()), nullptr) << e.name;

        const string plain = In("abc", e.encoding);
        for (auto trim : {runTrim, runLTrim, runRTrim}) {
            // When there is nothing to trim, the result is the source's own storage with a
            // reference added for the caller. The unlock gives that reference back; without it
            // each pass would leak one.
            stringStorage* r = trim(plain.Storage());
            EXPECT_EQ(r, plain.Storage()) << e.name << ": nothing trimmed gives the very storage";
            RuntimeUnlockString(r);
        }
        EXPECT_EQ(runTrim(nullptr), nullptr);
    }
}

// Labelled attaches an encoding to raw bytes without converting them, so the same byte can be
// white under one label and text under another. A0 is trimmed as Latin-1 but kept as ASCII and in
// unknown text, where the plain blanks around it still go.
TEST(Trim, WhiteSpaceOfEachEncoding)
{
    struct Case {
        std::string bytes;
        uint32_t encoding;
        std::string trimmed;
    };
    const Case cases[] = {
        {"a\xE3\x80\x80", kEncodingUTF8, "a"},                 // ideographic space
        {"\xC2\xA0" "a\xE2\x80\xAF", kEncodingUTF8, "a"},      // no-break spaces
        {"a\xA0", kEncodingASCII, "a\xA0"},                    // not white in ASCII
        {"a\xCA", kMacRoman, "a"},                             // Mac Roman no-break space
        {"\xA0" "a ", kLatin1, "a"},
        {"\x81\x40" "a\x81\x40", kShiftJIS, "a"},              // ideographic space in Shift-JIS
        {" \x93\xFA ", kShiftJIS, "\x93\xFA"},
        {" a\xA0 ", kEncodingUnknown, "a\xA0"},
    };
    // Results are compared as bytes, because the unknown encoding offers no conversion and a round
    // trip could hide a changed byte.
    for (const Case& c : cases) {
        const string s = Labelled(c.bytes, c.encoding);
        const string r = Take(runTrim(s.Storage()));
        EXPECT_EQ(Bytes(r), c.trimmed) << std::hex << c.encoding;
        EXPECT_EQ(r.Encoding(), c.encoding);
        EXPECT_EQ(s.Encoding(), c.encoding) << "the source keeps its label";
    }
    // UTF-16: code units, an odd last byte dropped with the white space.
    const string units = In(" a\u3000", kEncodingUTF16);
    EXPECT_EQ(Utf8(Take(runTrim(units.Storage()))), "a");
}

// The fallback still removes plain blanks at the requested end, leaves the high byte E1 alone and
// keeps the original label on the result.
TEST(Trim, TextThatCannotBeConvertedIsTrimmedByItsBytes)
{
    // Mac Celtic has no converter: the round trip through UTF-16 fails.
    const string s = Labelled("  ab\xE1 ", 0x27);
    const string r = Take(runTrim(s.Storage()));
    EXPECT_EQ(Bytes(r), "ab\xE1");
    EXPECT_EQ(r.Encoding(), 0x27u);
    EXPECT_EQ(Bytes(Take(runLTrim(s.Storage()))), "ab\xE1 ");
}

// `first` is the byte offset of the first character that is not white, and `last` is the offset
// just past the final one. In UTF-8 " é " is 20 C3 A9 20, giving 1 and 3; in UTF-16 each character
// takes two bytes, giving 2 and 4. For blank text `first` is the length and `last` is 0, so
// `first` exceeds `last` and no range is left.
TEST(Trim, PositionsAndTheirEncodingCheck)
{
    struct Case {
        const char* text;
        uint32_t encoding;
        long first, last;
    };
    const Case cases[] = {
        {"  ab ", kEncodingASCII, 2, 4}, {" é ", kEncodingUTF8, 1, 3}, {" é ", kEncodingUTF16, 2, 4},
        {"   ", kEncodingUTF8, 3, 0},   {"   ", kEncodingASCII, 3, 0}, {"ab", kEncodingUTF8, 0, 2},
    };
    for (const Case& c : cases) {
        const string s = In(c.text, c.encoding);
        EXPECT_EQ(FindFirstNonWhitespaceBytePos(s), c.first) << c.text << " " << std::hex << c.encoding;
        EXPECT_EQ(FindLastNonWhitespaceBytePos(s), c.last) << c.text << " " << std::hex << c.encoding;
    }
    // Mac Roman is not accepted here: the call raises one assertion and returns 0, although the
    // letter stands at offset 1.
    AssertRecorder recorder;
    EXPECT_EQ(FindFirstNonWhitespaceBytePos(In(" a", kMacRoman)), 0);
    EXPECT_EQ(recorder.Take().size(), 1u);
}

// A single marker is dropped and the character after it becomes the mnemonic, a doubled marker
// leaves one ampersand, and a marker at the end just disappears. With several mnemonics the last
// one wins: "A&b&c" gives 'c'. In "&&&x" the first two make an ampersand and the third marks the
// x.
TEST(StripAmpersand, MarkersAndMnemonics)
{
    struct Case {
        const char* caption;
        const char* stripped;
        unsigned long mnemonic;
    };
    const Case cases[] = {
        {"&File", "File", 'F'},     {"Save && Quit", "Save & Quit", 0}, {"A&b&c", "Abc", 'c'},
        {"End&", "End", 0},         {"&&", "&", 0},                     {"&&&x", "&x", 'x'},
        {"Plain", "Plain", 0},      {"&", "", 0},
    };
    for (const NamedEncoding& e : AllEncodings()) {
        for (const Case& c : cases) {
            // Starts at a value that no row expects, so a caption without a mnemonic must actively
            // store 0.
            unsigned long mnemonic = 99;
            const string stripped = StripAmpersand(In(c.caption, e.encoding), &mnemonic);
            EXPECT_EQ(Utf8(stripped), c.stripped) << e.name << " " << c.caption;
            EXPECT_EQ(mnemonic, c.mnemonic) << e.name << " " << c.caption;
        }
    }
    // The number reported depends on the encoding. Unicode and double-byte text give the Unicode
    // value, so 日 in Shift-JIS is 0x65E5 and not its bytes 93 FA, while single-byte text gives the
    // raw byte, 0x8E for é in Mac Roman.
    struct Wide {
        const char* caption;
        uint32_t encoding;
        const char* stripped;
        unsigned long mnemonic;
    };
    const Wide wide[] = {
        {"&élan", kEncodingUTF8, "élan", 0xE9},   {"&élan", kEncodingUTF16, "élan", 0xE9},
        {"&日本", kShiftJIS, "日本", 0x65E5},      {"ソ&a", kShiftJIS, "ソa", 'a'},  // ソ is 83 5C: no marker inside
        {"&élan", kMacRoman, "élan", 0x8E},
    };
    for (const Wide& w : wide) {
        // This form rewrites the caption in place, so the string must not be const; its encoding
        // has to survive the edit.
        string caption = In(w.caption, w.encoding);
        unsigned long mnemonic = 0;
        StripAmpersand(&caption, &mnemonic);
        EXPECT_EQ(Utf8(caption), w.stripped) << w.caption;
        EXPECT_EQ(caption.Encoding(), w.encoding);
        EXPECT_EQ(mnemonic, w.mnemonic) << w.caption;
    }
    // An empty caption is left empty, and a null mnemonic pointer means the caller does not want
    // that value.
    string empty;
    StripAmpersand(&empty, nullptr);
    EXPECT_EQ(empty.Length(), 0);
}

TEST(BackslashEscape, EncodesAndDecodes)
{
    // Four bytes: a, tab, quote and E9. The first stays, the next two get short escapes and E9
    // becomes a hex escape, so the encoded text is pure ASCII.
    const string source = Labelled(std::string("a\t\"\xE9", 4), kMacRoman);
    const string encoded = Take(EncodeBackslashEscapeString(source.Storage()));
    EXPECT_EQ(Bytes(encoded), "a\\t\\\"\\xE9");
    EXPECT_EQ(encoded.Encoding(), kEncodingASCII);
    const string decoded = Take(DecodeBackslashEscapeString(encoded.Storage()));
    EXPECT_EQ(Bytes(decoded), Bytes(source));
    // Decoding restores the bytes but labels them UTF-8, whatever the source was. The Mac Roman
    // label is lost in the round trip, so a caller that needs it must set it again.
    EXPECT_EQ(decoded.Encoding(), kEncodingUTF8);

    // Covers every byte value, including zero, which only survives because these strings carry a
    // length and do not stop at a terminator.
    std::string all;
    for (int b = 0; b < 256; ++b) all += char(b);
    const string every = Labelled(all, kEncodingUnknown);
    EXPECT_EQ(Bytes(DecodeBackslashEscape(EncodeBackslashEscape(every))), all);
    EXPECT_EQ(Bytes(EncodeBackslashEscape(string("\a\b\v\f\r\n'?\\~ "))), "\\a\\b\\v\\f\\r\\n\\'\\?\\\\~ ");

    struct Case {
        std::string in;
        std::string out;
    };
    // A lone backslash at the end, or \x with no digit after it, decodes to a zero byte. One hex
    // digit is enough, so \x4 is 04. An unknown escape such as \q loses its backslash and keeps
    // the letter.
    const Case cases[] = {
        {"x\\", std::string("x\0", 2)},   {"x\\x", std::string("x\0", 2)}, {"\\x4", "\x04"},
        {"\\q\\n", "q\n"},                {"\\x41\\x6a", "Aj"},           {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(Bytes(DecodeBackslashEscape(Labelled(c.in, kEncodingASCII))), c.out) << c.in;
    EXPECT_EQ(DecodeBackslashEscapeString(nullptr), nullptr);
    EXPECT_EQ(EncodeBackslashEscapeString(nullptr), nullptr);
}

// The target encoding comes from the current font, so the same UTF-8 source can give different
// bytes after a font change. ASCII text passes through with its own storage, since every script's
// encoding here reads it the same.
TEST(FontScript, ConvertsToTheCurrentFontsEncoding)
{
    ScriptScope scope;
    platform::carbon::SetCurrentFontName("Osaka");
    const string japanese = ConvertToFontScript(In("日本", kEncodingUTF8));
    EXPECT_EQ(japanese.Encoding(), kMacJapanese);
    EXPECT_EQ(Bytes(japanese), "\x93\xFA\x96\x7B");
    const string ascii = In("abc", kEncodingASCII);
    EXPECT_EQ(ConvertToFontScript(ascii).Storage(), ascii.Storage());
    platform::carbon::SetCurrentFontName("Geneva");
    EXPECT_EQ(ConvertToFontScript(In("é", kEncodingUTF8)).Encoding(), kMacRoman);
}

} // namespace
