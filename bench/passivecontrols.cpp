// Labels and shapes drawn in a window. A window of n labels (the AppKit
// label panes, each a text field laid out with Pango on every display)
// against the same texts laid out once with Pango and shown directly
// (layouts kept); a window of n shapes (rectangles with a bevel, round
// rectangles, ovals and lines, drawn by their portable panes through the
// Quartz context) against the same paths on Cairo. Ours goes through a
// view, a controller and a drawing context per control and lays each label
// out again per draw; sizes 10 and 1000 show the growth.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/EventQueue.h"
#include "cocoa/controls/CocoaShapeControls.h"
#include "cocoa/controls/CocoaStaticText.h"
#include "cocoa/panes/OXPaneController.h"
#include "platform/appkit/ControlLook.h"
#include "platform/appkit/Window.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/text/FontConfiguration.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowPane.h"

namespace {

namespace appkit = platform::appkit;
namespace objc = platform::objc;

// 20 columns of 60 make the width of 1200 and 50 rows of 20 make the height of 1000, so 1000
// controls fill the window with no gap and no overlap.
constexpr int kColumns = 20, kWidth = 1200, kHeight = 1000, kCellW = 60, kCellH = 20;

Rect CellOf(int i)
{
    // Control 21 falls in column 1 of row 1: x is 60, y is 20, and the rectangle is top 20, left
    // 60, bottom 40, right 120.
    const int x = (i % kColumns) * kCellW, y = (i / kColumns) * kCellH;
    return Rect{int16_t(y), int16_t(x), int16_t(y + kCellH), int16_t(x + kCellW)};
}

std::string TextOf(int i) { return "Label " + std::to_string(i); }

// A window pane over a content view of a headless window.
struct Host {
    Host()
    {
        // Done once in the process, by the first Host, so that the font file and the event queue
        // are set before a window or a text needs them.
        static bool fonts = [] {
            platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
            InstallEventQueue();
            return true;
        }();
        (void)fonts;
        window = appkit::Window::Make({kWidth, kHeight});
        pane = new Window(Rect{0, 0, kHeight, kWidth});
        objc::Ref<appkit::View> content = appkit::View::Make(appkit::Rect{{0, 0}, {kWidth, kHeight}});
        auto controller = OXPaneController::MakeWithControl(content.get(), pane);
        pane->mCocoaDelegate->SetController(controller.get());
        window->setContentView(content.get());
    }
    ~Host()
    {
        // Closes the pane, and with it the work on the view tree, before this reference to the
        // window is let go.
        pane->Close();
        window = nullptr;
    }
    void Draw()
    {
        // Marks the content view and its direct subviews, then draws what is marked. Without the
        // marks, a second call would find nothing to do and the loop would time an empty display.
        // Views nested deeper are not marked here, so controls should be put straight under the
        // host's pane.
        window->contentView()->setNeedsDisplay(true);
        for (const auto& v : window->contentView()->subviews()) v->setNeedsDisplay(true);
        window->displayIfNeeded();
    }
    objc::Ref<appkit::Window> window;
    Window* pane;
};

void BM_LabelWindow_Ours(benchmark::State& state)
{
    objc::AutoreleaseScope pool;
    Host host;
    for (int i = 0; i < state.range(0); ++i) {
        auto* label = new CocoaStaticText(host.pane, 0, CellOf(i));
        label->SetCaption(string(TextOf(i).c_str()));
        FontStructure font;
        font.name = string("System");
        font.size = 12;
        label->SetFont(&font);
    }
    // One draw before the loop keeps the cost of the first display out of the timing.
    host.Draw();
    for (auto _ : state) host.Draw();
}
BENCHMARK(BM_LabelWindow_Ours)->Arg(10)->Arg(1000);

void BM_LabelWindow_Ref(benchmark::State& state)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(s);
    std::vector<PangoLayout*> layouts;
    // The look's default control font, taken once and shared by the layouts; the labels in the
    // other benchmark name their font and size themselves.
    const platform::text::Font& font = appkit::look::DefaultControlFont();
    for (int i = 0; i < state.range(0); ++i) {
        PangoLayout* layout = pango_cairo_create_layout(cr);
        pango_layout_set_font_description(layout, font.Description());
        const std::string text = TextOf(i);
        // The length is passed in bytes, so Pango does not have to look for a closing null. Font
        // and text are set here only, which lets the timed loop show finished layouts.
        pango_layout_set_text(layout, text.data(), int(text.size()));
        layouts.push_back(layout);
    }
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
        // Wipes the last frame. The text has soft edges, and drawing it over itself again and
        // again would darken them.
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (size_t i = 0; i < layouts.size(); ++i) {
            const Rect r = CellOf(int(i));
            // Keeps the clip to one label. Clips intersect, so without the restore the second cell
            // would have nothing left to draw in.
            cairo_save(cr);
            cairo_rectangle(cr, r.left, r.top, kCellW, kCellH);
            cairo_clip(cr);
            cairo_move_to(cr, r.left + 2, r.top);
            pango_cairo_show_layout(cr, layouts[i]);
            cairo_restore(cr);
        }
        // Cairo may hold drawing back, so the surface is flushed before its bytes are read, and
        // the work counts within the timed turn.
        cairo_surface_flush(s);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(s));
    }
    for (PangoLayout* l : layouts) g_object_unref(l);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}
