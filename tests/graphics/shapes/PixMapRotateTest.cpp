// Three-shear rotation on the pixel store's words: against Cairo painting
// the same image turned, exact quarter turns on even sizes, angle
// reduction and the edge flags.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <random>

#include "graphics/drawable/DrawablePane.h"
#include "graphics/shapes/PixMapRotate.h"

namespace {

// A colour pane whose pixels the test sets and reads as 0x00RRGGBB.
struct Pane32 {
    explicit Pane32(int32_t side) : pane(new DrawablePane(Rect{0, 0, int16_t(side), int16_t(side)}, 32, true, nullptr)), side(side) {}
    ~Pane32() { pane->removeReference(); }
    uint8_t* Bytes(long& rowBytes)
    {
        long depth = 0;
        char* base = nullptr;
        EXPECT_TRUE(pane->GetPixelSurface(&depth, &base, &rowBytes));
        return reinterpret_cast<uint8_t*>(base);
    }
    void Set(int32_t x, int32_t y, uint32_t rgb)
    {
        long rowBytes;
        uint8_t* p = Bytes(rowBytes) + y * rowBytes + 4 * x;
        p[0] = 255, p[1] = uint8_t(rgb >> 16), p[2] = uint8_t(rgb >> 8), p[3] = uint8_t(rgb);
        pane->UnlockPixelSurface();
    }
    uint32_t At(int32_t x, int32_t y)
    {
        long rowBytes;
        const uint8_t* p = Bytes(rowBytes) + y * rowBytes + 4 * x;
        return uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    DrawablePane* pane;
    int32_t side;
};

// A picture with structure: quadrants of colour and a diagonal bar, inside a white border.
uint32_t Pattern(int32_t x, int32_t y, int32_t side)
{
    int32_t m = side / 4;
    if (x < m || y < m || x >= side - m || y >= side - m) return 0xFFFFFF;
    if (std::abs(x - y) < 3) return 0x000000;
    return (x < side / 2 ? 0xC00000 : 0x0000C0) | (y < side / 2 ? 0x00A000 : 0x000000);
}

void Fill(Pane32& p)
{
    long rowBytes;
    uint8_t* base = p.Bytes(rowBytes);
    for (int32_t y = 0; y < p.side; ++y)
        for (int32_t x = 0; x < p.side; ++x) {
            uint32_t rgb = Pattern(x, y, p.side);
            uint8_t* q = base + y * rowBytes + 4 * x;
            q[0] = 255, q[1] = uint8_t(rgb >> 16), q[2] = uint8_t(rgb >> 8), q[3] = uint8_t(rgb);
        }
    p.pane->UnlockPixelSurface();
}

// Cairo's paint of the pattern turned by angle (counter-clockwise on the
// screen) about the point the shears turn about: the corner shared by the
// four middle pixels' indexes, (side/2, side/2) in index coordinates, which
// is half a pixel right of and below the pane's middle.
std::vector<uint32_t> CairoTurned(int32_t side, double angle)
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x)
            reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image))[x] =
                Pattern(x, y, side);
    cairo_surface_mark_dirty(image);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_translate(cr, side / 2.0 + 0.5, side / 2.0 + 0.5);
    cairo_rotate(cr, -angle);
    cairo_translate(cr, -side / 2.0 - 0.5, -side / 2.0 - 0.5);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_surface_flush(out);
    std::vector<uint32_t> pixels(size_t(side) * side);
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x)
            pixels[size_t(y) * side + x] =
                reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(out) + y * cairo_image_surface_get_stride(out))[x] &
                0xFFFFFF;
    cairo_destroy(cr);
    cairo_surface_destroy(out);
    cairo_surface_destroy(image);
    return pixels;
}

int ChannelDifference(uint32_t a, uint32_t b)
{
    int d = 0;
    for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return d;
}

TEST(PixMapRotate, TurnsLikeCairoOverARangeOfAngles)
{
    const int32_t side = 96;
    for (double angle : {0.1, 0.5, -0.7, 1.2, M_PI / 2, 2.0, 3 * M_PI / 4, -2.5, M_PI, 4.0, 7.0}) {
        Pane32 src(side), dst(side);
        Fill(src);
        EXPECT_EQ(RotateDrawablePane(src.pane, dst.pane, angle, kRotateWhiteEdges), 0);
        std::vector<uint32_t> expected = CairoTurned(side, angle);
        // Within the disc that stays inside the pane, pixels near an edge
        // of colour may differ by a pixel's shift; most match closely.
        int32_t compared = 0, close = 0;
        for (int32_t y = 0; y < side; ++y)
            for (int32_t x = 0; x < side; ++x) {
                double dx = x + 0.5 - side / 2.0, dy = y + 0.5 - side / 2.0;
                if (dx * dx + dy * dy > (side / 2.0 - 2) * (side / 2.0 - 2)) continue;
                ++compared;
                close += ChannelDifference(dst.At(x, y), expected[size_t(y) * side + x]) <= 48;
            }
        EXPECT_GT(double(close) / compared, 0.97) << angle;
    }
}

