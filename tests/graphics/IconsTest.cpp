// The icon stand-in and the icon drawables: each icon type decoded from
// hand-built resources against its palette and mask, the choice of the
// suite's icon for a size, icon family files and colour icons with their
// bounds checks, CloneIconSuite, the icons drawn (scaled, masked) and the
// resource chain's 'cicn' and icon suites as Pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "GraphicsTestSupport.h"
#include "IconFixtures.h"
#include "graphics/drawable/DrawableIcons.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/pict/PictFiles.h"
#include <ombrix/pictures.h>
#include "graphics/pictures/PictureHandles.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/carbon/Icons.h"
#include "platform/carbon/ResourceManager.h"

namespace carbon = platform::carbon;
using namespace icon_fixtures;
using carbon::FourCharCode;
using graphics_test::Canvas;

namespace {

// Packs four characters with the first in the highest byte, so "ICN#" becomes 0x49434E23. Going
// through uint8_t keeps a character above 0x7F from spreading its sign over the higher bytes.
uint32_t Code(const char* s)
{
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 | uint8_t(s[3]);
}

// A diagonal figure: opaque where x ≥ y, black on the diagonal.
bool Opaque(int x, int y) { return x >= y; }
// The diagonal lies inside the opaque half, so one figure yields black, white and transparent
// pixels.
bool Diagonal(int x, int y) { return x == y; }

// Runs the types through one loop against an expected colour worked out per position. Masked-out
// pixels keep their colour: for 'ICN#' the pixel at (0, 1) is 0x00FFFFFF, not zero.
TEST(Icons, EachTypeDecodesToItsPixelsAndMask)
{
    // Serve both as icons under test and as the masks of the indexed icons of their size.
    const Bytes icn = OneBitWithMask(32, Diagonal, Opaque);
    const Bytes ics = OneBitWithMask(16, Diagonal, Opaque);
    struct Case {
        const char* type;
        Bytes data;
        // Null where no mask is given. The '#' types carry their own in their second half, so
        // 'ics#' still comes out masked; the other types without one are opaque throughout.
        const Bytes* mask;
        int side;
        // The expected 0xAARRGGBB at (x, y).
        std::function<uint32_t(int, int)> expected;
    } cases[] = {
        {"ICN#", icn, &icn, 32,
         [](int x, int y) { return (Opaque(x, y) ? 0xFF000000u : 0) | (Diagonal(x, y) ? 0 : 0xFFFFFFu); }},
        {"ics#", ics, nullptr, 16,
         [](int x, int y) { return (Opaque(x, y) ? 0xFF000000u : 0) | (Diagonal(x, y) ? 0 : 0xFFFFFFu); }},
        {"icl4", Indexed(32, 4, [](int x, int) { return uint32_t(x % 16); }), &icn, 32,
         [](int x, int y) { return (Opaque(x, y) ? 0xFF000000u : 0) | carbon::SystemPalette4(uint32_t(x % 16)); }},
        {"ics4", Indexed(16, 4, [](int, int y) { return uint32_t(y); }), nullptr, 16,
         [](int, int y) { return 0xFF000000u | carbon::SystemPalette4(uint32_t(y)); }},
        {"icl8", Indexed(32, 8, [](int x, int y) { return uint32_t(x * 8 + y); }), &icn, 32,
         [](int x, int y) { return (Opaque(x, y) ? 0xFF000000u : 0) | carbon::SystemPalette8(uint32_t(x * 8 + y)); }},
        {"ics8", Indexed(16, 8, [](int x, int) { return uint32_t(200 + x); }), &ics, 16,
         [](int x, int y) { return (Opaque(x, y) ? 0xFF000000u : 0) | carbon::SystemPalette8(uint32_t(200 + x)); }},
        {"is32", Packed24(16, [](int x, int y) { return uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8 | 0x40; }),
         nullptr, 16, [](int x, int y) { return 0xFF000040u | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8; }},
        {"it32", Packed24(128, [](int x, int) { return x < 64 ? 0xFF0000u : 0x0000FFu; }, true), nullptr, 128,
         [](int x, int) { return x < 64 ? 0xFFFF0000u : 0xFF0000FFu; }},
    };
    for (const Case& c : cases) {
        // Names the icon type in any failure inside the loop, where the coordinates alone would
        // not tell the cases apart.
        SCOPED_TRACE(c.type);
        carbon::IconImage image;
        ASSERT_TRUE(carbon::DecodeIcon(Code(c.type), c.data, c.mask, image));
        ASSERT_EQ(image.width, c.side);
        ASSERT_EQ(image.height, c.side);
        ASSERT_EQ(carbon::IconTypeSide(Code(c.type)), c.side);
        for (int y = 0; y < c.side; ++y)
            for (int x = 0; x < c.side; ++x) ASSERT_EQ(image.At(x, y), c.expected(x, y)) << x << "," << y;
        // One byte short is refused, as is nothing at all.
        Bytes cut(c.data.begin(), c.data.end() - 1);
        // No mask is passed, so the short data is the one reason for refusal. For a packed type
        // the cut leaves the last plane incomplete.
        EXPECT_FALSE(carbon::DecodeIcon(Code(c.type), cut, nullptr, image));
        EXPECT_FALSE(carbon::DecodeIcon(Code(c.type), {}, nullptr, image));
    }
    carbon::IconImage image;
    // 1024 bytes is the right length for a 32 by 32 mask, so it is the type that is refused and
    // not the size.
    EXPECT_FALSE(carbon::DecodeIcon(FourCharCode("l8mk"), Bytes(1024, 0), nullptr, image)) << "a mask is no image";
    EXPECT_FALSE(carbon::DecodeIcon(FourCharCode("TEXT"), Bytes(1024, 0), nullptr, image));
    // The data has the full 32 by 32 bytes; the 16-pixel mask is what does not fit.
    EXPECT_FALSE(carbon::DecodeIcon(FourCharCode("icl8"), Bytes(1024, 0), &ics, image)) << "a mask of another size";
}

// The samples sit at both ends of the palettes and where their parts meet. In the 8-bit palette
// 214 still steps by 0x33, 215 starts the reds, 225 the greens, and 245 to 254 are greys.
TEST(Icons, SystemPalettesHoldTheirKnownColours)
{
    struct Case {
        // A function pointer in the row lets one loop check both palettes.
        uint32_t (*palette)(uint32_t);
        uint32_t index, rgb;
    } cases[] = {
        {carbon::SystemPalette4, 0, 0xFFFFFF}, {carbon::SystemPalette4, 3, 0xDD0806},
        {carbon::SystemPalette4, 15, 0x000000}, {carbon::SystemPalette8, 0, 0xFFFFFF},
        {carbon::SystemPalette8, 5, 0xFFFF00},  {carbon::SystemPalette8, 35, 0xFF0000},
        {carbon::SystemPalette8, 214, 0x000033}, {carbon::SystemPalette8, 215, 0xEE0000},
        {carbon::SystemPalette8, 225, 0x00EE00}, {carbon::SystemPalette8, 244, 0x000011},
        {carbon::SystemPalette8, 245, 0xEEEEEE}, {carbon::SystemPalette8, 254, 0x111111},
        {carbon::SystemPalette8, 255, 0x000000},
    };
    for (const Case& c : cases) EXPECT_EQ(c.palette(c.index), c.rgb) << c.index;
}

TEST(Icons, TheSuiteGivesTheDeepestIconOfTheNearestSize)
{
    // There are two icons of 32 pixels, one of them deeper, and one of 16, so both the choice of
    // size and the choice of depth show in the result.
    carbon::IconSuite suite;
    suite.Add(FourCharCode("ICN#"), OneBitWithMask(32, Diagonal, Opaque));
    // Carries no mask of its own, so its transparency has to come from the 'ICN#' member.
    suite.Add(FourCharCode("icl8"), Indexed(32, 8, [](int, int) { return 35u; }));  // red
    suite.Add(FourCharCode("ics#"), OneBitWithMask(16, Diagonal, [](int, int) { return true; }));
    struct Case {
        int side, expectedSide;
        // The pixel (1, 0) is opaque but off the diagonal. It is white in the 1-bit icons and red
        // in the 'icl8', so its colour tells which member was chosen.
        uint32_t at1x0;  // the pixel at (1, 0)
    } cases[] = {
        {32, 32, 0xFFFF0000u},  // icl8 under the ICN# mask
        {16, 16, 0xFFFFFFFFu},  // ics#: white, opaque
        {20, 32, 0xFFFF0000u},  // the nearest larger
        {64, 32, 0xFFFF0000u},  // the largest
        {8, 16, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        carbon::IconImage image;
        ASSERT_TRUE(carbon::DecodeIconSuite(suite, c.side, image)) << c.side;
        EXPECT_EQ(image.width, c.expectedSide) << c.side;
        EXPECT_EQ(image.At(1, 0), c.at1x0) << c.side;
    }
    carbon::IconImage image;
    ASSERT_TRUE(carbon::DecodeIconSuite(suite, 32, image));
    // The pixel (0, 1) lies below the diagonal. Just the alpha byte is compared, so its colour is
    // left open.
    EXPECT_EQ(image.At(0, 1) >> 24, 0u) << "masked out below the diagonal";

    // The 32-bit icon takes its 8-bit mask, else the '#' member's.
    suite.Add(FourCharCode("il32"), Packed24(32, [](int, int) { return 0x00FF00u; }));
    // The 'il32' now wins over the 'icl8' of the same size. No 'l8mk' has been added yet, so
    // transparency still follows the diagonal, and (0, 1) keeps its green under alpha 0.
    ASSERT_TRUE(carbon::DecodeIconSuite(suite, 32, image));
    EXPECT_EQ(image.At(1, 0), 0xFF00FF00u);
    EXPECT_EQ(image.At(0, 1), 0x0000FF00u);
    suite.Add(FourCharCode("l8mk"), Mask8(32, [](int x, int) { return uint32_t(x * 8); }));
    ASSERT_TRUE(carbon::DecodeIconSuite(suite, 32, image));
    // Alpha is x times 8, so x 4 gives 32, or 0x20. The point lies below the diagonal, where the
    // 'ICN#' mask would give 0, which proves that the 8-bit mask was used.
    EXPECT_EQ(image.At(4, 9), 0x2000FF00u);

    // A broken member is passed over for the next best.
    suite.Add(FourCharCode("il32"), Bytes{0x81});
    // The byte 0x81 announces a run of four but no value follows it. Adding the type again put
    // this broken icon in the place of the good one, so the 'icl8' is next.
    ASSERT_TRUE(carbon::DecodeIconSuite(suite, 32, image));
    // Full alpha shows that the 'icl8' uses the 'ICN#' mask even with the 'l8mk' present, whose
    // alpha at x 1 would be 8.
    EXPECT_EQ(image.At(1, 0), 0xFFFF0000u);
    EXPECT_FALSE(carbon::DecodeIconSuite(carbon::IconSuite{}, 32, image));
}

TEST(Icons, IconFamilyFilesAreReadWithinTheirBounds)
{
    // The unknown member stands between the two icons, so reading the second one depends on
    // stepping over it by its length.
    const Bytes family = IconFamily({{FourCharCode("ics#"), OneBitWithMask(16, Diagonal, Opaque)},
                                     {FourCharCode("TOC "), Bytes(8, 0)},
                                     {FourCharCode("is32"), Packed24(16, [](int, int) { return 0x123456u; })}});
    auto suite = carbon::ReadIconFamily(family.data(), family.size());
    ASSERT_TRUE(suite);
    EXPECT_EQ(suite->Count(), 2u) << "the table of contents is no icon";
    carbon::IconImage image;
    ASSERT_TRUE(carbon::DecodeIconSuite(*suite, 16, image));
    // At 16 pixels the 24-bit icon is preferred to the 1-bit one, which still lends its mask.
    EXPECT_EQ(image.At(3, 2), 0xFF123456u);
    EXPECT_EQ(image.At(2, 3), 0x00123456u) << "the ics# mask";

    // Every cut of the file is refused; so are member lengths that lie.
    for (size_t n = 0; n < family.size(); ++n) EXPECT_FALSE(carbon::ReadIconFamily(family.data(), n)) << n;
    Bytes longer = family;
    // Bytes 4 to 7 hold the file's length. It is 116 here, so adding one claims a byte past the
    // end without carrying into the next byte.
    longer[7] = uint8_t(longer[7] + 1);
    EXPECT_FALSE(carbon::ReadIconFamily(longer.data(), longer.size()));
    Bytes shortMember = family;
    // Bytes 12 to 15 are the first member's length, 72 with its 8-byte header. A length of 4 would
    // not even cover that header.
    shortMember[15] = 4;  // below its own header
    EXPECT_FALSE(carbon::ReadIconFamily(shortMember.data(), shortMember.size()));
    EXPECT_FALSE(carbon::ReadIconFamily(nullptr, 0));
}

// Encodes each icon with the fixture and expects the same pixels back. Colours cycle with x + y,
// so a row or column shifted by one changes the result.
TEST(Icons, ColourIconsDecodeTheirPixelMapUnderTheirMask)
{
    const std::vector<uint32_t> colours = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF};
    struct Case {
        // The sizes try different row padding. At 9 pixels of 8 bits a row takes 10 bytes, one of
        // them padding, while 20 pixels of 4 bits fill 10 bytes exactly.
        int width, height, pixelSize;
    } cases[] = {{16, 16, 2}, {20, 12, 4}, {9, 5, 8}};
    for (const Case& c : cases) {
        const Bytes cicn = ColourIcon(
            c.width, c.height, c.pixelSize, colours, [](int x, int y) { return uint32_t(x + y) % 4; }, Opaque);
        carbon::ColourIcon icon;
        ASSERT_TRUE(carbon::DecodeColourIcon(cicn.data(), cicn.size(), icon)) << c.width;
        // The bounds are checked apart from the image, since the icon carries both.
        EXPECT_EQ(icon.right - icon.left, c.width);
        EXPECT_EQ(icon.bottom - icon.top, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(icon.image.At(x, y), (Opaque(x, y) ? 0xFF000000u : 0) | colours[size_t(x + y) % 4]);
        // The pixel data comes last in the record, so every shorter length lacks something and has
        // to be refused.
        for (size_t n = 0; n < cicn.size(); ++n)
            ASSERT_FALSE(carbon::DecodeColourIcon(cicn.data(), n, icon)) << "cut at " << n;
    }
    // Bounds that are empty, a pixel size that is no indexed one, row bytes too short.
    Bytes cicn = ColourIcon(8, 8, 2, colours, [](int, int) { return 1u; }, Opaque);
    // The changes below write into fixed offsets of the pixel map: row bytes at 4, bounds from 6
    // to 13 as top, left, bottom, right, and pixel size at 32. Each one spoils a fresh copy, so
    // the refusals are independent.
    carbon::ColourIcon icon;
    Bytes empty = cicn;
    // Right is 8 here and its high byte is already 0, so clearing the low byte makes the width 0.
    empty[13] = 0;  // right = 0
    EXPECT_FALSE(carbon::DecodeColourIcon(empty.data(), empty.size(), icon));
    Bytes deep = cicn;
    deep[33] = 16;
    EXPECT_FALSE(carbon::DecodeColourIcon(deep.data(), deep.size(), icon));
    Bytes narrow = cicn;
    // Eight pixels of 2 bits need 2 bytes a row, so a row length of 1 cannot hold them.
    narrow[5] = 1;
    EXPECT_FALSE(carbon::DecodeColourIcon(narrow.data(), narrow.size(), icon));
}

TEST(Icons, CloneIconSuiteCopiesEveryIcon)
{
    carbon::IconSuite suite;
    suite.Add(FourCharCode("ICN#"), Bytes(256, 7));
    suite.Add(FourCharCode("ics8"), Bytes(256, 9));
    auto copy = carbon::CloneIconSuite(&suite);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Icons(), suite.Icons());
    // Changes the original after the copy was made; a copy sharing the data would show 1 in the
    // next check.
    suite.Add(FourCharCode("ICN#"), Bytes(256, 1));
    EXPECT_EQ((*copy->Find(FourCharCode("ICN#")))[0], 7) << "the copy stands alone";
    // Cloning nothing gives a null result, which the caller has to test for.
    EXPECT_FALSE(carbon::CloneIconSuite(nullptr));
}

// A suite of a red 32-pixel icon over a triangle mask and a blue 16-pixel one.
std::unique_ptr<carbon::IconSuite> RedAndBlueSuite()
{
    // The two sizes differ in colour so that one pixel shows which was drawn. The 16-pixel icon
    // has no 'ics#' beside it and is therefore opaque all over.
    auto suite = std::make_unique<carbon::IconSuite>();
    // Palette index 35 is 0xFF0000.
    suite->Add(FourCharCode("icl8"), Indexed(32, 8, [](int, int) { return 35u; }));
    suite->Add(FourCharCode("ICN#"), OneBitWithMask(32, Diagonal, Opaque));
    suite->Add(FourCharCode("ics8"), Indexed(16, 8, [](int, int) { return 210u; }));  // 0x0000FF
    return suite;
}

TEST(Icons, IconDrawablesDrawTheFittingIconScaledAndMasked)
{
    Canvas canvas(120, 60);
    // The flag sets the size the drawable gives a picture, 32 when true and 16 when false. Drawing
    // goes by the rectangle, as the blue icon below shows.
    auto* large = new DrawableIconSuite(RedAndBlueSuite(), true);
    // Rect is top, left, bottom, right, while At takes x first. The second rectangle thus covers x
    // 40 to 55 and y 4 to 19.
    Rect at32{4, 4, 36, 36}, at16{4, 40, 20, 56}, at48{4, 60, 52, 108};
    large->Draw(canvas.g(), &at32, false);
    large->Draw(canvas.g(), &at16, false);
    large->Draw(canvas.g(), &at48, false);
    canvas.Save("icon-suite");
    EXPECT_EQ(canvas.At(30, 8), 0xFF0000u) << "above the diagonal: painted";
    EXPECT_EQ(canvas.At(8, 30), graphics_test::kWhite) << "below it: masked out";
    EXPECT_EQ(canvas.At(50, 10), 0x0000FFu) << "the small icon for a 16-pixel rectangle";
    // The point is 40 across and 6 down in the 48-pixel square, which falls near (26, 4) in the
    // icon, above the diagonal.
    EXPECT_EQ(canvas.At(100, 10), 0xFF0000u) << "the large icon stretched to 48";
    // At 4 across and 42 down the point maps to about (2, 28) in the icon, in the masked half, so
    // the mask is stretched along with the colours.
    EXPECT_EQ(canvas.At(64, 46), graphics_test::kWhite);
    // The drawable is reference counted, so the test gives up its reference and does not delete
    // it.
    large->removeReference();

    // The mask is a disc of radius 7 around (8, 8), green to the left of x 8 and blue from there
    // on.
    const Bytes cicn = ColourIcon(
        16, 16, 4, {0xFFFFFF, 0x00AA00, 0x0000FF}, [](int x, int) { return x < 8 ? 1u : 2u; },
        [](int x, int y) { return (x - 8) * (x - 8) + (y - 8) * (y - 8) < 49; });
    Canvas icons(40, 20);
    DrawableCIcon* colour = NewDrawableCIcon(cicn);
    ASSERT_NE(colour, nullptr);
    Rect r{2, 2, 18, 18};
    colour->Draw(icons.g(), &r, false);
    icons.Save("colour-icon");
    // Less the offset of 2 this is the icon's (4, 8). Its squared distance from the centre is 16,
    // under the limit of 49, and x is below 8, so it is green.
    EXPECT_EQ(icons.At(6, 10), 0x00AA00u);
    EXPECT_EQ(icons.At(14, 10), 0x0000FFu);
    // The icon's (1, 1) has a squared distance of 98, outside the disc, so the canvas shows
    // through.
    EXPECT_EQ(icons.At(3, 3), graphics_test::kWhite) << "outside the round mask";
    colour->removeReference();
    // Ten bytes end inside the pixel map's header, and the result is null instead of a drawable.
    EXPECT_EQ(NewDrawableCIcon(Bytes(10, 0)), nullptr);
}

TEST(Icons, IconPicturesHaveAnImageOfTheirOwnSize)
{
    // Has to come before the pictures are made, because it registers the class they belong to.
    graphics_test::RegisterLanguageClasses();
    struct Case {
        Drawable* drawable;
        int side;
        // The two points mirror each other across the diagonal. At side 32 they are (20, 2) and
        // (2, 20), at side 16 they are (10, 2) and (2, 10).
        uint32_t opaque, clear;  // pixels at (20 * side / 32, 2) and (2, 20 * side / 32)
    } cases[] = {
        {new DrawableIconSuite(RedAndBlueSuite(), true), 32, 0xFFFF0000u, 0},
        {new DrawableIconSuite(RedAndBlueSuite(), false), 16, 0xFF0000FFu, 0xFF0000FFu},
        {NewDrawableCIcon(ColourIcon(32, 32, 2, {0xFFFFFF, 0x00FF00}, [](int, int) { return 1u; }, Opaque)), 32,
         0xFF00FF00u, 0},
    };
    for (const Case& c : cases) {
        RuntimeObject* picture = reinterpret_cast<RuntimeObject*>(NewPictureWithDrawable(c.drawable));
        ASSERT_NE(picture, nullptr);
        platform::quartz::ImageRef image = PictureImage(AsPicture(picture), false);
        ASSERT_TRUE(image) << c.side;
        EXPECT_EQ(image->Width(), c.side);
        const int at = 20 * c.side / 32;
        EXPECT_EQ(image->PixelAt(at, 2), c.opaque) << c.side;
        // Compares alpha alone, since the colour of a transparent pixel carries no meaning here.
        // The small icon has no mask, so its second point is expected to be opaque too.
        EXPECT_EQ(image->PixelAt(2, at) >> 24, c.clear >> 24) << c.side;
        // Its PICT data, as a database or a resource stores it.
        std::vector<uint8_t> pict;
        // Checks that the conversion succeeds, not what bytes it gives.
        EXPECT_TRUE(PictureToPICTBytes(picture, &pict));
        RuntimeUnlockObject(picture);
    }
}

// A resource file of its own in a temporary folder, current while it lives.
class IconResources {
public:
    IconResources()
    {
        // The process id keeps test runs that share a temporary folder from using the same file.
        folder_ = std::filesystem::temp_directory_path() / ("ombrix-icons-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        const std::string path = (folder_ / "icons").string();
        // The file has to exist before a spec is made from its path. The temporary stream closes
        // at the end of the statement.
        std::ofstream(path) << "data";
        carbon::FSSpec spec{};
        // Googletest's fatal assertions cannot be used in a constructor, so the checks here let
        // the code go on after a failure.
        EXPECT_EQ(carbon::FSSpecFromPath(path, spec), carbon::noErr);
        carbon::FSpCreateResFile(spec, 0, 0, -1);
        // Opening makes the file the current one, where AddResource puts its data. Write
        // permission is needed for that.
        file_ = carbon::FSpOpenResFile(spec, carbon::fsRdWrPerm);
        EXPECT_GT(file_, 0);
    }
    ~IconResources()
    {
        // Closed before the folder is removed, and skipped if the opening failed.
        if (file_ > 0) carbon::CloseResFile(file_);
        std::filesystem::remove_all(folder_);
    }
    void Add(const char* type, int16_t id, const Bytes& data)
    {
        carbon::Handle h = carbon::NewHandle(carbon::Size(data.size()));
        // A handle points to a pointer, so one dereference gives the start of the data.
        std::memcpy(*h, data.data(), data.size());
        // The resource file takes over the handle, which is why it is not disposed of here.
        carbon::AddResource(h, Code(type), id, nullptr);
        // The Resource Manager reports through ResError, which has to be read before another call
        // replaces the result. A failure returns from Add but does not stop the calling test.
        ASSERT_EQ(carbon::ResError(), carbon::noErr);
    }

private:
    std::filesystem::path folder_;
    // Stays 0 when no file was opened, which the destructor tests for.
    carbon::ResFileRefNum file_ = 0;
};

TEST(Icons, ResourceIconsBecomePictures)
{
    graphics_test::RegisterLanguageClasses();
    IconResources resources;
    const std::unique_ptr<carbon::IconSuite> suite = RedAndBlueSuite();
    // The suite's members go in under one id, 128, because an icon suite is the set of icon
    // resources that share an id.
    for (const auto& [type, data] : suite->Icons()) {
        // Unpacks the type into text, highest byte first, the reverse of what Code does when Add
        // packs it again.
        char code[5] = {char(type >> 24), char(type >> 16), char(type >> 8), char(type), 0};
        resources.Add(code, 128, data);
    }
    // Width and height differ, so a swap of the two would show in the sizes below.
    resources.Add("cicn", 129, ColourIcon(24, 12, 2, {0xFFFFFF, 0xFF0000}, [](int, int) { return 1u; }, Opaque));

    struct Case {
        RuntimeObject* picture;
        int32_t width, height, kind;
    } cases[] = {
        {PictureFromIconSuite(128, 0x00FF), 32, 32, kDrawableKindIconSuite},
        {PictureFromIconSuite(128, 0xFF00), 16, 16, kDrawableKindIconSuite},
        {PictureFromColorIcon(129), 24, 12, kDrawableKindCIcon},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.picture, nullptr);
        PictureObject* picture = AsPicture(c.picture);
        int32_t w = 0, h = 0;
        picture->drawable->getSize(w, h);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        drawableDescription d;
        // Locking with the expected kind succeeds just when the drawable is of that kind. Each
        // successful lock is paired with an unlock before the picture is released.
        ASSERT_TRUE(picture->drawable->lockDescription(&d, c.kind));
        picture->drawable->unlockDescription();
        RuntimeUnlockObject(c.picture);
    }
    // The small selector reads only the small types.
    RuntimeObject* small = PictureFromIconSuite(128, 0xFF00);
    // The cast rests on the kind checked in the loop above for the same id and selector.
    auto* drawable = static_cast<DrawableIconSuite*>(AsPicture(small)->drawable);
    // The suite holds a single small type, 'ics8', so a count of 1 shows that the two large ones
    // were left out. The count is read before the picture, which holds the drawable, is released.
    EXPECT_EQ(drawable->Suite()->Count(), 1u);
    RuntimeUnlockObject(small);
    // Nothing was added under id 300, and a missing resource gives null.
    EXPECT_EQ(PictureFromIconSuite(300, 0x00FF), nullptr);
    EXPECT_EQ(PictureFromColorIcon(300), nullptr);
    resources.Add("cicn", 130, Bytes(40, 1));
    // The resource exists but its 40 bytes are fewer than the 50 of the pixel map header alone.
    EXPECT_EQ(PictureFromColorIcon(130), nullptr) << "a broken colour icon";
}

} // namespace

