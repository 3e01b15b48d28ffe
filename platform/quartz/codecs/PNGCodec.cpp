// PNG through libpng's simplified interface, which keeps its own error
// recovery and reads only the bytes it is given.
#include <png.h>

#include <memory>
#include <new>

#include "platform/quartz/codecs/Codecs.h"

namespace platform::quartz::codecs {

DecodedImage DecodePNG(const uint8_t* bytes, size_t size)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) return {};
    if (!ImageSizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        return {};
    }
    bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    int bits = (image.format & PNG_FORMAT_FLAG_COLORMAP) ? 8
             : int(PNG_IMAGE_PIXEL_CHANNELS(image.format)) * ((image.format & PNG_FORMAT_FLAG_LINEAR) ? 16 : 8);
    // BGRA in memory is the native 0xAARRGGBB word.
    image.format = PNG_FORMAT_BGRA;
    size_t count = size_t(image.width) * image.height;
    std::unique_ptr<uint32_t[]> pixels(new (std::nothrow) uint32_t[count]);
    if (!pixels) {
        png_image_free(&image);
        return {};
    }
    if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr)) return {};
    DecodedImage result;
    result.image = ImageFromStraightPixels(pixels.get(), int(image.width), int(image.height), alpha);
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
    bool alpha = source.Format() == PixelFormat::ARGB32 || source.HasMask();
    image.format = PNG_FORMAT_BGRA;  // the native 0xAARRGGBB word
    // Without alpha the rows are written as RGB.
    std::vector<uint8_t> rgb;
    const void* buffer = pixels.data();
    if (!alpha) {
        rgb.resize(pixels.size() * 3);
        for (size_t i = 0; i < pixels.size(); ++i) {
            rgb[3 * i] = uint8_t(pixels[i] >> 16);
            rgb[3 * i + 1] = uint8_t(pixels[i] >> 8);
            rgb[3 * i + 2] = uint8_t(pixels[i]);
        }
        image.format = PNG_FORMAT_RGB;
        buffer = rgb.data();
    }
    png_alloc_size_t length = 0;
    if (!png_image_write_to_memory(&image, nullptr, &length, 0, buffer, 0, nullptr)) return false;
    out->resize(length);
    if (!png_image_write_to_memory(&image, out->data(), &length, 0, buffer, 0, nullptr)) {
        out->clear();
        return false;
    }
    out->resize(length);
    return true;
}

} // namespace platform::quartz::codecs
