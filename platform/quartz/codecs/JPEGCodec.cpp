// JPEG through libjpeg-turbo. Errors leave by longjmp from the library's
// error exit; a progressive file is stopped after a bounded number of scans.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/quartz/codecs/Codecs.h"

namespace platform::quartz::codecs {

namespace {

// A progressive file can hold a great many tiny scans, each of which costs a pass over the whole
// image.
constexpr int kMaxScans = 256;

// The library sees only base. As the first member it shares the struct's address, which lets
// ErrorExit cast info->err back and find jump.
struct ErrorManager {
    jpeg_error_mgr base;
    jmp_buf jump;
};

// Must not return, because libjpeg goes on as if error_exit never comes back. Control lands in the
// setjmp branch of the decoder or encoder that is running.
void ErrorExit(j_common_ptr info)
{
    longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Takes the place of the handler for warnings and trace messages, so damaged data that libjpeg can
// work around prints nothing.
void Silent(j_common_ptr, int) {}

struct Progress {
    jpeg_progress_mgr base;
    j_decompress_ptr info;
};

// Called by libjpeg as it works. Going over the limit takes the same way out as a library error.
void CountScans(j_common_ptr common)
{
    auto* info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->is_decompressor && info->input_scan_number > kMaxScans) ErrorExit(common);
}

// The Adobe CMYK of most CMYK files is stored inverted.
uint32_t FromCMYK(const uint8_t* p, bool inverted)
{
    // Once inverted, 255 stands for no ink, so a channel is its value scaled by k: c = 255 with k
    // = 128 gives red 128. The top byte stays 0; the image is later built without alpha.
    uint32_t c = p[0], m = p[1], y = p[2], k = p[3];
    if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    return (c * k / 255) << 16 | (m * k / 255) << 8 | (y * k / 255);
}

} // namespace

DecodedImage DecodeJPEG(const uint8_t* bytes, size_t size)
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    // jpeg_std_error fills in the whole table, so the two replacements have to come after it.
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = ErrorExit;
    errors.base.emit_message = Silent;
    Progress progress{};
    progress.base.progress_monitor = CountScans;
    // What changes after setjmp lives on the heap, so it is well defined
    // after the jump back.
    struct Buffers {
        std::unique_ptr<uint32_t[]> pixels;
        std::unique_ptr<uint8_t[]> row;
    };
    const std::unique_ptr<Buffers> buffers(new Buffers);
    std::unique_ptr<uint32_t[]>& pixels = buffers->pixels;
    std::unique_ptr<uint8_t[]>& row = buffers->row;
    // Each later library error comes back here with a nonzero value. The jump skips destructors in
    // the library's frames only; buffers belongs to this function and is released by the return.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    // Set after the create call, which clears the struct apart from its error manager.
    info.progress = &progress.base;
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || !ImageSizeAllowed(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // libjpeg turns YCCK into CMYK but neither into RGB, so those rows go through FromCMYK. For
    // the rest, BGRX bytes already form the 0xXXRRGGBB word and are decoded straight into pixels.
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    // The depth of the file itself, not of the output: 8 for grey, 24 for three components, 32 for
    // CMYK.
    int bits = info.num_components * 8;
    jpeg_start_decompress(&info);
    const int width = int(info.output_width), height = int(info.output_height);
    // With nothrow a failed allocation is seen as null, and the decompressor can still be
    // destroyed before the nil answer.
    pixels.reset(new (std::nothrow) uint32_t[size_t(width) * height]);
    if (cmyk) row.reset(new (std::nothrow) uint8_t[size_t(width) * 4]);
    if (!pixels || (cmyk && !row)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    while (info.output_scanline < info.output_height) {
        uint32_t* out = pixels.get() + size_t(info.output_scanline) * width;
        JSAMPROW target = cmyk ? row.get() : reinterpret_cast<JSAMPROW>(out);
        if (jpeg_read_scanlines(&info, &target, 1) != 1) break;
        if (cmyk)
            for (int x = 0; x < width; ++x) out[x] = FromCMYK(row.get() + 4 * x, info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    DecodedImage result;
    result.image = ImageFromStraightPixels(pixels.get(), width, height, false);
    result.bitsPerPixel = bits;
    return result;
}

bool EncodeJPEG(const Image& image, int quality, std::vector<uint8_t>* out)
{
    std::vector<uint32_t> pixels = StraightPixels(image);
    // JPEG has no alpha: what is transparent lies over white.
    for (uint32_t& p : pixels) {
        uint32_t a = p >> 24;
        if (a == 255) continue;
        // Blends with white and rounds: black at alpha 128 becomes (0 + 255 * 127 + 127) / 255 =
        // 127.
        auto mix = [a](uint32_t c) { return (c * a + 255 * (255 - a) + 127) / 255; };
        p = mix(p >> 16 & 0xFF) << 16 | mix(p >> 8 & 0xFF) << 8 | mix(p & 0xFF);
    }
    jpeg_compress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = ErrorExit;
    errors.base.emit_message = Silent;
    // Written by the library after setjmp: kept on the heap (see above).
    struct Destination {
        unsigned char* buffer = nullptr;
        unsigned long length = 0;
    };
    const std::unique_ptr<Destination> destination(new Destination);
    // The library may have allocated its output before the error, so the buffer is freed here as
    // well. out is not touched on this path.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        free(destination->buffer);
        return false;
    }
    jpeg_create_compress(&info);
    // The library allocates the buffer and may replace it as it grows, so it is given the
    // addresses of both fields. Freeing the buffer is left to this function.
    jpeg_mem_dest(&info, &destination->buffer, &destination->length);
    info.image_width = JDIMENSION(image.Width());
    info.image_height = JDIMENSION(image.Height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    // The defaults depend on in_color_space, so that is set first. They also fill the quality
    // tables and sampling factors that the next lines change.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (quality >= 90) {
        // Full colour resolution: subsampled chroma bleeds across the sharp
        // colour edges pictures are made of.
        for (int c = 0; c < info.num_components; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels.data() + size_t(info.next_scanline) * image.Width());
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The length is final only after jpeg_finish_compress has flushed the last bytes.
    out->assign(destination->buffer, destination->buffer + destination->length);
    free(destination->buffer);
    return true;
}

} // namespace platform::quartz::codecs
