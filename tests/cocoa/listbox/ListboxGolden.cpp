/*
 * Saves a drawn picture as an artifact, then either stores it as the golden image or compares the
 * two pixel by pixel. Both sides are read as 32-bit pixels with the top byte masked off, and a
 * single pixel beyond the tolerance fails the test.
 */
#include "ListboxGolden.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

#include "platform/text/FontConfiguration.h"

namespace listbox_golden {

void UseTestFonts()
{
    // The static runs the load on the first call only; its result is kept, so a failed load fails
    // every later caller too.
    static const bool loaded = platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
    ASSERT_TRUE(loaded);
}

std::string ArtifactPath(const std::string& name)
{
    const char* dir = std::getenv("OMBRIX_TEST_OUTPUT");
    return (std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) / name).string();
}

uint32_t PixelAt(platform::quartz::Context& pixels, int x, int y)
{
    // Drawing still pending has to reach the memory before it is read directly.
    pixels.Flush();
    const auto* row = static_cast<const unsigned char*>(pixels.Data()) + long(y) * pixels.BytesPerRow();
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

void ExpectMatchesGolden(platform::quartz::Context& pixels, const std::string& name, int tolerance)
{
    ASSERT_TRUE(pixels.WritePNG(ArtifactPath(name + ".png")));
    const std::string golden = std::string(OMBRIX_SOURCE_DIR) + "/tests/cocoa/golden/" + name + ".png";
    // Being set is enough: even an empty value or "0" rewrites the golden and skips the
    // comparison.
    if (std::getenv("OMBRIX_UPDATE_GOLDENS")) {
        ASSERT_TRUE(pixels.WritePNG(golden));
        return;
    }
    cairo_surface_t* expected = cairo_image_surface_create_from_png(golden.c_str());
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS) << "no golden image " << golden;
    const int w = cairo_image_surface_get_width(expected), h = cairo_image_surface_get_height(expected);
    EXPECT_EQ(w, pixels.Width());
    EXPECT_EQ(h, pixels.Height());
    // With unequal sizes the loops would index past the smaller picture, so only the size failures
    // are reported.
    if (w == pixels.Width() && h == pixels.Height()) {
        cairo_surface_flush(expected);
        const unsigned char* data = cairo_image_surface_get_data(expected);
        const int stride = cairo_image_surface_get_stride(expected);
        long differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t a = PixelAt(pixels, x, y);
                const uint32_t b = reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
                // A pixel counts once, however many channels differ. With tolerance 40, 0x80
                // against 0xA8 (40 apart) passes and against 0xA9 (41) counts.
                for (int shift : {0, 8, 16})
                    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) {
                        ++differing;
                        break;
                    }
            }
        EXPECT_EQ(differing, 0) << name << ": pixels beyond the tolerance; the drawing is at "
                                << ArtifactPath(name + ".png");
    }
    cairo_surface_destroy(expected);
}

} // namespace listbox_golden
