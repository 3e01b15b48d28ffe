// TIFF through libtiff over memory. Each page's size is checked against
// the caps before its pixels are read, and libtiff's own allocations are
// capped; its warnings and errors are not printed.
#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "platform/quartz/codecs/Codecs.h"

namespace platform::quartz::codecs {

namespace {

// Limits both the walk in CountTIFF and the index DecodeTIFF accepts, so the two agree on which
// pages exist.
constexpr size_t kMaxPages = 10000;

// The state behind the callbacks. Reading uses bytes and size with out null; writing uses out,
// with bytes null and size 0, so that Read then yields nothing.
struct Memory {
    const uint8_t* bytes;
    size_t size;
    uint64_t at;
    std::vector<uint8_t>* out;  // when writing
};

tmsize_t Read(thandle_t handle, void* buffer, tmsize_t length)
{
    auto* m = static_cast<Memory*>(handle);
    // Seek may leave the position beyond the end, so this is checked before the subtraction, which
    // would otherwise wrap.
    if (length < 0 || m->at >= m->size) return 0;
    size_t n = std::min(size_t(length), size_t(m->size - m->at));
    std::memcpy(buffer, m->bytes + m->at, n);
    m->at += n;
    return tmsize_t(n);
}

tmsize_t Write(thandle_t handle, void* buffer, tmsize_t length)
{
    auto* m = static_cast<Memory*>(handle);
    if (!m->out || length < 0) return 0;
    size_t end = size_t(m->at) + size_t(length);
    // Grows the vector only when the write passes its end. libtiff also goes back to patch offsets
    // it wrote earlier, and those writes must overwrite in place. A gap left by a seek is filled
    // with zeros.
    if (end > m->out->size()) m->out->resize(end);
    std::memcpy(m->out->data() + m->at, buffer, size_t(length));
    m->at = end;
    return length;
}

toff_t Seek(thandle_t handle, toff_t offset, int whence)
{
    auto* m = static_cast<Memory*>(handle);
    uint64_t size = m->out ? m->out->size() : m->size;
    uint64_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? size : 0;
    // offset is unsigned, so a step backwards relies on wrapping: from 100, an offset of -20
    // arrives as a huge number and the sum comes out as 80.
    m->at = base + offset;
    return m->at;
}

// The Memory belongs to the caller, so there is nothing to release.
int Close(thandle_t) { return 0; }

toff_t Size(thandle_t handle)
{
    auto* m = static_cast<Memory*>(handle);
    return m->out ? m->out->size() : m->size;
}

// Answering 0 says that mapping isn't available, and libtiff uses Read instead.
int Map(thandle_t, void**, toff_t*) { return 0; }
void Unmap(thandle_t, void*, toff_t) {}

// A nonzero answer marks the message as handled, which keeps it from libtiff's global handlers.
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

// The handle keeps the Memory pointer until it is closed, and closing may still write. Callers
// therefore declare the Memory before the handle, so that it is destroyed after it.
std::unique_ptr<TIFF, TiffCloser> Open(Memory* memory, const char* mode)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    // Room for four bytes per pixel of the budget plus 1 MiB for tables and other small needs.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(ImagePixelBudget()) * 4 + (1 << 20));
    TIFF* tiff = TIFFClientOpenExt("memory", mode, memory, Read, Write, Seek, Close, Size, Map, Unmap, options);
    // libtiff has copied what it needs from the options by now.
    TIFFOpenOptionsFree(options);
    return std::unique_ptr<TIFF, TiffCloser>(tiff);
}

} // namespace

