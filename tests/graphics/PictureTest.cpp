// The Picture and RGBSurface classes: construction, properties, the cached
// Graphics, masks, the packed-pixel string, pictures through memory, and
// pixel access with FloodFill and Transform at 32 and 16 bits.
#include <gtest/gtest.h>

#include <ombrix/arrays.h>
#include <ombrix/memoryblock.h>
#include <ombrix/pictures.h>

#include <cstring>
#include <deque>
#include <random>

#include "GraphicsTestSupport.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "graphics/context/Graphics.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureObject.h"
#include "graphics/pictures/RGBSurfaceObject.h"
#include "graphics/shapes/Object2D.h"
#include "platform/quartz/ImageSource.h"
#include "text/String.h"

using graphics_test::RaisedBy;
using graphics_test::RegisterLanguageClasses;

namespace {

// One reference of a language object, dropped at the end of the scope.
struct Obj {
    // Takes over the reference it is given and adds none. Pass only a pointer that the caller
    // owns, such as the result of a getter or of newPicture.
    explicit Obj(RuntimeObject* o = nullptr) : p(o) {}
    // Runs for a null pointer as well, for instance when a getter returned nothing. Locals are
    // destroyed in reverse order, so a surface declared after its picture is dropped before it.
    ~Obj() { RuntimeUnlockObject(p); }
    // A copy would hold the same pointer without a reference of its own, and the two destructors
    // would drop one reference twice.
    Obj(const Obj&) = delete;
    RuntimeObject* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
    RuntimeObject* p;
};

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        graphics_test::UseTestFonts();
        // SetUp runs before each test, so fonts and classes are set up repeatedly within one
        // process. It has to come before the first newPicture.
        RegisterLanguageClasses();
    }
};

// The caller owns the returned storage and has to drop it with RuntimeUnlockString, as
// ImportSupported does after its call.
stringStorage* Text(const char* s) { return string(s).ExtractStringStorage(); }

bool ImportSupported(const char* s)
{
    stringStorage* t = Text(s);
    bool answer = PictureIsImportFormatSupported(t);
    RuntimeUnlockString(t);
    return answer;
}

// ubound is the last index, not the count: 255 gives 256 elements, one for each value of a byte.
// The caller drops the array through its header when done.
RuntimeArray* Map(int32_t ubound, int32_t (*f)(int32_t))
{
    RuntimeArray* array = reinterpret_cast<RuntimeArray*>(RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, ubound));
    for (int32_t i = 0; i <= ubound; ++i) static_cast<int32_t*>(array->data)[i] = f(i);
    return array;
}

void FillRed(RuntimeObject* picture, int32_t x, int32_t y, int32_t w, int32_t h)
{
    // Drops the Graphics again on return; the picture itself is only borrowed. The fore colour
    // stays red afterwards, because a picture hands out the same Graphics object each time.
    Obj g(pictureGraphicsGetter(picture, 0));
    graphicsForeColorSetter(g.p, 0, 0xFF0000);
    RuntimeGraphicsFillRect(g.p, x, y, w, h);
}

} // namespace

TEST_F(PictureTest, AVectorPictureHasItsSizeAndNothingOfPixels)
{
    // The shape classes are registered as start-up registers them.
    for (ObjectDefinition* defn : {ObjectClass(), Object2DClass(), Group2DClass()}) PluginLookupObjectDefinition(defn);
    // A depth of 0 asks for a picture of shapes instead of pixels, which is why the Graphics, the
    // RGBSurface and the indexed image below are all null.
    Obj picture(newPicture(10, 20, 0));
    ASSERT_TRUE(picture);
    {
        // It is made with an empty group of shapes.
        Obj made(pictureGroup2DGetter(picture.p, 0));
        ASSERT_NE(made.p, nullptr);
        EXPECT_EQ(RuntimeClassOf(made.p), LookupObjectDefinition(Group2DClass()));
        EXPECT_EQ(pictureWidthGetter(picture.p, 0), 10);
    }
    EXPECT_EQ(PictureDepthGetter(picture.p, 0), 0);
    EXPECT_EQ(pictureImageCountGetter(picture.p, 0), 0);
    EXPECT_EQ(pictureGraphicsGetter(picture.p, 0), nullptr);
    EXPECT_EQ(pictureRGBSurfaceGetter(picture.p, 0), nullptr);
    EXPECT_EQ(PictureHResGetter(picture.p, 0), 72);
    EXPECT_EQ(PictureVResGetter(picture.p, 0), 72);
    EXPECT_EQ(pictureIndexedImage(picture.p, 0), nullptr);
    PictureHResSetter(picture.p, 0, 300);  // ignored
    EXPECT_EQ(PictureHResGetter(picture.p, 0), 72);
    // Width and Height are the given ones once the picture has its group.
    RuntimeObject* stand = newPicture(1, 1, 0);
    pictureGroup2DSetter(picture.p, 0, stand);
    EXPECT_EQ(pictureWidthGetter(picture.p, 0), 10);
    EXPECT_EQ(pictureHeightGetter(picture.p, 0), 20);
    Obj group(pictureGroup2DGetter(picture.p, 0));
    EXPECT_EQ(group.p, stand);
    // Drops only the test's own reference. The one returned by the group getter is held by the Obj
    // above and ends with the scope.
    RuntimeUnlockObject(stand);
}