BENCHMARK(BM_LabelWindow_Ref)->Arg(10)->Arg(1000);

void BM_ShapeWindow_Ours(benchmark::State& state)
{
    objc::AutoreleaseScope pool;
    Host host;
    for (int i = 0; i < state.range(0); ++i) {
        const Rect r = CellOf(i);
        // The common pointer through which the one call after the switch is made. The default case
        // sets it too, so it is never null there.
        SubPane* made = nullptr;
        // Shapes take turns by index: 1000 controls give 250 of each kind, and 10 give three
        // rectangles, three round rectangles, two ovals and two lines. The reference switches on
        // the same remainder, so the same cell holds the same shape.
        switch (i % 4) {
        case 0: {
            auto* p = new CocoaRectControl(host.pane, 0, r);
            made = p;
            p->mFillColor = 0x3366CC, p->mTopLeftColor = 0xFFFFFF, p->mBottomRightColor = 0x112244, p->mBorderWidth = 2;
            break;
        }
        case 1: {
            auto* p = new CocoaRoundRectControl(host.pane, 0, r);
            made = p;
            // The ovals at the corners are 8 across, which the reference draws as arcs of radius
            // 4.
            p->mFillColor = 0x22AA44, p->mBorderColor = 0x114422, p->mBorderWidth = 1, p->mOvalWidth = p->mOvalHeight = 8;
            break;
        }
        case 2: {
            auto* p = new CocoaOvalControl(host.pane, 0, r);
            made = p;
            p->mFillColor = 0xCC3311, p->mBorderColor = 0x661100, p->mBorderWidth = 1;
            break;
        }
        default: {
            auto* p = new CocoaLineControl(host.pane, 0, r);
            made = p;
            // Ends are in the window's coordinates, not the cell's, and lie 1 inside the cell's
            // edges.
            p->mX1 = r.left + 1, p->mY1 = r.top + 1, p->mX2 = r.right - 1, p->mY2 = r.bottom - 1, p->mBorderWidth = 1;
            break;
        }
        }
        made->mCocoaDelegate->hasFinishedOpen();  // views draw once their window has opened
    }
    host.Draw();
    for (auto _ : state) host.Draw();
}
BENCHMARK(BM_ShapeWindow_Ours)->Arg(10)->Arg(1000);