DecodedImage DecodeTIFF(const uint8_t* bytes, size_t size, size_t index)
{
    Memory memory{bytes, size, 0, nullptr};
    auto tiff = Open(&memory, "rm");
    // The index is compared with the limit before the cast, so a large one can't be cut down to a
    // valid page number.
    if (!tiff || index >= kMaxPages || !TIFFSetDirectory(tiff.get(), tdir_t(index))) return {};
    uint32_t width = 0, height = 0;
    uint16_t samples = 1, bits = 1, extra = 0;
    uint16_t* extraTypes = nullptr;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    // The defaulted form supplies the standard's value, 1 for both of these tags, when a page
    // leaves them out.
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_EXTRASAMPLES, &extra, &extraTypes);
    if (!ImageSizeAllowed(width, height)) return {};
    std::unique_ptr<uint32_t[]> raster(new (std::nothrow) uint32_t[size_t(width) * height]);
    if (!raster) return {};
    // Asks for the top row first, the order ImageFromStraightPixels expects; libtiff's plain call
    // starts at the bottom.
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, raster.get(), ORIENTATION_TOPLEFT, 0)) return {};
    // libtiff gives ABGR words (red in the low byte), alpha straight for
    // unassociated data and premultiplied for associated.
    bool associated = extra > 0 && extraTypes && extraTypes[0] == EXTRASAMPLE_ASSOCALPHA;
    bool alpha = extra > 0;
    size_t count = size_t(width) * height;
    for (size_t i = 0; i < count; ++i) {
        uint32_t p = raster[i], a = TIFFGetA(p), r = TIFFGetR(p), g = TIFFGetG(p), b = TIFFGetB(p);
        // Undoes the premultiplication, which ImageFromStraightPixels applies again: red 64 at
        // alpha 128 becomes 64 * 255 / 128 = 127. Alpha 0 would divide by zero and 255 changes
        // nothing. The min catches colours larger than their alpha.
        if (associated && a != 0 && a != 255) {
            r = std::min<uint32_t>(255, r * 255 / a), g = std::min<uint32_t>(255, g * 255 / a),
            b = std::min<uint32_t>(255, b * 255 / a);
        }
        raster[i] = a << 24 | r << 16 | g << 8 | b;
    }
    DecodedImage result;
    result.image = ImageFromStraightPixels(raster.get(), int(width), int(height), alpha);
    // The depth as stored in the page, such as 4 * 8 = 32 or 1 * 1 = 1, not that of the decoded
    // words.
    result.bitsPerPixel = int(samples) * int(bits);
    return result;
}

size_t CountTIFF(const uint8_t* bytes, size_t size)
{
    Memory memory{bytes, size, 0, nullptr};
    auto tiff = Open(&memory, "rm");
    if (!tiff) return 0;
    // Opening has already read the first directory, so counting starts at 1 and each further read
    // adds a page. Sizes aren't checked here, so a counted page can still decode to nil.
    size_t pages = 1;
    while (pages < kMaxPages && TIFFReadDirectory(tiff.get())) ++pages;
    return pages;
}

bool EncodeTIFF(const Image& image, std::vector<uint8_t>* out)
{
    // Emptied before the open, because Seek and Size take the file's length from this vector.
    out->clear();
    Memory memory{nullptr, 0, 0, out};
    auto tiff = Open(&memory, "w");
    if (!tiff) return false;
    const uint32_t w = uint32_t(image.Width()), h = uint32_t(image.Height());
    bool alpha = image.Format() == PixelFormat::ARGB32 || image.HasMask();
    uint16_t samples = alpha ? 4 : 3;
    TIFFSetField(tiff.get(), TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(tiff.get(), TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff.get(), TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff.get(), TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff.get(), TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff.get(), TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // The default strip size is worked out from the width, samples, depth and compression, so
    // those tags have to be set before it.
    TIFFSetField(tiff.get(), TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff.get(), 0));
    if (alpha) {
        // Unassociated means straight alpha, which is what StraightPixels delivers.
        uint16_t types[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff.get(), TIFFTAG_EXTRASAMPLES, 1, types);
    }
    std::vector<uint32_t> pixels = StraightPixels(image);
    std::vector<uint8_t> row(size_t(w) * samples);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            uint32_t p = pixels[size_t(y) * w + x];
            uint8_t* o = row.data() + size_t(x) * samples;
            o[0] = uint8_t(p >> 16), o[1] = uint8_t(p >> 8), o[2] = uint8_t(p);
            if (alpha) o[3] = uint8_t(p >> 24);
        }
        if (TIFFWriteScanline(tiff.get(), row.data(), y, 0) < 0) return false;
    }
    if (!TIFFWriteDirectory(tiff.get())) return false;
    // Closing flushes what libtiff still holds, so it has to happen before out is looked at.
    tiff.reset();
    return !out->empty();
}

} // namespace platform::quartz::codecs