TEST_F(PictureTest, APixelPictureIsWhiteWithItsDepthAndOneImage)
{
    Obj picture(newPicture(10, 20, 32));
    ASSERT_TRUE(picture);
    EXPECT_EQ(pictureWidthGetter(picture.p, 0), 10);
    EXPECT_EQ(pictureHeightGetter(picture.p, 0), 20);
    EXPECT_EQ(PictureDepthGetter(picture.p, 0), 32);
    EXPECT_EQ(pictureImageCountGetter(picture.p, 0), 1);
    // The same getter that gives null for a vector picture must give a surface here, and the loops
    // below read all 200 pixels through it.
    Obj surface(pictureRGBSurfaceGetter(picture.p, 0));
    ASSERT_TRUE(surface);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(rgbSurfaceGetPixel(surface.p, x, y), 0xFFFFFFu);
    Obj page(pictureIndexedImage(picture.p, 0));
    // The page is a picture object over the same drawable, not a copy of the pixels, so both
    // pointers have to be equal.
    EXPECT_EQ(AsPicture(page.p)->drawable, AsPicture(picture.p)->drawable);
    EXPECT_EQ(pictureWidthGetter(page.p, 0), 10);
    // With pixels the resolution can be set, whereas the vector picture above ignores the same
    // call and stays at 72.
    PictureHResSetter(picture.p, 0, 144);
    EXPECT_EQ(PictureHResGetter(picture.p, 0), 144);
    pictureTransparentSetter(picture.p, 0, 7);  // no range check
    EXPECT_EQ(pictureTransparentGetter(picture.p, 0), 7);
}

TEST_F(PictureTest, TooLargeAPictureRaisesOutOfMemoryAndNewPictureGivesNil)
{
    EXPECT_EQ(newPicture(40000, 10, 32), nullptr);
    EXPECT_EQ(newPicture(0, 10, 32), nullptr);
    // The object is created without running its constructor, so that the constructor can be called
    // directly and its exception seen. newPicture reports the same failure as null instead.
    RuntimeObject* object = CreateInstance(PictureClass());
    EXPECT_EQ(RaisedBy([&] { PictureConstructor(object, 40000, 1, 32); }), "OutOfMemoryException");
    // After the failed constructor the object exists without a drawable, and the release below has
    // to cope with such a half-built object.
    EXPECT_EQ(AsPicture(object)->drawable, nullptr);
    RuntimeUnlockObject(object);
}

TEST_F(PictureTest, TheGraphicsIsOneObjectWhoseStateLasts)
{
    Obj picture(newPicture(8, 8, 32));
    Obj first(pictureGraphicsGetter(picture.p, 0));
    graphicsForeColorSetter(first.p, 0, 0x00FF00);
    Obj second(pictureGraphicsGetter(picture.p, 0));
    EXPECT_EQ(first.p, second.p);
    EXPECT_EQ(graphicsForeColorGetter(second.p, 0), 0x00FF00u);
    // No colour is set through second; the green comes from first. The rectangle covers x and y
    // from 0 to 1, so (1,1) is painted while (3,3) stays white.
    RuntimeGraphicsFillRect(second.p, 0, 0, 2, 2);
    Obj surface(pictureRGBSurfaceGetter(picture.p, 0));
    EXPECT_EQ(rgbSurfaceGetPixel(surface.p, 1, 1), 0x00FF00u);
    EXPECT_EQ(rgbSurfaceGetPixel(surface.p, 3, 3), 0xFFFFFFu);
}

