// PNG through libpng's simplified interface, which keeps its own error
// recovery and reads only the bytes it is given.
#include <png.h>


#include "platform/quartz/codecs/Codecs.h"

namespace platform::quartz::codecs {

DecodedImage DecodePNG(const uint8_t* bytes, size_t size)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Reads the header only, so the size can be refused before any pixel memory exists.
    if (!png_image_begin_read_from_memory(&image, bytes, size)) return {};
    if (!ImageSizeAllowed(image.width, image.height)) {
        // Between the begin and finish calls libpng holds state of its own, which an early return
        // has to release.
        png_image_free(&image);
        return {};
    }
    bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // Taken before format is overwritten with the output layout. A palette file counts as 8;
    // otherwise channels times depth, so 8-bit RGB gives 24 and 16-bit RGBA gives 4 * 16 = 64.
    int bits = (image.format & PNG_FORMAT_FLAG_COLORMAP) ? 8
             : int(PNG_IMAGE_PIXEL_CHANNELS(image.format)) * ((image.format & PNG_FORMAT_FLAG_LINEAR) ? 16 : 8);
    // BGRA in memory is the native 0xAARRGGBB word: the rows are decoded
    // straight into the image's surface, then premultiplied where needed.
    image.format = PNG_FORMAT_BGRA;
    const int width = int(image.width), height = int(image.height);
    cairo_surface_t* surface = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        png_image_free(&image);
        return {};
    }
    // cairo wants a flush before its pixels are written directly and a mark_dirty afterwards.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The stride counts components, which are one byte each here, so cairo's byte stride fits.
    // This call releases libpng's state whether it succeeds or fails, so only the surface is left
    // to destroy.
    if (!png_image_finish_read(&image, nullptr, data, stride, nullptr)) {
        cairo_surface_destroy(surface);
        return {};
    }
    if (alpha) {
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
            for (int x = 0; x < width; ++x) {
                uint32_t p = row[x], a = p >> 24;
                if (a == 255) continue;
                // Rounds, and never exceeds a, as premultiplied pixels require: at a = 128, 255
                // becomes 128 and 200 becomes 100.
                auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
                row[x] = a << 24 | pre((p >> 16) & 0xFF) << 16 | pre((p >> 8) & 0xFF) << 8 | pre(p & 0xFF);
            }
        }
    }
    cairo_surface_mark_dirty(surface);
    DecodedImage result;
    result.image = Image::Adopt(surface, alpha ? PixelFormat::ARGB32 : PixelFormat::XRGB32);
    result.bitsPerPixel = bits;
    return result;
}

bool EncodePNG(const Image& source, std::vector<uint8_t>* out)
{
    std::vector<uint32_t> pixels = StraightPixels(source);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = uint32_t(source.Width());
    image.height = uint32_t(source.Height());
    // A mask makes pixels transparent even when the format has no alpha channel.
    bool alpha = source.Format() == PixelFormat::ARGB32 || source.HasMask();
    image.format = PNG_FORMAT_BGRA;  // the native 0xAARRGGBB word
    // Without alpha the rows are written as RGB.
    std::vector<uint8_t> rgb;
    const void* buffer = pixels.data();
    if (!alpha) {
        rgb.resize(pixels.size() * 3);
        for (size_t i = 0; i < pixels.size(); ++i) {
            // The word 0xFF336699 becomes the bytes 33, 66, 99.
            rgb[3 * i] = uint8_t(pixels[i] >> 16);
            rgb[3 * i + 1] = uint8_t(pixels[i] >> 8);
            rgb[3 * i + 2] = uint8_t(pixels[i]);
        }
        image.format = PNG_FORMAT_RGB;
        buffer = rgb.data();
    }
    png_alloc_size_t length = 0;
    // With no memory given, this call only works out the length for the second one to fill. A row
    // stride of 0 means the rows are tightly packed.
    if (!png_image_write_to_memory(&image, nullptr, &length, 0, buffer, 0, nullptr)) return false;
    out->resize(length);
    if (!png_image_write_to_memory(&image, out->data(), &length, 0, buffer, 0, nullptr)) {
        out->clear();
        return false;
    }
    // The second call stores the number of bytes it really wrote.
    out->resize(length);
    return true;
}

} // namespace platform::quartz::codecs
