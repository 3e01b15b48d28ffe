// The plug-in interface's pictures: Pictures built from pixel buffers and
// from icon suites, the description lock on a Picture's drawable, drawing
// its primitive, and its mask. QuickDraw forms (picture handles, colour
// icons, graphics worlds) have no reader here and give nil.
#include <ombrix/pictures.h>
#include <ombrix/plugin.h>

#include <cstring>
#include <limits>
#include <vector>

#include "graphics/drawable/DrawableIcons.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/quartz/ImageSource.h"

namespace carbon = platform::carbon;

namespace {

Drawable* DrawableOf(RuntimeObject* object)
{
    return object && IsPicture(object) ? AsPicture(object)->drawable : nullptr;
}

RuntimeObject* Wrap(Drawable* drawable)
{
    if (!drawable) return nullptr;
    return reinterpret_cast<RuntimeObject*>(NewPictureWithDrawable(drawable));
}

// Fills the record from a locked description.
void Fill(PluginPictureDescription* desc, const drawableDescription& d, Drawable* drawable, RuntimeObject* picture)
{
    desc->kind = d.kind;
    desc->data = d.data;
    desc->width = d.width;
    desc->height = d.height;
    desc->depth = drawable->GetPictureDepth();
    desc->transparent = uint8_t(AsPicture(picture)->transparent);
}

} // namespace

extern "C" {

OMBRIX_API RuntimeObject* OMBRBuildPictureFromPicHandle(void*, bool) { return nullptr; }

OMBRIX_API RuntimeObject* OMBRBuildPictureFromGWorld(void*, bool) { return nullptr; }

OMBRIX_API RuntimeObject* OMBRBuildPictureFromPictureDescription(PluginPictureDescription* desc, bool)
{
    if (!desc || desc->kind != kDrawableKindIconSuite || !desc->data) return nullptr;
    // Always a copy: a plug-in cannot make a suite of its own here, so the
    // one it names belongs to another picture, which disposes of it.
    std::unique_ptr<carbon::IconSuite> copy = carbon::CloneIconSuite(static_cast<const carbon::IconSuite*>(desc->data));
    if (!copy) return nullptr;
    return Wrap(new DrawableIconSuite(std::move(copy), false));
}

OMBRIX_API RuntimeObject* OMBRBuildPictureFromBuffer(int32_t width, int32_t height, int32_t format, const void* pixels,
                                                     int32_t rowBytes)
{
    if (!pixels || width <= 0 || height <= 0 || format < 1 || format > 4) return nullptr;
    const int64_t perPixel = format <= 2 ? 3 : 4;
    if (int64_t(width) * perPixel > rowBytes || !platform::quartz::ImageSizeAllowed(width, height)) return nullptr;
    if (int64_t(height) * rowBytes > std::numeric_limits<int32_t>::max()) return nullptr;
    auto* pane = new DrawablePane(Rect{0, 0, int16_t(height), int16_t(width)}, 32, true, nullptr);
    long depth = 0, paneRowBytes = 0;
    char* base = nullptr;
    if (!pane->IsValid() || !pane->GetPixelSurface(&depth, &base, &paneRowBytes) || depth != 32) {
        pane->removeReference();
        return nullptr;
    }
    // Formats 2 and 4 hold each pixel's bytes the other way round. Each
    // pixel is read in its own row, so a row length that is no whole
    // number of pixels keeps every row's pixels in place.
    const auto* in = static_cast<const uint8_t*>(pixels);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = in + size_t(y) * size_t(rowBytes);
        auto* out = reinterpret_cast<uint32_t*>(base + y * paneRowBytes);
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p = row + size_t(x) * size_t(perPixel);
            uint32_t r = 0, g = 0, b = 0;
            switch (format) {
            case 1: r = p[0], g = p[1], b = p[2]; break;
            case 2: r = p[2], g = p[1], b = p[0]; break;
            case 3: r = p[1], g = p[2], b = p[3]; break;
            default: r = p[2], g = p[1], b = p[0]; break;
            }
            out[x] = __builtin_bswap32(0xFF000000u | r << 16 | g << 8 | b);
        }
    }
    pane->ClearCGImageCache();
    return Wrap(pane);
}

OMBRIX_API bool OMBRLockPictureDescription(RuntimeObject* picture, PluginPictureDescription* desc, int32_t kind)
{
    Drawable* drawable = DrawableOf(picture);
    if (!drawable || !desc) return false;
    drawableDescription d{};
    if (kind == kDrawableKindNone) {
        if (!drawable->lockDescription(&d)) return false;
        // A picture of pixels shows its size alone; the other kinds their own form.
        if (d.kind == kDrawableKindBitmap) {
            d.kind = kDrawableKindNone;
            d.data = nullptr;
        }
    } else if (!drawable->lockDescription(&d, kind)) {
        return false;
    }
    Fill(desc, d, drawable, picture);
    return true;
}

OMBRIX_API void lockPictureDescription(RuntimeObject* picture, PluginPictureDescription* desc)
{
    Drawable* drawable = DrawableOf(picture);
    if (!drawable || !desc) return;
    drawable->ClearCGImageCache();
    drawableDescription d{};
    if (drawable->lockDescription(&d)) Fill(desc, d, drawable, picture);
}

OMBRIX_API void unlockPictureDescription(RuntimeObject* picture)
{
    if (Drawable* drawable = DrawableOf(picture)) drawable->unlockDescription();
}

OMBRIX_API void drawPicturePrimitive(RuntimeObject* picture, const OMBRRect* rect, uint8_t transparent)
{
    Drawable* drawable = DrawableOf(picture);
    // Only into the picture's own Graphics, once it has been read.
    Graphics* context = drawable ? ContextOf(AsPicture(picture)->graphics) : nullptr;
    if (!context || !rect) return;
    const Rect r{rect->top, rect->left, rect->bottom, rect->right};
    drawable->DrawPrimitive(context, &r, transparent != 0);
}

OMBRIX_API RuntimeObject* OMBRGetPictureMask(RuntimeObject* picture, bool create)
{
    if (!picture || !IsPicture(picture)) return nullptr;
    if (create) return pictureMaskGetter(picture, true);
    RuntimeObject* mask = AsPicture(picture)->mask;
    if (mask) RuntimeLockObject(mask);
    return mask;
}

OMBRIX_API void OMBRPictureClearCache(RuntimeObject*) {}

} // extern "C"
