// Soft line breaks and width-constrained strings, measured through a
// context whose widths are known exactly.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "GraphicsTestSupport.h"
#include "graphics/context/CharacterBoundaries.h"
#include "windows/Pane.h"

using graphics_test::RecordingGraphics;

namespace {

constexpr uint32_t kShiftJIS = 0xA01;

string Text(const std::string& bytes, uint32_t encoding) { return string::FromBytes(bytes.data(), bytes.size(), encoding); }

// A context with the widths a function gives.
struct MeasuringGraphics : Graphics {
    explicit MeasuringGraphics(std::function<double(const string&)> measure) : Graphics(nullptr), measure_(std::move(measure)) {}
    double StringWidth(const string& text, bool) override { return measure_(text); }
    std::function<double(const string&)> measure_;
};

TEST(SoftLineBreak, FindsTheLongestPrefixThatFitsOnACharacterBoundary)
{
    RecordingGraphics g;  // 7 per byte
    struct Case {
        std::string bytes;
        uint32_t encoding;
        int32_t width;
        bool atWordBreak;
        int32_t expected;
    } cases[] = {
        {"hi", kEncodingASCII, 100, false, 2},               // narrower: the whole length
        {"", kEncodingASCII, 100, true, 0},
        {"abc", kEncodingASCII, 0, false, 0},                // nothing fits
        {"abc", kEncodingASCII, -5, true, 0},
        {"hello world", kEncodingASCII, 50, false, 7},       // "hello w" fits
        {"hello world", kEncodingASCII, 50, true, 6},        // at the w
        {"abcdefghij", kEncodingASCII, 50, true, 7},         // no blank: where it breaks
        {"abc defgh", kEncodingASCII, 29, true, 4},          // the blank fits too
        {"ab    ", kEncodingASCII, 29, true, 6},             // only blanks follow: the length
        {"a\tb", kEncodingASCII, 15, true, 2},               // tabs are blanks
        {"hello world", kEncodingMacRoman, 50, false, 7},
        // UTF-8: a (1), é (2), é (2)
        {"a\xC3\xA9\xC3\xA9", kEncodingUTF8, 22, false, 3},
        {"a\xC3\xA9\xC3\xA9", kEncodingUTF8, 15, false, 1},  // two bytes fit, the second is inside é
        {"\xE2\x82\xAC\xE2\x82\xAC", kEncodingUTF8, 36, false, 3},
        // UTF-16 in host order and with explicit byte orders
        {std::string("a\0b\0c\0", 6), kEncodingUTF16, 22, false, 2},
        {std::string("\0a\0b\0c", 6), kEncodingUTF16BE, 29, false, 4},
        {std::string("a\0b\0c\0", 6), kEncodingUTF16LE, 8, false, 0},
        // U+1F600 as a surrogate pair, then "a": never between the halves
        {std::string("\x3D\xD8\x00\xDE" "a\0", 6), kEncodingUTF16, 22, false, 0},
        {std::string("\x3D\xD8\x00\xDE" "a\0", 6), kEncodingUTF16, 36, false, 4},
        // UTF-32
        {std::string("a\0\0\0b\0\0\0", 8), kEncodingUTF32, 50, false, 4},
        // Shift-JIS: "ああ" and "黙黙", whose trail byte 0x99 also leads characters
        {"\x82\xA0\x82\xA0", kShiftJIS, 22, false, 2},
        {"\x96\x99\x96\x99", kShiftJIS, 15, false, 2},
        {"\x96\x99\x96\x99", kShiftJIS, 22, false, 2},
        {"a\x96\x99" "b", kShiftJIS, 22, false, 3},
        {"a\x96\x99" "b", kShiftJIS, 15, false, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.FindSoftLineBreak(Text(c.bytes, c.encoding), c.width, c.atWordBreak), c.expected)
            << "text of " << c.bytes.size() << " bytes, encoding " << std::hex << c.encoding << std::dec
            << ", width " << c.width;
}

TEST(SoftLineBreak, AFirstGuessFarBeyondTheTextIsBroughtBack)
{
    // "a" is narrow, everything else wide: the first guess lies past the end.
    MeasuringGraphics g([](const string& t) { return t == "a" ? 0.01 : t.Length() * 20.0; });
    string text("mmmmmmmmmm");
    int32_t at = g.FindSoftLineBreak(text, 65, false);
    EXPECT_EQ(at, 3);
    MeasuringGraphics wideA([](const string& t) { return t.Length() * 1000.0; });
    EXPECT_EQ(wideA.FindSoftLineBreak(text, 2500, false), 2);
    MeasuringGraphics zeroA([](const string& t) { return t == "a" ? 0.0 : t.Length() * 10.0; });
    EXPECT_EQ(zeroA.FindSoftLineBreak(text, 45, false), 4);
}

TEST(SoftLineBreak, AnswersAreAlwaysWithinTheTextOnABoundaryAndFit)
{
    // Random texts in each encoding, widths of each character from its bytes.
    std::mt19937 random(7);
    MeasuringGraphics g([](const string& t) {
        double w = 0;
        for (long i = 0; i < t.Length(); ++i) w += 3 + (static_cast<unsigned char>(t.CString()[i]) % 5);
        return w;
    });
    const uint32_t encodings[] = {kEncodingASCII, kEncodingMacRoman, kEncodingUTF8, kEncodingUTF16,
                                  kEncodingUTF16BE, kEncodingUTF32, kShiftJIS};
    for (uint32_t encoding : encodings)
        for (int round = 0; round < 200; ++round) {
            std::string bytes(random() % 40, '\0');
            for (char& b : bytes) b = char(random() % 3 == 0 ? ' ' : random() % 256);
            string text = Text(bytes, encoding);
            int32_t width = int32_t(random() % 200) - 10;
            bool atWord = random() % 2;
            int32_t at = g.FindSoftLineBreak(text, width, atWord);
            ASSERT_GE(at, 0);
            ASSERT_LE(at, int32_t(bytes.size()));
            CharacterBoundaries boundaries(text);
            if (!atWord && at < int32_t(bytes.size())) {
                EXPECT_EQ(boundaries.AtOrBefore(at), at) << "inside a character";
                EXPECT_LT(g.StringWidth(left(text, at), false), std::max(width, 1)) << "does not fit";
                int32_t next = boundaries.After(at);
                EXPECT_GE(g.StringWidth(left(text, next), false), width) << "a longer prefix fits";
            }
        }
}

TEST(ConstrainedString, CondensesThenCutsWithTheSuffixThenGivesUp)
{
    Pane pane(Rect{0, 0, 100, 100});
    RecordingGraphics g(&pane);  // 7 per byte, 6 condensed
    g.TextFace(kFaceBold);
    struct Case {
        const char* text;
        int32_t width;
        std::string drawn;  // "" for nothing
    } cases[] = {
        {"abc", 30, "DrawString \"abc\" 5 9"},
        {"abcde", 30, "DrawString \"abcde\" 5 9 condensed"},       // fits once condensed
        {"abcdefgh", 30, "DrawString \"a...\" 5 9 condensed"},  // 30 - 18 for the suffix leaves 12: "ab" is not narrower
        {"abcdefgh", 31, "DrawString \"ab...\" 5 9 condensed"},
        {"abcdefgh", 37, "DrawString \"abc...\" 5 9 condensed"},
        {"abcdefgh", 10, ""},                                      // not even the suffix fits
    };
    for (const Case& c : cases) {
        g.Take();
        g.DrawConstrainedString(string(c.text), 5, 9, c.width, string("..."), nullptr);
        std::vector<std::string> drawn;
        for (const std::string& call : g.Take())
            if (call.rfind("DrawString", 0) == 0) drawn.push_back(call);
        if (c.drawn.empty())
            EXPECT_TRUE(drawn.empty()) << c.text << " in " << c.width;
        else
            EXPECT_EQ(drawn, std::vector<std::string>{c.drawn}) << c.text << " in " << c.width;
        EXPECT_EQ(g.mTextFace, kFaceBold);  // the face as it was
    }
    RecordingGraphics paneless;
    paneless.DrawConstrainedString(string("abc"), 0, 0, 100, string("..."), nullptr);
    EXPECT_TRUE(paneless.Take().empty());
}

} // namespace