TEST_F(PictureTest, AGraphicsKeptPastItsPictureDrawsNowhere)
{
    // A plain pointer instead of an Obj, because the picture has to be dropped in the middle of
    // the test while its Graphics is still held.
    RuntimeObject* picture = newPicture(8, 8, 32);
    Obj g(pictureGraphicsGetter(picture, 0));
    RuntimeUnlockObject(picture);
    RuntimeGraphicsFillRect(g.p, 0, 0, 8, 8);  // no pixels left: nothing happens
    SUCCEED();
}

TEST_F(PictureTest, MasksAreMadeOnRequestAndAssignedAsCopies)
{
    Obj picture(newPicture(6, 4, 32));
    // With false the getter only reports an existing mask; with true it makes one if needed and
    // afterwards returns that same object.
    EXPECT_EQ(pictureMaskGetter(picture.p, false), nullptr);
    Obj mask(pictureMaskGetter(picture.p, true));
    ASSERT_TRUE(mask);
    EXPECT_EQ(pictureWidthGetter(mask.p, 0), 6);
    EXPECT_EQ(pictureHeightGetter(mask.p, 0), 4);
    Obj again(pictureMaskGetter(picture.p, true));
    EXPECT_EQ(again.p, mask.p);
    // The mask is black (fully opaque): its grey bytes are 0.
    Drawable* maskPixels = AsPicture(mask.p)->drawable;
    long depth, rowBytes;
    char* base;
    ASSERT_TRUE(maskPixels->GetPixelSurface(&depth, &base, &rowBytes));
    EXPECT_EQ(base[0], 0);
    // The last byte of the mask: row 3 of 4, column 5 of 6, at one byte per pixel. Rows are
    // stepped by rowBytes and not by the width, since a row may be padded.
    EXPECT_EQ(base[3 * rowBytes + 5], 0);

    // Assigning a picture copies it over an opaque mask of this picture's size.
    Obj source(newPicture(6, 4, 32));
    FillRed(source.p, 0, 0, 3, 4);
    // The setter must not keep the picture it is given. The checks below find a different object
    // with a different drawable, so later drawing in source does not reach the mask.
    PictureMaskSetter(picture.p, source.p);
    Obj assigned(pictureMaskGetter(picture.p, false));
    ASSERT_TRUE(assigned);
    EXPECT_NE(assigned.p, source.p);
    EXPECT_NE(AsPicture(assigned.p)->drawable, AsPicture(source.p)->drawable);
    PictureMaskSetter(picture.p, nullptr);
    EXPECT_EQ(pictureMaskGetter(picture.p, false), nullptr);
    // Clearing has to reach both levels: the picture object gives no mask, and neither does the
    // drawable underneath.
    EXPECT_EQ(AsPicture(picture.p)->drawable->GetMask(), nullptr);
}

TEST_F(PictureTest, PackedPixelsAreBigEndianSizesThenWords)
{
    Obj picture(newPicture(2, 1, 32));
    Obj surface(pictureRGBSurfaceGetter(picture.p, 0));
    rgbSurfaceSetPixel(surface.p, 0, 0, 0xFF0000);
    rgbSurfaceSetPixel(surface.p, 1, 0, 0x0000FF);
    // Adopt takes over the storage that PicturePacker returns, so no separate unlock is needed.
    string packed = string::Adopt(PicturePacker(picture.p));
    // Four bytes of width (2), four of height (1), then one word per pixel with a zero first byte
    // and red, green, blue: 8 + 2 × 4 = 16 bytes. The data holds zero bytes, so it is compared by
    // length and memcmp, not as a C string.
    const uint8_t expected[] = {0, 0, 0, 2, 0, 0, 0, 1, 0, 0xFF, 0, 0, 0, 0, 0, 0xFF};
    ASSERT_EQ(packed.Length(), 16);
    EXPECT_EQ(std::memcmp(packed.CString(), expected, 16), 0);
    EXPECT_EQ(PicturePacker(nullptr), nullptr);
}

