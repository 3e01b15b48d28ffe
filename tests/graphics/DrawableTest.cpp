// Drawables and their pixel store: the kinds' sizes and reference counts,
// locking a description, masks, pages, the cached image and when it is
// rebuilt, lent pixels in their big-endian layout, alpha separation of a
// loaded file, and copies.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "GraphicsTestSupport.h"
#include "IconFixtures.h"
#include "graphics/drawable/DrawableIcons.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/pictures/PictureImages.h"
#include <ombrix/pictures.h>
#include "graphics/drawable/OffscreenImage.h"
#include "platform/quartz/ImageSource.h"
#include "platform/quartz/codecs/Codecs.h"

namespace quartz = platform::quartz;
using graphics_test::Canvas;
using graphics_test::kWhite;

namespace {

// A drawable pane of colour pixels, owned by the test through its reference.
struct Held {
    // Takes over the reference the pane was created with and adds none, so a pane held here reads
    // a count of 1 until something else takes a reference.
    explicit Held(DrawablePane* pane) : p(pane) {}
    ~Held()
    {
        // A null pane is accepted and skipped. Otherwise the reference goes at the end of the
        // test's scope, also when an ASSERT leaves the test early.
        if (p) p->removeReference();
    }
    DrawablePane* operator->() const { return p; }
    DrawablePane* p;
};

// Rect lists top, left, bottom, right, so height goes before width: ColourPane(6, 4) builds
// Rect{0, 0, 4, 6}, a pane 6 wide and 4 high.
DrawablePane* ColourPane(int16_t width, int16_t height)
{
    return new DrawablePane(Rect{0, 0, height, width}, 32, true, nullptr);
}

// Writes a pixel through the lent surface, as the RGB surface does.
void WriteLent(Drawable* drawable, int x, int y, uint32_t rgb)
{
    long depth = 0, rowBytes = 0;
    char* base = nullptr;
    // ASSERT returns from the enclosing void function, so a failure here ends this helper while
    // the calling test goes on.
    ASSERT_TRUE(drawable->GetPixelSurface(&depth, &base, &rowBytes));
    ASSERT_EQ(depth, 32);
    // A write through the raw pointer gives the drawable no sign of itself. Without this call a
    // cached image from before the write could still be handed out.
    drawable->ClearCGImageCache();
    // Lent pixels are big-endian words, so the value is swapped on this little-endian host. For
    // rgb 0x123456 the word 0xFF123456 lands in memory as FF 12 34 56.
    uint32_t word = __builtin_bswap32(0xFF000000u | rgb);
    std::memcpy(base + y * rowBytes + 4 * x, &word, 4);
}

// Returns the whole word, so the unused top byte counts in comparisons: white reads 0xFFFFFFFF and
// not 0xFFFFFF. If no surface is lent, the result has a top byte other than 0xFF and can't pass
// for a pixel the tests expect.
uint32_t ReadLent(Drawable* drawable, int x, int y)
{
    long depth = 0, rowBytes = 0;
    char* base = nullptr;
    if (!drawable->GetPixelSurface(&depth, &base, &rowBytes)) return 0xDEADBEEF;
    uint32_t word;
    std::memcpy(&word, base + y * rowBytes + 4 * x, 4);
    return __builtin_bswap32(word);
}

std::string TempPath(const std::string& name)
{
    // The process number keeps test programs running at the same time apart. The directory is made
    // on demand, so a path for a file that was never written still lies in an existing directory.
    auto dir = std::filesystem::temp_directory_path() / ("ombrix-drawable-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The stream is a temporary that closes at the end of this statement, so the bytes have been
    // handed to the file before the path is opened for reading.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A PNG file of straight 0xAARRGGBB pixels.
std::string WritePNG(const std::string& name, const std::vector<uint32_t>& pixels, int width, int height, bool alpha)
{
    quartz::ImageRef image = quartz::codecs::ImageFromStraightPixels(pixels.data(), width, height, alpha);
    std::vector<uint8_t> bytes;
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    // After a failed encoding the file is still written with whatever bytes there are.
    EXPECT_TRUE(quartz::codecs::EncodePNG(*image, &bytes));
    std::string path = TempPath(name);
    WriteFile(path, bytes);
    return path;
}

// Reports the end of a pane through a flag that lives outside it, since the pane itself can't be
// asked once its last reference is gone. The flag must outlive the pane.
struct ClosingWatch : DrawablePane {
    explicit ClosingWatch(bool* closed) : DrawablePane(Rect{0, 0, 2, 2}, 32, true, nullptr), closed_(closed) {}
    void Closing() override { *closed_ = true; }
    bool* closed_;
};

} // namespace

TEST(Drawable, ANewPaneHasItsDefaults)
{
    // A requested depth of 0 is not kept: the pane reports 8. The sides differ, 20 high and 10
    // wide, so that swapped coordinates would show in getSize.
    Held pane(new DrawablePane(Rect{0, 0, 20, 10}, 0, true, nullptr));
    EXPECT_EQ(pane->GetPictureDepth(), 8);
    EXPECT_EQ(pane->GetHorizontalRes(), 72);
    EXPECT_EQ(pane->GetVerticalRes(), 72);
    EXPECT_EQ(pane->getPageCount(), 1);
    EXPECT_EQ(pane->GetMask(), nullptr);
    EXPECT_TRUE(pane->IsValid());
    int32_t w = 0, h = 0;
    pane->getSize(w, h);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 20);
    EXPECT_TRUE(pane->IsDrawablePane());
    EXPECT_EQ(pane->getGeneration(), 0);
    pane->SetHorizontalRes(300);
    EXPECT_EQ(pane->GetHorizontalRes(), 300);
}

TEST(Drawable, ReferencesEndWithClosingAndPagesAreTheDrawableItself)
{
    bool closed = false;
    auto* pane = new ClosingWatch(&closed);
    // The page is the same object with one more reference, which the caller must remove. The count
    // goes from 1 to 2 here, back to 1 with the page's removal, and Closing runs when the second
    // removal takes it to 0.
    Drawable* page = pane->getIndexedPage(0);
    EXPECT_EQ(page, pane);
    EXPECT_EQ(pane->referenceCount(), 2);
    page->removeReference();
    EXPECT_FALSE(closed);
    pane->removeReference();
    EXPECT_TRUE(closed);
}

TEST(Drawable, ADescriptionIsLockedOnlyForTheBitmapKind)
{
    Held pane(ColourPane(6, 4));
    // The kind starts at -1 and the sizes at 0, so the values checked after the successful lock
    // must have been filled in by it.
    drawableDescription d{-1, nullptr, 0, 0};
    // A lock for another kind is refused and takes no reference, so a caller must not unlock after
    // false.
    EXPECT_FALSE(pane->lockDescription(&d, kDrawableKindIconSuite));
    EXPECT_EQ(pane->referenceCount(), 1);
    // A granted lock holds a reference on the pane until unlockDescription, which keeps the pane
    // alive while the description's data pointer is in use: 1, then 2, then 1 again.
    ASSERT_TRUE(pane->lockDescription(&d, kDrawableKindBitmap));
    EXPECT_EQ(d.kind, kDrawableKindBitmap);
    EXPECT_EQ(d.width, 6);
    EXPECT_EQ(d.height, 4);
    // The data is the address of the store's own context and not a copy of the pixels.
    EXPECT_EQ(d.data, pane->Store()->getContext().get());
    EXPECT_EQ(pane->referenceCount(), 2);
    pane->unlockDescription();
    EXPECT_EQ(pane->referenceCount(), 1);
}

TEST(Drawable, FreshStoresReadWhiteOrZeroInTheirLayouts)
{
    Held colour(ColourPane(3, 2));
    EXPECT_EQ(colour->Store()->getDepth(), 32);
    long depth = 0, rowBytes = 0;
    char* base = nullptr;
    ASSERT_TRUE(colour->GetPixelSurface(&depth, &base, &rowBytes));
    EXPECT_EQ(depth, 32);
    EXPECT_EQ(rowBytes, 12);
    // Two rows of 3 pixels at 4 bytes make 24 bytes. The unused byte of each pixel is 0xFF too.
    // The cast matters where char is signed, as the byte would otherwise compare as -1.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(uint8_t(base[i]), 0xFF);

    Held grey(new DrawablePane(Rect{0, 0, 2, 3}, 8, false, nullptr));
    EXPECT_TRUE(grey->Store()->IsGrey());
    ASSERT_TRUE(grey->GetPixelSurface(&depth, &base, &rowBytes));
    EXPECT_EQ(depth, 8);
    EXPECT_EQ(rowBytes, 12);  // four bytes a pixel's width, as a grey bitmap is made
    // The pane is 3 wide and 2 high, so the 24 bytes are both full rows, including the part of
    // each row past its three grey bytes.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(base[i], 0);
}

TEST(Drawable, LentPixelsAreBigEndianWordsAndMeetDrawingBothWays)
{
    Held pane(ColourPane(4, 4));
    WriteLent(pane.p, 1, 2, 0x123456);
    long depth = 0, rowBytes = 0;
    char* base = nullptr;
    ASSERT_TRUE(pane->GetPixelSurface(&depth, &base, &rowBytes));
    // Pixel (1, 2) starts two rows down and one 4-byte word in. The row step comes from the
    // surface and is not worked out from the width.
    const auto* bytes = reinterpret_cast<const uint8_t*>(base + 2 * rowBytes + 4);
    EXPECT_EQ(bytes[0], 0xFF);  // unused, red, green, blue
    EXPECT_EQ(bytes[1], 0x12);
    EXPECT_EQ(bytes[2], 0x34);
    EXPECT_EQ(bytes[3], 0x56);
    // The written pixel reaches the image that is drawn...
    quartz::ImageRef image = pane->getCGImageWithMask(false);
    ASSERT_NE(image, nullptr);
    // The top byte is masked off, since this check is about colour and not alpha.
    EXPECT_EQ(image->PixelAt(1, 2) & 0xFFFFFF, 0x123456u);
    // ...and drawing reaches the lent pixels.
    Graphics* g = pane->getGraphics(nullptr);
    ASSERT_NE(g, nullptr);
    RGBColor green{0, 0xFFFF, 0};
    g->RGBForeColor(&green);
    Rect r{0, 0, 1, 1};
    g->FillRect(&r);
    g->Release();
    // Drawing goes to the context and leaves the lent copy behind. The flag is checked before
    // ReadLent, because asking for the surface again is what brings the lent pixels up to date.
    EXPECT_TRUE(pane->Store()->LentPixelsStale());
    EXPECT_EQ(ReadLent(pane.p, 0, 0), 0xFF00FF00u);
    // The pixel written earlier survives the later drawing, so the context had taken in the lent
    // pixels before it was filled.
    EXPECT_EQ(ReadLent(pane.p, 1, 2), 0xFF123456u);
}

TEST(Drawable, AnUnchangedPictureBuildsNoImageAndEveryChangeRebuilds)
{
    Held pane(ColourPane(8, 8));
    CocoaDrawableDelegate* store = pane->Store();
    quartz::ImageRef first = pane->getCGImageWithMask(false);
    uint64_t builds = store->imageBuilds();
    // The same image object must come back, and the build counter must stand still. Equal pixels
    // in a new image would not be enough.
    EXPECT_EQ(pane->getCGImageWithMask(false), first);
    EXPECT_EQ(store->imageBuilds(), builds);

    // The entries run in order on one pane, and the last depends on the one before it: removing a
    // mask is a change because the third entry made one.
    struct Change {
        const char* what;
        void (*apply)(DrawablePane*);
    } changes[] = {
        {"pixel write", [](DrawablePane* p) { WriteLent(p, 0, 0, 0x010203); }},
        {"drawing",
         [](DrawablePane* p) {
             Graphics* g = p->getGraphics(nullptr);
             Rect r{0, 0, 2, 2};
             g->FillRect(&r);
             g->Release();
         }},
        {"mask made", [](DrawablePane* p) { p->CreateMask(8); }},
        {"mask removed", [](DrawablePane* p) { p->SetMask(nullptr); }},
    };
    for (const Change& change : changes) {
        // Asking for the image before reading the counter settles any rebuild still due, so the
        // count after the change belongs to this change alone.
        quartz::ImageRef before = pane->getCGImageWithMask(false);
        builds = store->imageBuilds();
        change.apply(pane.p);
        quartz::ImageRef after = pane->getCGImageWithMask(false);
        EXPECT_NE(after, before) << change.what;
        // Exactly one build per change: the image is rebuilt when it is next asked for, and the
        // repeated request below gets that same image back.
        EXPECT_EQ(store->imageBuilds(), builds + 1) << change.what;
        EXPECT_EQ(pane->getCGImageWithMask(false), after) << change.what;
    }
}

TEST(Drawable, AChangedMaskRebuildsTheImageByGeneration)
{
    Held pane(ColourPane(4, 4));
    pane->CreateMask(8);
    quartz::ImageRef first = pane->getCGImageWithMask(false);
    // With a mask in place the image is still cached, so the difference found further down comes
    // from the drawing into the mask.
    EXPECT_EQ(pane->getCGImageWithMask(false), first);
    // Drawing white into the mask leaves that part of the image unpainted.
    Drawable* mask = pane->GetMask();
    // The drawing goes through the mask's own graphics and nothing is called on the pane. The pane
    // has to notice by itself that its mask has changed.
    Graphics* g = static_cast<DrawablePane*>(mask)->getGraphics(nullptr);
    RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    g->RGBForeColor(&white);
    // Top 0, left 0, bottom 4, right 2: columns 0 and 1 in all four rows. Pixel (0, 0) therefore
    // becomes clear, with alpha 0, while (3, 0) keeps alpha 255.
    Rect left{0, 0, 4, 2};
    g->FillRect(&left);
    g->Release();
    quartz::ImageRef second = pane->getCGImageWithMask(false);
    ASSERT_NE(second, first);
    EXPECT_EQ(second->PixelAt(0, 0) >> 24, 0u);
    EXPECT_EQ(second->PixelAt(3, 0) >> 24, 255u);
}

TEST(Drawable, MasksAreMadeOnceAndRemovedByNil)
{
    Held pane(ColourPane(5, 3));
    pane->CreateMask(8);
    Drawable* mask = pane->GetMask();
    ASSERT_NE(mask, nullptr);
    // A second call keeps the existing mask, so a mask that already has content isn't wiped and
    // pointers to it stay good.
    pane->CreateMask(8);
    EXPECT_EQ(pane->GetMask(), mask);
    int32_t w = 0, h = 0;
    mask->getSize(w, h);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    // An opaque mask: drawn, every pixel shows.
    EXPECT_EQ(pane->getCGImageWithMask(false)->PixelAt(2, 1) >> 24, 255u);
    // The pointer in mask must not be used after this, since the pane has let go of its mask.
    pane->SetMask(nullptr);
    EXPECT_EQ(pane->GetMask(), nullptr);
    EXPECT_FALSE(pane->getCGImageWithMask(false)->HasMask());
}

TEST(Drawable, SetMaskCopiesTheSourceOverAnOpaqueBitmap)
{
    Held pane(ColourPane(4, 2));
    // The source: white on its right half (leaves transparent), black on its left.
    Held source(ColourPane(4, 2));
    Graphics* g = source->getGraphics(nullptr);
    Rect left{0, 0, 2, 2};
    // No colour is set, so the fill uses the default black. It covers columns 0 and 1, and columns
    // 2 and 3 keep the white of a fresh pane.
    g->FillRect(&left);
    g->Release();
    pane->SetMask(source.p);
    ASSERT_NE(pane->GetMask(), nullptr);
    EXPECT_NE(pane->GetMask(), source.p);  // a copy
    quartz::ImageRef image = pane->getCGImageWithMask(false);
    // Mask brightness and image alpha run opposite ways: black at (0, 0) gives alpha 255, white at
    // (3, 1) gives 0.
    EXPECT_EQ(image->PixelAt(0, 0) >> 24, 255u);
    EXPECT_EQ(image->PixelAt(3, 1) >> 24, 0u);
}

TEST(Drawable, TransparentWhiteLeavesOnlyPureWhiteUnpainted)
{
    Canvas canvas(3, 1);
    Held pane(ColourPane(3, 1));
    // One step away from white in blue alone. It must still be painted, which shows that white is
    // matched exactly and not within a tolerance. Pixel 0 is left at the white of a fresh pane.
    WriteLent(pane.p, 1, 0, 0xFFFFFE);
    WriteLent(pane.p, 2, 0, 0x000000);
    RGBColor blue{0, 0, 0xFFFF};
    canvas.g()->RGBForeColor(&blue);
    Rect all{0, 0, 1, 3};
    canvas.g()->FillRect(&all);
    // The same rectangle serves as source and destination, so nothing is scaled and each pixel can
    // be checked at its own place.
    pane->DrawPiece(canvas.g(), all, all, true);
    EXPECT_EQ(canvas.At(0, 0), 0x0000FFu);  // white: not painted
    EXPECT_EQ(canvas.At(1, 0), 0xFFFFFEu);
    EXPECT_EQ(canvas.At(2, 0), 0x000000u);
    // The store now holds the variant of the image in which white is clear, a cached type of its
    // own.
    EXPECT_EQ(pane->Store()->cachedImageType(), kCachedWhiteClear);
}

TEST(Drawable, AMaskedDrawLeavesTheDestinationWhereTheMaskIsWhite)
{
    Held pane(ColourPane(4, 4));
    WriteLent(pane.p, 0, 0, 0xFF0000);
    pane->CreateMask(8);
    long depth = 0, rowBytes = 0;
    char* base = nullptr;
    ASSERT_TRUE(pane->GetMask()->GetPixelSurface(&depth, &base, &rowBytes));
    // Skips two rows and fills the next two, so rows 2 and 3 become 255. Whole rows are set,
    // including bytes past the four mask values in each.
    std::memset(base + rowBytes * 2, 255, size_t(rowBytes) * 2);  // the bottom half transparent
    // The mask, and not the pane, was written to directly, so the mask is the one to be told.
    pane->GetMask()->ClearCGImageCache();
    Canvas canvas(4, 4);
    RGBColor blue{0, 0, 0xFFFF};
    canvas.g()->RGBForeColor(&blue);
    Rect all{0, 0, 4, 4};
    canvas.g()->FillRect(&all);
    pane->Draw(canvas.g(), &all, false);
    EXPECT_EQ(canvas.At(0, 0), 0xFF0000u);
    // The pane's own white is painted over the blue here. Without the transparent flag, white
    // counts as a colour like any other, and just the mask decides what is left out.
    EXPECT_EQ(canvas.At(1, 1), kWhite);
    EXPECT_EQ(canvas.At(1, 2), 0x0000FFu);
    canvas.Save("drawable-masked");
}

TEST(Drawable, APNGWithAlphaGetsAMaskAndItsClearPixelsReadWhite)
{
    // Left: opaque red; middle: half-transparent green; right: fully clear blue.
    std::string path = WritePNG("alpha.png", {0xFFFF0000u, 0x8000FF00u, 0x000000FFu}, 3, 1, true);
    Held pane(new DrawablePane(path));
    ASSERT_TRUE(pane->IsValid());
    EXPECT_EQ(pane->mWidth, 3);
    EXPECT_EQ(pane->mHeight, 1);
    ASSERT_NE(pane->GetMask(), nullptr);
    EXPECT_EQ(ReadLent(pane.p, 0, 0), 0xFFFF0000u);
    // The blue of the fully clear pixel is dropped in favour of white, so code that reads the
    // colours without the mask sees blank paper.
    EXPECT_EQ(ReadLent(pane.p, 2, 0), 0xFFFFFFFFu);
    uint32_t green = ReadLent(pane.p, 1, 0);
    EXPECT_LE(std::abs(int((green >> 8) & 0xFF) - 255), 2);
    long depth = 0, rowBytes = 0;
    char* mask = nullptr;
    ASSERT_TRUE(pane->GetMask()->GetPixelSurface(&depth, &mask, &rowBytes));
    EXPECT_EQ(uint8_t(mask[0]), 0);    // opaque paints
    EXPECT_EQ(uint8_t(mask[2]), 255);  // clear is masked out
    // The mask holds the inverse of alpha: 0x80 is 128, and 255 - 128 = 127, with one step allowed
    // for rounding. The mask has one byte a pixel, so index 1 is the middle pixel.
    EXPECT_NEAR(uint8_t(mask[1]), 127, 1);
    quartz::ImageRef image = pane->getCGImageWithMask(false);
    // The drawn image joins colours and mask again: the clear pixel gets alpha 0 and the opaque
    // red comes back unchanged.
    EXPECT_EQ(image->PixelAt(2, 0) >> 24, 0u);
    EXPECT_EQ(image->PixelAt(0, 0), 0xFFFF0000u);
}

TEST(Drawable, AnOpaqueFileStaysASourceImageUntilItsPixelsAreAsked)
{
    std::string path = WritePNG("opaque.png", {0xFF102030u, 0xFF405060u}, 2, 1, false);
    Held pane(new DrawablePane(path));
    ASSERT_TRUE(pane->IsValid());
    EXPECT_EQ(pane->GetMask(), nullptr);
    // Must be checked before any ReadLent. Asking for the pixels makes the store give up the
    // source image, after which the cached type is kCachedNothing.
    EXPECT_EQ(pane->Store()->cachedImageType(), kCachedSourceImage);
    EXPECT_EQ(pane->GetPictureDepth(), 24);
    EXPECT_EQ(ReadLent(pane.p, 1, 0), 0xFF405060u);
    EXPECT_EQ(pane->Store()->cachedImageType(), kCachedNothing);

    // A loaded image can be drawn into straight away.
    Held drawnOn(new DrawablePane(path));
    Graphics* g = drawnOn->getGraphics(nullptr);
    ASSERT_NE(g, nullptr);
    Rect first{0, 0, 1, 1};
    g->FillRect(&first);
    g->Release();
    EXPECT_EQ(ReadLent(drawnOn.p, 0, 0), 0xFF000000u);
    // The fill covered pixel 0 alone. Pixel 1 still has the file's colour, so the loaded image was
    // in the context before the drawing began.
    EXPECT_EQ(ReadLent(drawnOn.p, 1, 0), 0xFF405060u);

    // A missing file still yields a pane object that has to be released. The failure shows in
    // IsValid and in the null image.
    Held missing(new DrawablePane(TempPath("no-such-file.png")));
    EXPECT_FALSE(missing->IsValid());
    EXPECT_EQ(missing->getCGImageWithMask(false), nullptr);
}

TEST(Drawable, CopiesTakeEveryRowOfColourAndGreyBitmaps)
{
    Held grey(new DrawablePane(Rect{0, 0, 3, 2}, 8, false, nullptr));
    long depth = 0, rowBytes = 0;
    char* base = nullptr;
    ASSERT_TRUE(grey->GetPixelSurface(&depth, &base, &rowBytes));
    // Each row gets its own value, 10, 11 and 12 in column 1, so a row that is skipped or copied
    // to the wrong place is noticed.
    for (int y = 0; y < 3; ++y) base[y * rowBytes + 1] = char(10 + y);
    grey->ClearCGImageCache();  // how a writer of lent pixels tells of its change
    Held copy(ColourPane(1, 1));
    // The target starts as a 1 × 1 pane of 32 bits and takes on the source's depth and size, so
    // nothing of its own format has to match beforehand.
    copy->CopyPictureFrom(grey.p);
    EXPECT_EQ(copy->GetPictureDepth(), 8);
    EXPECT_EQ(copy->mHeight, 3);
    char* copied = nullptr;
    // Overwrites rowBytes with the copy's own row step, which the loop below must use in place of
    // the source's.
    ASSERT_TRUE(copy->GetPixelSurface(&depth, &copied, &rowBytes));
    EXPECT_EQ(depth, 8);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(copied[y * rowBytes + 1], char(10 + y));

    Held colour(ColourPane(2, 2));
    WriteLent(colour.p, 1, 1, 0xABCDEF);
    Held colourCopy(ColourPane(1, 1));
    colourCopy->CopyPictureFrom(colour.p);
    EXPECT_EQ(ReadLent(colourCopy.p, 1, 1), 0xFFABCDEFu);
}

TEST(Drawable, ImagesFromMemoryAreDrawnOverWhite)
{
    uint32_t pixels[] = {0x00000000u, 0xFF00FF00u};
    quartz::ImageRef image = quartz::codecs::ImageFromStraightPixels(pixels, 2, 1, true);
    // The caller owns the returned pane and removes its reference. A null image also gives a pane,
    // an invalid one, which must be released in the same way.
    DrawablePane* pane = GetPictureFromNSImage(image);
    EXPECT_EQ(pane->mWidth, 2);
    EXPECT_EQ(ReadLent(pane, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(ReadLent(pane, 1, 0), 0xFF00FF00u);
    pane->removeReference();
    DrawablePane* empty = GetPictureFromNSImage(nullptr);
    EXPECT_FALSE(empty->IsValid());
    empty->removeReference();
}

TEST(Drawable, OversizedPanesAreInvalid)
{
    // The rectangle has no height, just a width of 10. An empty pane counts as invalid and gives
    // neither a graphics nor a pixel surface, so callers must be ready for null and false.
    Held pane(new DrawablePane(Rect{0, 0, 0, 10}, 32, true, nullptr));
    EXPECT_FALSE(pane->IsValid());
    EXPECT_EQ(pane->getGraphics(nullptr), nullptr);
    long depth;
    char* base;
    long rowBytes;
    EXPECT_FALSE(pane->GetPixelSurface(&depth, &base, &rowBytes));
}

TEST(Drawable, IconKindsReportTheirSizesAndKindsAndAreNeverCached)
{
    // Each entry owns the one reference its drawable was made with, and the loop below removes it
    // at the end of the round.
    struct Case {
        Drawable* drawable;
        int32_t side, kind;
    } cases[] = {
        {new DrawableIconSuite(std::make_unique<platform::carbon::IconSuite>(), false), 16, kDrawableKindIconSuite},
        {new DrawableIconSuite(std::make_unique<platform::carbon::IconSuite>(), true), 32, kDrawableKindIconSuite},
        {NewDrawableCIcon(icon_fixtures::ColourIcon(
             24, 24, 2, {0xFFFFFF, 0}, [](int, int) { return 1u; }, [](int, int) { return true; })),
         24, kDrawableKindCIcon},
    };
    for (const Case& c : cases) {
        int32_t w = 0, h = 0;
        c.drawable->getSize(w, h);
        EXPECT_EQ(w, c.side);
        EXPECT_EQ(h, c.side);
        EXPECT_FALSE(c.drawable->IsCacheable());
        drawableDescription d;
        // A refused lock doesn't count as a reference: after the granted lock is undone, the count
        // must be exactly 1.
        EXPECT_FALSE(c.drawable->lockDescription(&d, kDrawableKindBitmap));
        ASSERT_TRUE(c.drawable->lockDescription(&d, c.kind));
        EXPECT_EQ(d.width, c.side);
        c.drawable->unlockDescription();
        EXPECT_EQ(c.drawable->referenceCount(), 1);
        c.drawable->removeReference();
    }
}

TEST(Drawable, ImagesTurnAndBecomePictures)
{
    // Comes before the first runtime object is made, here by createPictureObject further down.
    graphics_test::RegisterLanguageClasses();
    uint32_t pixels[] = {0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu};  // 4 × 1: red, red, blue, blue
    quartz::ImageRef image = quartz::codecs::ImageFromStraightPixels(pixels, 4, 1, false);
    // The sides swap, 4 × 1 becoming 1 × 4, so the old left end is read at (0, 0) and the old
    // right end at (0, 3).
    quartz::ImageRef turned = imageRotatedByDegrees(image, 90);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->Width(), 1);
    EXPECT_EQ(turned->Height(), 4);
    EXPECT_EQ(turned->PixelAt(0, 0) & 0xFFFFFF, 0xFF0000u);  // clockwise: the left end on top
    EXPECT_EQ(turned->PixelAt(0, 3) & 0xFFFFFF, 0x0000FFu);
    RuntimeObject* picture = createPictureObject(image);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(pictureWidthGetter(picture, 0), 4);
    quartz::ImageRef back = imageWithOXPicture(picture);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->PixelAt(3, 0) & 0xFFFFFF, 0x0000FFu);
    RuntimeUnlockObject(picture);
    // A null image gives a null object and raises nothing.
    EXPECT_EQ(createPictureObject(nullptr), nullptr);
}

TEST(Drawable, BitmapsFromMemoryBecome24BitPanes)
{
    uint32_t pixels[] = {0xFF102030u, 0xFFFFFFFFu, 0xFF000000u, 0xFFA0B0C0u};
    quartz::ImageRef image = quartz::codecs::ImageFromStraightPixels(pixels, 2, 2, false);
    std::vector<uint8_t> bmp;
    ASSERT_TRUE(quartz::codecs::EncodeBMP(*image, &bmp));
    DrawablePane* pane = GetBitmapFromMemory(reinterpret_cast<const char*>(bmp.data()), bmp.size());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetPictureDepth(), 24);
    // The last of the four pixels. If the rows came back in reverse order, the white of (1, 0)
    // would be read here.
    EXPECT_EQ(ReadLent(pane, 1, 1), 0xFFA0B0C0u);
    pane->removeReference();
    // Must exist before the failing call, so that the assertion raised there ends up in its list.
    graphics_test::AssertRecorder recorder;
    // Byte 14 follows the 14-byte file header and is the low byte of the next header's own size,
    // which is 12 for a core header and 40 for an information header.
    bmp[14] = 20;  // neither a core header nor an information header
    EXPECT_EQ(GetBitmapFromMemory(reinterpret_cast<const char*>(bmp.data()), bmp.size()), nullptr);
    EXPECT_EQ(recorder.conditions, std::vector<std::string>{"false"});
}
