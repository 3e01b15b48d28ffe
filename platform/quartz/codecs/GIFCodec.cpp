// GIF through giflib, record by record so that every frame's size is
// checked against the caps before its rows are read. Frame i is the
// animation's canvas after frames 0 to i, disposals applied between them.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "platform/quartz/codecs/Codecs.h"

namespace platform::quartz::codecs {

namespace {

// Bounds the walk for a file of countless tiny frames: CountGIF answers at most 10000, and
// DecodeGIF gives nil for an index of 10000 or more.
constexpr size_t kMaxFrames = 10000;

// The caller's bytes, which are not copied, and a read position that stays at or below size.
struct Memory {
    const uint8_t* bytes;
    size_t size;
    size_t at;
};

// Hands giflib up to length bytes and answers how many there were; a short answer is how giflib
// learns that the data has run out. Because n is clamped to what remains, size - at can't wrap
// below zero. A negative length counts as 0.
int ReadMemory(GifFileType* gif, GifByteType* out, int length)
{
    auto* memory = static_cast<Memory*>(gif->UserData);
    size_t n = std::min(size_t(std::max(length, 0)), memory->size - memory->at);
    std::memcpy(out, memory->bytes + memory->at, n);
    memory->at += n;
    return int(n);
}

// Closes the decoder on each of Walk's many returns, so none of them needs its own cleanup. The
// result of the close is dropped.
struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int error;
        DGifCloseFile(gif, &error);
    }
};

// Walks the frames; with a canvas, composites frames up to the index.
// Answers the number of frames, or 0 for a bad file.
size_t Walk(const uint8_t* bytes, size_t size, size_t index, std::vector<uint32_t>* canvas, int* width, int* height)
{
    Memory memory{bytes, size, 0};
    int error = 0;
    // The open already reads the screen descriptor, so the size can be checked right after it and
    // before the canvas is allocated.
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&memory, ReadMemory, &error));
    if (!gif || !ImageSizeAllowed(gif->SWidth, gif->SHeight)) return 0;
    *width = gif->SWidth;
    *height = gif->SHeight;
    // 0 is a fully transparent pixel, so whatever no frame covers stays see-through.
    if (canvas) canvas->assign(size_t(gif->SWidth) * gif->SHeight, 0);
    size_t frames = 0;
    int transparent = -1, disposal = 0;
    std::vector<GifPixelType> line;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) return frames;
        if (type == TERMINATE_RECORD_TYPE) return frames;
        if (type == EXTENSION_RECORD_TYPE) {
            int code;
            GifByteType* block;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) return frames;
            // block[0] is the length, so the data is block[1] to block[4]: flags, two bytes of
            // delay, transparent index. Flags of 0x09 give disposal 2, from (9 >> 2) & 7, and
            // their set low bit makes block[4] count.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                disposal = (block[1] >> 2) & 7;
                transparent = (block[1] & 1) ? block[4] : -1;
            }
            // The remaining sub-blocks have to be read through, or the next record type would be
            // taken from inside this extension.
            while (block)
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) return frames;
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) return frames;
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return frames;
        const GifImageDesc& d = gif->Image;
        if (!ImageSizeAllowed(d.Width, d.Height) || frames >= kMaxFrames) return frames;
        bool draw = canvas && frames <= index;
        // A frame's own colour map goes before the file's shared one. With neither, the rows are
        // read but nothing is drawn.
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        line.resize(size_t(d.Width));
        // Interlaced rows come in four passes.
        static const int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        int passes = d.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            // For an interlaced frame of 10 rows the passes visit 0, 8, then 4, then 2, 6, then 1,
            // 3, 5, 7, 9.
            for (int y = d.Interlace ? kStart[pass] : 0; y < d.Height; y += d.Interlace ? kStep[pass] : 1) {
                // A frame cut off within its rows makes a decode fail with 0, while a count keeps
                // the whole frames before it.
                if (DGifGetLine(gif.get(), line.data(), d.Width) == GIF_ERROR) return draw ? 0 : frames;
                // Rows are read even when they are not drawn: giflib reaches the next record only
                // past this frame's pixels.
                if (!draw || !map) continue;
                int cy = d.Top + y;
                if (cy < 0 || cy >= *height) continue;
                for (int x = 0; x < d.Width; ++x) {
                    int cx = d.Left + x, c = line[size_t(x)];
                    // A transparent index leaves the earlier frames' pixel in place. An index
                    // beyond the colour map is skipped, as reading it would leave the map's array.
                    if (cx < 0 || cx >= *width || c == transparent || c >= map->ColorCount) continue;
                    const GifColorType& rgb = map->Colors[c];
                    (*canvas)[size_t(cy) * *width + cx] = 0xFF000000u | uint32_t(rgb.Red) << 16 |
                                                          uint32_t(rgb.Green) << 8 | rgb.Blue;
                }
            }
        }
        // The wanted frame keeps its pixels, as its disposal matters only to a frame after it.
        if (draw && frames < index && disposal == 2) {
            // Restored to the background (transparent) before the next frame.
            for (int y = std::max(0, int(d.Top)); y < std::min(*height, d.Top + d.Height); ++y)
                for (int x = std::max(0, int(d.Left)); x < std::min(*width, d.Left + d.Width); ++x)
                    (*canvas)[size_t(y) * *width + x] = 0;
        }
        ++frames;
        if (canvas && frames > index) return frames;
        // A graphics control extension holds for one image, so its values must not reach the next
        // frame.
        transparent = -1;
        disposal = 0;
    }
}

} // namespace