TEST_F(PictureTest, AMaskedPictureIsPackedAsDrawnOverWhite)
{
    Obj picture(newPicture(2, 1, 32));
    {
        Obj surface(pictureRGBSurfaceGetter(picture.p, 0));
        rgbSurfaceSetPixel(surface.p, 0, 0, 0x000000);
        rgbSurfaceSetPixel(surface.p, 1, 0, 0x000000);
    }
    Obj mask(pictureMaskGetter(picture.p, true));
    Obj maskGraphics(pictureGraphicsGetter(mask.p, 0));
    // White in a mask hides a pixel and black shows it. A new mask is black, so only the pixel at
    // x = 1 has to be painted.
    graphicsForeColorSetter(maskGraphics.p, 0, 0xFFFFFF);
    RuntimeGraphicsFillRect(maskGraphics.p, 1, 0, 1, 1);  // the right pixel masked out
    string packed = string::Adopt(PicturePacker(picture.p));
    ASSERT_EQ(packed.Length(), 16);
    const auto* bytes = reinterpret_cast<const uint8_t*>(packed.CString());
    // Pixel 0 occupies bytes 8 to 11 and pixel 1 bytes 12 to 15; the first byte of each is left
    // out. The OR is 0 only if all three channels are 0, and the AND below is 0xFF only if all
    // three are 0xFF.
    EXPECT_EQ(bytes[9] | bytes[10] | bytes[11], 0);       // black shows
    EXPECT_EQ(bytes[13] & bytes[14] & bytes[15], 0xFF);   // white beneath
}

TEST_F(PictureTest, ImportAndExportTypesAndTheirErrors)
{
    // Type names are matched without regard to case, but as a whole: "public.jpe" is refused
    // although it begins a supported name.
    EXPECT_TRUE(ImportSupported("PUBLIC.PNG"));
    EXPECT_FALSE(ImportSupported("public.jpe"));
    EXPECT_TRUE(ImportSupported("com.microsoft.bmp"));
    stringStorage* pict = Text("com.apple.pict");
    EXPECT_TRUE(PictureIsExportFormatSupported(pict));
    RuntimeUnlockString(pict);
    stringStorage* unknown = Text("public.unknown");
    EXPECT_FALSE(PictureIsExportFormatSupported(unknown));
    Obj picture(newPicture(4, 4, 32));
    // The unlock inside the lambda matters only if the export fails to raise; then the returned
    // block is still released.
    EXPECT_EQ(RaisedBy([&] { RuntimeUnlockObject(PictureExportToData(picture.p, unknown)); }),
              "UnsupportedFormatException");
    RuntimeUnlockString(unknown);
}

TEST_F(PictureTest, PicturesGoThroughMemoryBlocksInEveryType)
{
    Obj picture(newPicture(5, 3, 32));
    // Columns 0 and 1 become red and 2 to 4 stay white. The samples below are taken at columns 0
    // and 4, the outer edges, away from the border between the colours.
    FillRed(picture.p, 0, 0, 2, 3);
    for (const char* type : {"public.png", "public.tiff", "com.microsoft.bmp", "com.compuserve.gif", "public.jpeg",
                             "com.apple.pict"}) {
        stringStorage* t = Text(type);
        Obj block(PictureExportToData(picture.p, t));
        RuntimeUnlockString(t);
        ASSERT_TRUE(block) << type;
        EXPECT_GT(memoryBlockGetSize(reinterpret_cast<MemoryBlockObject*>(block.p)), 0) << type;
        Obj back(PictureFromMemoryBlock(block.p));
        ASSERT_TRUE(back) << type;
        EXPECT_EQ(pictureWidthGetter(back.p, 0), 5) << type;
        EXPECT_EQ(pictureHeightGetter(back.p, 0), 3) << type;
        Obj surface(pictureRGBSurfaceGetter(back.p, 0));
        ASSERT_TRUE(surface) << type;
        // The comparison allows a difference because JPEG is lossy and would not return exact
        // colours. One tolerance serves all the types.
        EXPECT_TRUE(graphics_test::Near(rgbSurfaceGetPixel(surface.p, 0, 1), 0xFF0000, 48)) << type;
        EXPECT_TRUE(graphics_test::Near(rgbSurfaceGetPixel(surface.p, 4, 1), 0xFFFFFF, 48)) << type;
    }
    // Sixteen bytes that are no image in a known format give null and raise nothing.
    Obj empty(reinterpret_cast<RuntimeObject*>(newMemoryBlock(16)));
    EXPECT_EQ(PictureFromMemoryBlock(empty.p), nullptr);
}

