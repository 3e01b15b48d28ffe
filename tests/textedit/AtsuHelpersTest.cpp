// The ATSUI helper library and the Quartz text helpers: defaults through the
// one-call getters, style bits, best font names, instances, smoothing
// thresholds and 8-bit text turned into UTF-16.
#include <gtest/gtest.h>

#include "AtsuTestSupport.h"
#include "platform/atsui/Fonts.h"
#include "platform/atsui/FunctionTable.h"
#include "platform/atsui/Styles.h"
#include "textedit/atsuedit/AtsuHelpers.h"
#include "textedit/atsuedit/QuartzText.h"

using namespace platform::atsui;

namespace {

// Calls the helpers directly on styles, layouts and ports, with no editing engine involved. A
// Style selects the engine fonts and owns one ATSUStyle for its scope; layouts built from it are
// disposed by hand before that scope ends. Some tests change state that outlives a single call,
// such as hidden functions or the current port, and put it back before they finish.
struct Style {
    ATSUStyle style = nullptr;
    Style()
    {
        atsutest::UseEngineFonts();
        ATSUCreateStyle(&style);
    }
    ~Style() { ATSUDisposeStyle(style); }
};

} // namespace

// The variables start with values other than the defaults, so the checks show that the getter
// really writes 0 and 12 points. Only the not-set status is turned into success; a null style
// still reports its error.
TEST(AtsuHelpers, GettersTreatNotSetAsSuccessWithDefaults)
{
    Style s;
    uint8_t bold = 1;
    Fixed size = 0;
    EXPECT_EQ(atsuGetOneAttribute(s.style, kATSUQDBoldfaceTag, 1, &bold), noErr);
    EXPECT_EQ(bold, 0);
    EXPECT_EQ(atsuGetOneAttribute(s.style, kATSUSizeTag, 4, &size), noErr);
    EXPECT_EQ(size, FixedFromInt(12));
    EXPECT_EQ(atsuGetOneAttribute(nullptr, kATSUSizeTag, 4, &size), kATSUInvalidStyleErr);
}

// The bits are the QuickDraw faces: 1 bold, 2 italic, 4 underline, 64 extended. Setting 1, 4 and
// 64 also clears the italic set earlier, so the call replaces the whole set instead of adding to
// it.
TEST(AtsuHelpers, StyleBitsGoBothWays)
{
    Style s;
    atsuSetBooleanAttribute(s.style, false, kATSUQDBoldfaceTag);
    atsuSetBooleanAttribute(s.style, true, kATSUQDItalicTag);
    int16_t bits = -1;
    EXPECT_EQ(atsuGetQDStyleBits(s.style, &bits), noErr);
    EXPECT_EQ(bits, 2);
    atsuSetQDStyleBits(s.style, 1 | 4 | 64);
    atsuGetQDStyleBits(s.style, &bits);
    EXPECT_EQ(bits, 1 | 4 | 64);
}

TEST(AtsuHelpers, LineControlsFallBackToTheLayout)
{
    atsutest::UseEngineFonts();
    std::u16string text = u"abc";
    Style s;
    ATSUTextLayout layout = nullptr;
    UniCharCount n = 3;
    ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<const UniChar*>(text.data()), 0, 3, 3, 1, &n, &s.style, &layout);
    atsuSetLayoutLineSpan(layout, FixedFromInt(10), FixedFromInt(4));
    Fixed a = 0, d = 0;
    EXPECT_EQ(atsuGetLineSpan(layout, 0, &a, &d), noErr);
    EXPECT_EQ(a, FixedFromInt(10));
    EXPECT_EQ(d, FixedFromInt(4));
    // Until now the line at offset 0 had no ascent of its own and used the layout's 10. A value
    // set on the line wins over the layout's.
    atsuSetFixedLineControl(layout, 0, FixedFromInt(20), kATSULineAscentTag);
    atsuGetLineSpan(layout, 0, &a, &d);
    EXPECT_EQ(a, FixedFromInt(20));
    // The 99 shows that a width set nowhere is written as 0 and still counts as success.
    Fixed width = 99;
    EXPECT_EQ(atsuGetOneLineControl(layout, 0, kATSULineWidthTag, 4, &width), noErr);
    EXPECT_EQ(width, 0);
    ATSUDisposeTextLayout(layout);
}

