/*
 * Loads the fonts the engine tests measure with, moves UTF-16 text in and out of an engine, and
 * gives tests a white cairo surface to draw on. UseEngineFonts has to run before text is laid out,
 * since line breaks and positions depend on the fonts. Canvas passes its pixel count and its PNG
 * output to the two surface functions, which also serve surfaces that a test got elsewhere.
 */
#include "AtsuTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "StyledTextTestSupport.h"
#include "platform/carbon/StyleScrap.h"
#include "platform/text/FontConfiguration.h"

namespace atsutest {

void UseEngineFonts()
{
    // The initialiser of a static local runs once per process, so every test may call this.
    static const bool done = [] {
        sttest::UseStyledTextClasses();
        // A failure is just printed. The tests go on, and those that depend on font measures may
        // then fail.
        if (!platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/tests/textedit/atsui-fonts.conf"))
            std::fprintf(stderr, "cannot load atsui-fonts.conf\n");
        return true;
    }();
    (void)done;
}

std::u16string U(const char16_t* text) { return std::u16string(text); }

std::u16string TextOf(const AtsuEdit& edit)
{
    std::u16string out;
    // Nothing is put between paragraphs, as each keeps its own return in its text.
    for (AtsuPara* p : edit.mParagraphs) out.append(reinterpret_cast<const char16_t*>(p->Text()), p->Length());
    return out;
}

void Insert(AtsuEdit& edit, const std::u16string& text)
{
    edit.InsertUnicodeText(reinterpret_cast<const atsui::UniChar*>(text.data()), static_cast<uint32_t>(text.size()));
}

Canvas::Canvas(int width, int height)
{
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
}

Canvas::~Canvas()
{
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void Canvas::WritePNG(const std::string& name) const { WriteSurfacePNG(surface, name); }

void WriteSurfacePNG(cairo_surface_t* surface, const std::string& name)
{
    const char* dir = std::getenv("OMBRIX_TEST_OUTPUT");
    // Without the environment variable the pictures go to a folder in the system's temporary
    // directory.
    std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path() / "ombrix-atsui";
    std::filesystem::create_directories(folder);
    cairo_surface_flush(surface);
    cairo_surface_write_to_png(surface, (folder / name).c_str());
}

int Canvas::DarkPixels(int left, int top, int right, int bottom) const
{
    return SurfaceDarkPixels(surface, left, top, right, bottom);
}

int SurfaceDarkPixels(cairo_surface_t* surface, int left, int top, int right, int bottom)
{
    // Cairo may hold back drawing, so it is flushed before the memory is read.
    cairo_surface_flush(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int n = 0;
    // The rectangle is cut to the image, so callers may pass edges outside it. Right and bottom
    // are not included.
    for (int y = std::max(0, top); y < std::min(h, bottom); ++y)
        for (int x = std::max(0, left); x < std::min(w, right); ++x) {
            // Rows are stride bytes apart, which may be more than four times the width.
            const unsigned char* px = data + y * stride + 4 * x;
            // Adds the three colour bytes and leaves out alpha. The limit is 384, so 100, 130 and
            // 150 count as dark with 380.
            if (px[0] + px[1] + px[2] < 3 * 128) ++n;
        }
    return n;
}

std::string StylScrap(std::initializer_list<std::pair<int32_t, uint8_t>> records)
{
    std::vector<ScrpSTElement> elements;
    for (auto [start, face] : records) {
        ScrpSTElement e{};
        e.scrpStartChar = start, e.scrpFace = face, e.scrpSize = 12;
        elements.push_back(e);
    }
    return EncodeStyleScrap(elements);
}

} // namespace atsutest
