// The text engine's TextEdit-form text in and out (style starts rewritten
// between bytes and characters for multi-byte encodings, the caller's
// scrap left alone, bad starts clamped) and the selection copied to the
// scrap in each flavour.
#include <gtest/gtest.h>

#include "AtsuTestSupport.h"
#include "platform/appkit/Scrap.h"
#include "textedit/atsuedit/AtsuEdit.h"
#include "platform/carbon/StyleScrap.h"

using atsutest::Insert;
using atsutest::TextOf;
namespace appkit = platform::appkit;

namespace {

// Styled text travels here as two parts, the encoded bytes and a style scrap whose records say
// where each style starts. Those starts count bytes of the chosen encoding, while the engine
// counts characters, so text and style must use the same encoding in both directions. The copy
// test works on the shared current scrap and clears it before and after.
constexpr uint32_t kShiftJIS = 0x0A01;

struct Engine : AtsuEdit {
    Engine() { atsutest::UseEngineFonts(); }
};

// Each pair is a start offset and the style bits, where 1 is bold.
std::string Scrap(std::initializer_list<std::pair<int32_t, uint8_t>> records) { return atsutest::StylScrap(records); }

std::vector<int32_t> Starts(const string& style)
{
    std::vector<int32_t> out;
    for (const ScrpSTElement& e :
         DecodeStyleScrap(reinterpret_cast<const uint8_t*>(style.CString()), size_t(style.Length())))
        out.push_back(e.scrpStartChar);
    return out;
}

} // namespace

// In the UTF-8 case the accented letter takes bytes 1 and 2, so byte 3 becomes character 2 and
// bold covers 2 to 4. Start 99 is pulled back to 6, the end, and styles nothing. The Shift-JIS
// literal is split because b and c would otherwise be read as hex digits of the escape.
TEST(AtsuEditTransfer, StyleStartsInBytesBecomeCharacters)
{
    struct Case {
        std::string text;
        uint32_t encoding;
        std::string style;
        std::u16string after;
        int32_t boldFrom, boldTo;
    } cases[] = {
        {"a\xC3\xA9 b", kEncodingUTF8, Scrap({{0, 0}, {3, 1}}), u"a\u00E9 b", 2, 4},
        {"abcdef", 0, Scrap({{0, 0}, {3, 1}}), u"abcdef", 3, 6},
        {"a\x93\x8C" "bc", kShiftJIS, Scrap({{0, 0}, {3, 1}}), u"a\u6771bc", 2, 4},
        {"abcdef", 0, Scrap({{-5, 0}, {99, 1}}), u"abcdef", 6, 6},      // clamped
        {"a\xC3\xA9 b", kEncodingUTF8, Scrap({{4, 1}, {2, 0}}), u"a\u00E9 b", 4, 4},  // backwards: the first is empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Engine e;
        e.mSelTextEncoding = 0;
        // The engine gets a writable copy, so starts rewritten in place would show up against
        // c.style.
        std::string style = c.style;
        e.SetTextAndStyleData(c.text.data(), long(c.text.size()), style.data(), long(style.size()), c.encoding);
        EXPECT_EQ(style, c.style);  // the caller's scrap is untouched
        EXPECT_EQ(TextOf(e), c.after);
        EXPECT_EQ(e.mSelStart, 0u);
        if (c.boldTo > c.boldFrom) {
            EXPECT_EQ(e.GetBoolAttribute(AtsuEdit::kBold, c.boldFrom, c.boldTo), AtsuEdit::kOn);
        }
        // An empty range would ask for the caret's typing style instead of the text's, hence both
        // guards.
        if (c.boldFrom > 0) {
            EXPECT_EQ(e.GetBoolAttribute(AtsuEdit::kBold, 0, c.boldFrom), AtsuEdit::kOff);
        }
    }
}

// The bold kanji is character 1. It takes two bytes in Shift-JIS and three in UTF-8, so the last
// run starts at 3 or at 4.
TEST(AtsuEditTransfer, StyleOutCountsBytesOfTheFontsEncoding)
{
    Engine e;
    Insert(e, u"a\u6771b");
    e.SetBoolAttribute(AtsuEdit::kBold, AtsuEdit::kOn, 1, 2);
    EXPECT_EQ(Starts(e.GetTextStyle(kShiftJIS)), (std::vector<int32_t>{0, 1, 3}));
    EXPECT_EQ(Starts(e.GetTextStyle(kEncodingUTF8)), (std::vector<int32_t>{0, 1, 4}));
    Engine roman;
    Insert(roman, u"abc");
    roman.SetBoolAttribute(AtsuEdit::kBold, AtsuEdit::kOn, 1, 2);
    EXPECT_EQ(Starts(roman.GetTextStyle(0)), (std::vector<int32_t>{0, 1, 2}));

    // Out and in again keeps the styles.
    string style = e.GetTextStyle(kShiftJIS);
    string text = e.GetTextString(0, -1, kShiftJIS);
    Engine back;
    back.SetTextAndStyleData(text.CString(), text.Length(), style.CString(), style.Length(), kShiftJIS);
    EXPECT_EQ(TextOf(back), u"a\u6771b");
    EXPECT_EQ(back.GetBoolAttribute(AtsuEdit::kBold, 1, 2), AtsuEdit::kOn);
    EXPECT_EQ(back.GetBoolAttribute(AtsuEdit::kBold, 2, 3), AtsuEdit::kOff);
}

TEST(AtsuEditTransfer, CopyPutsEveryFlavourOfTheSelection)
{
    appkit::ClearCurrentScrap();
    appkit::PutScrapFlavor(appkit::kScrapFlavorText, "before");
    Engine e;
    Insert(e, u"caf\u00E9 au lait");
    e.SetBoolAttribute(AtsuEdit::kBold, AtsuEdit::kOn, 0, 4);
    e.SetSelection(2, 2);
    // With only a caret the copy returns an error and must leave the earlier scrap contents in
    // place.
    EXPECT_EQ(e.CopySelection(true), -9874);
    EXPECT_EQ(appkit::GetScrapFlavor(appkit::kScrapFlavorText), std::optional<std::string>("before"));
    e.SetSelection(2, 6);
    EXPECT_EQ(e.CopySelection(false), 0);
    // The text is big-endian UTF-16 without a byte order mark. The explicit length of 8 is needed
    // because the literal starts with a zero byte.
    EXPECT_EQ(appkit::GetScrapFlavor(appkit::kScrapFlavorUnicode), std::string("\0f\0\xE9\0 \0a", 8));
    EXPECT_EQ(appkit::GetScrapFlavor(appkit::kScrapFlavorText), std::string("f\x8E a"));
    EXPECT_FALSE(appkit::GetScrapFlavor(0x7374796C));
    EXPECT_EQ(e.CopySelection(true), 0);
    ASSERT_TRUE(appkit::GetScrapFlavor(0x7374796C));
    ASSERT_TRUE(appkit::GetScrapFlavor(0x7573746C));
    // Pasting it back styles the pasted text alike.
    Engine target;
    // Bold ran from 0 to 4 and the copy began at 2, so the first two pasted characters are bold.
    EXPECT_TRUE(target.DoPaste(true));
    EXPECT_EQ(TextOf(target), u"f\u00E9 a");
    EXPECT_EQ(target.GetBoolAttribute(AtsuEdit::kBold, 0, 2), AtsuEdit::kOn);
    EXPECT_EQ(target.GetBoolAttribute(AtsuEdit::kBold, 2, 4), AtsuEdit::kOff);
    appkit::ClearCurrentScrap();
}
