// Paragraphs in each encoding: runs of returns, line feeds and pairs end a
// paragraph; positions count characters of the text's own encoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StyledTextTestSupport.h"
#include "text/TextEncoding.h"
#include "textedit/Paragraphs.h"

namespace {

using namespace sttest;

constexpr uint32_t kShiftJIS = 0x0A01;

// The text in an encoding, from UTF-8.
string In(uint32_t encoding, const std::string& utf8)
{
    return ConvertEncoding(UTF8(utf8), encoding);
}

// Writes the count and then each span, such as "2: 0+2 4+2" for "ab\r\rcd". The characters that
// end a paragraph belong to no span, so gaps between spans are expected.
std::string Spans(const string& text)
{
    std::string out = std::to_string(CountParagraphs(text)) + ":";
    for (long i = 0; i < CountParagraphs(text); ++i) {
        ParagraphSpan span;
        FindParagraph(text, i, &span);
        out += " " + std::to_string(span.start) + "+" + std::to_string(span.length);
    }
    return out;
}

struct Case {
    std::string text;  // UTF-8
    std::string spans;
};

// In "ab\n\ncd\r\nef" the two line feeds are characters 2 and 3 and the pair is 6 and 7, so the
// spans start at 0, 4 and 8. A break at the very start leaves an empty paragraph 0+0, while one at
// the end opens no further paragraph.
const std::vector<Case> kCases = {
    {"", "0:"},
    {"ab", "1: 0+2"},
    {"ab\r\rcd", "2: 0+2 4+2"},
    {"ab\r", "1: 0+2"},
    {"ab\n\ncd\r\nef", "3: 0+2 4+2 8+2"},
    {"ab\r\n\r\ncd", "2: 0+2 6+2"},
    {"\r\nab", "2: 0+0 2+2"},
    {"\n", "1: 0+0"},
    {"a\rb\nc\r\nd", "4: 0+1 2+1 4+1 7+1"},
    {"日本\r語\n", "2: 0+2 3+1"},
    {"é\nü", "2: 0+1 2+1"},
};

TEST(Paragraphs, CountCharactersInEveryEncoding)
{
    UseStyledTextClasses();
    const uint32_t encodings[] = {kEncodingUTF8, kEncodingUTF16, kEncodingUTF16BE, kEncodingUTF16LE, kEncodingUTF32,
                                  kEncodingMacRoman, kShiftJIS};
    for (uint32_t encoding : encodings) {
        for (const Case& c : kCases) {
            const bool japanese = c.text.find("日") != std::string::npos;
            if (encoding == kEncodingMacRoman && japanese) continue;  // not in MacRoman
            const bool accented = c.text.find("é") != std::string::npos;
            if (encoding == kShiftJIS && accented) continue;  // not in Shift-JIS
            const string text = In(encoding, c.text);
            // An empty string is not required to report the encoding it was converted to.
            if (!c.text.empty()) {
                ASSERT_EQ(text.Encoding(), encoding);
            }
            // The same spans are expected in every encoding: "日本" has length 2 whether it takes
            // six bytes in UTF-8 or four in UTF-16.
            EXPECT_EQ(Spans(text), c.spans) << std::hex << encoding << std::dec << " [" << c.text << "]";
        }
    }
}

TEST(Paragraphs, AnIndexPastTheCountIsTheLastAndNegativeIsRefused)
{
    UseStyledTextClasses();
    ParagraphSpan span;
    ASSERT_TRUE(FindParagraph(UTF8("ab\r\rcd"), 99, &span));
    EXPECT_EQ(span.start, 4);
    EXPECT_EQ(span.length, 2);
    EXPECT_FALSE(FindParagraph(UTF8("ab"), -1, &span));
    // Empty text has no last paragraph to fall back on, so even index 0 is refused.
    EXPECT_FALSE(FindParagraph(string(), 0, &span));
}

TEST(Paragraphs, AnOddLastByteOfWideTextIsNoCharacter)
{
    UseStyledTextClasses();
    const char bytes[] = {'a', 0, '\r', 0, 'b'};
    // The five bytes hold "a", a return and half a code unit. Were the half counted, a second
    // paragraph 2+1 would appear.
    EXPECT_EQ(Spans(string::FromBytes(bytes, sizeof bytes, kEncodingUTF16)), "1: 0+1");
}

} // namespace
