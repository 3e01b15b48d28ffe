// Panes on the headless window server against the same work done plainly:
// redrawing a window of panes (a fill and a short text each) against the
// same drawing straight on Cairo and PangoCairo; redrawing one invalidated
// pane against drawing it alone; a mouse move across sibling panes (their
// tracking rectangles) against a loop of rectangle tests; an injected click
// reaching HandleClick against a direct virtual call.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/EventQueue.h"
#include "cocoa/panes/OXNSView.h"
#include "cocoa/panes/OXPaneController.h"
#include "graphics/context/Graphics.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Window.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/text/FontConfiguration.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowPane.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {

// The numbers belong together: 40 columns of 25 make the width of 1000, and 25 rows of 20 make the
// height of 500, so the largest run of 1000 panes fills the window exactly. More panes would fall
// below its edge.
constexpr int kColumns = 40, kWidth = 1000, kHeight = 500, kCellW = 25, kCellH = 20;

std::string LabelOf(int i)
{
    // Room enough for any int: the letter, a sign, ten digits and the closing null take 13 bytes.
    char text[16];
    std::snprintf(text, sizeof text, "P%d", i);
    return text;
}

struct BenchPane : SubPane {
    BenchPane(SubPane* parent, Rect bounds, int index) : SubPane(parent, 0, bounds), label(LabelOf(index)) {}
    void Redraw(Graphics* g) override
    {
        // Channels are 16 bits wide: 0x3333 of 0xFFFF is 0.2, 0x6666 is 0.4 and 0xCCCC is 0.8, the
        // fill that CairoWindow::DrawPane uses. Change one and the other must follow.
        const RGBColor fill{0x3333, 0x6666, 0xCCCC}, ink{0xFFFF, 0xFFFF, 0xFFFF};
        g->RGBForeColor(&fill);
        g->FillRect(&mBounds);
        g->RGBForeColor(&ink);
        g->DrawString(string(label.c_str()), mBounds.left + 2, mBounds.top + 14, nullptr);
    }
    bool HandleClick(int x, int y, int) override
    {
        // Gives the handler a result the compiler must keep, so that the direct calls in the
        // reference do not shrink to nothing.
        benchmark::DoNotOptimize(x + y);
        return true;
    }
    void HandleMouseUp(int x, int y) override { benchmark::DoNotOptimize(x - y); }
    std::string label;
};

Rect CellOf(int i)
{
    // Rows fill from the left. Pane 41 is in column 1 of row 1, so x is 25, y is 20 and the result
    // is top 20, left 25, bottom 40, right 50.
    const int x = (i % kColumns) * kCellW, y = (i / kColumns) * kCellH;
    return Rect{int16_t(y), int16_t(x), int16_t(y + kCellH), int16_t(x + kCellW)};
}

// A window of n panes, each with its own view and controller.
struct PaneWindow {
    explicit PaneWindow(int n)
    {
        // Runs once in the process, when the first PaneWindow is made, so the fonts and the event
        // queue are in place before any window exists. Later windows skip it.
        static bool fonts = [] {
            platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
            InstallEventQueue();
            return true;
        }();
        (void)fonts;
        host = appkit::Window::Make({kWidth, kHeight});
        host->makeKeyWindow();
        windowPane = new Window(Rect{0, 0, kHeight, kWidth});
        objc::Ref<appkit::View> content = appkit::View::Make(appkit::Rect{{0, 0}, {kWidth, kHeight}});
        auto controller = OXPaneController::MakeWithControl(content.get(), windowPane);
        windowPane->mCocoaDelegate->SetController(controller.get());
        host->setContentView(content.get());
        for (int i = 0; i < n; ++i) {
            auto* pane = new BenchPane(windowPane, CellOf(i), i);
            // The view starts with an empty rectangle; the cell's bounds are given to the pane
            // alone.
            auto view = OXNSView::Make(appkit::Rect{}, false);
            auto c = OXPaneController::MakeWithControl(view.get(), pane);
            view->setDelegate(c.get());
            pane->mCocoaDelegate->SetController(c.get());
            c->addSubView(view.get());
            c->setView(view.get());
            // Comes after the view, the controller and the pane have been joined, as the call
            // tells the controller that opening is over.
            c->hasFinishedOpen();
            panes.push_back(pane);
        }
        // Draws the window once during set-up, so the first display is not part of any timed loop.
        host->display();
    }
    ~PaneWindow()
    {
        // The pane tree is closed while the host window still exists; only then is the reference
        // to the host dropped.
        windowPane->Close();
        host = nullptr;
    }
    void Send(unsigned type, double x, double y)
    {
        // Callers give y from the top, as the panes do, while a window event's location counts
        // from the bottom. A y of 5 is therefore sent as 495.
        objc::Ref<appkit::Event> event = appkit::Event::Make(
            appkit::EventRecord{.type = appkit::EventType(type), .location = {x, kHeight - y}, .window = host.get()});
        host->sendEvent(event.get());
    }
    objc::Ref<appkit::Window> host;
    Window* windowPane;
    std::vector<BenchPane*> panes;
};