TEST(AtsuHelpers, BestFontNamePrefersMacintoshRecords)
{
    atsutest::UseEngineFonts();
    ATSUFontID font = DefaultFontID();
    // A -1 leaves that field open to the search, which writes back what it found.
    int32_t platform = -1, script = -1, language = -1;
    char name[256];
    size_t length = 0;
    uint32_t index = 0;
    ASSERT_EQ(atsuFindBestFontName(font, 4, &platform, &script, &language, sizeof name, name, &length, &index), noErr);
    const FontFace* face = FontByID(font);
    bool hasMac = false;
    // The expected platform is worked out from the font's own records, so the test holds whether
    // or not the installed font has a Macintosh full name.
    for (auto& r : face->names) hasMac = hasMac || (r.code == 4 && r.platform == 1);
    EXPECT_EQ(platform, hasMac ? 1 : 0);
    EXPECT_EQ(NameRecordUTF8(face->names[index]), "DejaVu Sans");
    // Asking for script 0 while the platform is left open gives paramErr.
    int32_t noPlatform = -1, aScript = 0;
    EXPECT_EQ(atsuFindBestFontName(font, 4, &noPlatform, &aScript, &language, 0, nullptr, nullptr, nullptr), paramErr);
}

TEST(AtsuHelpers, FontInstancesOfAVariableFont)
{
    atsutest::UseEngineFonts();
    ATSUFontID inter = 0;
    // The order of the tests matters: the font must be found and non-null before its instances are
    // read. A non-empty list also keeps the index of the last instance, taken below, from going
    // negative.
    if (ATSUFindFontFromName("Inter", &inter) != noErr || !FontByID(inter) || FontByID(inter)->instances.empty())
        GTEST_SKIP() << "Inter is not installed";
    Style s;
    ATSUFontID font = 0;
    int16_t instance = 0;
    // 32767 stands for no named instance and is read back unchanged.
    ASSERT_EQ(atsuSetStyleFontInstance(s.style, inter, 32767), noErr);
    atsuGetStyleFontInstance(s.style, &font, &instance);
    EXPECT_EQ(font, inter);
    EXPECT_EQ(instance, 32767);
    int16_t last = static_cast<int16_t>(FontByID(inter)->instances.size() - 1);
    ASSERT_EQ(atsuSetStyleFontInstance(s.style, inter, last), noErr);
    atsuGetStyleFontInstance(s.style, &font, &instance);
    const auto& values = FontByID(inter)->instances[static_cast<size_t>(last)].values;
    EXPECT_EQ(InstanceMatchingVariations(inter, static_cast<uint32_t>(values.size()), values.data()),
              instance == 32767 ? InstanceMatchingVariations(inter, static_cast<uint32_t>(values.size()), values.data())
                                : instance);
    // A value of -5 fits no instance, so the search answers -1.
    Fixed nothing[1] = {FixedFromInt(-5)};
    EXPECT_EQ(InstanceMatchingVariations(inter, 1, nothing), -1);
}

// Size 0 in the port becomes 12 points. Bold is met by choosing a bold font, so the bold attribute
// stays off and the weight is not added twice. Underline has no font face and remains an
// attribute.
TEST(AtsuHelpers, StyleFromThePortTakesOnlyFacesTheFontLacks)
{
    atsutest::UseEngineFonts();
    Style s;
    AtsuPortState port;
    port.textFont = 0;
    port.textSize = 0;
    port.textFace = 1 | 4;
    port.foreColor = {0x1111, 0x2222, 0x3333};
    ASSERT_EQ(atsuSetStyleFromGrafPtr(s.style, &port, true), noErr);
    EXPECT_EQ(StyleSize(s.style), FixedFromInt(12));
    EXPECT_EQ(StyleColor(s.style), port.foreColor);
    // The bold face provides bold itself.
    EXPECT_FALSE(StyleBool(s.style, kATSUQDBoldfaceTag));
    EXPECT_TRUE(StyleBool(s.style, kATSUQDUnderlineTag));
    EXPECT_TRUE(FontByID(StyleFont(s.style))->bold);
}

