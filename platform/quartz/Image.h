// Images ("CGImage"): immutable pixels, shared by reference, optionally
// with a mask whose samples act as an inverse alpha (0 paints, 255 leaves
// the destination as it was).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/quartz/PixelFormat.h"

namespace platform::quartz {

class Image;
using ImageRef = std::shared_ptr<const Image>;

class Image {
public:
    // Takes over one reference of an image surface; nil for a null or broken surface.
    static ImageRef Adopt(cairo_surface_t* surface, PixelFormat format);
    // A copy of pixels in one of the layouts; nil for a bad size.
    static ImageRef FromPixels(const void* data, int width, int height, long bytesPerRow, PixelFormat format);
    // The image painted through the mask ("CGImageCreateWithMask"): the mask's
    // grey samples, stretched to the image's size, give the inverse alpha.
    static ImageRef CreateWithMask(const ImageRef& image, const ImageRef& mask);

    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    PixelFormat Format() const { return format_; }
    bool HasMask() const { return coverage_ != nullptr; }

    // The pixel at (x, y) from the top-left as 0xAARRGGBB, not premultiplied;
    // a masked-out pixel has alpha 0. 0 outside the image.
    uint32_t PixelAt(int x, int y) const;
    bool WritePNG(const std::string& path) const;

    // For the drawing code of the stand-ins.
    cairo_surface_t* Surface() const { return surface_; }
    cairo_surface_t* Coverage() const { return coverage_; }  // A8, or null without a mask

private:
    Image(cairo_surface_t* surface, PixelFormat format);
    cairo_surface_t* surface_;
    cairo_surface_t* coverage_ = nullptr;
    PixelFormat format_;
    int width_;
    int height_;
};

} // namespace platform::quartz
