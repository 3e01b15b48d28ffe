// Images ("NSImage"): an image object over Quartz pixels, and the named
// system images the library asks for (the table headers' sort indicators,
// drawn here as small grey triangles).
#pragma once

#include <string>

#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"
#include "platform/objc/String.h"
#include "platform/quartz/Image.h"

namespace platform::appkit {

class Image final : public objc::Object {
    OX_OBJC_CLASS(Image, objc::Object)
public:
    // A new image of the pixels, one reference for the caller; nil for none.
    static objc::Ref<Image> Make(quartz::ImageRef pixels);
    // The named system image, kept for the life of the process; nil for a
    // name it does not know ("NSAscendingSortIndicator",
    // "NSDescendingSortIndicator").
    static Image* imageNamed(objc::String* name);
    static Image* Named(const std::string& name);

    const quartz::ImageRef& CGImage() const { return pixels_; }
    // The size in points (one point a pixel).
    double width() const { return pixels_->Width(); }
    double height() const { return pixels_->Height(); }

private:
    explicit Image(quartz::ImageRef pixels) : pixels_(std::move(pixels)) {}
    quartz::ImageRef pixels_;
};

} // namespace platform::appkit
