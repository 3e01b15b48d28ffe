// The exported styled-text converters: Unicode with a style stream to
// 8-bit text with a 'styl' scrap by script runs (Roman and Japanese), and
// back; missing and nil handles, lock states kept, and the record cap.
#include <gtest/gtest.h>

#include <ombrix/atsuedit.h>

#include <cstring>
#include <string>

#include "AtsuTestSupport.h"
#include "platform/atsui/Fonts.h"
#include "platform/atsui/StyleStream.h"
#include "platform/carbon/Handles.h"
#include "platform/text/ScriptFonts.h"
#include "platform/carbon/StyleScrap.h"

using namespace platform::atsui;
namespace carbon = platform::carbon;
namespace ptext = platform::text;

namespace {

// A handle that disposes of itself.
struct H {
    carbon::Handle h;
    explicit H(const std::string& bytes = "") : h(carbon::NewHandle(static_cast<carbon::Size>(bytes.size())))
    {
        if (!bytes.empty()) std::memcpy(*h, bytes.data(), bytes.size());
    }
    ~H() { carbon::DisposeHandle(h); }
    std::string Bytes() const { return std::string(*h, size_t(carbon::GetHandleSize(h))); }
    operator char**() const { return h; }
};

std::string Host16(const std::u16string& text) { return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2); }

std::vector<ScrpSTElement> Elements(const H& scrap)
{
    std::string b = scrap.Bytes();
    return DecodeStyleScrap(reinterpret_cast<const uint8_t*>(b.data()), b.size());
}

// A handle that does not decode gives an empty stream, so a test then fails on its run count or
// length instead of reading through a missing value.
StyleStream Stream(const H& stream)
{
    std::string b = stream.Bytes();
    auto decoded = DecodeStyleStream(reinterpret_cast<const uint8_t*>(b.data()), b.size());
    return decoded ? *decoded : StyleStream{};
}

// Encodes a scrap of one record and drops its two count bytes, which leaves the byte layout to the
// encoder. Fields not passed in, such as height and colour, are zero.
std::string Element(int32_t start, int16_t font, uint8_t face, int16_t size)
{
    ScrpSTElement e{};
    e.scrpStartChar = start, e.scrpFont = font, e.scrpFace = face, e.scrpSize = size;
    return EncodeStyleScrap({e}).substr(2);
}

// Puts a count of two bytes, high byte first, before the records; three records give 00 03. Only
// the low byte is filled, so a caller may pass at most 255.
std::string Scrap(const std::vector<std::string>& elements)
{
    std::string out(2, '\0');
    out[1] = char(elements.size());
    for (const std::string& e : elements) out += e;
    return out;
}

struct Conversion : testing::Test {
    void SetUp() override { atsutest::UseEngineFonts(); }
    int16_t roman = ptext::ScriptAppFont(ptext::kScriptRoman);
    int16_t japanese = ptext::ScriptAppFont(ptext::kScriptJapanese);
};

} // namespace

// The Roman stretch, Tokyo with its space, takes 6 bytes and each Japanese character takes two, so
// the second record starts at byte 6 of the converted text.
TEST_F(Conversion, ScriptRunsGetTheirApplicationFontsWithoutAStyleStream)
{
    ASSERT_NE(roman, 0);
    ASSERT_NE(japanese, 0);
    // Equal numbers would let the font checks below pass without telling the scripts apart.
    ASSERT_NE(roman, japanese);
    EXPECT_EQ(ptext::FontToScript(japanese), ptext::kScriptJapanese);
    EXPECT_EQ(ptext::FontToScript(roman), ptext::kScriptRoman);
    H unicode(Host16(u"Tokyo \u6771\u4EAC\u3067\u3059")), text, scrap;
    EXPECT_EQ(ATSUConvertToTEStyledText(unicode, nullptr, text, scrap), 0);
    EXPECT_EQ(text.Bytes(), "Tokyo \x93\x8C\x8B\x9E\x82\xC5\x82\xB7");
    auto elements = Elements(scrap);
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].scrpStartChar, 0);
    EXPECT_EQ(elements[0].scrpFont, roman);
    EXPECT_EQ(elements[1].scrpStartChar, 6);
    EXPECT_EQ(elements[1].scrpFont, japanese);
    for (const ScrpSTElement& e : elements) {
        EXPECT_EQ(e.scrpSize, 12);
        EXPECT_EQ(e.scrpFace, 0);
        EXPECT_EQ(e.scrpColor.red | e.scrpColor.green | e.scrpColor.blue, 0);
        EXPECT_GT(e.scrpHeight, e.scrpAscent);
        EXPECT_GT(e.scrpAscent, 0);
    }
}

