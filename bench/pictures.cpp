// Pictures against plain references doing the same job: DrawPicture of an
// unchanged picture against a Cairo paint of the same pixels (kept as a
// surface); RGBSurface Pixel writes and reads against a loop over the same
// big-endian words; Transform against a lookup-table loop; FloodFill
// against a breadth-first fill; PicturePacker against a bulk row copy; PNG
// and JPEG loads against libpng and libjpeg used directly.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <png.h>

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <cstring>
#include <deque>
#include <vector>

#include <ombrix/arrays.h>
#include <ombrix/graphics.h>
#include <ombrix/objects.h>
#include <ombrix/pictures.h>

#include "graphics/pictures/PictureObject.h"
#include "graphics/pictures/RGBSurfaceObject.h"
#include "platform/quartz/ImageSource.h"
#include "platform/quartz/codecs/Codecs.h"
#include "text/String.h"

namespace {

// Builds the runtime classes on the first call; the function-local static makes every later call a
// no-op. NewPicture calls it ahead of newPicture, so the classes are in place before the first
// object is made.
void Register()
{
    static bool ready = [] {
        struct Row {
            const char* name;
            int32_t size;
            void (*finalizer)(RuntimeObject*);
        } rows[] = {
            {"Graphics", kGraphicsInstanceSize, RuntimeGraphicsDestructor},
            {"Picture", int32_t(sizeof(PictureObject)), RuntimePictureDestructor},
            {"RGBSurface", int32_t(sizeof(RGBSurfaceObject)), RGBSurfaceDestructor},
        };
        // No base class and zero for all the counts: each of these classes carries just a name, an
        // instance size and a finalizer.
        for (const Row& row : rows) {
            RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
            c->name = StringFromCString(row.name);
            c->instanceSize = row.size;
            c->finalizer = row.finalizer;
        }
        return true;
    }();
    (void)ready;
}

// Returns a side by side picture of 32 bits, painted pixel by pixel through its surface. The
// surface reference is dropped here, while the picture's passes to the caller, who must unlock it.
RuntimeObject* NewPicture(int32_t side)
{
    Register();
    RuntimeObject* picture = newPicture(side, side, 32);
    RuntimeObject* surface = pictureRGBSurfaceGetter(picture, 0);
    // A fixed pattern, so every run works on the same pixels: (3, 2) gets 3 * 7 + 2 * 13 = 47, or
    // 0x00002F.
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x) rgbSurfaceSetPixel(surface, x, y, uint32_t(x * 7 + y * 13) & 0xFFFFFF);
    RuntimeUnlockObject(surface);
    return picture;
}

// ---- DrawPicture of an unchanged picture

void BM_DrawPicture_Ours(benchmark::State& state)
{
    const int32_t side = int32_t(state.range(0));
    // Both pictures and the graphics object are made ahead of the loop, so the timing holds the
    // draw call alone, and the source stays unchanged from pass to pass.
    RuntimeObject* picture = NewPicture(side);
    RuntimeObject* target = newPicture(side, side, 32);
    RuntimeObject* g = pictureGraphicsGetter(target, 0);
    for (auto _ : state) RuntimeGraphicsDrawPicture(g, picture, 0, 0, -10000, -10000, 0, 0, -10000, -10000);
    // One item is one pixel, which makes rates comparable between sizes: side 102 counts 10404
    // items a pass.
    state.SetItemsProcessed(int64_t(state.iterations()) * side * side);
    // Released in reverse order of creation, the graphics object before the picture it draws into.
    RuntimeUnlockObject(g);
    RuntimeUnlockObject(target);
    RuntimeUnlockObject(picture);
}

