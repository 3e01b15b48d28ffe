// The value controls against the same work done plainly: a wheel step
// given to a scroll bar's view, through the event assistant, the
// controller, the pane and the value change, to the delegate's
// ValueChanged, against a direct call of the handler; 10 and 10^3 scroll
// bars, sliders and progress bars drawn in the look against the same
// shapes filled on Cairo; SetValue of a scroll bar without handlers
// against a clamp and a store.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "cocoa/controls/CocoaScroller.h"
#include "controls/values/Scroller.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/ProgressIndicator.h"
#include "platform/appkit/Scroller.h"
#include "platform/appkit/Slider.h"
#include "platform/quartz/Context.h"
#include "platform/quartz/GraphicsContext.h"
#include "windows/panes/SubPane.h"

namespace {

namespace appkit = platform::appkit;
namespace objc = platform::objc;
namespace quartz = platform::quartz;

int64_t gChanges = 0;

class CountingDelegate : public ScrollerDelegate {
public:
    void ScrollerValueChanged(Scroller*, long, long newValue) override { gChanges += newValue; }
};

// A vertical scroll bar of 0..10^6 on a pane without a window.
struct Bar {
    Bar(ScrollerDelegate* delegate)
        : parent(new SubPane(nullptr, 0, {0, 0, 400, 400})),
          pane(new CocoaScroller(1, delegate, parent, 0, {10, 10, 310, 25}, 386, 1, 0))
    {
        pane->SetMaximum(1000000);
        pane->SetPageStep(10);
    }
    ~Bar() { parent->Close(); }
    SubPane* parent;
    CocoaScroller* pane;
};

void BM_WheelToValueChanged_Ours(benchmark::State& state)
{
    CountingDelegate delegate;
    Bar bar(&delegate);
    appkit::View* view = controller(bar.pane)->scroller();
    int direction = 1;
    for (auto _ : state) {
        // Down, then up at the end of the range, so that every step moves.
        if (bar.pane->GetValue() >= 999990) direction = -1;
        if (bar.pane->GetValue() <= 10) direction = 1;
        appkit::EventRecord r{.type = appkit::kScrollWheel};
        r.deltaY = -direction;
        objc::Ref<appkit::Event> event = appkit::Event::Make(r);
        view->scrollWheel(event.get());
    }
    benchmark::DoNotOptimize(gChanges);
}

void HandleValueChanged(long value) { gChanges += value; }

void BM_WheelToValueChanged_Ref(benchmark::State& state)
{
    long value = 0;
    int direction = 1;
    void (*volatile handler)(long) = &HandleValueChanged;
    for (auto _ : state) {
        if (value >= 999990) direction = -1;
        if (value <= 10) direction = 1;
        value += direction;
        handler(value);
    }
    benchmark::DoNotOptimize(gChanges);
}

// ---- Drawing

struct Canvas {
    Canvas() : context(quartz::Context::CreateBitmap(nullptr, 1000, 1000, 4000, quartz::PixelFormat::XRGB32))
    {
        context->TranslateCTM(0, 1000);
        context->ScaleCTM(1, -1);
        current = quartz::GraphicsContext::Make(context, true);
        quartz::GraphicsContext::setCurrentContext(current.get());
    }
    ~Canvas() { quartz::GraphicsContext::setCurrentContext(nullptr); }
    quartz::ContextRef context;
    objc::Ref<quartz::GraphicsContext> current;
};

// A third each of scroll bars, sliders and progress bars, in rows.
void BM_DrawValueControls_Ours(benchmark::State& state)
{
    const int n = int(state.range(0));
    Canvas canvas;
    std::vector<objc::Ref<appkit::View>> views;
    for (int i = 0; i < n; ++i) {
        appkit::Rect frame{{double(i % 4) * 240, double(i / 4 % 40) * 24}, {220, 20}};
        switch (i % 3) {
        case 0: {
            objc::Ref<appkit::Scroller> s = appkit::Scroller::Make(frame);
            s->setFloatValue_knobProportion(float(i % 10) / 10, 0.2f);
            views.push_back(objc::Ref<appkit::View>::Retain(s.get()));
            break;
        }
        case 1: {
            objc::Ref<appkit::Slider> s = appkit::Slider::Make(frame);
            s->setDoubleValue(double(i % 10) / 10);
            views.push_back(objc::Ref<appkit::View>::Retain(s.get()));
            break;
        }
        default: {
            objc::Ref<appkit::ProgressIndicator> p = appkit::ProgressIndicator::Make(frame);
            p->setDoubleValue(i % 100);
            views.push_back(objc::Ref<appkit::View>::Retain(p.get()));
            break;
        }
        }
    }
    cairo_t* cr = canvas.context->Cairo();
    for (auto _ : state) {
        for (auto& view : views) {
            cairo_save(cr);
            appkit::Rect f = view->frame();
            cairo_translate(cr, f.origin.x, f.origin.y);
            view->drawRect(view->bounds());
            cairo_restore(cr);
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_DrawValueControls_Ref(benchmark::State& state)
{
    const int n = int(state.range(0));
    Canvas canvas;
    cairo_t* cr = canvas.context->Cairo();
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            double x = double(i % 4) * 240, y = double(i / 4 % 40) * 24;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // The same shapes: a track, its frame, and a knob, a groove or a fill.
            cairo_set_source_rgb(cr, 0.85, 0.85, 0.86);
            cairo_rectangle(cr, 0, 0, 220, 20);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0.66, 0.67, 0.69);
            cairo_set_line_width(cr, 1);
            cairo_rectangle(cr, 0.5, 0.5, 219, 19);
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, 0.18, 0.44, 0.84);
            if (i % 3 == 1) {
                cairo_arc(cr, 20 + (i % 10) * 18, 10, 8, 0, 2 * M_PI);
            } else {
                cairo_rectangle(cr, 1, 1, 22 + (i % 10) * 19, 18);
            }
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// ---- SetValue without handlers

void BM_ScrollBarSetValue_Ours(benchmark::State& state)
{
    Bar bar(nullptr);
    long v = 0;
    for (auto _ : state) {
        v = (v + 7919) % 1200000;  // some beyond the maximum: clamped
        bar.pane->SetValue(v);
    }
    benchmark::DoNotOptimize(bar.pane->GetValue());
}

void BM_ScrollBarSetValue_Ref(benchmark::State& state)
{
    long minimum = 0, maximum = 1000000, stored = 0;
    float position = 0;
    long v = 0;
    for (auto _ : state) {
        v = (v + 7919) % 1200000;
        if (v == stored) continue;
        stored = std::clamp(v, minimum, maximum);
        position = float(stored - minimum) / float(maximum - minimum);
        benchmark::DoNotOptimize(position);
    }
    benchmark::DoNotOptimize(stored);
}

} // namespace

BENCHMARK(BM_WheelToValueChanged_Ours);
BENCHMARK(BM_WheelToValueChanged_Ref);
BENCHMARK(BM_DrawValueControls_Ours)->Arg(10)->Arg(1000);
BENCHMARK(BM_DrawValueControls_Ref)->Arg(10)->Arg(1000);
BENCHMARK(BM_ScrollBarSetValue_Ours);
BENCHMARK(BM_ScrollBarSetValue_Ref);
BENCHMARK_MAIN();
