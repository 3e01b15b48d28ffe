/*
 * Puts the Drawable and Pane sides of one object on top of a single pixel store. Most calls go
 * straight to mStore; the depth and bounds kept here are copies, which have to be taken again
 * after the store loads or copies an image. Code that writes to lent pixels follows
 * GetPixelSurface with ClearCGImageCache or UnlockPixelSurface, both of which report the change to
 * the store. The free functions at the end build panes from images and from BMP bytes.
 */
#include "graphics/drawable/DrawablePane.h"

#include "core/util/Assert.h"
#include "graphics/context/Graphics.h"
#include "platform/quartz/ImageSource.h"

namespace {

Rect StoreBounds(CocoaDrawableDelegate* store)
{
    int32_t width = 0, height = 0;
    store->getSize(width, height);
    return Rect{0, 0, int16_t(height), int16_t(width)};
}

} // namespace

DrawablePane::DrawablePane(Rect bounds, int32_t depth, bool colour, ColorTable**) : Pane(bounds)
{
    mDepth = depth == 0 ? 8 : depth;
    mStore->InitBitmap(bounds, mDepth, !colour);
}

DrawablePane::DrawablePane(const std::string& path) : Pane(Rect{0, 0, 0, 0})
{
    mStore->loadDrawableFromPath(path);
    mDepth = mStore->getDepth();
    BoundsFromStore();
}

DrawablePane::DrawablePane(OpaqueGrafPtr*) : Pane(Rect{0, 0, 0, 0}) {}

DrawablePane::~DrawablePane() = default;

// Sets mWidth and mHeight along with the rectangles, because OffscreenImage::PixelAt checks its
// coordinates against these two.
void DrawablePane::BoundsFromStore()
{
    mBounds = mOldBounds = StoreBounds(mStore);
    mWidth = mBounds.right - mBounds.left;
    mHeight = mBounds.bottom - mBounds.top;
}

bool DrawablePane::lockDescription(drawableDescription* description)
{
    if (!Drawable::lockDescription(description)) return false;
    return mStore->lockDescription(description);
}

bool DrawablePane::lockDescription(drawableDescription* description, int32_t kind)
{
    // Refuses before locking, so a refusal takes no reference and needs no unlockDescription.
    if (kind != kDrawableKindBitmap) return false;
    return lockDescription(description);
}

void DrawablePane::Closing() { Pane::AboutToYield(); }

bool DrawablePane::CreateMaskFromAlpha() { return mStore->CreateMaskFromAlpha(); }

void DrawablePane::ClearCGImageCache() { mStore->PixelsChanged(); }

bool DrawablePane::GetPixelSurface(long* depth, char** base, long* rowBytes)
{
    if (!depth || !base || !rowBytes) return false;
    // The caller may write through the pointer, so an image made from the old pixels is dropped
    // before they are lent.
    mStore->clearCachedImage();
    return mStore->GetPixelSurface(depth, base, rowBytes);
}

void DrawablePane::UnlockPixelSurface() { mStore->PixelsChanged(); }

void DrawablePane::getSize(int32_t& width, int32_t& height) { mStore->getSize(width, height); }

void DrawablePane::DrawPrimitive(Graphics* graphics, const Rect* rect, bool transparent)
{
    if (!rect) return;
    // The source has the size of the destination, so the image is cropped and not scaled: top 10,
    // left 20, bottom 40, right 70 gives the source 0, 0, 30, 50.
    Rect source{0, 0, int16_t(rect->bottom - rect->top), int16_t(rect->right - rect->left)};
    mStore->PrimitiveDrawPiece(graphics, source, *rect, false, transparent);
}

void DrawablePane::PrimitiveDrawPiece(Graphics* graphics, const Rect& source, const Rect& destination, bool subPane,
                                      bool transparent)
{
    mStore->PrimitiveDrawPiece(graphics, source, destination, subPane, transparent);
}

Graphics* DrawablePane::getGraphics(OpaqueGrafPtr* port)
{
    // A port is reported but otherwise ignored; the context comes from the store either way.
    if (port)
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/drawable", 3342, "!qdPort",
                                 "We  have something trying to set a CGrapPtr in COCOA. What could be doing that? ");
    Graphics* graphics = mStore->getGraphics();
    if (graphics) ApplyFont(graphics);
    return graphics;
}

void DrawablePane::CopyPictureFrom(Drawable* source)
{
    // The copy comes first, because depth and bounds are read back from the store.
    mStore->CopyPictureFrom(source);
    mDepth = mStore->getDepth();
    BoundsFromStore();
}

void* DrawablePane::getGWorldPtr()
{
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/drawable", 2086, "false",
                             "DrawablePane::getGWorldPtr got called in Cocoa. We do not want that to happen.");
    return nullptr;
}

DrawablePane* GetPictureFromNSImage(const platform::quartz::ImageRef& image)
{
    int32_t width = image ? image->Width() : 0, height = image ? image->Height() : 0;
    auto* pane = new DrawablePane(Rect{0, 0, int16_t(height), int16_t(width)}, 32, true, nullptr);
    pane->Store()->loadDrawableFromNSImage(image);
    pane->BoundsFromStore();
    return pane;
}

DrawablePane* GetBitmapFromMemory(const char* bytes, unsigned long size)
{
    if (!bytes) return nullptr;
    // 18 bytes are enough to reach the header size at offsets 14 to 17, stored low byte first: 28
    // 00 00 00 in hexadecimal is 40. The casts to uint8_t keep bytes above 127 from being
    // sign-extended. An unknown size is only reported; the decoder below still decides.
    if (size >= 18 && bytes[0] == 'B' && bytes[1] == 'M') {
        uint32_t header = uint8_t(bytes[14]) | uint8_t(bytes[15]) << 8 | uint8_t(bytes[16]) << 16 |
                          uint32_t(uint8_t(bytes[17])) << 24;
        if (header != 12 && header < 40)
            DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/drawable", 1016, "false",
                                     "unknown bitmap header size");
    }
    platform::quartz::DecodedImage decoded = platform::quartz::ImageSource::Decode(bytes, size);
    // The type test turns away data that decodes as an image but is no BMP.
    if (!decoded || platform::quartz::ImageSource::TypeOfData(bytes, size) != platform::quartz::kTypeBMP)
        return nullptr;
    auto* pane = new DrawablePane(Rect{0, 0, int16_t(decoded.image->Height()), int16_t(decoded.image->Width())}, 24,
                                  true, nullptr);
    pane->Store()->loadDrawableFromNSImage(decoded.image);
    return pane;
}