DecodedImage DecodeGIF(const uint8_t* bytes, size_t size, size_t index)
{
    std::vector<uint32_t> canvas;
    int width = 0, height = 0;
    size_t frames = Walk(bytes, size, index, &canvas, &width, &height);
    if (frames <= index) return {};
    // One pixel that isn't opaque is enough to need the ARGB32 form.
    bool alpha = std::any_of(canvas.begin(), canvas.end(), [](uint32_t p) { return (p >> 24) != 255; });
    DecodedImage result;
    result.image = ImageFromStraightPixels(canvas.data(), width, height, alpha);
    result.bitsPerPixel = 8;
    return result;
}

size_t CountGIF(const uint8_t* bytes, size_t size)
{
    int width = 0, height = 0;
    return Walk(bytes, size, 0, nullptr, &width, &height);
}

namespace {

int WriteMemory(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

} // namespace

bool EncodeGIF(const Image& image, std::vector<uint8_t>* out)
{
    // Colours reduced to a 6×7×6 cube (index 252 transparent when needed).
    const int w = image.Width(), h = image.Height();
    // GIF stores width and height in 16 bits each.
    if (w > 65535 || h > 65535) return false;
    std::vector<uint32_t> pixels = StraightPixels(image);
    bool alpha = std::any_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) < 128; });
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    if (!map) return false;
    // Entry i undoes i = r * 42 + g * 6 + b, with r and b from 0 to 5 and g from 0 to 6. The last
    // entry, 251, is 5, 6, 5 and so white.
    for (int i = 0; i < 252; ++i) {
        map->Colors[i].Red = GifByteType((i / 42) * 255 / 5);
        map->Colors[i].Green = GifByteType((i / 6 % 7) * 255 / 6);
        map->Colors[i].Blue = GifByteType((i % 6) * 255 / 5);
    }
    for (int i = 252; i < 256; ++i) map->Colors[i] = {255, 255, 255};
    out->clear();
    int error = 0;
    GifFileType* gif = EGifOpen(out, WriteMemory, &error);
    bool ok = gif != nullptr;
    if (ok) {
        EGifSetGifVersion(gif, true);
        ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) != GIF_ERROR;
        if (ok && alpha) {
            // Flags with the transparency bit set, no delay, and index 252. The extension applies
            // to the image after it, so it is written before the image descriptor.
            GifByteType extension[4] = {1, 0, 0, 252};
            ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_ERROR;
        }
        ok = ok && EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
        std::vector<GifPixelType> line(static_cast<size_t>(w));
        for (int y = 0; ok && y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint32_t p = pixels[size_t(y) * w + x];
                if (alpha && (p >> 24) < 128) {
                    line[size_t(x)] = 252;
                    continue;
                }
                // Rounds each channel to its nearest level. A grey of 200 gives r 4, g 5, b 4, so
                // index 4 * 42 + 5 * 6 + 4 = 202, whose colour is 204, 212, 204.
                int r = int(((p >> 16 & 0xFF) * 5 + 127) / 255), g = int(((p >> 8 & 0xFF) * 6 + 127) / 255),
                    b = int(((p & 0xFF) * 5 + 127) / 255);
                line[size_t(x)] = GifPixelType(r * 42 + g * 6 + b);
            }
            ok = EGifPutLine(gif, line.data(), w) != GIF_ERROR;
        }
        // The close writes the trailer and releases gif, so it runs after a failure too, and its
        // own failure spoils the result.
        if (EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;
    }
    // giflib made its own copy for the screen descriptor, so this map is still ours to free.
    GifFreeMapObject(map);
    if (!ok) out->clear();
    return ok;
}

} // namespace platform::quartz::codecs
