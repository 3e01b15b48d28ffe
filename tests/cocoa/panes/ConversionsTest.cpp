// The conversions between the portable forms and AppKit's, and the cursors
// by number and from an image.
#include <gtest/gtest.h>

#include <cmath>

#include "cocoa/cursors/CocoaMouseCursor.h"
#include "cocoa/panes/CocoaConversions.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Screen.h"

namespace appkit = platform::appkit;
namespace quartz = platform::quartz;

namespace {

const appkit::Rect kFrame = quartz::MakeRect(0, 0, 400, 100);

TEST(CocoaConversions, RectanglesFlipWithinTheFrameAndBack)
{
    // Rect lists top, left, bottom, right. With 1 as the last argument it is taken as y-down, so
    // the y-up origin is the bottom edge flipped, 100 - 40 = 60, with width 70 - 20 = 50 and
    // height 40 - 10 = 30.
    const Rect r{10, 20, 40, 70};
    const appkit::Rect flipped = RectToNSRect(r, kFrame, 1);
    EXPECT_EQ(flipped.origin.x, 20);
    EXPECT_EQ(flipped.origin.y, 60);
    EXPECT_EQ(flipped.size.width, 50);
    EXPECT_EQ(flipped.size.height, 30);
    EXPECT_EQ(RectToNSRect(r, kFrame, 0).origin.y, 40);
    const Rect back = NSRectToRect(flipped, kFrame, 1);
    EXPECT_EQ(back.top, 10);
    EXPECT_EQ(back.left, 20);
    EXPECT_EQ(back.bottom, 40);
    EXPECT_EQ(back.right, 70);
    // An empty frame is the main screen's.
    EXPECT_EQ(RectToNSRect(r, appkit::Rect{}, 1).origin.y, appkit::MainScreenFrame().size.height - 40);
    // Without a flip the top is the larger y, 60 + 30 = 90; FlipRectForRect then brings it back to
    // 100 - 90 = 10.
    const Rect yUp = MakeRectFromNSRect(quartz::MakeRect(20, 60, 50, 30), 0);
    EXPECT_EQ(yUp.top, 90);
    EXPECT_EQ(FlipRectForRect(yUp, kFrame).top, 10);
    // Values beyond 16 bits are clamped, not wrapped.
    EXPECT_EQ(NSRectToRect(quartz::MakeRect(1e9, 0, 1, 1), kFrame, 1).left, 32767);
    // v != v holds for NaN alone, which must give 0. The range tests stand before int(v) because
    // converting 1e300 to int would be undefined; 12.9 and -12.9 go toward zero.
    for (double v : {std::nan(""), 1e300, -1e300, 12.9, -12.9})
        EXPECT_EQ(TruncateTo16(v), v != v ? 0 : v > 32767 ? 32767 : v < -32768 ? -32768 : int(v)) << v;
}

TEST(CocoaConversions, PointsTruncateAfterFlipping)
{
    // The fraction has to survive the flip: 100 - 10.2 = 89.8 truncates to 89, while truncating
    // 10.2 first would give 90.
    const XYPoint p = NSPointToPoint({5.7, 10.2}, kFrame);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 89);
    const appkit::Point q = PointToNSPoint({5, 89}, kFrame);
    EXPECT_EQ(q.x, 5.0);
    EXPECT_EQ(q.y, 11.0);
    EXPECT_EQ(FlipNSPointForRect({3, 5}, quartz::MakeRect(0, 0, 16, 16)).y, 11);
}

TEST(CocoaConversions, ModifiersAndCharacters)
{
    EXPECT_EQ(NSKeyMaskToCarbonKeyMask(appkit::kAlphaShiftKeyMask), 0);
    EXPECT_EQ(NSKeyMaskToCarbonKeyMask(appkit::kCommandKeyMask | appkit::kShiftKeyMask), 0x300);
    EXPECT_EQ(NSKeyMaskToCarbonKeyMask(appkit::kAlternateKeyMask | appkit::kControlKeyMask), 0x1800);
    struct Case {
        uint32_t in;
        uint8_t out;
    };
    // AppKit's function-key code points become single control codes: the up arrow 0xF700 gives 30.
    // Forward delete 0xF728 gives 127, but the delete character 0x7F gives backspace, 8. 0x141
    // keeps just its low byte, 0x41.
    for (const Case c : {Case{0xF700, 30}, {0xF701, 31}, {0xF702, 28}, {0xF703, 29}, {0xF728, 127}, {0xF73E, 127}, {0x7F, 8},
                         {0xF729, 1}, {0xF72B, 4}, {0xF72C, 11}, {0xF72D, 12}, {0x41, 65}, {0x141, 0x41}})
        EXPECT_EQ(NSCharacterToCarbonCharater(c.in), c.out) << c.in;
    struct Text {
        const char* utf8;
        uint32_t first;
    };
    // Malformed UTF-8 gives 0, not a partial value: a lead byte without its continuation, an
    // overlong zero, an encoded surrogate, and 0xFF. Text after the first character is ignored, as
    // the x after 0xE9 shows.
    for (const Text t : {Text{"", 0}, {"A", 65}, {"\xC3\xA9x", 0xE9}, {"\xEF\x9C\x80", 0xF700}, {"\xF0\x9F\x98\x80", 0x1F600},
                         {"\xC3", 0}, {"\xC0\x80", 0}, {"\xED\xA0\x80", 0}, {"\xFF", 0}})
        EXPECT_EQ(FirstCharacter(t.utf8), t.first) << t.utf8;
}

