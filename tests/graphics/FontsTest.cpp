// Fonts: FontStructure's copying and style bits, the font numbers and
// sizes by name with their cache, the port font, and the platform font of
// a FontStructure.
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "graphics/fonts/CocoaFont.h"
#include "graphics/fonts/FontLookup.h"
#include "platform/carbon/QuickDrawText.h"
#include "platform/text/FontFamilies.h"
#include "windows/Pane.h"

namespace {

TEST(FontStructures, StartEmptyAndCopyOnlyWhatDiffers)
{
    FontStructure empty;
    EXPECT_EQ(empty.name.Length(), 0);
    EXPECT_EQ(empty.size, 0.0f);
    EXPECT_EQ(empty.getMacStyle(), 0);

    FontStructure a{.name = "Geneva", .bold = 1, .size = 12};
    FontStructure b = a;
    // CopyFont returns whether anything had to change, so copying an equal structure gives false.
    EXPECT_FALSE(b.CopyFont(a));
    FontStructure lower = a;
    lower.name = string("geneva");
    EXPECT_TRUE(b.CopyFont(lower));  // the name is compared with case
    EXPECT_STREQ(b.name.CString(), "geneva");
    // Taken from b after the previous copy, so the unit is the one difference and must be enough
    // by itself to report a change.
    FontStructure unit = b;
    unit.textUnit = 2;
    EXPECT_TRUE(b.CopyFont(unit));
    EXPECT_EQ(b.textUnit, 2);
    FontStructure sized = b;
    sized.size = 13;
    EXPECT_TRUE(b.CopyFont(sized));
    EXPECT_FALSE(b.CopyFont(sized));
}

TEST(FontStructures, StyleBitsAddFlagsAndLeaveTheOthers)
{
    FontStructure f{.bold = 1};
    // Style bits are added to what is set and clear nothing: 1 with 2 gives 3, and adding 4 gives
    // 7.
    f.SetMacStyle(2);
    EXPECT_TRUE(f.bold && f.italic);
    EXPECT_FALSE(f.underline);
    EXPECT_EQ(f.getMacStyle(), 3);
    f.SetMacStyle(4);
    EXPECT_EQ(f.getMacStyle(), 7);
    // Flags need not be 0 or 1. With 2 for italic and 4 for underline the style is 6, the same as
    // it would be for flags of 1.
    FontStructure drawn{.italic = 2, .underline = 4};  // flags filled with the face bits themselves
    EXPECT_EQ(drawn.getMacStyle(), 6);
}

TEST(FontLookups, SystemNamesShareTheThemesNumberAndUnknownNamesAreCachedAsNone)
{
    int16_t system = LookupFontID(string("System"));
    EXPECT_EQ(system, platform::text::GetFNum("DejaVu Sans"));
    // 0 is also the answer for an unknown name, so the equality above would hold even if neither
    // lookup had found the font.
    EXPECT_NE(system, 0);
    EXPECT_EQ(LookupFontID(string("system")), system);
    EXPECT_EQ(LookupFontID(string("System.UTF16")), system);
    EXPECT_EQ(LookupFontID(string("SmallSystem.UTF8")), system);  // the same family, smaller
    EXPECT_EQ(LookupFontID(string("System.SystemFont")), 0);
    EXPECT_EQ(LookupFontID(string("System.ApplicationFont")), 1);
    EXPECT_EQ(LookupFontID(string("DejaVu Serif")), platform::text::GetFNum("DejaVu Serif"));
    // A UTF-8 name takes the installed spelling.
    string utf8 = string::FromBytes("dejavu sans mono", 16, kEncodingUTF8);
    EXPECT_EQ(LookupFontID(utf8), platform::text::GetFNum("DejaVu Sans Mono"));
    EXPECT_EQ(LookupFontID(string("No Such Font")), 0);
    // Asked a second time on purpose: the repeated answer must be the same 0 as the first.
    EXPECT_EQ(LookupFontID(string("No Such Font")), 0);
}

TEST(FontLookups, SizesByName)
{
    // A size above zero is used as it is, whatever the name. Zero and negative sizes fall back to
    // a default, 11 for the SmallSystem names in either case and 13 for the others here.
    struct Case {
        const char* name;
        float size, expected;
    } cases[] = {{"Geneva", 0, 13},          {"System", 0, 13},       {"SmallSystem", 0, 11},
                 {"smallsystem.utf16", 0, 11}, {"SmallSystem", 14, 14}, {"Anything", 14, 14},
                 {"System", -3, 13}};
    for (const Case& c : cases) EXPECT_EQ(LookupFontSizeByName(string(c.name), c.size), c.expected) << c.name;
}

TEST(FontLookups, EstablishingAFontSetsThePortsFontSizeAndFace)
{
    // The port takes whole sizes and cuts off the fraction, so 15.9 becomes 15 and not 16. Italic
    // adds 2 and underline 4, which makes the face 6.
    FontStructure f{.name = "DejaVu Serif", .italic = 1, .underline = 1, .size = 15.9f};
    f.EstablishFont();
    platform::carbon::PortTextSettings port = platform::carbon::CurrentPortTextSettings();
    EXPECT_EQ(port.font, platform::text::GetFNum("DejaVu Serif"));
    EXPECT_EQ(port.size, 15);
    EXPECT_EQ(port.face, 6);
    // A pane without a font name uses the application font at its size.
    Pane pane(Rect{0, 0, 10, 10});
    pane.mFontSize = 10.5f;
    pane.mTextStyle = 1;
    pane.EstablishFont();
    // The settings are a snapshot, so they have to be fetched again after the second
    // EstablishFont. Font 1 is the number that "System.ApplicationFont" gives as well.
    port = platform::carbon::CurrentPortTextSettings();
    EXPECT_EQ(port.font, 1);
    EXPECT_EQ(port.size, 10);
    EXPECT_EQ(port.face, 1);
}

TEST(PlatformFonts, SystemNamesSizesUnitsAndStyles)
{
    // With size 0 the default depends on the name: 13 for System or an empty name, 11 for
    // SmallSystem, 12 for a font named outright. Units 0, 1 and 2 leave the size alone. Unit 3
    // multiplies by 72, so 0.5 gives 36, and unit 4 by 72 / 25.4, so 10 gives about 28.346.
    struct Case {
        const char* name;
        float size;
        uint8_t unit;
        const char* family;
        double points;
    } cases[] = {
        {"System", 0, 0, "DejaVu Sans", 13},       {"", 0, 0, "DejaVu Sans", 13},
        {"SmallSystem", 0, 0, "DejaVu Sans", 11},  {"SmallSystem", 20, 0, "DejaVu Sans", 20},
        {"System.UTF8", 9, 0, "DejaVu Sans", 9},   {"DejaVu Serif", 0, 0, "DejaVu Serif", 12},
        {"DejaVu Serif", 10, 1, "DejaVu Serif", 10}, {"DejaVu Serif", 10, 2, "DejaVu Serif", 10},
        {"DejaVu Serif", 0.5f, 3, "DejaVu Serif", 36}, {"DejaVu Serif", 10, 4, "DejaVu Serif", 28.346},
    };
    for (const Case& c : cases) {
        FontStructure f{.name = c.name, .textUnit = c.unit, .size = c.size};
        const platform::text::Font& font = CocoaFontFromFontStruct(nullptr, f);
        EXPECT_EQ(font.FaceFamily(), c.family) << c.name;
        // The tolerance covers the rounded table value, as 10 × 72 / 25.4 is 28.3465 to four
        // places.
        EXPECT_NEAR(font.Request().size, c.points, 1e-3) << c.name << " unit " << int(c.unit);
    }
    FontStructure styled{.name = "DejaVu Sans", .bold = 1, .italic = 1, .underline = 1, .size = 12};
    // Goes through the attributes dictionary and back, so the checks below cover both directions.
    // Bold and italic arrive in the font, underline as an attribute beside it.
    TextAttributes attributes = DrawingAttributesOf(*AttributesDictionaryFromFont(nullptr, styled));
    EXPECT_TRUE(attributes.font->Request().bold);
    // Italic is drawn by slanting the upright face of this family.
    EXPECT_TRUE(attributes.font->SyntheticOblique());
    EXPECT_TRUE(attributes.underline);
}

} // namespace