void BM_DrawPicture_Ref(benchmark::State& state)
{
    const int side = int(state.range(0));
    // Cairo starts an image surface at zero, and RGB24 ignores the top byte, so this source is
    // opaque black and the fill is a straight copy of pixels.
    cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    cairo_t* cr = cairo_create(target);
    for (auto _ : state) {
        // Set again on each pass so that every fill pays for its own source setup, as a single
        // separate draw would.
        cairo_set_source_surface(cr, source, 0, 0);
        cairo_rectangle(cr, 0, 0, side, side);
        cairo_fill(cr);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * side * side);
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    cairo_surface_destroy(source);
}

// ---- Pixel writes and reads

void BM_SurfacePixels_Ours(benchmark::State& state)
{
    const int32_t side = int32_t(state.range(0));
    RuntimeObject* picture = NewPicture(side);
    RuntimeObject* surface = pictureRGBSurfaceGetter(picture, 0);
    uint32_t sum = 0;
    for (auto _ : state) {
        // Each pixel is read, raised by one and written back, so a pass depends on what the
        // previous pass stored. One item here is a read and a write together.
        for (int32_t y = 0; y < side; ++y)
            for (int32_t x = 0; x < side; ++x) rgbSurfaceSetPixel(surface, x, y, rgbSurfaceGetPixel(surface, x, y) + 1);
        sum += rgbSurfaceGetPixel(surface, 0, 0);
    }
    // Using the sum after the loop keeps the reads that feed it from being discarded as dead code.
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(int64_t(state.iterations()) * side * side);
    RuntimeUnlockObject(surface);
    RuntimeUnlockObject(picture);
}

// The same bounds checks and big-endian words, through calls that take the
// surface as ours do (noipa: not specialised for the constant surface).
struct PlainSurface {
    // Borrowed, not owned: it points into the caller's pixel buffer, which has to outlive the
    // surface. rowBytes is the distance in bytes from one row to the next.
    uint8_t* base;
    int width, height, rowBytes;
};

// A null surface or a point outside it reads as 0, which a caller can't tell from a black pixel.
__attribute__((noipa)) uint32_t PlainGet(const PlainSurface* s, int x, int y)
{
    if (!s || x < 0 || y < 0 || x >= s->width || y >= s->height) return 0;
    uint32_t v;
    // The row is widened to size_t before the multiplication, so the offset is not computed in
    // int. memcpy reads the word without alignment or aliasing assumptions.
    std::memcpy(&v, s->base + size_t(y) * s->rowBytes + 4 * size_t(x), 4);
    // On a little-endian machine the bytes FF 12 34 56 load as 0x563412FF; the swap gives
    // 0xFF123456 and the mask 0x123456.
    return __builtin_bswap32(v) & 0xFFFFFF;
}

// A write through a null surface or outside the bounds is silently dropped, with the same tests as
// PlainGet.
__attribute__((noipa)) void PlainSet(PlainSurface* s, int x, int y, uint32_t c)
{
    if (!s || x < 0 || y < 0 || x >= s->width || y >= s->height) return;
    // The top byte is forced to FF, which also swallows a carry out of the colour. A white pixel
    // plus one is 0x1000000, is stored as 0xFF000000 and reads back as 0.
    uint32_t v = __builtin_bswap32(c | 0xFF000000u);
    std::memcpy(s->base + size_t(y) * s->rowBytes + 4 * size_t(x), &v, 4);
}

void BM_SurfacePixels_Ref(benchmark::State& state)
{
    const int side = int(state.range(0));
    std::vector<uint8_t> pixels(size_t(side) * side * 4, 0xFF);
    // Rows are packed without padding, so rowBytes is exactly side * 4, matching the size of the
    // vector.
    PlainSurface surface{pixels.data(), side, side, side * 4};
    uint32_t sum = 0;
    for (auto _ : state) {
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) PlainSet(&surface, x, y, PlainGet(&surface, x, y) + 1);
        sum += PlainGet(&surface, 0, 0);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(int64_t(state.iterations()) * side * side);
}

// ---- Transform

