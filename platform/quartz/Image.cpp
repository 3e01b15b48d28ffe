/*
 * Holds pixels in Cairo image surfaces and builds, masks, reads and saves them. New images are
 * made through Adopt, which checks the surface and takes over its reference. A mask is not blended
 * into the pixels: it becomes a second A8 surface of the image's size, which PixelAt multiplies
 * into the alpha and drawing code can fetch separately.
 */
#include "platform/quartz/Image.h"

#include <algorithm>
#include <cstring>

namespace platform::quartz {

namespace {

cairo_format_t CairoFormat(PixelFormat format)
{
    switch (format) {
    case PixelFormat::XRGB32: return CAIRO_FORMAT_RGB24;
    case PixelFormat::ARGB32: return CAIRO_FORMAT_ARGB32;
    case PixelFormat::Grey8: return CAIRO_FORMAT_RGB24;  // grey kept as equal channels
    case PixelFormat::Alpha8: return CAIRO_FORMAT_A8;
    }
    return CAIRO_FORMAT_RGB24;
}

} // namespace

Image::Image(cairo_surface_t* surface, PixelFormat format)
    : surface_(surface),
      format_(format),
      width_(cairo_image_surface_get_width(surface)),
      height_(cairo_image_surface_get_height(surface))
{
}

Image::~Image()
{
    cairo_surface_destroy(surface_);
    if (coverage_) cairo_surface_destroy(coverage_);
}

// The reference is consumed on failure too, so a caller must not destroy the surface after a nil
// answer.
ImageRef Image::Adopt(cairo_surface_t* surface, PixelFormat format)
{
    if (!surface) return nullptr;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return ImageRef(new Image(surface, format));
}

ImageRef Image::FromPixels(const void* data, int width, int height, long bytesPerRow, PixelFormat format)
{
    if (!data || width <= 0 || height <= 0) return nullptr;
    int bytesPerPixel = BitsPerPixel(format) / 8;
    // A row 10 pixels wide at 4 bytes each needs a bytesPerRow of at least 40; a negative step is
    // refused as well.
    if (bytesPerRow < long(width) * bytesPerPixel) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CairoFormat(format), width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Cairo requires a flush before its memory is touched directly and mark_dirty after writing,
    // or it may go on using stale content.
    cairo_surface_flush(surface);
    unsigned char* out = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const auto* in = static_cast<const unsigned char*>(data);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = in + y * bytesPerRow;
        // Source and target step separately because Cairo chooses its own stride, which can be
        // wider than the pixels of a row.
        unsigned char* target = out + y * stride;
        if (format == PixelFormat::Grey8) {
            auto* words = reinterpret_cast<uint32_t*>(target);
            // The multiplication copies the grey into all three colour bytes: 0x80 gives
            // 0xFF808080.
            for (int x = 0; x < width; ++x) words[x] = 0xFF000000u | row[x] * 0x010101u;
        } else {
            std::memcpy(target, row, size_t(width) * bytesPerPixel);
        }
    }
    cairo_surface_mark_dirty(surface);
    return Adopt(surface, format);
}

ImageRef Image::CreateWithMask(const ImageRef& image, const ImageRef& mask)
{
    if (!image || !mask) return image;
    // Images are shared and immutable, so the mask is attached to a copy and holders of the
    // original see no change.
    cairo_surface_t* copy = cairo_surface_create_similar_image(image->surface_, cairo_image_surface_get_format(image->surface_),
                                                               image->width_, image->height_);
    cairo_t* cr = cairo_create(copy);
    // SOURCE replaces the target's pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, image->surface_, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);

    // Coverage is the inverse of the mask's grey, at the image's size.
    cairo_surface_t* grey = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image->width_, image->height_);
    cr = cairo_create(grey);
    // Scaling the user space stretches the mask: one 50 pixels wide is drawn at factor 2 over an
    // image 100 wide.
    cairo_scale(cr, double(image->width_) / mask->width_, double(image->height_) / mask->height_);
    cairo_set_source_surface(cr, mask->surface_, 0, 0);
    // PAD repeats the edge samples outwards; without it, filtering at the border would mix in
    // black, which the inversion below turns into extra coverage.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(grey);
    cairo_surface_t* coverage = cairo_image_surface_create(CAIRO_FORMAT_A8, image->width_, image->height_);
    cairo_surface_flush(coverage);
    const unsigned char* in = cairo_image_surface_get_data(grey);
    unsigned char* out = cairo_image_surface_get_data(coverage);
    int inStride = cairo_image_surface_get_stride(grey);
    int outStride = cairo_image_surface_get_stride(coverage);
    for (int y = 0; y < image->height_; ++y) {
        const auto* words = reinterpret_cast<const uint32_t*>(in + y * inStride);
        // The green byte stands for the grey: 0 gives coverage 255 (painted) and 200 gives 55.
        for (int x = 0; x < image->width_; ++x) out[y * outStride + x] = uint8_t(255 - ((words[x] >> 8) & 0xFF));
    }
    cairo_surface_mark_dirty(coverage);
    cairo_surface_destroy(grey);

    // Adopt has already released copy if it fails, which leaves just coverage to free here.
    ImageRef masked = Adopt(copy, image->format_);
    if (!masked) {
        cairo_surface_destroy(coverage);
        return nullptr;
    }
    // Nobody else holds the new image yet, so changing it through the const reference is not
    // visible to others; its destructor now frees coverage.
    const_cast<Image*>(masked.get())->coverage_ = coverage;
    return masked;
}

uint32_t Image::PixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    uint32_t pixel;
    if (cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_A8) {
        // An alpha-only pixel is reported as black with the stored alpha.
        pixel = uint32_t(data[y * stride + x]) << 24;
    } else {
        pixel = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
        if (cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24) {
            // Cairo leaves the top byte of RGB24 undefined, so it is forced to opaque.
            pixel |= 0xFF000000u;
        } else {
            uint32_t a = pixel >> 24;
            // Alpha 0 would divide by zero, and at 255 the stored colour is already the plain one.
            if (a != 0 && a != 255) {
                // Undoes the premultiplication with rounding: at alpha 128 a stored 64 gives
                // (16320 + 64) / 128 = 128. The min caps a channel larger than its alpha, which
                // would otherwise spill into the next byte.
                auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
                pixel = a << 24 | un((pixel >> 16) & 0xFF) << 16 | un((pixel >> 8) & 0xFF) << 8 | un(pixel & 0xFF);
            }
        }
    }
    if (coverage_) {
        cairo_surface_flush(coverage_);
        uint32_t c = cairo_image_surface_get_data(coverage_)[y * cairo_image_surface_get_stride(coverage_) + x];
        // The colour is not premultiplied at this point, so coverage scales the alpha alone: alpha
        // 128 with coverage 55 gives 27.
        pixel = (pixel & 0x00FFFFFFu) | (((pixel >> 24) * c / 255) << 24);
    }
    return pixel;
}

bool Image::WritePNG(const std::string& path) const
{
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace platform::quartz