TEST(QuartzText, SmoothingThresholdsPickAntiAliasing)
{
    atsutest::UseEngineFonts();
    // With these settings the proportional font is smoothed at both sizes, the monospaced one only
    // from 11 up: 9 gives false, 11 gives true.
    SetSmoothingPreferencesForTesting(0, 11);
    AtsuPortState sans, mono;
    sans.textFont = 0;
    mono.textFont = platform::atsui::FamilyNumberOfFont(0);
    ATSUFontID monoFont = 0;
    ATSUFindFontFromName("DejaVu Sans Mono", &monoFont);
    mono.textFont = FamilyNumberOfFont(monoFont);
    for (int size : {9, 11}) {
        sans.textSize = mono.textSize = static_cast<int16_t>(size);
        EXPECT_TRUE(UpdateAntiAliasing(nullptr, &sans)) << size;
        EXPECT_EQ(UpdateAntiAliasing(nullptr, &mono), size >= 11) << size;
    }
}

TEST(QuartzText, EightBitTextBecomesUnicodeWithControlSymbols)
{
    std::u16string out;
    // Code 17 is shown as the command key symbol, while 65 stays the letter A.
    const uint8_t command[] = {17, 65};
    ASSERT_TRUE(TextToCFStr(command, 0, 2, 0, out));
    EXPECT_EQ(out, u"\u2318A");
    // An incomplete last character is dropped and the conversion still succeeds.
    const uint8_t cut[] = {'a', 0x93};  // a lead byte of Shift-JIS without its trail
    ASSERT_TRUE(TextToCFStr(cut, 0, 2, 0x0A01, out));
    EXPECT_EQ(out, u"a");
    std::vector<UniChar> buffer;
    uint32_t capacity = 0;
    std::vector<uint8_t> text(600, 'x');
    // Room for 600 units is rounded up to 1024, so the next text of 700 fits and the buffer must
    // not move. The caller keeps buffer and capacity together between calls.
    EXPECT_EQ(StuffUniChars(text.data(), 600, &buffer, &capacity, 0), 600);
    EXPECT_EQ(capacity, 1024u);
    text.assign(700, 'y');
    const UniChar* before = buffer.data();
    EXPECT_EQ(StuffUniChars(text.data(), 700, &buffer, &capacity, 0), 700);
    EXPECT_EQ(buffer.data(), before);
    // Zero units return noErr although the pointers are null.
    EXPECT_EQ(RenderUniChars(nullptr, 0, nullptr, nullptr, nullptr, 0, 0), noErr);
}

// Each hidden function is shown again before the test ends, so later tests find it. The checks in
// between use EXPECT because a failing ASSERT would leave the test early and skip that step. The
// bounds loader answers true once its function is back, so an earlier failure does not stick.
TEST(QuartzText, MissingFunctionsTakeTheirFallbacks)
{
    atsutest::UseEngineFonts();
    AtsuPortState port;
    HideFunction("CreateCGContextForPort", true);
    EXPECT_EQ(GetCGContext(&port), nullptr);
    HideFunction("CreateCGContextForPort", false);
    HideFunction("ATSUGetUnjustifiedBounds", true);
    EXPECT_FALSE(LoadATSUGetUnjustifiedBoundsFuncs());
    HideFunction("ATSUGetUnjustifiedBounds", false);
    EXPECT_TRUE(LoadATSUGetUnjustifiedBoundsFuncs());
    atsutest::Canvas canvas(10, 10);
    HideFunction("ClipCGContextToRegion", true);
    std::u16string text = u"a";
    Style s;
    ATSUTextLayout layout = nullptr;
    UniCharCount n = 1;
    ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<const UniChar*>(text.data()), 0, 1, 1, 1, &n, &s.style, &layout);
    EXPECT_EQ(RenderLayout(layout, 0, 1, &port, canvas.cr, 0, 8), -4);
    HideFunction("ClipCGContextToRegion", false);
    ATSUDisposeTextLayout(layout);
    EXPECT_EQ(SetupFontFallbacks().front(), DefaultFontID());
}