RuntimeArray* InvertMap()
{
    // 255 is the highest index, not the count: the array has the 256 entries that the next loop
    // fills. The caller owns the array and releases it through its header.
    auto* map = reinterpret_cast<RuntimeArray*>(RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, 255));
    for (int i = 0; i < 256; ++i) static_cast<int32_t*>(map->data)[i] = 255 - i;
    return map;
}

void BM_Transform_Ours(benchmark::State& state)
{
    const int32_t side = int32_t(state.range(0));
    RuntimeObject* picture = NewPicture(side);
    RuntimeObject* surface = pictureRGBSurfaceGetter(picture, 0);
    RuntimeArray* map = InvertMap();
    for (auto _ : state) rgbSurfaceTransform(surface, map);
    state.SetItemsProcessed(int64_t(state.iterations()) * side * side);
    RuntimeUnlockObject(&map->header);
    RuntimeUnlockObject(surface);
    RuntimeUnlockObject(picture);
}

void BM_Transform_Ref(benchmark::State& state)
{
    const int side = int(state.range(0));
    std::vector<uint8_t> pixels(size_t(side) * side * 4, 0x80);
    uint8_t lut[256];
    // Inversion undoes itself, so the pixels swing between two states however many passes run:
    // 0x80 becomes 0x7F, then 0x80 again.
    for (int i = 0; i < 256; ++i) lut[i] = uint8_t(255 - i);
    for (auto _ : state) {
        for (int y = 0; y < side; ++y) {
            // Starts one byte into the row, so p[0] to p[2] are the three colour bytes and the
            // leading byte of each pixel stays untouched. For side 32, row 2 begins at 2 * 32 * 4
            // + 1 = 257.
            uint8_t* p = pixels.data() + size_t(y) * side * 4 + 1;
            for (int x = 0; x < side; ++x, p += 4) p[0] = lut[p[0]], p[1] = lut[p[1]], p[2] = lut[p[2]];
        }
        // A compiler barrier after each pass, as nothing reads the pixels back.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * side * side);
}

// ---- FloodFill over a comb of walls, alternating colours so each pass fills

void Comb(RuntimeObject* surface, int32_t side)
{
    // Walls stand in the odd columns, with one gap each, alternately at the bottom and the top.
    // For side 32, column 1 covers rows 0 to 30 and column 3 rows 1 to 31. The open cells thus
    // form a single winding path from (0, 0), down one even column and up the next, which a fill
    // has to follow to its end.
    for (int32_t x = 1; x < side; x += 2)
        for (int32_t y = (x % 4 == 1 ? 0 : 1); y < (x % 4 == 1 ? side - 1 : side); ++y) rgbSurfaceSetPixel(surface, x, y, 0);
}

void BM_FloodFill_Ours(benchmark::State& state)
{
    const int32_t side = int32_t(state.range(0));
    RuntimeObject* picture = NewPicture(side);
    RuntimeObject* surface = pictureRGBSurfaceGetter(picture, 0);
    // White replaces the pattern from NewPicture, so the open cells share one colour. It has to
    // come before Comb, or it would paint over the walls.
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x) rgbSurfaceSetPixel(surface, x, y, 0xFFFFFF);
    Comb(surface, side);
    uint32_t colour = 0xFF0000;
    for (auto _ : state) {
        rgbSurfaceSeedFill(surface, 0, 0, colour);
        // Switches between 0xFF0000 and 0xFFFF00, neither of them the wall colour 0, so the next
        // pass finds the region in a different colour and has to repaint it.
        colour ^= 0x00FF00;
    }
    // Counts the whole square, walls included, as the reference does. At side 32 that is 1024
    // items, of which 528 are open cells.
    state.SetItemsProcessed(int64_t(state.iterations()) * side * side);
    RuntimeUnlockObject(surface);
    RuntimeUnlockObject(picture);
}