// Two kinds of boundary meet here. The script changes at characters 2 and 4, and the stream's runs
// of 3 and 2 change the style at 3, which cuts the text into ab, one Japanese character, the
// other, and z. Starts count bytes of the converted text, so they are 0, 2, 4 and 6.
TEST_F(Conversion, StyleAttributesOverrideButAForeignFontKeepsTheScriptsFont)
{
    ATSUFontID gothic = 0;
    ASSERT_EQ(ATSUFindFontFromName(ptext::ScriptAppFontFamily(ptext::kScriptJapanese), &gothic), noErr);
    StyleStream stream;
    // The size is 16.16 fixed point, high byte first: 0x0012 before the point is 18. The length is
    // spelled out because the literal contains zero bytes.
    std::string size = std::string("\x00\x12\x00\x00", 4);
    std::string red = std::string("\xFF\xFF\x00\x00\x00\x00", 6);
    stream.runs.push_back({3, {{kATSUFontTag, FontByID(gothic)->family}, {kATSUSizeTag, size}, {kATSUColorTag, red},
                               {kATSUQDBoldfaceTag, "\1"}, {kATSUQDUnderlineTag, "\1"}, {999, "skip"}}});
    stream.runs.push_back({2, {{kATSUFontTag, FontByID(gothic)->family}}});
    stream.textLength = 5;
    H unicode(Host16(u"ab\u6771\u4EACz")), styles(EncodeStyleStream(stream)), text, scrap;
    EXPECT_EQ(ATSUConvertToTEStyledText(unicode, styles, text, scrap), 0);
    auto e = Elements(scrap);
    ASSERT_EQ(e.size(), 4u);  // ab | 東 (run 1) | 京 | z (run 2)
    EXPECT_EQ(e[0].scrpFont, roman);  // a Japanese font on Roman text
    EXPECT_EQ(e[0].scrpSize, 18);
    // Bold is 1 and underline is 4 in the QuickDraw style byte, together 5.
    EXPECT_EQ(e[0].scrpFace, 0x05);
    EXPECT_EQ(e[0].scrpColor.red, 0xFFFF);
    EXPECT_EQ(e[1].scrpStartChar, 2);
    EXPECT_EQ(e[1].scrpFont, FamilyNumberOfFont(gothic));
    EXPECT_EQ(e[2].scrpStartChar, 4);
    EXPECT_EQ(e[2].scrpSize, 12);
    EXPECT_EQ(e[3].scrpStartChar, 6);
    EXPECT_EQ(e[3].scrpFont, roman);
}

TEST_F(Conversion, TextEditRecordsBecomeRunsOfTheirConvertedLength)
{
    // The literal is split after 8E because a following f would be read as part of the hex escape.
    // The second record starts at byte 5 and lasts to the end of the 12 bytes, which gives runs of
    // 5 and 7.
    H text("abcde\x8E" "fghijk"), scrap(Scrap({Element(0, roman, 1, 12), Element(5, roman, 0, 14)})), unicode,
        stream;
    EXPECT_EQ(ATSUConvertFromTEStyledText(text, scrap, unicode, stream), 0);
    EXPECT_EQ(unicode.Bytes(), Host16(u"abcde\u00E9fghijk"));
    StyleStream s = Stream(stream);
    EXPECT_EQ(s.textLength, 12u);
    ASSERT_EQ(s.runs.size(), 2u);
    EXPECT_EQ(s.runs[0].length, 5u);
    EXPECT_EQ(s.runs[1].length, 7u);
    // The first run is bold: size, colour, font, then the bold byte.
    ASSERT_EQ(s.runs[0].attributes.size(), 4u);
    EXPECT_EQ(s.runs[0].attributes[0].tag, kATSUSizeTag);
    EXPECT_EQ(s.runs[0].attributes[0].value, std::string("\x00\x0C\x00\x00", 4));
    EXPECT_EQ(s.runs[0].attributes[3].tag, kATSUQDBoldfaceTag);
    EXPECT_EQ(s.runs[1].attributes.size(), 3u);

    // Japanese bytes under a Japanese font come back as UTF-16.
    H sjis("\x93\x8C\x8B\x9E"), jscrap(Scrap({Element(0, japanese, 0, 12)})), out, outStream;
    EXPECT_EQ(ATSUConvertFromTEStyledText(sjis, jscrap, out, outStream), 0);
    EXPECT_EQ(out.Bytes(), Host16(u"\u6771\u4EAC"));
    // Lengths in the stream count UTF-16 units: four bytes became two.
    EXPECT_EQ(Stream(outStream).textLength, 2u);

    // And back again to the same bytes and fonts.
    H back, backScrap;
    EXPECT_EQ(ATSUConvertToTEStyledText(out, outStream, back, backScrap), 0);
    EXPECT_EQ(back.Bytes(), "\x93\x8C\x8B\x9E");
    ASSERT_EQ(Elements(backScrap).size(), 1u);
    EXPECT_EQ(Elements(backScrap)[0].scrpFont, japanese);
}