namespace {

// Goes from picture to PICT handle and back, then out again. Width 5 and height 4 differ, so
// exchanged sides would be noticed.
TEST(PictureHandles, APictureAndItsPICTHandleMakeEachOther)
{
    graphics_test::RegisterLanguageClasses();
    RuntimeObject* picture = newPicture(5, 4, 32);
    ASSERT_NE(picture, nullptr);
    carbon::Handle pict = PictureToPICTHandle(picture);
    ASSERT_NE(pict, nullptr);
    // The next checks read bytes 10 and 11, after the 2-byte size and the 8-byte frame, so the
    // data must reach that far.
    ASSERT_GT(carbon::GetHandleSize(pict), 12);
    // The cast to unsigned keeps a high byte from comparing as a negative number.
    EXPECT_EQ(uint8_t((*pict)[10]), 0x00);
    EXPECT_EQ(uint8_t((*pict)[11]), 0x11) << "version 2";
    // The handle must not be used or disposed of after this call.
    RuntimeObject* back = PictureFromPICTHandle(pict);  // takes the handle
    ASSERT_NE(back, nullptr);
    drawableDescription d;
    // Confirms the kind, on which the cast to DrawablePICT further down depends.
    ASSERT_TRUE(AsPicture(back)->drawable->lockDescription(&d, kDrawableKindPICT));
    EXPECT_EQ(d.width, 5);
    EXPECT_EQ(d.height, 4);
    AsPicture(back)->drawable->unlockDescription();
    // A QuickDraw picture gives back its own data.
    carbon::Handle again = PictureToPICTHandle(back);
    ASSERT_NE(again, nullptr);
    // Compares the whole contents, so the data has to pass through unchanged and not be encoded
    // anew.
    EXPECT_EQ(std::vector<uint8_t>(*again, *again + carbon::GetHandleSize(again)),
              static_cast<DrawablePICT*>(AsPicture(back)->drawable)->Data());
    // This handle was not passed on to a picture, so the test still owns it and disposes of it.
    carbon::DisposeHandle(again);
    RuntimeUnlockObject(back);
    RuntimeUnlockObject(picture);

    EXPECT_EQ(PictureToPICTHandle(nullptr), nullptr);
    carbon::Handle junk = carbon::NewHandle(20);
    // The fill puts 0xAB 0xAB where a version 2 picture has 0x00 0x11, so the data is long enough
    // for a header but has no valid one.
    std::memset(*junk, 0xAB, 20);
    EXPECT_EQ(PictureFromPICTHandle(junk), nullptr);
    EXPECT_EQ(PictureFromPICTHandle(nullptr), nullptr);
}

} // namespace
