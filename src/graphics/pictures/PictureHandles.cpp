/*
 * Converts Picture objects to and from PICT data, JPEG and other image bytes, and makes them from
 * icon resources. The functions on plain bytes do the conversion; the PICT handle functions wrap
 * them and add only the handle's ownership. Loaders return nil at the first step that yields
 * nothing, and a drawable becomes a Picture as the last step.
 */
#include "graphics/pictures/PictureHandles.h"

#include <cstring>

#include "graphics/drawable/Drawable.h"
#include "graphics/drawable/DrawableIcons.h"
#include "graphics/pict/PictFiles.h"
#include "graphics/pictures/PictureFiles.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/quartz/ImageSource.h"

namespace carbon = platform::carbon;

namespace {

constexpr carbon::OSType kColorIcon = 0x6369636E;  // 'cicn'

RuntimeObject* Wrap(Drawable* drawable)
{
    if (!drawable) return nullptr;
    // The cast holds because the runtime header is the first member of PictureObject.
    return reinterpret_cast<RuntimeObject*>(NewPictureWithDrawable(drawable));
}

} // namespace

bool PictureToPICTBytes(RuntimeObject* object, std::vector<uint8_t>* out)
{
    out->clear();
    if (!object || !IsPicture(object)) return false;
    PictureObject* picture = AsPicture(object);
    if (!picture->drawable) return false;
    drawableDescription description{};
    // The lock succeeds only for a drawable of the PICT kind, which is what makes the static_cast
    // below valid. The data is copied out before the unlock, and empty data counts as failure
    // rather than falling through to the encoder.
    if (picture->drawable->lockDescription(&description, kDrawableKindPICT)) {
        *out = static_cast<DrawablePICT*>(picture->drawable)->Data();
        picture->drawable->unlockDescription();
        return !out->empty();
    }
    return EncodePICT(picture->drawable, picture->transparent == 1, out);
}

RuntimeObject* PictureFromPICTBytes(const uint8_t* bytes, size_t size)
{
    if (!bytes || size == 0) return nullptr;
    size_t dataSize = 0;
    const uint8_t* data = PictDataOf(bytes, size, &dataSize);
    if (!data) return nullptr;
    // The pointer and length both come from PictDataOf; the original size may include a file
    // header and must not be paired with this pointer.
    return Wrap(PictureFromPICT(data, dataSize));
}

bool PictureToJPEGBytes(RuntimeObject* object, std::vector<uint8_t>* out)
{
    out->clear();
    if (!object || !IsPicture(object)) return false;
    return EncodePictureAs(AsPicture(object), platform::quartz::kTypeJPEG, out);
}

RuntimeObject* PictureFromImageBytes(const uint8_t* bytes, size_t size)
{
    if (!bytes || size == 0) return nullptr;
    return reinterpret_cast<RuntimeObject*>(NewPictureFromDrawable(DrawableFromData(bytes, size)));
}

bool PictureHasDrawable(RuntimeObject* picture) { return picture && IsPicture(picture) && AsPicture(picture)->drawable; }

RuntimeObject* PictureFromPICTHandle(carbon::Handle pict)
{
    if (!pict) return nullptr;
    RuntimeObject* picture = nullptr;
    if (*pict)
        picture = PictureFromPICTBytes(reinterpret_cast<const uint8_t*>(*pict), size_t(carbon::GetHandleSize(pict)));
    // A non-nil handle is disposed of on every path, even when it is empty or its data is no
    // picture, so the caller must not use it afterwards.
    carbon::DisposeHandle(pict);
    return picture;
}

carbon::Handle PictureToPICTHandle(RuntimeObject* picture)
{
    std::vector<uint8_t> bytes;
    if (!PictureToPICTBytes(picture, &bytes)) return nullptr;
    carbon::Handle handle = carbon::NewHandle(carbon::Size(bytes.size()));
    if (!handle) return nullptr;
    std::memcpy(*handle, bytes.data(), bytes.size());
    return handle;
}

RuntimeObject* PictureFromColorIcon(int16_t id)
{
    carbon::Handle h = carbon::GetResource(kColorIcon, id);
    if (!h) return nullptr;
    std::vector<uint8_t> bytes;
    // The bytes are copied before the resource is released, since the drawable is built after
    // that.
    if (*h) bytes.assign(reinterpret_cast<const uint8_t*>(*h), reinterpret_cast<const uint8_t*>(*h) + carbon::GetHandleSize(h));
    carbon::ReleaseResource(h);
    return Wrap(NewDrawableCIcon(std::move(bytes)));
}

RuntimeObject* PictureFromIconSuite(int16_t id, uint16_t selector)
{
    std::unique_ptr<carbon::IconSuite> read = carbon::GetIconSuite(id, selector);
    if (!read) return nullptr;
    // The drawable owns the clone; the suite that was read is freed when this function returns.
    std::unique_ptr<carbon::IconSuite> copy = carbon::CloneIconSuite(read.get());
    if (!copy) return nullptr;
    return Wrap(new DrawableIconSuite(std::move(copy), selector == carbon::kSelectorAllLargeData));
}