void BM_FloodFill_Ref(benchmark::State& state)
{
    const int side = int(state.range(0));
    std::vector<uint32_t> grid(size_t(side) * side, 0xFFFFFF);
    for (int x = 1; x < side; x += 2)
        for (int y = (x % 4 == 1 ? 0 : 1); y < (x % 4 == 1 ? side - 1 : side); ++y) grid[size_t(y) * side + x] = 0;
    uint32_t colour = 0xFF0000;
    std::deque<std::pair<int, int>> queue;
    for (auto _ : state) {
        // Must be read before the seed is painted, since it is the colour that neighbours are
        // matched against.
        uint32_t old = grid[0];
        grid[0] = colour;
        // Replaces the queue's contents with the seed cell alone.
        queue.assign(1, {0, 0});
        while (!queue.empty()) {
            auto [x, y] = queue.front();
            queue.pop_front();
            const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
            for (int i = 0; i < 4; ++i) {
                int nx = x + dx[i], ny = y + dy[i];
                // The bounds tests come first, so the grid is never indexed with a negative or too
                // large coordinate.
                if (nx < 0 || ny < 0 || nx >= side || ny >= side || grid[size_t(ny) * side + nx] != old) continue;
                // Painted when queued rather than when taken out, so a cell no longer matches old
                // and enters the queue only once.
                grid[size_t(ny) * side + nx] = colour;
                queue.push_back({nx, ny});
            }
        }
        // The fill ends only because the new colour differs from old. With equal colours, painted
        // cells would keep matching and the queue would never drain.
        colour ^= 0x00FF00;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * side * side);
}

// ---- PicturePacker

void BM_PicturePacker_Ours(benchmark::State& state)
{
    const int32_t side = int32_t(state.range(0));
    RuntimeObject* picture = NewPicture(side);
    // The packed string is released in the same pass, so the timing covers making and freeing it,
    // and memory does not grow with the iterations.
    for (auto _ : state) RuntimeUnlockString(PicturePacker(picture));
    state.SetItemsProcessed(int64_t(state.iterations()) * side * side);
    RuntimeUnlockObject(picture);
}

void BM_PicturePacker_Ref(benchmark::State& state)
{
    const int side = int(state.range(0));
    std::vector<uint32_t> pixels(size_t(side) * side, 0xFF123456u);
    for (auto _ : state) {
        // The vector starts zeroed, so the eight bytes ahead of the pixels stay zero. Side 32
        // gives 8 + 1024 * 4 = 4104 bytes.
        std::vector<uint8_t> packed(8 + pixels.size() * 4);
        uint8_t* out = packed.data() + 8;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x, out += 4) {
                // The top byte is cleared before the swap: 0xFF123456 ends up in memory as 00 12
                // 34 56 on a little-endian machine.
                uint32_t v = __builtin_bswap32(pixels[size_t(y) * side + x] & 0xFFFFFF);
                std::memcpy(out, &v, 4);
            }
        // Turned into a library string and released at once, so this side also pays for the kind
        // of result PicturePacker returns.
        RuntimeUnlockString(string::FromBytes(packed.data(), packed.size(), kEncodingUnknown).ExtractStringStorage());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * side * side);
}

// ---- Loads

std::vector<uint8_t> Encoded(const char* type, int side)
{
    std::vector<uint32_t> pixels(size_t(side) * side);
    // A deterministic scatter, so both loaders of a format decode the same image. The mask limits
    // each channel to 0 to 63 and the top byte is always FF: i = 1 gives 0x9E3779B1, shifted to
    // 0x9E3779, masked to 0x1E3739.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8 & 0x3F3F3F);
    platform::quartz::ImageRef image = platform::quartz::codecs::ImageFromStraightPixels(pixels.data(), side, side, false);
    std::vector<uint8_t> bytes;
    platform::quartz::ImageDestination::Encode(*image, type, &bytes);
    return bytes;
}