TEST_F(PictureTest, DrawPictureOfAPictureAppliesItsTransparency)
{
    Obj target(newPicture(4, 1, 32));
    // The target is red throughout. The picture drawn on it is blue in its first pixel and white
    // in the others, so a red pixel left behind shows that white was not painted.
    FillRed(target.p, 0, 0, 4, 1);
    Obj picture(newPicture(4, 1, 32));
    {
        Obj surface(pictureRGBSurfaceGetter(picture.p, 0));
        rgbSurfaceSetPixel(surface.p, 0, 0, 0x0000FF);
    }
    pictureTransparentSetter(picture.p, 0, 1);
    Obj g(pictureGraphicsGetter(target.p, 0));
    RuntimeGraphicsDrawPicture(g.p, picture.p, 0, 0, -10000, -10000, 0, 0, -10000, -10000);
    Obj surface(pictureRGBSurfaceGetter(target.p, 0));
    EXPECT_EQ(rgbSurfaceGetPixel(surface.p, 0, 0), 0x0000FFu);
    EXPECT_EQ(rgbSurfaceGetPixel(surface.p, 2, 0), 0xFF0000u);  // white left unpainted
}

// ---- RGBSurface

TEST_F(PictureTest, PixelsReadAndWriteAsStoredWords)
{
    Obj picture(newPicture(3, 3, 32));
    Obj surface(pictureRGBSurfaceGetter(picture.p, 0));
    rgbSurfaceSetPixel(surface.p, 0, 0, 0x123456);
    EXPECT_EQ(rgbSurfaceGetPixel(surface.p, 0, 0), 0x123456u);
    auto* s = reinterpret_cast<RGBSurfaceObject*>(surface.p);
    // The first stored byte is 0xFF although 0x123456 has zero there, so the setter fills it in,
    // and the getter leaves it out again. Red, green and blue follow in that order.
    EXPECT_EQ(s->base[0], 0xFF);
    EXPECT_EQ(s->base[1], 0x12);
    EXPECT_EQ(s->base[3], 0x56);
    struct Outside {
        int32_t x, y;
    } outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 3}, {INT32_MIN, INT32_MAX}};
    // Reading outside gives 0, which is also the value of black, so a caller cannot tell the two
    // apart. The pair with INT32_MIN and INT32_MAX would overflow an offset computed before the
    // range check.
    for (const Outside& o : outside) {
        EXPECT_EQ(rgbSurfaceGetPixel(surface.p, o.x, o.y), 0u);
        rgbSurfaceSetPixel(surface.p, o.x, o.y, 0);  // nothing happens
    }
    // A written pixel is drawn; a drawing is read.
    Obj target(newPicture(3, 3, 32));
    Obj g(pictureGraphicsGetter(target.p, 0));
    RuntimeGraphicsDrawPicture(g.p, picture.p, 0, 0, -10000, -10000, 0, 0, -10000, -10000);
    Obj read(pictureRGBSurfaceGetter(target.p, 0));
    EXPECT_EQ(rgbSurfaceGetPixel(read.p, 0, 0), 0x123456u);
    // The surface was fetched before this drawing and still sees it, so surface and Graphics work
    // on the same memory.
    FillRed(picture.p, 2, 2, 1, 1);
    EXPECT_EQ(rgbSurfaceGetPixel(surface.p, 2, 2), 0xFF0000u);
}

TEST_F(PictureTest, SixteenBitPixelsKeepFiveBitsAChannel)
{
    // Two by two pixels of 2 bytes, hence 4 bytes a row. The surface works directly on this array
    // and does not own it; being declared first, the array outlives the surface.
    uint8_t pixels[2 * 2 * 2] = {};
    Obj owner(newPicture(1, 1, 32));
    Obj surface(NewRGBSurface(AsPicture(owner.p), 2, 2, reinterpret_cast<char*>(pixels), 4, 16));
    // The owner's own surface was not lent here; give the lease back as it expects.
    rgbSurfaceSetPixel(surface.p, 0, 0, 0xFFFFFF);
    EXPECT_EQ(rgbSurfaceGetPixel(surface.p, 0, 0), 0xF8F8F8u);
    // Five bits a channel keep the top five of eight, so 0xFF reads back as 0xF8. The channels
    // 0x80, 0x40 and 0x20 have their low three bits clear and survive unchanged.
    rgbSurfaceSetPixel(surface.p, 1, 0, 0x804020);
    EXPECT_EQ(rgbSurfaceGetPixel(surface.p, 1, 0), 0x804020u & 0xF8F8F8u);
    // The lower row is still zero and the upper row is not, so the fill from (0,1) takes (1,1) and
    // stops below the two pixels written before.
    rgbSurfaceSeedFill(surface.p, 0, 1, 0x00FF00);
    EXPECT_EQ(rgbSurfaceGetPixel(surface.p, 1, 1), 0x00F800u);
    EXPECT_EQ(rgbSurfaceGetPixel(surface.p, 0, 0), 0xF8F8F8u);
    RuntimeArray* invert = Map(255, [](int32_t i) { return 255 - i; });
    // The map has the right size, so the exception comes from the 16-bit depth alone.
    EXPECT_EQ(RaisedBy([&] { rgbSurfaceTransform(surface.p, invert); }), "UnsupportedFormatException");
    RuntimeUnlockObject(&invert->header);
}