void BM_ShapeWindow_Ref(benchmark::State& state)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(s);
    const int n = int(state.range(0));
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
        cairo_paint(cr);
        for (int i = 0; i < n; ++i) {
            const Rect r = CellOf(i);
            const double x = r.left, y = r.top, w = kCellW, h = kCellH;
            switch (i % 4) {
            case 0:
                cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
                // Leaves 2 on each side for the bevel, so a cell of 60 by 20 gets a fill of 56 by
                // 16.
                cairo_rectangle(cr, x + 2, y + 2, w - 4, h - 4);
                cairo_fill(cr);
                // Nothing resets this width, and the shape at index 0 is always a rectangle, so it
                // is set before the other cases stroke and holds for them as well. Cairo's own
                // default is 2.
                cairo_set_line_width(cr, 1);
                // One ring of the bevel per turn, the outer at k = 0 and the inner at k = 1. The
                // added 0.5 puts a line of width 1 on the middle of a pixel row, so it fills that
                // row instead of half covering two.
                for (int k = 0; k < 2; ++k) {
                    cairo_set_source_rgb(cr, 1, 1, 1);
                    cairo_move_to(cr, x + k + 0.5, y + h - k - 0.5);
                    cairo_line_to(cr, x + k + 0.5, y + k + 0.5);
                    cairo_line_to(cr, x + w - k - 0.5, y + k + 0.5);
                    cairo_stroke(cr);
                    cairo_set_source_rgb(cr, 0.07, 0.13, 0.27);
                    // The dark edge starts one pixel further in than the light one and stops one
                    // pixel lower, so it does not paint over the light left and top lines.
                    cairo_move_to(cr, x + k + 1.5, y + h - k - 0.5);
                    cairo_line_to(cr, x + w - k - 0.5, y + h - k - 0.5);
                    cairo_line_to(cr, x + w - k - 0.5, y + k + 1.5);
                    cairo_stroke(cr);
                }
                break;
            case 1: {
                const double rad = 4;
                // Clears the current point, as cairo_arc would otherwise draw a line from it to
                // the start of the first arc. The arcs run clockwise from the top right; Cairo
                // joins them with the straight sides, and closing the path adds the left one.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x + w - rad, y + rad, rad, -M_PI / 2, 0);
                cairo_arc(cr, x + w - rad, y + h - rad, rad, 0, M_PI / 2);
                cairo_arc(cr, x + rad, y + h - rad, rad, M_PI / 2, M_PI);
                cairo_arc(cr, x + rad, y + rad, rad, M_PI, 3 * M_PI / 2);
                cairo_close_path(cr);
                cairo_set_source_rgb(cr, 0.13, 0.67, 0.27);
                // Keeps the path, so the border is stroked along the same outline without building
                // it again.
                cairo_fill_preserve(cr);
                cairo_set_source_rgb(cr, 0.07, 0.27, 0.13);
                cairo_stroke(cr);
                break;
            }
            case 2:
                cairo_save(cr);
                cairo_translate(cr, x + w / 2, y + h / 2);
                // Stretches a circle of radius 1 into an oval with half axes of 30 and 10.
                cairo_scale(cr, w / 2, h / 2);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                // The path outlives the restore but the scale does not. Stroking before it would
                // stretch the pen as well, giving a border far thicker at the sides than at the
                // top.
                cairo_restore(cr);
                cairo_set_source_rgb(cr, 0.8, 0.2, 0.07);
                cairo_fill_preserve(cr);
                cairo_set_source_rgb(cr, 0.4, 0.07, 0);
                cairo_stroke(cr);
                break;
            default:
                cairo_set_source_rgb(cr, 0, 0, 0);
                // The same ends as the line control's, moved by half a pixel to pixel centres:
                // left + 1 becomes x + 1.5, and right - 1 becomes x + w - 0.5.
                cairo_move_to(cr, x + 1.5, y + 1.5);
                cairo_line_to(cr, x + w - 0.5, y + h - 0.5);
                cairo_stroke(cr);
                break;
            }
        }
        cairo_surface_flush(s);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(s));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}
BENCHMARK(BM_ShapeWindow_Ref)->Arg(10)->Arg(1000);

} // namespace

BENCHMARK_MAIN();