void BM_LoadPNG_Ours(benchmark::State& state)
{
    // Encoded once, before the loop, so only decoding is timed.
    std::vector<uint8_t> bytes = Encoded(platform::quartz::kTypePNG, int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(platform::quartz::ImageSource::Decode(bytes.data(), bytes.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}

void BM_LoadPNG_Ref(benchmark::State& state)
{
    std::vector<uint8_t> bytes = Encoded(platform::quartz::kTypePNG, int(state.range(0)));
    for (auto _ : state) {
        png_image image{};
        // libpng's simplified API wants the structure zeroed and the version set before the first
        // call on it.
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
        // Set after the header is read, because that call stores the file's own format here along
        // with the width and height that size the vector below. BGRA bytes match a little-endian
        // 0xAARRGGBB word.
        image.format = PNG_FORMAT_BGRA;
        std::vector<uint32_t> pixels(size_t(image.width) * image.height);
        // A row stride of 0 means tightly packed rows. This call also frees what libpng allocated
        // for the image.
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}

void BM_LoadJPEG_Ours(benchmark::State& state)
{
    std::vector<uint8_t> bytes = Encoded(platform::quartz::kTypeJPEG, int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(platform::quartz::ImageSource::Decode(bytes.data(), bytes.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}

void BM_LoadJPEG_Ref(benchmark::State& state)
{
    std::vector<uint8_t> bytes = Encoded(platform::quartz::kTypeJPEG, int(state.range(0)));
    for (auto _ : state) {
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        // The error manager has to be attached before the decompressor is created, since creation
        // can already report errors through it.
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        // Has to sit between reading the header, which picks a default colour space, and starting
        // decompression, which fixes it. BGRX yields four bytes a pixel, so a row fits the
        // uint32_t buffer.
        info.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&info);
        // The output dimensions are valid only once decompression has started.
        std::vector<uint32_t> pixels(size_t(info.output_width) * info.output_height);
        while (info.output_scanline < info.output_height) {
            // jpeg_read_scanlines advances output_scanline, so the row pointer is worked out
            // afresh each time and the loop needs no counter of its own.
            JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels.data() + size_t(info.output_scanline) * info.output_width);
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        // The same image surface ours hands out.
        cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                 CAIRO_FORMAT_RGB24, int(state.range(0)),
                                                                 int(state.range(0)), int(state.range(0)) * 4);
        cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(state.range(0)), int(state.range(0)));
        // One block copy is enough because both sides use rows of side * 4 bytes with no padding.
        std::memcpy(cairo_image_surface_get_data(copy), pixels.data(), pixels.size() * 4);
        cairo_surface_destroy(copy);
        // This surface borrows the vector's memory, so it has to go before pixels leaves scope at
        // the end of the pass.
        cairo_surface_destroy(s);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}

} // namespace

// Each pair is registered with the same sizes; change them together, or the two results no longer
// describe the same work.
BENCHMARK(BM_DrawPicture_Ours)->Arg(102)->Arg(1024);
BENCHMARK(BM_DrawPicture_Ref)->Arg(102)->Arg(1024);
BENCHMARK(BM_SurfacePixels_Ours)->Arg(32)->Arg(320);
BENCHMARK(BM_SurfacePixels_Ref)->Arg(32)->Arg(320);
BENCHMARK(BM_Transform_Ours)->Arg(32)->Arg(320);
BENCHMARK(BM_Transform_Ref)->Arg(32)->Arg(320);
BENCHMARK(BM_FloodFill_Ours)->Arg(32)->Arg(320);
BENCHMARK(BM_FloodFill_Ref)->Arg(32)->Arg(320);
BENCHMARK(BM_PicturePacker_Ours)->Arg(32)->Arg(320);
BENCHMARK(BM_PicturePacker_Ref)->Arg(32)->Arg(320);
BENCHMARK(BM_LoadPNG_Ours)->Arg(32)->Arg(320);
BENCHMARK(BM_LoadPNG_Ref)->Arg(32)->Arg(320);
BENCHMARK(BM_LoadJPEG_Ours)->Arg(32)->Arg(320);
BENCHMARK(BM_LoadJPEG_Ref)->Arg(32)->Arg(320);

BENCHMARK_MAIN();
