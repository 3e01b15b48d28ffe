/*
 * Renders a listbox into an offscreen canvas and judges the pixels against a stored image. A test
 * loads the fonts first, since text pixels depend on them, then draws, then compares. Both the
 * colour count and the image comparison rest on one per-channel test, so small rendering
 * differences pass.
 */
#include "tests/listbox/ListboxDrawingSupport.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

#include "platform/text/FontConfiguration.h"

namespace listbox_test {

void UseDrawingFonts()
{
    // The static runs the load once per process, while the assertion repeats on each call, so a
    // failed load fails every test that asks.
    static const bool loaded = platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
    ASSERT_TRUE(loaded);
}

// The tolerance is inclusive and the top byte is ignored: 0xFFFFFF and 0xF7FFFF differ by 8 in one
// channel, so they match at 8 but not at 7.
bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

int32_t Canvas::Count(uint32_t rgb, const Rect& r, int tolerance) const
{
    int32_t n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += Near(At(x, y), rgb, tolerance);
    return n;
}

void Canvas::Draw(RuntimeListbox* list)
{
    const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF}, black{0, 0, 0};
    const Rect all{0, 0, int16_t(Height()), int16_t(Width())};
    g_->RGBForeColor(&white);
    g_->PaintRect(&all);
    g_->RGBForeColor(&black);
    list->InvalidateRowAndAllAfter(0);
    list->RedrawWithContent(g_, true);
}

std::string ArtifactPath(const std::string& name)
{
    const char* dir = std::getenv("OMBRIX_TEST_OUTPUT");
    return (std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) / name).string();
}

void ExpectMatchesGolden(const Canvas& canvas, const std::string& name, int tolerance)
{
    ASSERT_TRUE(canvas.WritePNG(ArtifactPath(name + ".png")));
    const std::string golden = std::string(OMBRIX_SOURCE_DIR) + "/tests/listbox/golden/" + name + ".png";
    // Being set is enough, even to an empty value; nothing is compared then.
    if (std::getenv("OMBRIX_UPDATE_GOLDENS")) {
        ASSERT_TRUE(canvas.WritePNG(golden));
        return;
    }
    cairo_surface_t* expected = cairo_image_surface_create_from_png(golden.c_str());
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS) << "no golden image " << golden;
    const int w = cairo_image_surface_get_width(expected), h = cairo_image_surface_get_height(expected);
    EXPECT_EQ(w, canvas.Width());
    EXPECT_EQ(h, canvas.Height());
    // Unequal sizes have already failed above; looping anyway could read outside the canvas.
    if (w == canvas.Width() && h == canvas.Height()) {
        cairo_surface_flush(expected);
        const unsigned char* data = cairo_image_surface_get_data(expected);
        const int stride = cairo_image_surface_get_stride(expected);
        long differing = 0;
        // The stride counts bytes, so the row offset is added before the cast to pixels.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                differing += !Near(canvas.At(x, y), reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF,
                                   tolerance);
        EXPECT_EQ(differing, 0) << name << ": pixels beyond the tolerance; the drawing is at "
                                << ArtifactPath(name + ".png");
    }
    cairo_surface_destroy(expected);
}

} // namespace listbox_test