TEST(PixMapRotate, QuarterTurnsOfEvenPanesAreExact)
{
    // Random pixels inside the diamond that every intermediate shear keeps
    // within the pane (the caller's square leaves that much room).
    const int32_t side = 32;
    Pane32 src(side), dst(side), copy(side);
    std::mt19937 random(7);
    auto inside = [&](int32_t x, int32_t y) { return std::abs(x - side / 2) + std::abs(y - side / 2) < side / 2 - 1; };
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x) copy.Set(x, y, inside(x, y) ? random() & 0xFFFFFF : 0xFFFFFF);
    auto load = [&] {
        for (int32_t y = 0; y < side; ++y)
            for (int32_t x = 0; x < side; ++x) src.Set(x, y, copy.At(x, y));
    };
    struct Turn {
        double angle;
        int32_t (*toX)(int32_t x, int32_t y, int32_t side);
        int32_t (*toY)(int32_t x, int32_t y, int32_t side);
    };
    const Turn turns[] = {
        // Counter-clockwise on the screen: what was on the right comes to the top.
        {M_PI / 2, [](int32_t, int32_t y, int32_t) { return y; }, [](int32_t x, int32_t, int32_t s) { return s - x; }},
        {-M_PI / 2, [](int32_t, int32_t y, int32_t s) { return s - y; }, [](int32_t x, int32_t, int32_t) { return x; }},
        {M_PI, [](int32_t x, int32_t, int32_t s) { return s - x; }, [](int32_t, int32_t y, int32_t s) { return s - y; }},
        {0.0, [](int32_t x, int32_t, int32_t) { return x; }, [](int32_t, int32_t y, int32_t) { return y; }},
        // Reduced to almost 0: no quarter turn, and shears too small to move a pixel.
        {-2 * M_PI + 0.00001, [](int32_t x, int32_t, int32_t) { return x; }, [](int32_t, int32_t y, int32_t) { return y; }},
        {4 * M_PI, [](int32_t x, int32_t, int32_t) { return x; }, [](int32_t, int32_t y, int32_t) { return y; }},
    };
    for (const Turn& turn : turns) {
        load();
        RotateDrawablePane(src.pane, dst.pane, turn.angle, kRotateWhiteEdges);
        int32_t wrong = 0;
        for (int32_t y = 0; y < side; ++y)
            for (int32_t x = 0; x < side; ++x)
                if (inside(x, y)) wrong += dst.At(turn.toX(x, y, side), turn.toY(x, y, side)) != copy.At(x, y);
        EXPECT_EQ(wrong, 0) << turn.angle;
    }
}

TEST(PixMapRotate, EdgesTurnWhiteOrCarryTheirOwnPixels)
{
    const int32_t side = 40;
    for (long flags : {kRotateWhiteEdges, kRotateCarryEdges}) {
        Pane32 src(side), dst(side);
        for (int32_t y = 0; y < side; ++y)
            for (int32_t x = 0; x < side; ++x) src.Set(x, y, 0x204060);
        RotateDrawablePane(src.pane, dst.pane, 0.6, flags);
        // The corners are not covered by the turned square.
        uint32_t corner = dst.At(0, 0);
        if (flags == kRotateWhiteEdges) {
            EXPECT_EQ(corner, 0xFFFFFFu);
        }
        EXPECT_EQ(dst.At(side / 2, side / 2), 0x204060u);
    }
}

TEST(PixMapRotate, PanesThatDoNotFitAreLeftAlone)
{
    Pane32 a(16);
    DrawablePane* grey = new DrawablePane(Rect{0, 0, 16, 16}, 8, false, nullptr);
    DrawablePane* other = new DrawablePane(Rect{0, 0, 8, 16}, 32, true, nullptr);
    a.Set(3, 3, 0x123456);
    EXPECT_EQ(RotateDrawablePane(a.pane, grey, 1, 0), 0);
    EXPECT_EQ(RotateDrawablePane(a.pane, other, 1, 0), 0);
    EXPECT_EQ(a.At(3, 3), 0x123456u);
    grey->removeReference();
    other->removeReference();
}

} // namespace
