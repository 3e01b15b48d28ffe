// Redrawing the drawn tab panel: 20 tabs and the content frame drawn with
// grey bevel lines and captions through an offscreen Graphics, against the
// same lines, fills and captions straight on Cairo and Pango (one layout
// kept and given each caption, measured and shown). The panel's algorithm
// measures every caption twice per redraw (once to place the tab, once to
// centre its caption), which the reference does not: that and the Graphics
// layer per line are the cost of ours.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "controls/carbon/DrawnTabPanel.h"
#include "graphics/context/Graphics.h"
#include "graphics/drawable/OffscreenImage.h"
#include "platform/appkit/ControlLook.h"
#include "platform/text/FontConfiguration.h"

namespace {

// Both benchmarks draw on a surface of this size with the same project fonts and the same
// captions, as many as the benchmark's argument says. One side fills a tab panel and has it redraw
// itself; the other repeats the picture with the helpers Grey, Line and Fill. Grey sets the colour
// that later Line and Fill calls use, so the order of the calls matters. The frame is drawn before
// the tabs, because the selected tab paints over part of it.
constexpr int kWidth = 1400, kHeight = 200;

void UseFonts()
{
    static bool done = platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
    (void)done;
}

std::string Caption(int i) { return "Tab " + std::to_string(i + 1); }

void BM_DrawnTabPanel_Ours(benchmark::State& state)
{
    UseFonts();
    auto* image = new OffscreenImage(kWidth, kHeight);
    Graphics* g = image->NewGraphics();
    g->mOwnsPane = true;
    auto* panel = new ImplementTabPanel(nullptr, FontStructure{}, nullptr, 0, {0, 0, kHeight, kWidth}, 0);
    for (int i = 0; i < state.range(0); ++i) panel->addPanel(string(Caption(i).c_str()));
    // One redraw before the loop keeps the cost of a first drawing out of the timing.
    panel->Redraw(g);
    for (auto _ : state) panel->Redraw(g);
    panel->Close();
    g->Release();
}
BENCHMARK(BM_DrawnTabPanel_Ours)->Arg(20);

// Maps a level of 0 to 255 to Cairo's range of 0 to 1: 238 becomes about 0.933.
void Grey(cairo_t* cr, int v) { cairo_set_source_rgb(cr, v / 255.0, v / 255.0, v / 255.0); }

void Line(cairo_t* cr, int x1, int y1, int x2, int y2)
{
    cairo_move_to(cr, x1 + 0.5, y1 + 0.5);
    cairo_line_to(cr, x2 + 0.5, y2 + 0.5);
    cairo_stroke(cr);
}

// Right and bottom are exclusive, and the edges lie on pixel borders, so no half pixel is added.
void Fill(cairo_t* cr, int left, int top, int right, int bottom)
{
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_fill(cr);
}

void BM_DrawnTabPanel_Ref(benchmark::State& state)
{
    UseFonts();
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_width(cr, 1);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_layout_set_font_description(layout, platform::appkit::look::DefaultControlFont().Description());
    std::vector<std::string> captions;
    for (int i = 0; i < state.range(0); ++i) captions.push_back(Caption(i));
    const int w = kWidth, h = kHeight;
    for (auto _ : state) {
        Grey(cr, 0);
        // With a height of 200 the outline runs from 19.5 to 199.5, which fills rows 19 and 199
        // and leaves the rows above 19 to the tabs.
        cairo_rectangle(cr, 0.5, 19.5, w - 1, h - 20);
        cairo_stroke(cr);
        Grey(cr, 238);
        Fill(cr, 2, 21, w - 1, h - 2);
        Grey(cr, 205);
        Line(cr, 1, h - 2, 1, 20), Line(cr, 1, 20, w - 2, 20);
        Grey(cr, 255);
        Line(cr, 2, h - 2, 2, 21), Line(cr, 2, 21, w - 2, 21);
        Grey(cr, 154);
        Line(cr, 1, h - 2, w - 2, h - 2), Line(cr, w - 2, h - 2, w - 2, 21);
        Grey(cr, 187);
        Line(cr, 2, h - 3, w - 3, h - 3), Line(cr, w - 3, h - 3, w - 3, 22);
        int x = 0;
        for (size_t i = 0; i < captions.size(); ++i) {
            pango_layout_set_text(layout, captions[i].data(), int(captions[i].size()));
            int cw = 0, ch = 0;
            pango_layout_get_pixel_size(layout, &cw, &ch);
            // For a caption 30 wide, tw is 42: the tab's right edge is drawn at x + 43, the
            // caption starts 6 in, and the next tab begins at x + 46.
            const int tw = cw + 12;
            const bool selected = i == 0;
            Grey(cr, selected ? 238 : 205);
            // The selected tab is filled down to row 21 and so covers the frame's top lines in
            // rows 19 to 21, which joins it to the content. The others stop at row 18, above the
            // frame.
            Fill(cr, x + 3, 5, x + tw - 1, selected ? 22 : 19);
            Grey(cr, 0);
            Line(cr, x, 19, x, 3), Line(cr, x + 1, 2, x + tw, 2), Line(cr, x + tw + 1, 3, x + tw + 1, 19);
            Grey(cr, 205);
            Line(cr, x + 1, selected ? 19 : 18, x + 1, 3), Line(cr, x + 1, 3, x + tw, 3);
            Grey(cr, selected ? 255 : 221);
            Line(cr, x + 2, selected ? 20 : 18, x + 2, 4), Line(cr, x + 2, 4, x + tw, 4);
            Grey(cr, 154);
            Line(cr, x + tw, 4, x + tw, selected ? 20 : 18);
            Grey(cr, 187);
            Line(cr, x + tw - 1, 5, x + tw - 1, selected ? 19 : 18);
            Grey(cr, 0);
            cairo_move_to(cr, x + (tw - cw) / 2, 4);
            pango_cairo_show_layout(cr, layout);
            x += cw + 16;
        }
        cairo_surface_flush(s);
        // Makes the pixels count as used, so the drawing is kept as work with a result.
        benchmark::DoNotOptimize(cairo_image_surface_get_data(s));
    }
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}
BENCHMARK(BM_DrawnTabPanel_Ref)->Arg(20);

} // namespace

BENCHMARK_MAIN();