TEST_F(Conversion, BadRecordStartsAreClampedToTheText)
{
    // Each start is clamped to the text and never before the one ahead of
    // it: every byte is converted once, the bytes before the first start
    // in the first run.
    struct Case {
        const char* what;
        std::vector<int32_t> starts;
        std::vector<uint32_t> lengths;
    } cases[] = {
        {"negative and past the end", {4, -3, 99}, {4, 2, 0}},
        {"going back", {0, 4, 2}, {4, 0, 2}},
        {"repeated", {0, 3, 3}, {3, 0, 3}},
        {"a first start after the text's start", {2, 4}, {4, 2}},
    };
    // Traced for 4, -3, 99 over six bytes: 4 stays, -3 is raised to 4 and 99 is lowered to 6. The
    // first run also takes the bytes before it, so the lengths are 4, 2 and 0. For 0, 4, 2 the
    // last start is raised to 4, giving 4, 0 and 2. An emptied record still yields a run of length
    // 0, so the runs match the records one to one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> elements;
        for (int32_t start : c.starts) elements.push_back(Element(start, roman, 0, 12));
        H text("abcdef"), scrap(Scrap(elements)), unicode, stream;
        EXPECT_EQ(ATSUConvertFromTEStyledText(text, scrap, unicode, stream), 0);
        EXPECT_EQ(unicode.Bytes(), Host16(u"abcdef"));
        StyleStream s = Stream(stream);
        std::vector<uint32_t> lengths;
        for (const auto& run : s.runs) lengths.push_back(run.length);
        EXPECT_EQ(lengths, c.lengths);
    }
}

TEST_F(Conversion, MissingHandles)
{
    H text("abc"), out("untouched"), stream;
    // These four calls each lack the source or the main output, which is an error; a missing scrap
    // or style stream is not, as the cases below show.
    EXPECT_EQ(ATSUConvertFromTEStyledText(nullptr, nullptr, out, stream), -50);
    EXPECT_EQ(ATSUConvertFromTEStyledText(text, nullptr, nullptr, stream), -50);
    EXPECT_EQ(ATSUConvertToTEStyledText(nullptr, nullptr, out, nullptr), -50);
    EXPECT_EQ(ATSUConvertToTEStyledText(text, nullptr, nullptr, nullptr), -50);
    // Without a scrap and without an output stream nothing happens.
    EXPECT_EQ(ATSUConvertFromTEStyledText(text, nullptr, out, nullptr), 0);
    EXPECT_EQ(out.Bytes(), "untouched");
    // Without a scrap the text is UTF-8, styled with the system script's font.
    H utf8("h\xC3\xA9"), unicode;
    EXPECT_EQ(ATSUConvertFromTEStyledText(utf8, nullptr, unicode, stream), 0);
    EXPECT_EQ(unicode.Bytes(), Host16(u"h\u00E9"));
    StyleStream s = Stream(stream);
    ASSERT_EQ(s.runs.size(), 1u);
    EXPECT_EQ(s.runs[0].length, 2u);
    // Without an output scrap the Unicode text becomes UTF-8.
    H plain;
    EXPECT_EQ(ATSUConvertToTEStyledText(unicode, nullptr, plain, nullptr), 0);
    EXPECT_EQ(plain.Bytes(), "h\xC3\xA9");
    // A stream handle too short for a header takes no runs.
    H tiny("abc");
    ScrpSTElement e{};
    // The error must leave the handle's bytes and size as they were.
    EXPECT_EQ(ATSUConvertAndAppendScrpSTElement(tiny, &e, 1), -50);
    EXPECT_EQ(tiny.Bytes(), "abc");
}

TEST_F(Conversion, HandlesKeepTheirLockStateAndTheScrapItsRoom)
{
    std::u16string many;
    StyleStream stream;
    // Neighbouring characters differ in script and have a style run each, so no two can share a
    // record, and the whole text would need 2000 of them.
    for (int i = 0; i < 2000; ++i) {
        many += (i % 2) ? u'\u6771' : u'a';
        stream.runs.push_back({1, {}});
    }
    stream.textLength = 2000;
    H unicode(Host16(many)), styles(EncodeStyleStream(stream)), text, scrap;
    // The output handle is locked too, though the converter has to resize it, and it must come
    // back locked; scrap was never locked and must come back with state 0.
    carbon::HLock(text);
    carbon::HLock(unicode);
    EXPECT_EQ(ATSUConvertToTEStyledText(unicode, styles, text, scrap), 0);
    EXPECT_EQ(carbon::HGetState(text), carbon::kHandleLockedState);
    EXPECT_EQ(carbon::HGetState(unicode), carbon::kHandleLockedState);
    EXPECT_EQ(carbon::HGetState(scrap), 0);
    auto elements = Elements(scrap);
    EXPECT_EQ(elements.size(), 1601u);  // stops after the run that passes 1,600 records
    // Two count bytes and 20 for each record: 2 + 20 * 1601 = 32022.
    EXPECT_EQ(scrap.Bytes().size(), 2 + 20 * elements.size());
    EXPECT_LT(text.Bytes().size(), 2 * 2000u);
}