// A plain breadth-first fill, the reference of the seed fill.
void ReferenceFill(std::vector<uint32_t>& grid, int w, int h, int x, int y, uint32_t colour)
{
    uint32_t old = grid[size_t(y) * w + x];
    // Without this return the loop would not end: a filled cell would still equal old and be
    // queued again and again.
    if (old == colour) return;
    std::deque<std::pair<int, int>> queue{{x, y}};
    // A cell is coloured when it is queued, not when it is taken out. The colour thus serves as
    // the visited mark, and no cell enters the queue twice.
    grid[size_t(y) * w + x] = colour;
    while (!queue.empty()) {
        auto [px, py] = queue.front();
        queue.pop_front();
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int i = 0; i < 4; ++i) {
            int nx = px + dx[i], ny = py + dy[i];
            // The bounds are tested before the grid is read, and short-circuiting keeps an index
            // outside the grid from being used. Only the four side neighbours count, so regions do
            // not join across a corner.
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || grid[size_t(ny) * w + nx] != old) continue;
            grid[size_t(ny) * w + nx] = colour;
            queue.push_back({nx, ny});
        }
    }
}

TEST_F(PictureTest, FloodFillMatchesABreadthFirstFillOnRandomMazes)
{
    // A fixed seed gives the same mazes on every run, so the round and position printed on a
    // failure can be reproduced.
    std::mt19937 random(29);
    for (int round = 0; round < 20; ++round) {
        const int w = 5 + int(random() % 60), h = 5 + int(random() % 60);
        Obj picture(newPicture(w, h, 32));
        Obj surface(pictureRGBSurfaceGetter(picture.p, 0));
        std::vector<uint32_t> grid(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // About 35 of 100 pixels are walls. The starting point may itself be a wall, in
                // which case both fills colour the connected black cells. Red occurs nowhere
                // beforehand, so each fill has something to change.
                uint32_t c = random() % 100 < 35 ? 0x000000 : 0xFFFFFF;
                grid[size_t(y) * w + x] = c;
                rgbSurfaceSetPixel(surface.p, x, y, c);
            }
        int x = int(random() % w), y = int(random() % h);
        ReferenceFill(grid, w, h, x, y, 0xFF0000);
        rgbSurfaceSeedFill(surface.p, x, y, 0xFF0000);
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px)
                ASSERT_EQ(rgbSurfaceGetPixel(surface.p, px, py), grid[size_t(py) * w + px])
                    << "round " << round << " at " << px << "," << py;
    }
}

