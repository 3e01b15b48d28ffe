// Window frames of each style: extents and rectangles, the buttons a style
// has, and the drawing (written to PNG under OMBRIX_KEEP_PNG to look at).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/appkit/WindowFrame.h"

namespace {

using namespace platform::appkit;
using platform::quartz::MakeRect;

// Flushing completes pending drawing before the memory is read directly. The stride counts bytes,
// so the row is found on the byte pointer before the cast to 32-bit pixels. The result is
// 0xAARRGGBB, and x and y must lie inside the surface.
uint32_t PixelAt(cairo_surface_t* s, int x, int y)
{
    cairo_surface_flush(s);
    const uint8_t* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

TEST(WindowFrame, RectanglesOfEachStyle)
{
    struct Case {
        unsigned style;
        double top;
        bool close, minimize, zoom;
    } cases[] = {
        {kBorderlessWindowMask, 0, false, false, false},
        {kTitledWindowMask, 22, false, false, false},
        {kTitledWindowMask | kClosableWindowMask | kMiniaturizableWindowMask | kResizableWindowMask, 22, true, true,
         true},
        {kTitledWindowMask | kUtilityWindowMask | kClosableWindowMask, 16, true, false, false},
        {kClosableWindowMask | kResizableWindowMask, 0, false, false, false},  // no title bar, no buttons
    };
    for (const Case& c : cases) {
        const Rect frame = MakeRect(100, 50, 300, 200);
        const Rect content = ContentRectForFrameRect(frame, c.style);
        // y grows downwards here, so this difference is the height of the decoration above the
        // content: 22 with a title bar, 16 for a utility window, 0 without a title.
        EXPECT_EQ(content.origin.y - frame.origin.y, c.top) << c.style;
        // Going to the content rectangle and back must restore the frame's size, which holds only
        // if both functions use the same extents for a style.
        const Rect back = FrameRectForContentRect(content, c.style);
        EXPECT_EQ(back.size.width, 300) << c.style;
        EXPECT_EQ(back.size.height, 200) << c.style;
        // A button the style lacks comes back as an empty rectangle, so emptiness is the test for
        // presence.
        const FrameButtons b = ButtonsForStyle(frame.size, c.style);
        EXPECT_EQ(!b.close.IsEmpty(), c.close) << c.style;
        EXPECT_EQ(!b.minimize.IsEmpty(), c.minimize) << c.style;
        EXPECT_EQ(!b.zoom.IsEmpty(), c.zoom) << c.style;
    }
    // A frame smaller than its decoration leaves an empty content rectangle.
    EXPECT_TRUE(ContentRectForFrameRect(MakeRect(0, 0, 1, 10), kTitledWindowMask).IsEmpty());
}

TEST(WindowFrame, DrawsTitleBarButtonsAndBorder)
{
    const unsigned style = kTitledWindowMask | kClosableWindowMask | kMiniaturizableWindowMask | kResizableWindowMask;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 320, 160);
    cairo_t* cr = cairo_create(s);
    DrawWindowFrame(cr, {320, 160}, style, "Größe — Ünïcödé title");
    cairo_destroy(cr);
    const FrameButtons b = ButtonsForStyle({320, 160}, style);
    // Six points in from the button's corner samples its inside, away from the edge. Red is in
    // bits 16 to 23 and green in bits 8 to 15.
    const uint32_t close = PixelAt(s, int(b.close.origin.x + 6), int(b.close.origin.y + 6));
    EXPECT_GT((close >> 16) & 0xff, 0xe0u);  // the close box is red
    EXPECT_LT((close >> 8) & 0xff, 0x80u);
    EXPECT_EQ(PixelAt(s, 160, 100), 0xffececECu);  // the content area: the window background
    // The title's ink lies in the middle of the title bar.
    int ink = 0;
    // Ink is counted as pixels with a blue byte below half. The low threshold of 20 out of 120 x
    // 14 pixels asks only that some text was drawn, not which glyphs.
    for (int x = 100; x < 220; ++x)
        for (int y = 4; y < 18; ++y)
            if ((PixelAt(s, x, y) & 0xff) < 0x80) ++ink;
    EXPECT_GT(ink, 20);
    if (const char* keep = std::getenv("OMBRIX_KEEP_PNG")) {
        cairo_surface_write_to_png(s, (std::string(keep) + "/frame-document.png").c_str());
        // The inactive utility frame is drawn only for viewing; no expectation reads it.
        cairo_surface_t* u = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 100);
        cairo_t* c2 = cairo_create(u);
        DrawWindowFrame(c2, {200, 100}, kTitledWindowMask | kUtilityWindowMask | kClosableWindowMask, "Palette",
                        {.active = false});
        cairo_destroy(c2);
        cairo_surface_write_to_png(u, (std::string(keep) + "/frame-utility.png").c_str());
        cairo_surface_destroy(u);
    }
    // EXPECT checks let the test go on after a failure, so this release is reached either way.
    cairo_surface_destroy(s);
}

} // namespace