TEST(CocoaConversions, FlavourTypesAndColours)
{
    EXPECT_EQ(CocoaPasteboardTypeForCarbonFlavor("TIFF"), "public.tiff");
    // A code without a known type is spelled out byte by byte in hexadecimal, z being 0x7A. Bytes
    // below 16 are padded with a space, not a zero, hence "0x 1 2 3 4".
    EXPECT_EQ(CocoaPasteboardTypeForCarbonFlavor("zzzz"), "CorePasteboardFlavorType 0x7A7A7A7A");
    EXPECT_EQ(CocoaPasteboardTypeForCarbonFlavor(std::string("\x01\x02\x03\x04", 4)),
              "CorePasteboardFlavorType 0x 1 2 3 4");
    const quartz::Color orange = ColorWithOXColor(0xFF8000);
    EXPECT_DOUBLE_EQ(orange.green, 128 / 255.0);
    // The component is truncated, not rounded: 0.5 * 255 = 127.5 gives 0x7F.
    EXPECT_EQ(OXColorOf({1.0, 0.5, 0.0, 1}), 0xFF7F00u);
    EXPECT_DOUBLE_EQ(ColorWithRGBColor(65535, 0, 32896).blue, 32896 / 65535.0);
}

TEST(CocoaMouseCursors, StandardNumbersAndHotSpots)
{
    struct Case {
        int id;
        const char* name;
    };
    for (const Case c : {Case{0, "openHand"}, {1, "closedHand"}, {2, "resizeLeftRight"}, {10, "resizeLeftRight"},
                         {6601, "resizeLeftRight"}, {3, "resizeUpDown"}, {11, "resizeUpDown"}, {6, "crosshair"},
                         {7, "IBeam"}, {8, "arrow"}, {12, "pointingHand"}, {6602, "resizeLeft"}, {6603, "resizeRight"},
                         {9, "arrow"}, {4, "arrow"}, {13, "arrow"}}) {
        CocoaMouseCursor cursor(c.id);
        EXPECT_EQ(static_cast<appkit::Cursor*>(static_cast<platform::objc::Object*>(cursor.cursor()))->Name(), c.name)
            << c.id;
    }
    // A hot spot of 0, 0 becomes the centre of the 16 by 16 image. Otherwise x is kept and y is
    // flipped within that height, 16 - 5 = 11.
    EXPECT_EQ(CocoaMouseCursor::HotSpotFor(0, 0).x, 8);
    EXPECT_EQ(CocoaMouseCursor::HotSpotFor(0, 0).y, 8);
    EXPECT_EQ(CocoaMouseCursor::HotSpotFor(3, 5).x, 3);
    EXPECT_EQ(CocoaMouseCursor::HotSpotFor(3, 5).y, 11);

    const uint32_t pixels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    CocoaMouseCursor fromImage(quartz::Image::FromPixels(pixels, 2, 2, 8, quartz::PixelFormat::ARGB32), 3, 5);
    auto* cursor = static_cast<appkit::Cursor*>(static_cast<platform::objc::Object*>(fromImage.cursor()));
    ASSERT_TRUE(cursor->image());
    EXPECT_EQ(cursor->image()->Width(), 16);
    EXPECT_EQ(cursor->image()->Height(), 16);
    fromImage.set();
    EXPECT_EQ(appkit::Cursor::currentCursor(), cursor);
    // The current cursor outlives the test, so the arrow is set to replace the one made from the
    // image.
    CocoaMouseCursor arrow(8);
    arrow.set();
}

} // namespace

#include "cocoa/panes/CocoaFonts.h"
#include "platform/text/FontConfiguration.h"

namespace {

FontStructure Structure(const char* name, float size, uint8_t unit = 0, uint8_t bold = 0)
{
    FontStructure f;
    f.name = string(name);
    f.size = size;
    f.textUnit = unit;
    f.bold = bold;
    return f;
}

TEST(CocoaFonts, StructuresBecomeFontsOfTheStandIn)
{
    platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
    const auto& system = FontWithOXFontStructure(Structure("System", 0));
    EXPECT_EQ(system.Request().size, 13);
    const auto& small = FontWithOXFontStructure(Structure("SmallSystem", 30, 0, 1));
    EXPECT_EQ(small.Request().size, 11);
    EXPECT_TRUE(small.Request().bold);
    // Unit 3 multiplies the size by 72: 12 * 72 = 864. The second argument scales too, 10 * 2 =
    // 20, but 0 leaves 12 as it is, giving neither 0 nor 864.
    EXPECT_EQ(FontWithOXFontStructure(Structure("DejaVu Sans", 12, 3)).Request().size, 864);
    EXPECT_EQ(FontWithOXFontStructure(Structure("DejaVu Sans", 12, 3), 0).Request().size, 12);  // unit 2
    EXPECT_EQ(FontWithOXFontStructure(Structure("DejaVu Sans", 10, 1), 2).Request().size, 20);
    EXPECT_EQ(FontWithOXName(string("No Such Family"), 40).Request().size, 13);  // the system font
    EXPECT_EQ(FontWithOXName(string("smallsystem"), 40).Request().size, 11);
    // The structure is filled in place: the size is cut from 12.7 to 12 and bold is written as 2,
    // while underline keeps the value the caller set beforehand.
    FontStructure back = Structure("x", 0);
    back.underline = 1;
    OXFontStructureOf(FontWithOXFontStructure(Structure("DejaVu Sans", 12.7f, 0, 1)), &back);
    EXPECT_EQ(back.size, 12);
    EXPECT_EQ(back.bold, 2);
    EXPECT_EQ(back.underline, 1);
}

} // namespace
