// The text stand-in over Pango and fontconfig: the fonts of the test
// configuration, metrics and widths against Pango itself, the synthetic
// oblique, the family list and the family numbers.
#include <gtest/gtest.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "GraphicsTestSupport.h"
#include "platform/text/Font.h"
#include "platform/text/FontConfiguration.h"
#include "platform/text/FontFamilies.h"
#include "platform/text/TextLayout.h"
#include "platform/text/ThemeFonts.h"

namespace text = platform::text;

namespace {

TEST(TextStandIn, TheTestFontsAreTheSixDejaVuFaces)
{
    const auto& families = text::FamilyNames();
    EXPECT_EQ(families, (std::vector<std::string>{"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"}));
    // The order ignores case, as the lookup by name does in the next check.
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end(),
                               [](auto& a, auto& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; }));
    // The name is asked for in lower case, and the face reports the family's own spelling.
    EXPECT_EQ(text::Font::Get({"dejavu sans", 12, false, false}).FaceFamily(), "DejaVu Sans");
    // An unknown family falls back to the sans-serif face.
    EXPECT_EQ(text::Font::Get({"Helvetica", 12, false, false}).FaceFamily(), "DejaVu Sans");
}

TEST(TextStandIn, MetricsAreThoseOfTheFontWithoutHinting)
{
    // DejaVu Sans: ascent 1901, descent 483 of 2048 units per em.
    const text::Font& font = text::Font::Get({"DejaVu Sans", 20, false, false});
    // The descender is negative, below the baseline. At size 20 the values are about 18.56 and
    // -4.72, which makes a line height of about 23.28.
    EXPECT_NEAR(font.Ascender(), 20 * 1901 / 2048.0, 0.01);
    EXPECT_NEAR(font.Descender(), -20 * 483 / 2048.0, 0.01);
    EXPECT_NEAR(font.LineHeight(), font.Ascender() - font.Descender(), 0.01);
    const text::Font& small = text::Font::Get({"DejaVu Sans", 10, false, false});
    // Hinted metrics are rounded to whole pixels, and twice the value at size 10 would then miss
    // the one at size 20.
    EXPECT_NEAR(small.Ascender() * 2, font.Ascender(), 0.01);  // no hinting: metrics scale
}

TEST(TextStandIn, WidthsAreWhatPangoMeasures)
{
    struct Case {
        const char* family;
        double size;
        bool bold;
        const char* text;
    } cases[] = {
        {"DejaVu Sans", 12, false, "Hello, world"},
        {"DejaVu Sans", 13, true, "Bold type"},
        {"DejaVu Serif", 11, false, "Serifs and ligatures: ffi"},
        {"DejaVu Sans Mono", 12, false, "mono 0123"},
        {"DejaVu Sans", 12, false, "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"},
    };
    text::TextLayout layout;
    for (const Case& c : cases) {
        // One layout serves all the cases, so each new font and text must fully replace the ones
        // before.
        layout.SetFont(text::Font::Get({c.family, c.size, c.bold, false}), false);
        layout.SetText(c.text);
        EXPECT_DOUBLE_EQ(layout.Size().width, graphics_test::PangoWidth(c.family, c.size, c.bold, c.text)) << c.text;
    }
    // Mono: every character one advance.
    layout.SetFont(text::Font::Get({"DejaVu Sans Mono", 10, false, false}), false);
    layout.SetText("iiii");
    // Kept now, because the next SetText changes what Size() measures.
    double four = layout.Size().width;
    layout.SetText("WWWW");
    EXPECT_DOUBLE_EQ(layout.Size().width, four);
}

TEST(TextStandIn, ItalicWithoutAnItalicFaceIsASyntheticOblique)
{
    EXPECT_TRUE(text::Font::Get({"DejaVu Sans", 12, false, true}).SyntheticOblique());
    EXPECT_TRUE(text::Font::Get({"DejaVu Serif", 12, true, true}).SyntheticOblique());
    EXPECT_FALSE(text::Font::Get({"DejaVu Sans", 12, false, false}).SyntheticOblique());
    // The shear is the tangent of the slant, so its arctangent gives the angle back: 14 degrees.
    EXPECT_NEAR(std::atan(text::kSyntheticObliqueShear) * 180 / M_PI, 14.0, 1e-9);
}

TEST(TextStandIn, MalformedTextIsShownAsReplacementCharacters)
{
    text::TextLayout layout;
    layout.SetFont(text::Font::Get({"DejaVu Sans", 12, false, false}), false);
    // 0xFF never occurs in UTF-8, and the zero byte would end a C string. The array has no
    // terminator either, so its length is passed along: 4 bytes.
    const char bad[] = {'a', char(0xFF), 0, 'b'};
    layout.SetText(bad, sizeof bad);
    // Each of the two bad bytes becomes one U+FFFD, EF BF BD in UTF-8. The literal is split before
    // the b, which would otherwise be read as another hex digit of \xBD.
    EXPECT_STREQ(pango_layout_get_text(layout.Layout()), "a\xEF\xBF\xBD\xEF\xBF\xBD" "b");
}

TEST(TextStandIn, WrappedTextGrowsByWholeLines)
{
    text::TextLayout layout;
    const text::Font& font = text::Font::Get({"DejaVu Sans", 12, false, false});
    layout.SetFont(font, false);
    layout.SetText("one two three four five six seven eight nine ten");
    // The height of one line has to be taken before the wrap width is set, while the text still
    // stands on a single line.
    double single = layout.Size().height;
    layout.SetWrapWidth(60);
    int lines = pango_layout_get_line_count(layout.Layout());
    EXPECT_GT(lines, 2);
    // The line count comes from Pango itself, so this also shows that no extra space is put
    // between the lines.
    EXPECT_NEAR(layout.Size().height, single * lines, 0.01);
    EXPECT_LE(layout.Size().width, 60.0);
}

TEST(TextStandIn, FamilyNumbersAreStableAndUnknownNamesGetNone)
{
    int16_t sans = text::GetFNum("DejaVu Sans");
    // 0 is the answer for a name that is not known, so a family's number has to differ from it.
    EXPECT_GE(sans, 2);
    EXPECT_EQ(text::GetFNum("dejavu SANS"), sans);
    EXPECT_NE(text::GetFNum("DejaVu Serif"), sans);
    EXPECT_NE(text::GetFNum("DejaVu Serif"), 0);
    EXPECT_EQ(text::GetFNum("No Such Family"), 0);
    EXPECT_EQ(text::GetFNum(""), 0);
}

TEST(TextStandIn, ThemeFontsComeFromTheTable)
{
    EXPECT_EQ(text::GetThemeFont(0).name, "DejaVu Sans");
    EXPECT_EQ(text::GetThemeFont(0).size, 13);
    EXPECT_EQ(text::GetThemeFont(1).size, 11);
    EXPECT_EQ(text::GetThemeFont(7).size, 13);
}

} // namespace
