/*
 * Converts between PICT bytes and drawables, in pixels or as vector shapes. Reading first finds
 * where the picture data starts, then takes the frame and resolution from ReadPictInfo, and then
 * plays the data into a capture: PictDrawing for a pane, or the hook's capture for a vector group.
 * DrawablePICT keeps the data next to a rendering made once at construction, and later draws use
 * that rendering. Writing goes through the drawable's image to the encoder, with a 512-byte header
 * put in front for files.
 */
#include "graphics/pict/PictFiles.h"

#include <memory>

#include "graphics/context/Graphics.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/language/GraphicsHooks.h"
#include "graphics/pict/PictDrawing.h"
#include "graphics/pict/PictReader.h"
#include "core/util/Assert.h"
#include "graphics/pict/PictWriter.h"
#include "platform/quartz/ImageSource.h"

// Returns a pointer into the caller's bytes, not a copy, so they must outlive its use. dataSize is
// written just on success: a 10,512-byte file gives 10,000, bare data its full size.
const uint8_t* PictDataOf(const uint8_t* bytes, size_t size, size_t* dataSize)
{
    if (!bytes) return nullptr;
    if (LooksLikePictFile(bytes, size)) {
        *dataSize = size - 512;
        return bytes + 512;
    }
    if (ReadPictInfo(bytes, size, nullptr)) {
        *dataSize = size;
        return bytes;
    }
    return nullptr;
}

namespace {

// Plays picture data into a new white pane of its frame.
DrawablePane* RenderPicture(const uint8_t* data, size_t size)
{
    PictInfo info;
    if (!ReadPictInfo(data, size, &info)) return nullptr;
    // The frame comes from outside: its pixels are held to the image caps.
    if (!platform::quartz::ImageSizeAllowed(info.frame.right - info.frame.left, info.frame.bottom - info.frame.top))
        return nullptr;
    // The pane starts at 0, 0 whatever the frame's origin: a frame from top 20 to bottom 120 makes
    // it 100 high. PictDrawing subtracts the same origin when it draws.
    Rect bounds{0, 0, int16_t(info.frame.bottom - info.frame.top), int16_t(info.frame.right - info.frame.left)};
    auto* pane = new DrawablePane(bounds, 32, true, nullptr);
    Graphics* graphics = pane->IsValid() ? pane->getGraphics(nullptr) : nullptr;
    if (!graphics) {
        pane->removeReference();
        return nullptr;
    }
    PictDrawing drawing(graphics, info.frame, pane);
    bool played = PlayPicture(data, size, drawing, &info);
    graphics->Release();
    // A picture that fails part way gives no pane at all, unlike LoadVectorPicture, which keeps
    // the shapes made so far.
    if (!played) {
        pane->removeReference();
        return nullptr;
    }
    pane->SetHorizontalRes(info.hRes);
    pane->SetVerticalRes(info.vRes);
    return pane;
}

} // namespace

DrawablePane* DrawableFromPICTData(const uint8_t* bytes, size_t size)
{
    size_t dataSize = 0;
    const uint8_t* data = PictDataOf(bytes, size, &dataSize);
    return data ? RenderPicture(data, dataSize) : nullptr;
}

bool EncodePICT(Drawable* drawable, bool whiteTransparent, std::vector<uint8_t>* out)
{
    // Cleared before the null check, so a missing drawable also leaves out empty.
    out->clear();
    if (!drawable) return false;
    platform::quartz::ImageRef image = drawable->getCGImageWithMask(whiteTransparent);
    return image && EncodePictData(*image, drawable->GetHorizontalRes(), drawable->GetVerticalRes(), out);
}

bool EncodePICTFile(Drawable* drawable, bool whiteTransparent, std::vector<uint8_t>* out)
{
    std::vector<uint8_t> data;
    // Encodes into a separate vector, so on failure out keeps what it held.
    if (!EncodePICT(drawable, whiteTransparent, &data)) return false;
    // The header is 512 zero bytes, the length PictDataOf skips on reading; 1000 bytes of data
    // make a file of 1512.
    out->assign(512, 0);
    out->insert(out->end(), data.begin(), data.end());
    return true;
}

RuntimeObject* LoadVectorPicture(const uint8_t* bytes, size_t size, int32_t* width, int32_t* height)
{
    size_t dataSize = 0;
    const uint8_t* data = PictDataOf(bytes, size, &dataSize);
    // The factory is optional: until one is installed, the function returns nil. width and height
    // may be nil too, and are left alone on the failing paths.
    auto* make = GetGraphicsHooks().newGroup2DCapture;
    PictInfo info;
    if (!data || !make || !ReadPictInfo(data, dataSize, &info)) return nullptr;
    std::unique_ptr<Group2DCapture> capture(make());
    if (!capture) return nullptr;
    PlayPicture(data, dataSize, *capture, &info);  // what was read before a fault stays
    if (width) *width = info.frame.right - info.frame.left;
    if (height) *height = info.frame.bottom - info.frame.top;
    return capture->TakeGroup();
}

// Expects bare picture data without the file header. The body reads data_ because the parameter
// has been moved from.
DrawablePICT::DrawablePICT(std::vector<uint8_t> data, bool owns) : data_(std::move(data)), owns_(owns)
{
    PictInfo info;
    if (ReadPictInfo(data_.data(), data_.size(), &info)) frame_ = info.frame;
    // The pixels are the picture played once onto white.
    if (DrawablePane* rendered = RenderPicture(data_.data(), data_.size())) {
        mStore->CopyPictureFrom(rendered);
        rendered->removeReference();
    }
    mDepth = 32;
}

bool DrawablePICT::lockDescription(drawableDescription* description)
{
    if (!Drawable::lockDescription(description)) return false;
    description->kind = kDrawableKindPICT;
    // Lends the object's own buffer without copying it, so the pointer is good just while this
    // drawable lives.
    description->data = data_.data();
    return true;
}

void DrawablePICT::getSize(int32_t& width, int32_t& height)
{
    // The size comes from the picture's frame, not from the pixel store, so it is known even if
    // the rendering failed.
    width = frame_.right - frame_.left;
    height = frame_.bottom - frame_.top;
}

void DrawablePICT::DrawPrimitive(Graphics* graphics, const Rect* rect, bool transparent)
{
    if (transparent) {
        FallbackDrawPrimitiveTransparent();
        return;
    }
    if (!graphics || !rect) return;
    // The source has the size of rect and starts at the picture's top-left, so no scaling is asked
    // for: a 50 × 30 rect takes the first 50 columns and 30 rows.
    Rect source{0, 0, int16_t(rect->bottom - rect->top), int16_t(rect->right - rect->left)};
    mStore->PrimitiveDrawPiece(graphics, source, *rect, false, false);
}

// Takes bare data, not a file with its header. The bytes are copied, so the caller may free them
// afterwards, and the new drawable's reference goes to the caller.
Drawable* PictureFromPICT(const uint8_t* data, size_t size)
{
    PictInfo info;
    if (!data || !ReadPictInfo(data, size, &info)) return nullptr;
    auto* drawable = new DrawablePICT(std::vector<uint8_t>(data, data + size), true);
    drawable->SetHorizontalRes(info.hRes);
    drawable->SetVerticalRes(info.vRes);
    return drawable;
}

bool ConvertFileToBMP(FolderItemImp* folderItem, FolderItemImp** tempFile)
{
    OX_CHECK(folderItem);
    OX_CHECK(tempFile);
    return false;
}