// The reference drawing: the same fills and texts with one kept layout.
struct CairoWindow {
    // Each member is made from one above it: the context from the surface, the layout from the
    // context. Their declaration order must stay as it is, and the destructor frees them in
    // reverse.
    CairoWindow()
        : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight)),
          cr(cairo_create(surface)),
          layout(pango_cairo_create_layout(cr)),
          font(pango_font_description_from_string("DejaVu Sans 12px"))
    {
        pango_layout_set_font_description(layout, font);
    }
    ~CairoWindow()
    {
        pango_font_description_free(font);
        g_object_unref(layout);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    void Background()
    {
        cairo_set_source_rgb(cr, 0.925, 0.925, 0.925);
        cairo_paint(cr);
    }
    void DrawPane(int i, const std::string& label)
    {
        const Rect r = CellOf(i);
        cairo_save(cr);
        cairo_rectangle(cr, r.left, r.top, kCellW, kCellH);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
        cairo_rectangle(cr, r.left, r.top, kCellW, kCellH);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        // The single layout is given a new text for each pane, so Pango lays the label out again
        // on every draw.
        pango_layout_set_text(layout, label.c_str(), int(label.size()));
        // Pango places a layout by its top left corner, so the 14 that BenchPane passes to
        // DrawString is reduced by 11, which puts the layout's top 3 below the cell's.
        cairo_move_to(cr, r.left + 2, r.top + 14 - 11);
        pango_cairo_show_layout(cr, layout);
        cairo_restore(cr);
    }
    cairo_surface_t* surface;
    cairo_t* cr;
    PangoLayout* layout;
    PangoFontDescription* font;
};

void BM_RedrawPanes_Ours(benchmark::State& state)
{
    // Declared ahead of the window so that it is destroyed after it, and whatever the window
    // autoreleases while closing still finds a pool.
    objc::AutoreleaseScope pool;
    PaneWindow window(int(state.range(0)));
    for (auto _ : state) window.host->display();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RedrawPanes_Ref(benchmark::State& state)
{
    CairoWindow target;
    const int n = int(state.range(0));
    std::vector<std::string> labels;
    for (int i = 0; i < n; ++i) labels.push_back(LabelOf(i));
    for (auto _ : state) {
        target.Background();
        for (int i = 0; i < n; ++i) target.DrawPane(i, labels[size_t(i)]);
        cairo_surface_flush(target.surface);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_InvalidateOnePane_Ours(benchmark::State& state)
{
    objc::AutoreleaseScope pool;
    PaneWindow window(int(state.range(0)));
    // The middle pane, number 500 of 1000, at x 500 and y 240. The reference draws the same index.
    BenchPane* pane = window.panes[window.panes.size() / 2];
    for (auto _ : state) {
        // The mark has to be renewed on each turn, because displayIfNeeded draws nothing when no
        // view is marked.
        pane->InvalidatePane(true);
        window.host->displayIfNeeded();
    }
}

void BM_InvalidateOnePane_Ref(benchmark::State& state)
{
    CairoWindow target;
    const int i = int(state.range(0)) / 2;
    const std::string label = LabelOf(i);
    for (auto _ : state) {
        target.DrawPane(i, label);
        cairo_surface_flush(target.surface);
    }
}

void BM_MouseMoveAcrossPanes_Ours(benchmark::State& state)
{
    objc::AutoreleaseScope pool;
    PaneWindow window(int(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        // Each move goes to the next cell and wraps at the last, so it leaves one pane and enters
        // another. The offset of 5 keeps the point well inside a cell of 25 by 20.
        const Rect r = CellOf(step % int(state.range(0)));
        window.Send(appkit::kMouseMoved, r.left + 5, r.top + 5);
        ++step;
    }
}

void BM_MouseMoveAcrossPanes_Ref(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<Rect> rects;
    std::vector<uint8_t> inside(size_t(n), 0);
    for (int i = 0; i < n; ++i) rects.push_back(CellOf(i));
    int step = 0, crossings = 0;
    for (auto _ : state) {
        const Rect target = CellOf(step % n);
        const int x = target.left + 5, y = target.top + 5;
        for (int i = 0; i < n; ++i) {
            const Rect& r = rects[size_t(i)];
            // The right and bottom edges are left out, so a point on a shared edge belongs to one
            // cell only: x 25 is in cell 1, not cell 0. The first move makes one crossing and each
            // later one makes two.
            const uint8_t now = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            if (now != inside[size_t(i)]) {
                inside[size_t(i)] = now;
                ++crossings;
            }
        }
        ++step;
    }
    benchmark::DoNotOptimize(crossings);
}

void BM_ClickToHandleClick_Ours(benchmark::State& state)
{
    objc::AutoreleaseScope pool;
    PaneWindow window(1);
    for (auto _ : state) {
        // The point lies in the only pane, whose cell is 25 by 20. Down and up are sent as a pair
        // so that every press is finished before the next.
        window.Send(appkit::kLeftMouseDown, 10, 10);
        window.Send(appkit::kLeftMouseUp, 10, 10);
    }
}

void BM_ClickToHandleClick_Ref(benchmark::State& state)
{
    auto pane = std::make_unique<BenchPane>(nullptr, CellOf(0), 0);
    SubPane* target = pane.get();
    // Hides from the compiler which class the pointer refers to. Otherwise it could see the
    // BenchPane made above and turn the virtual calls into direct ones.
    benchmark::DoNotOptimize(target);
    for (auto _ : state) {
        target->HandleClick(10, 10, 0);
        target->HandleMouseUp(10, 10);
    }
}

} // namespace

BENCHMARK(BM_RedrawPanes_Ours)->Arg(10)->Arg(1000);
BENCHMARK(BM_RedrawPanes_Ref)->Arg(10)->Arg(1000);
BENCHMARK(BM_InvalidateOnePane_Ours)->Arg(10)->Arg(1000);
BENCHMARK(BM_InvalidateOnePane_Ref)->Arg(10)->Arg(1000);
BENCHMARK(BM_MouseMoveAcrossPanes_Ours)->Arg(10)->Arg(1000);
BENCHMARK(BM_MouseMoveAcrossPanes_Ref)->Arg(10)->Arg(1000);
BENCHMARK(BM_ClickToHandleClick_Ours);
BENCHMARK(BM_ClickToHandleClick_Ref);
BENCHMARK_MAIN();
