/*
 * Makes a white bitmap the current QuickDraw port for as long as the canvas lives, so that a test
 * can draw and then look at the pixels. Drawing goes through the port's context, while the checks
 * read the bitmap's memory directly and so flush the surface first. Pixels can be probed one by
 * one, counted, or compared with a stored PNG; all of these look at the colour without its top
 * byte.
 */
#include "PortCanvas.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace carbon_test {

namespace quartz = platform::quartz;
namespace carbon = platform::carbon;

PortCanvas::PortCanvas(int width, int height, carbon::WindowRef window) : width_(width), height_(height)
{
    context_ = quartz::Context::CreateBitmap(nullptr, width, height, width * 4, quartz::PixelFormat::XRGB32);
    // Quartz space is y-up: make it the window's top-down coordinates.
    context_->TranslateCTM(0, height);
    // Together with the translation this maps window y to height - y: in a canvas 40 high, window
    // y 10 lands at Quartz y 30.
    context_->ScaleCTM(1, -1);
    context_->BeginDrawing();
    port_.context = context_.get();
    port_.window = window;
    Clear();
    // Comes last because the port must have its context and window before it becomes current. The
    // scope keeps a pointer to port_, which is a reason the canvas cannot be copied.
    scope_ = new carbon::PortScope(&port_);
}

PortCanvas::~PortCanvas()
{
    // The scope goes first, so the port is no longer current when drawing on its context ends.
    delete scope_;
    context_->EndDrawing();
}

void PortCanvas::Clear()
{
    cairo_t* cr = context_->Cairo();
    cairo_save(cr);
    // The transform and clip left by earlier drawing are set aside so that the paint covers the
    // whole bitmap; the restore brings both back.
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_restore(cr);
}

uint32_t PortCanvas::At(int x, int y)
{
    cairo_surface_t* surface = cairo_get_target(context_->Cairo());
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // The stride counts bytes, so the row is found before the cast to whole pixels. The mask drops
    // the unused top byte.
    return reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
}

// Right and bottom are exclusive: (10, 10, 12, 12) looks at four pixels.
int PortCanvas::CountInked(int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (At(x, y) != 0xFFFFFF) ++n;
    return n;
}

namespace {

// Each channel is compared by itself. With a tolerance of 24, 0x808080 matches 0x989898 but not
// 0x999999.
bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

} // namespace

void PortCanvas::ExpectMatchesGolden(const std::string& name, int tolerance)
{
    cairo_surface_t* surface = cairo_get_target(context_->Cairo());
    cairo_surface_flush(surface);
    std::filesystem::path artifacts = std::filesystem::temp_directory_path() / "ombrix-artifacts";
    std::filesystem::create_directories(artifacts);
    // The drawing is written before any comparison, so a failure leaves an image to look at.
    std::string drawn = (artifacts / (name + ".png")).string();
    cairo_surface_write_to_png(surface, drawn.c_str());
    std::string golden = std::string(OMBRIX_SOURCE_DIR) + "/tests/platform/golden/" + name + ".png";
    if (std::getenv("OMBRIX_UPDATE_GOLDENS")) {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        ASSERT_EQ(cairo_surface_write_to_png(surface, golden.c_str()), CAIRO_STATUS_SUCCESS);
        return;
    }
    cairo_surface_t* expected = cairo_image_surface_create_from_png(golden.c_str());
    // Cairo reports an unreadable file through the surface's status, not by a null pointer.
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS) << "no golden image " << golden;
    // The loop below indexes the golden image with this canvas's size, so both sizes must agree
    // first.
    ASSERT_EQ(cairo_image_surface_get_width(expected), width_);
    ASSERT_EQ(cairo_image_surface_get_height(expected), height_);
    cairo_surface_flush(expected);
    const unsigned char* data = cairo_image_surface_get_data(expected);
    int stride = cairo_image_surface_get_stride(expected);
    int differing = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (!Near(At(x, y), reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF, tolerance))
                ++differing;
    cairo_surface_destroy(expected);
    EXPECT_EQ(differing, 0) << name << ": pixels beyond the tolerance; the drawing is at " << drawn;
}

} // namespace carbon_test
