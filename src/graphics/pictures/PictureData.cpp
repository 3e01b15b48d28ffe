// Pictures in and out of memory: the packed-pixel string, pictures from
// the bytes of a MemoryBlock, export by type identifier, and the tests of
// the supported types.
#include <ombrix/memoryblock.h>
#include <ombrix/pictures.h>

#include <strings.h>

#include <cstring>
#include <limits>
#include <vector>

#include "core/exceptions/ExceptionClasses.h"
#include "graphics/context/Graphics.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/language/GraphicsHooks.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureFiles.h"
#include "graphics/pictures/PictureObject.h"
#include "graphics/pictures/RGBSurfaceObject.h"
#include "platform/quartz/ImageSource.h"
#include "text/String.h"

namespace quartz = platform::quartz;

namespace {

void PutBigEndian(uint8_t* p, uint32_t value)
{
    value = __builtin_bswap32(value);
    std::memcpy(p, &value, 4);
}

// The surface whose pixels are packed: the picture's own, or a picture it
// was drawn into over white (masked pictures and vector pictures with shapes).
RuntimeObject* SurfaceToPack(RuntimeObject* object, int32_t w, int32_t h, RuntimeObject** temporary)
{
    PictureObject* picture = AsPicture(object);
    bool drawn = picture->mask != nullptr || (!picture->drawable && picture->objects);
    if (!drawn)
        if (RuntimeObject* surface = pictureRGBSurfaceGetter(object, 0)) return surface;
    *temporary = newPicture(w, h, 32);
    if (!*temporary) return nullptr;
    RuntimeObject* graphics = pictureGraphicsGetter(*temporary, 0);
    if (graphics) {
        PictureParts parts;
        if (DescribePicture(object, &parts))
            DrawPictureParts(GraphicsObject(graphics), parts, 0, 0, w, h, 0, 0, w, h);
        RuntimeUnlockObject(graphics);
    }
    return pictureRGBSurfaceGetter(*temporary, 0);
}

bool SameTypeASCII(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

} // namespace

extern "C" {

OMBRIX_API stringStorage* PicturePacker(RuntimeObject* object)
{
    if (!object) return nullptr;
    int32_t w = pictureWidthGetter(object, 0), h = pictureHeightGetter(object, 0);
    if (w < 0 || h < 0) return nullptr;
    // Sized in 64 bits and refused beyond the longest string.
    int64_t bytes = 8 + 4 * int64_t(w) * int64_t(h);
    if (bytes > std::numeric_limits<int32_t>::max()) return nullptr;
    std::vector<uint8_t> packed(size_t(bytes), 0);
    PutBigEndian(packed.data(), uint32_t(w));
    PutBigEndian(packed.data() + 4, uint32_t(h));
    RuntimeObject* temporary = nullptr;
    PictureObject* picture = AsPicture(object);
    long depth = 0, rowBytes = 0;
    char* base = nullptr;
    int32_t pw = 0, ph = 0;
    if (picture->drawable) picture->drawable->getSize(pw, ph);
    if (!picture->mask && picture->drawable && pw == w && ph == h &&
        picture->drawable->GetPixelSurface(&depth, &base, &rowBytes) && depth == 32) {
        // The lent big-endian words are the packed form but for their
        // unused byte: rows copied whole, that byte cleared.
        uint8_t* out = packed.data() + 8;
        for (int32_t y = 0; y < h; ++y, out += 4 * size_t(w)) {
            std::memcpy(out, base + y * rowBytes, 4 * size_t(w));
            for (int32_t x = 0; x < w; ++x) out[4 * size_t(x)] = 0;
        }
        // Nothing was changed, so the lease is not announced as a change.
    } else if (RuntimeObject* surface = w > 0 && h > 0 ? SurfaceToPack(object, w, h, &temporary) : nullptr) {
        uint8_t* out = packed.data() + 8;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x, out += 4) PutBigEndian(out, rgbSurfaceGetPixel(surface, x, y));
        RuntimeUnlockObject(surface);
    }
    // Without any surface the pixels stay 0 (black).
    RuntimeUnlockObject(temporary);
    return string::FromBytes(packed.data(), packed.size(), kEncodingUnknown).ExtractStringStorage();
}

OMBRIX_API RuntimeObject* PictureFromMemoryBlock(RuntimeObject* object)
{
    if (!object) return nullptr;
    auto* block = reinterpret_cast<MemoryBlockObject*>(object);
    size_t size = block->mSizeKnown ? size_t(std::max<int32_t>(0, block->mSize)) : 0;
    if (!block->mData || size == 0) return nullptr;
    Drawable* drawable = DrawableFromData(static_cast<const uint8_t*>(block->mData), size);
    if (!drawable) return nullptr;
    PictureObject* picture = NewPictureFromDrawable(drawable);
    return picture ? &picture->header : nullptr;
}

OMBRIX_API RuntimeObject* PictureExportToData(RuntimeObject* object, stringStorage* typeIdentifier)
{
    string type(typeIdentifier);
    std::vector<uint8_t> bytes;
    if (!EncodePictureAs(AsPicture(object), type.CString(), &bytes)) {
        if (!CanEncodePictureAs(type.CString()))
            RaiseExceptionClassWMessage(UnsupportedFormatExceptionClass(), "This format is not supported", 0);
        return nullptr;
    }
    if (bytes.size() > size_t(std::numeric_limits<int32_t>::max())) return nullptr;
    MemoryBlockObject* block = newMemoryBlock(int32_t(bytes.size()));
    if (!block) return nullptr;
    if (!bytes.empty()) std::memcpy(block->mData, bytes.data(), bytes.size());
    return &block->header;
}

OMBRIX_API bool PictureIsExportFormatSupported(stringStorage* typeIdentifier)
{
    string type(typeIdentifier);
    return CanEncodePictureAs(type.CString());
}

OMBRIX_API bool PictureIsImportFormatSupported(stringStorage* typeIdentifier)
{
    string type(typeIdentifier);
    for (const std::string& known : quartz::ImageSource::ImportTypes())
        if (SameTypeASCII(known.c_str(), type.CString())) return true;
    return false;
}

} // extern "C"
