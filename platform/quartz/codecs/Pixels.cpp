/*
 * Converts between an Image and a plain array of straight 0xAARRGGBB words, the form the codecs
 * share. Encoders read an image through StraightPixels; decoders hand their words to
 * ImageFromStraightPixels, which premultiplies them into a new cairo surface.
 */
#include <algorithm>

#include "platform/quartz/codecs/Codecs.h"

namespace platform::quartz::codecs {

std::vector<uint32_t> StraightPixels(const Image& image)
{
    std::vector<uint32_t> pixels(size_t(image.Width()) * image.Height());
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) pixels[size_t(y) * image.Width() + x] = image.PixelAt(x, y);
    return pixels;
}

ImageRef ImageFromStraightPixels(const uint32_t* pixels, int width, int height, bool alpha)
{
    if (!pixels || width < 1 || height < 1) return nullptr;
    cairo_surface_t* surface =
        cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        const uint32_t* in = pixels + size_t(y) * width;
        if (!alpha) {
            // The top byte is forced opaque, so a decoder may leave anything there when it passes
            // no alpha.
            for (int x = 0; x < width; ++x) row[x] = in[x] | 0xFF000000u;
            continue;
        }
        for (int x = 0; x < width; ++x) {
            uint32_t p = in[x], a = p >> 24;
            if (a == 255) {
                row[x] = p;
            } else {
                // Adding 127 rounds the division: 200 at alpha 128 gives (25600 + 127) / 255 =
                // 100. Alpha 0 clears the colour entirely.
                auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
                row[x] = a << 24 | pre((p >> 16) & 0xFF) << 16 | pre((p >> 8) & 0xFF) << 8 | pre(p & 0xFF);
            }
        }
    }
    cairo_surface_mark_dirty(surface);
    // The surface is no longer released here once Adopt has it.
    return Image::Adopt(surface, alpha ? PixelFormat::ARGB32 : PixelFormat::XRGB32);
}

} // namespace platform::quartz::codecs