TEST_F(PictureTest, FloodFillFillsWholeLargeRegionsAndStopsAtOutlines)
{
    Obj picture(newPicture(300, 300, 32));
    Obj surface(pictureRGBSurfaceGetter(picture.p, 0));
    // A comb of walls: many segments at once on the stack.
    for (int x = 1; x < 300; x += 2)
        for (int y = (x % 4 == 1 ? 0 : 1); y < (x % 4 == 1 ? 299 : 300); ++y) rgbSurfaceSetPixel(surface.p, x, y, 0);
    // The walls stand at odd columns and leave a gap of one pixel, at the bottom for x = 1, 5, 9
    // and at the top for x = 3, 7, 11. The fill has to wind down and up through every corridor, so
    // reaching the even columns at row 150 means that none was lost on the way.
    rgbSurfaceSeedFill(surface.p, 0, 0, 0x00FF00);
    for (int x = 0; x < 300; x += 2) ASSERT_EQ(rgbSurfaceGetPixel(surface.p, x, 150), 0x00FF00u) << x;
    // A closed outline: a diagonal gap does not leak.
    Obj boxed(newPicture(5, 5, 32));
    Obj s(pictureRGBSurfaceGetter(boxed.p, 0));
    // Draws all four sides: j is 0 or 4, first as the row and then, with the arguments swapped, as
    // the column. The corners are set twice, which does no harm.
    for (int i = 0; i < 5; ++i)
        for (int j : {0, 4}) rgbSurfaceSetPixel(s.p, i, j, 0), rgbSurfaceSetPixel(s.p, j, i, 0);
    rgbSurfaceSetPixel(s.p, 4, 4, 0xFFFFFF);  // only the corner is open, diagonally
    // The inside is columns and rows 1 to 3. Its cell (3,3) touches the white corner (4,4) only
    // diagonally, since (3,4) and (4,3) are black, so the corner has to stay white.
    rgbSurfaceSeedFill(s.p, 2, 2, 0xFF0000);
    EXPECT_EQ(rgbSurfaceGetPixel(s.p, 2, 2), 0xFF0000u);
    EXPECT_EQ(rgbSurfaceGetPixel(s.p, 4, 4), 0xFFFFFFu);
    // The colour already there changes nothing; outside raises.
    rgbSurfaceSeedFill(s.p, 2, 2, 0xFF0000);
    EXPECT_EQ(rgbSurfaceGetPixel(s.p, 1, 1), 0xFF0000u);
    // A seed outside the picture raises, unlike reading or writing a single pixel outside, which
    // is silently ignored.
    EXPECT_EQ(RaisedBy([&] { rgbSurfaceSeedFill(s.p, -1, 0, 0); }), "OutOfBoundsException");
}

TEST_F(PictureTest, TransformMapsChannelsAndNamesTheWrongMap)
{
    Obj picture(newPicture(4, 2, 32));
    Obj surface(pictureRGBSurfaceGetter(picture.p, 0));
    rgbSurfaceSetPixel(surface.p, 0, 0, 0x102030);
    RuntimeArray* invert = Map(255, [](int32_t i) { return 255 - i; });
    // Every entry is 0x1FF, whose low 8 bits are 0xFF, so this map turns a channel fully on,
    // whatever its name suggests.
    RuntimeArray* zero = Map(255, [](int32_t) { return 0x1FF; });  // low 8 bits taken
    RuntimeArray* shortMap = Map(254, [](int32_t i) { return i; });
    rgbSurfaceTransform(surface.p, invert);
    // Each channel goes through the map on its own: 255 - 0x10 = 0xEF, 255 - 0x20 = 0xDF, 255 -
    // 0x30 = 0xCF. Applying the same map again restores the original.
    EXPECT_EQ(rgbSurfaceGetPixel(surface.p, 0, 0), 0xEFDFCFu);
    rgbSurfaceTransform(surface.p, invert);
    EXPECT_EQ(rgbSurfaceGetPixel(surface.p, 0, 0), 0x102030u);
    // Red alone takes the constant map and becomes 0xFF, while green and blue are inverted as
    // before. Maps handed over in the wrong order would give a different colour.
    rgbSurfaceTransformRGB(surface.p, zero, invert, invert);
    EXPECT_EQ(rgbSurfaceGetPixel(surface.p, 0, 0), 0xFFDFCFu);
    // One wrong map in each of the three positions is enough to raise. The message gives the upper
    // bound that was found, 254 for the map one entry short and -1 for a missing array.
    struct Case {
        RuntimeArray *r, *g, *b;
        const char* message;
    } cases[] = {
        {shortMap, invert, invert, "Transform map UBound must be 255, not 254"},
        {invert, shortMap, invert, "Transform map UBound must be 255, not 254"},
        {invert, invert, nullptr, "Transform map UBound must be 255, not -1"},
    };
    for (const Case& c : cases) {
        // Starts empty for each case, so a call that raises nothing fails the comparison below
        // instead of passing with the message of the case before.
        std::string message;
        OMBRIX_TRY { rgbSurfaceTransformRGB(surface.p, c.r, c.g, c.b); }
        OMBRIX_CATCH(e) { message = string(e.fields()->Message).CString(); }
        EXPECT_EQ(message, c.message);
    }
    for (RuntimeArray* a : {invert, zero, shortMap}) RuntimeUnlockObject(&a->header);
}