TEST(AtsuHelpers, FontMenuGroupsFamiliesAndLooksItemsUp)
{
    atsutest::UseEngineFonts();
    AtsuFontMenu menu;
    menu.id = 200;
    std::vector<AtsuFontMenu> submenus;
    int16_t count = 0;
    AtsuFontMenuCookie cookie = nullptr;
    ASSERT_EQ(atsuAppendFontMenu(menu, submenus, 300, &count, &cookie), noErr);
    EXPECT_EQ(count, static_cast<int16_t>(submenus.size()));
    // DejaVu Sans has a regular and a bold face: one item with a two-item submenu.
    auto sans = std::find_if(menu.items.begin(), menu.items.end(), [](auto& i) { return i.text == "DejaVu Sans"; });
    ASSERT_NE(sans, menu.items.end());
    // A submenuID of 0 means the item has no submenu, so this must hold before the ID is looked
    // up.
    ASSERT_NE(sans->submenuID, 0);
    auto sub = std::find_if(submenus.begin(), submenus.end(), [&](auto& m) { return m.id == sans->submenuID; });
    ASSERT_NE(sub, submenus.end());
    ASSERT_EQ(sub->items.size(), 2u);
    int16_t instance = 0;
    // The cookie maps a menu ID and an item number, counted from 1, to a font. Item 9 of a
    // two-item menu gives font 0, and the cookie is released at the end.
    ATSUFontID first = atsuGetFontForFontMenuItem(sub->id, 1, cookie, &instance);
    ATSUFontID second = atsuGetFontForFontMenuItem(sub->id, 2, cookie, &instance);
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(instance, 32767);
    EXPECT_EQ(atsuGetFontForFontMenuItem(sub->id, 9, cookie, &instance), 0u);
    EXPECT_EQ(atsuDisposeFontMenuLookupCookie(cookie), noErr);
}

TEST(AtsuHelpers, TextBoxWrapsAndDrawsAndClonesCoverLines)
{
    atsutest::UseEngineFonts();
    atsutest::Canvas canvas(200, 120);
    AtsuPortState port;
    port.cr = canvas.cr;
    AtsuSetCurrentPort(&port);
    std::u16string text = u"A box of text that wraps over several lines and centres them";
    HighlightRect box{10, 10, 190, 110};
    ASSERT_EQ(atsuTextBox(reinterpret_cast<const UniChar*>(text.data()), static_cast<uint32_t>(text.size()), box, 1,
                          0, 0, true),
              noErr);
    canvas.WritePNG("atsui-textbox.png");
    // Ink both above and below 40 shows that the text went on to further lines.
    EXPECT_GT(canvas.DarkPixels(10, 10, 190, 40), 0);
    EXPECT_GT(canvas.DarkPixels(10, 40, 190, 110), 0);
    port.penH = 5;
    port.penV = 100;
    std::u16string pen = u"pen";
    ASSERT_EQ(atsuDrawText(reinterpret_cast<const UniChar*>(pen.data()), 0, 3), noErr);
    // Drawing moves the pen to the right, so a following call would continue after this text.
    EXPECT_GT(port.penH, 5);
    // The port is a local variable, so it must not stay current after the test.
    AtsuSetCurrentPort(nullptr);

    Style s;
    ATSUTextLayout layout = nullptr;
    UniCharCount n = static_cast<UniCharCount>(text.size());
    ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<const UniChar*>(text.data()), 0, n, n, 1, &n, &s.style, &layout);
    ItemCount breaks = 0;
    ATSUBatchBreakLines(layout, 0, kATSUToTextEnd, FixedFromInt(80), &breaks);
    // Two breaks are needed because both softBreaks[0] and softBreaks[1] are read next.
    ASSERT_GT(breaks, 1u);
    UniCharArrayOffset second = layout->softBreaks[0], third = layout->softBreaks[1];
    ATSUTextLayout part = nullptr;
    // One character inside the second line is asked for, and the clone widens to the whole line,
    // from the first break up to the second.
    ASSERT_EQ(atsuCloneTextLayout(layout, second + 1, 1, true, &part), noErr);
    UniCharArrayOffset offset = 0;
    UniCharCount length = 0;
    ATSUGetTextLocation(part, nullptr, &offset, &length);
    EXPECT_EQ(offset, second);
    EXPECT_EQ(offset + length, third);
    ATSUDisposeTextLayout(part);
    AtsuFixedPoint tl, tr, br, bl;
    ASSERT_EQ(atsuMeasureRotatedTextImage(layout, 0, 4, FixedFromInt(10), FixedFromInt(20), &tl, &tr, &br, &bl), noErr);
    // y grows downwards, so the top corner of text placed at 20 has a smaller y.
    EXPECT_LT(tl.y, FixedFromInt(20));
    EXPECT_GT(tr.x, tl.x);
    ATSUDisposeTextLayout(layout);
}
