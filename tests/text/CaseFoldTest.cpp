// The one case-insensitive comparison, by the text's own encoding: which
// letters meet in each encoding, that each fold is one total order, and that
// the hash agrees with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TextInEncodings.h"
#include "core/util/TextRoutines.h"
#include "text/CaseFold.h"
#include "text/CaseMapping.h"

using namespace texttest;

namespace {

constexpr uint32_t kWindowsLatin1 = 0x500;
constexpr uint32_t kUTF32BE = 0x18000100;

int Sign(int v) { return (v > 0) - (v < 0); }

int Fold(const string& a, const string& b) { return Sign(CompareIgnoringCase(a.CString(), a.Length(), b.CString(), b.Length(), a.Encoding())); }

TEST(CaseFold, LettersMeetOnlyWithinTheirOwnEncoding)
{
    const struct {
        const char* a;  // written in UTF-8
        const char* b;
        uint32_t encoding;
        int expected;
    } cases[] = {
        // UTF-8 folds by code point: distinct letters never meet.
        {"объект", "обрект", kEncodingUTF8, 1},
        {"рис", "ъис", kEncodingUTF8, -1},
        {"ОБЪЕКТ", "объект", kEncodingUTF8, 0},
        {"Éclair", "éCLAIR", kEncodingUTF8, 0},
        {"é", "e", kEncodingUTF8, 1},
        {"Σίσυφος", "ΣΊΣΥΦΟΣ", kEncodingUTF8, 0},
        {"ſ", "S", kEncodingUTF8, 0},  // long s is in the case class of s
        {"straße", "STRASSE", kEncodingUTF8, 1},  // simple folding: ß stays one letter
        {"abc", "ABD", kEncodingUTF8, -1},
        {"日本", "日本", kEncodingUTF8, 0},
        // The other Unicode forms likewise.
        {"ОБЪЕКТ", "объект", kEncodingUTF16, 0},
        {"объект", "обрект", kEncodingUTF16, 1},
        {"Éclair", "éCLAIR", kEncodingUTF16BE, 0},
        {"ъ", "р", kEncodingUTF16BE, 1},
        {"ОБЪЕКТ", "объект", kEncodingUTF16LE, 0},
        {"ОБЪЕКТ", "объект", kEncodingUTF32, 0},
        {"ъ", "р", kEncodingUTF32, 1},
        {"Éclair", "éCLAIR", kUTF32BE, 0},
        // Mac Roman folds its accented letters.
        {"café", "CAFÉ", kMacRoman, 0},
        {"ü", "Ü", kMacRoman, 0},
        {"ü", "u", kMacRoman, 1},
        // Every other encoding folds a-z alone; a double-byte character's
        // trail byte is no letter.
        {"café", "CAFÉ", kWindowsLatin1, 1},
        {"cafe", "CAFE", kWindowsLatin1, 0},
        {"café", "CAFÉ", kLatin1, 1},
        {"アaイb", "アAイB", kShiftJIS, 0},
        {"ａ", "Ａ", kShiftJIS, 1},  // 82 81 and 82 60: full-width letters, not ASCII
        {"ヂ", "ア", kShiftJIS, 1},  // 83 61 and 83 41: trail bytes that read as a and A
    };
    for (const auto& c : cases) {
        const string a = In(c.a, c.encoding), b = In(c.b, c.encoding);
        EXPECT_EQ(Fold(a, b), c.expected) << c.a << " / " << c.b << " in " << std::hex << c.encoding;
        EXPECT_EQ(Fold(b, a), -c.expected) << c.b << " / " << c.a << " in " << std::hex << c.encoding;
    }
}

TEST(CaseFold, BytesAreReadInTheirLabel)
{
    // The UTF-8 bytes of р (D1 80) and ъ (D1 8A): 0x80 and 0x8A are Ä and ä
    // in Mac Roman, so only Mac Roman text takes them for one letter.
    const std::string er = "\xD1\x80", hard = "\xD1\x8A";
    EXPECT_EQ(Fold(Labelled(er, kMacRoman), Labelled(hard, kMacRoman)), 0);
    for (uint32_t e : {kEncodingUTF8, kEncodingASCII, kEncodingUnknown, kWindowsLatin1})
        EXPECT_NE(Fold(Labelled(er, e), Labelled(hard, e)), 0) << std::hex << e;
    // Bytes that are no character of the form equal only themselves.
    EXPECT_EQ(Fold(Labelled("\xC3", kEncodingUTF8), Labelled("\xC3", kEncodingUTF8)), 0);
    EXPECT_NE(Fold(Labelled("\xC3x", kEncodingUTF8), Labelled("\xC3\xB8", kEncodingUTF8)), 0);
    EXPECT_NE(Fold(Labelled("\xE9", kEncodingUTF8), Labelled("\xC3\xA9", kEncodingUTF8)), 0);
    // A partial last unit of UTF-16 orders after every whole unit.
    EXPECT_EQ(Fold(Labelled("A\0B", kEncodingUTF16LE), Labelled(std::string("A\0b\0", 4), kEncodingUTF16LE)), 1);
}

TEST(CaseFold, AsciiKeepsTheByteOrderOfTheFoldedBytes)
{
    // For ASCII text every fold gives what upperMap's gave before.
    const std::vector<std::string> texts = {"", "a", "A", "ab", "aB", "abc", "b", "_", "[", "Z", "z", "a_b", "0", "~"};
    for (uint32_t e : {kEncodingASCII, kEncodingUTF8, kMacRoman, kEncodingUnknown, kWindowsLatin1})
        for (const std::string& x : texts)
            for (const std::string& y : texts)
                EXPECT_EQ(Fold(Labelled(x, e), Labelled(y, e)), ustrcmpi(x.data(), long(x.size()), y.data(), long(y.size())))
                    << x << " / " << y << " in " << std::hex << e;
    for (unsigned c = 0; c < 0x80; ++c) EXPECT_EQ(UnicodeCaseFoldKey(c), asciiUpperMap[c]) << c;
}

// Each fold is a total order, and texts it finds equal hash alike.
TEST(CaseFold, EachFoldIsOneTotalOrderThatTheHashAgreesWith)
{
    const std::vector<const char*> words = {"", "a", "A", "é", "É", "e", "E", "ſ", "s", "S", "ss", "ß", "объект",
                                            "ОБЪЕКТ", "обрект", "Ω", "ω", "Ω", "日本", "日", "z", "Z", "_", "ab", "aB",
                                            "Ab", "ä", "Ä", "ａ", "Ａ", "σ", "ς", "Σ"};
    for (uint32_t e : {kEncodingUTF8, kEncodingUTF16, kEncodingUTF16BE, kEncodingUTF32, kMacRoman, kWindowsLatin1,
                       kShiftJIS, kEncodingASCII}) {
        std::vector<string> texts;
        for (const char* w : words) {
            string s = In(w, kEncodingUTF8);
            if (e != kEncodingUTF8 && e != kEncodingASCII) s = ConvertEncoding(s, e);
            if (e == kEncodingASCII) s.SetEncoding(kEncodingASCII);
            if (s.Length() > 0 || *w == 0) texts.push_back(s);
        }
        for (const string& a : texts) {
            for (const string& b : texts) {
                const int ab = Fold(a, b);
                ASSERT_EQ(ab, -Fold(b, a)) << Utf8(a) << " / " << Utf8(b) << " in " << std::hex << e;
                if (ab == 0) {
                    EXPECT_EQ(HashIgnoringCase(a.CString(), a.Length(), e), HashIgnoringCase(b.CString(), b.Length(), e))
                        << Utf8(a) << " / " << Utf8(b) << " in " << std::hex << e;
                }
                for (const string& c : texts) {
                    if (ab <= 0 && Fold(b, c) <= 0) {
                        EXPECT_LE(Fold(a, c), 0) << Utf8(a) << " " << Utf8(b) << " " << Utf8(c) << " in " << std::hex << e;
                    }
                }
            }
        }
    }
}

TEST(CaseFold, TheHashOfAsciiAndOfCaselessTextIsItsBytes)
{
    auto bytes = [](const std::string& s) {
        uint32_t h = 0;
        for (unsigned char c : s) h = h * 31 + uint32_t(int32_t(int8_t(asciiUpperMap[c])));
        return h;
    };
    // "😀" takes four bytes in UTF-8 (whose encoding once wrote past a four-byte buffer).
    for (const char* text : {"", "abc", "Key_12", "日本", "1 + 2", "\xF0\x9F\x98\x80"})
        for (uint32_t e : {kEncodingUTF8, kEncodingASCII, kEncodingUnknown})
            EXPECT_EQ(HashIgnoringCase(text, long(std::strlen(text)), e), bytes(text)) << text;
    // A lower-case letter hashes as its capital.
    EXPECT_EQ(HashIgnoringCase("é", 2, kEncodingUTF8), bytes("É"));
}

TEST(CaseFold, StringsCompareInOneEncodingFirst)
{
    // Different labels are brought to one encoding, then folded by it.
    EXPECT_EQ(In("ä", kEncodingUTF8).Compare(In("Ä", kMacRoman)), 0);
    EXPECT_NE(In("ъ", kEncodingUTF8).Compare(In("р", kEncodingUTF16)), 0);
    EXPECT_EQ(In("Объект", kEncodingUTF8).Compare(In("оБЪЕКТ", kEncodingUTF16)), 0);
    // A side of no known encoding is read in the other side's.
    EXPECT_EQ(Labelled("объект", kEncodingUnknown).Compare(In("ОБЪЕКТ", kEncodingUTF8)), 0);
    EXPECT_NE(Labelled("объект", kEncodingUnknown).Compare(Labelled("ОБЪЕКТ", kEncodingUnknown)), 0);
    EXPECT_TRUE(In("ОБЪЕКТ", kEncodingUTF8) == In("объект", kEncodingUTF8));
    EXPECT_FALSE(In("объект", kEncodingUTF8) == In("обрект", kEncodingUTF8));
    EXPECT_TRUE(In("Caf\xC3\xA9", kEncodingUTF8) == "CAF\xC3\xA9");
    EXPECT_FALSE(In("\xD1\x80", kEncodingUTF8) == "\xD1\x8A");
}

} // namespace
