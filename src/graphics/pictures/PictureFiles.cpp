/*
 * Turns image bytes into drawables and Picture objects, and pictures back into encoded bytes.
 * Loading runs from file to bytes to a pane over the first image, and then to a Picture; bytes
 * with no recognised image type are tried as PICT data. When there are several images, the pane
 * gets a provider that decodes the others on request. Encoding sends PICT to its own encoder and
 * other types through the picture's composed image.
 */
#include "graphics/pictures/PictureFiles.h"

#include <strings.h>

#include <memory>

#include "graphics/drawable/DrawablePane.h"
#include "graphics/pict/PictFiles.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/quartz/ImageSource.h"

namespace quartz = platform::quartz;

namespace {

DrawablePane* PaneOfImage(const quartz::DecodedImage& decoded)
{
    if (!decoded) return nullptr;
    auto* pane = new DrawablePane(Rect{0, 0, 0, 0}, 32, true, nullptr);
    // The image is loaded first because the depth and the bounds, empty until now, are both read
    // back from the store.
    pane->Store()->loadDrawableFromImage(decoded.image, decoded.bitsPerPixel);
    pane->SetPictureDepth(pane->Store()->getDepth());
    pane->BoundsFromStore();
    return pane;
}

// The further images of a file: each page decoded when asked for.
class ImagePages final : public DrawablePageProvider {
public:
    ImagePages(std::shared_ptr<const std::vector<uint8_t>> bytes, int32_t count) : bytes_(std::move(bytes)), count_(count) {}
    int32_t getPageCount() override { return count_; }
    // Each call decodes again and returns a new pane; nothing is cached here. Index 0 is the first
    // image again.
    Drawable* getPage(int32_t index) override
    {
        if (index < 0 || index >= count_) return nullptr;
        return PaneOfImage(quartz::ImageSource::Decode(bytes_->data(), bytes_->size(), size_t(index)));
    }

private:
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    int32_t count_;
};

} // namespace

Drawable* DrawableFromData(const uint8_t* bytes, size_t size)
{
    if (!bytes || size == 0) return nullptr;
    if (quartz::ImageSource::TypeOfData(bytes, size).empty()) return DrawableFromPICTData(bytes, size);
    DrawablePane* pane = PaneOfImage(quartz::ImageSource::Decode(bytes, size, 0));
    if (!pane) return nullptr;
    size_t count = quartz::ImageSource::ImageCount(bytes, size);
    if (count > 1) {
        // Pages are decoded after this call has returned, when the caller's bytes may be gone, so
        // the provider shares its own copy. A single image skips the copy.
        auto copy = std::make_shared<const std::vector<uint8_t>>(bytes, bytes + size);
        pane->SetPageProvider(new ImagePages(copy, int32_t(std::min<size_t>(count, INT32_MAX))));
    }
    return pane;
}

Drawable* DrawableFromFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!quartz::ReadWholeFile(path, &bytes, size_t(1) << 31)) return nullptr;
    return DrawableFromData(bytes.data(), bytes.size());
}

PictureObject* NewPictureFromDrawable(Drawable* drawable)
{
    if (!drawable) return nullptr;
    PictureObject* picture = NewPictureWithDrawable(drawable);
    if (!picture) return nullptr;
    if (Drawable* mask = drawable->GetMask()) {
        // The mask Picture takes over one reference while the drawable still uses its mask, so one
        // is added first. If that Picture cannot be made, the main one is still returned, without
        // a mask.
        mask->addReference();
        if (PictureObject* maskPicture = NewPictureWithDrawable(mask)) picture->mask = &maskPicture->header;
    }
    return picture;
}

bool CanEncodePictureAs(const char* type)
{
    if (!type) return false;
    return strcasecmp(type, quartz::kTypePICT) == 0 || quartz::ImageDestination::CanEncode(type);
}

bool EncodePictureAs(PictureObject* picture, const char* type, std::vector<uint8_t>* out)
{
    out->clear();
    if (!picture || !picture->drawable || !type) return false;
    if (strcasecmp(type, quartz::kTypePICT) == 0) return EncodePICT(picture->drawable, picture->transparent != 0, out);
    quartz::ImageRef image = PictureImage(picture, picture->transparent != 0);
    return image && quartz::ImageDestination::Encode(*image, type, out);
}
