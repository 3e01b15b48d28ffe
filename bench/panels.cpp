// Paged containers and the canvas against the same work done plainly:
// switching the tab of a panel of 10 pages holding 10^2 and 10^4 controls
// (the tab view's selection, the delegate, the page-visibility rule down
// to each control's view) against a loop flipping the same views' hidden
// flags; 10^3 canvases painting a rectangle each through Paint (a Graphics
// object per Paint, as the canvas makes one) against the same rectangles
// filled on Cairo; one cross-fade frame of 1024 by 1024 against
// cairo_paint_with_alpha.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <ombrix/graphics.h>

#include <memory>
#include <vector>

#include "cocoa/controls/CocoaTabPanel.h"
#include "cocoa/panes/OXNSView.h"
#include "cocoa/panes/OXPaneController.h"
#include "controls/canvas/Canvas.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "graphics/context/Graphics.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/quartz/ImageFilter.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace {

namespace appkit = platform::appkit;
namespace objc = platform::objc;
namespace quartz = platform::quartz;

// Pages count from 1 in both tab benchmarks: control i goes on page 1 + i % kPages, and tab %
// kPages + 1 steps 1, 2, up to 10 and then back to 1, since 10 % 10 + 1 is 1.
constexpr int kPages = 10;

// Applies the visibility on every tab change, as the router does.
class Enforcer final : public TabPanelDelegate {
public:
    void tabPanelChanged(TabPanel* pane) override { pane->SetTabPanelVisible(pane->IsTrulyVisible()); }
};

// A tab panel of 10 pages, the controls spread over them, each with a view.
struct Panel {
    explicit Panel(int controls)
        : parent(new SubPane(nullptr, 0, {0, 0, 400, 600})),
          tabs(new CocoaTabPanel(&enforcer, FontStructure{}, parent, 0, {10, 10, 390, 590}, false))
    {
        for (int i = 0; i < kPages; ++i) tabs->addPanel(string("Page"));
        for (int i = 0; i < controls; ++i) {
            // Rect takes top, left, bottom, right, while appkit::Rect takes an origin x, y and
            // then a size, so the coordinates swap places between the two lines below. With y from
            // 40 to 339 and x from 20 to 519, each 10 by 10 control stays inside the tab panel's
            // own bounds, though many overlap.
            const int16_t y = int16_t(40 + i % 300), x = int16_t(20 + i % 500);
            auto* child = new SubPane(tabs, 1 + i % kPages, Rect{y, x, int16_t(y + 10), int16_t(x + 10)});
            // The links run both ways: the view gets the controller as its delegate, the pane's
            // delegate gets the controller, and the controller gets the view. The two local
            // references end with each turn of the loop, and Panel keeps none of its own.
            objc::Ref<OXNSView> view = OXNSView::Make(appkit::Rect{{double(x), double(y)}, {10, 10}}, false);
            objc::Ref<OXPaneController> controller = OXPaneController::MakeWithControl(view.get(), child);
            view->setDelegate(controller.get());
            child->mCocoaDelegate->SetController(controller.get());
            controller->addSubView(view.get());
            controller->setView(view.get());
        }
        // The call the enforcer makes on a tab change is made once by hand here, after the last
        // child exists and before any timing.
        tabs->SetTabPanelVisible(true);
    }
    // The body runs before the members are destroyed, so the enforcer, whose address the tab panel
    // was given, is still alive while the parent closes.
    ~Panel() { parent->Close(); }
    // Members are initialised in this order, whatever the constructor's list says. The tab panel
    // takes the enforcer's address and the parent pointer, so both must stay declared above it.
    Enforcer enforcer;
    SubPane* parent;
    CocoaTabPanel* tabs;
};

void BM_SwitchTabs_Ours(benchmark::State& state)
{
    Panel panel(int(state.range(0)));
    int tab = 1;
    for (auto _ : state) {
        // Steps before it selects, so the first value set is 2 and no two values in a row are
        // equal. A repeated value would not be a switch.
        tab = tab % kPages + 1;
        panel.tabs->setValue(tab);
    }
    benchmark::DoNotOptimize(panel.tabs->getValue());
}

void BM_SwitchTabs_Ref(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<objc::Ref<appkit::View>> views;
    std::vector<int> pages;
    objc::Ref<appkit::View> parent = appkit::View::Make(appkit::Rect{{0, 0}, {600, 400}});
    for (int i = 0; i < n; ++i) {
        views.push_back(appkit::View::Make(appkit::Rect{{double(20 + i % 500), double(40 + i % 300)}, {10, 10}}));
        parent->addSubview(views.back().get());
        pages.push_back(1 + i % kPages);
    }
    int tab = 1;
    for (auto _ : state) {
        tab = tab % kPages + 1;
        // The flag is set on each view whether or not it changes. With 100 views there are 10 to a
        // page, so from the second switch on 10 become hidden, 10 are shown and 80 get the value
        // they had.
        for (int i = 0; i < n; ++i) views[size_t(i)]->setHidden(pages[size_t(i)] != tab);
    }
    benchmark::DoNotOptimize(views.data());
}

// ---- Canvases

void PaintSquare(RuntimeObject*, RuntimeObject* g)
{
    // Stands in the class's Paint slot, so its parameters are the object and the Graphics. The
    // square starts at 0, 0 with no canvas position in it; the Cairo reference has to add each
    // cell's x and y.
    graphicsForeColorSetter(g, 0, 0xFF0000);
    RuntimeGraphicsFillRect(g, 0, 0, 10, 10);
}

RuntimeClass* PaintingCanvas()
{
    // Built on the first call and shared by all the canvases. The listed definitions are looked up
    // ahead of the canvas's for the effect alone, as their results are dropped.
    static RuntimeClass* cls = [] {
        for (ObjectDefinition* defn : {ObjectClass(), GraphicsClass(), PictureClass(), ControlClass(), RectControlClass()})
            PluginLookupObjectDefinition(defn);
        RuntimeClass* base = PluginLookupObjectDefinition(CanvasClass());
        // The table sizes are read from the base class, so the subclass has as many methods,
        // events and properties as the canvas.
        RuntimeClass* c = RuntimeNewClass(base, base->methods.count, base->interfaceCount, base->events.count, 0,
                                          base->properties.count, 0);
        c->name = StringFromCString("PaintingCanvas");
        // No fields are added. The size must be at least the canvas's, because the instances are
        // later cast to CanvasControl.
        c->instanceSize = base->instanceSize;
        // The slot is found by its name, so the order of the canvas's events does not matter.
        // Other events keep their vectors.
        for (int32_t i = 0; i < c->events.count; ++i)
            if (string(c->events.entries[i].name) == string("Paint")) c->events.entries[i].vector = RuntimeCode(&PaintSquare);
        return c;
    }();
    return cls;
}

void BM_PaintCanvases_Ours(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<RuntimeObject*> controls;
    std::vector<std::unique_ptr<RuntimeCanvas>> panes;
    for (int i = 0; i < n; ++i) {
        RuntimeObject* o = RuntimeNewObject(PaintingCanvas());
        auto* c = reinterpret_cast<CanvasControl*>(o);
        // Cells of 12 by 12, 40 to a row: canvas 41 lands at x 12, y 12. A full row is 480 wide,
        // the image's width, and 1000 canvases make 25 rows, 300 of its 400 in height.
        const int16_t x = int16_t((i % 40) * 12), y = int16_t((i / 40) * 12);
        c->control.mVisible = 1;
        c->control.mBounds = Rect{y, x, int16_t(y + 12), int16_t(x + 12)};
        controls.push_back(o);
        panes.push_back(std::make_unique<RuntimeCanvas>(c, c->control.mBounds, 0));
    }
    DrawablePane image(Rect{0, 0, 400, 480}, 32, true, nullptr);
    Graphics* g = image.getGraphics();
    for (auto _ : state)
        for (auto& pane : panes) pane->Redraw(g);
    // The order matters here: the Graphics is released while its image still exists, each pane
    // forgets its control before it is destroyed, and the objects are unlocked last. No pane is
    // then left pointing at an object that has gone.
    g->Release();
    for (auto& pane : panes) pane->mControl = nullptr;
    panes.clear();
    for (RuntimeObject* o : controls) RuntimeUnlockObject(o);
}

void BM_PaintCanvases_Ref(benchmark::State& state)
{
    const int n = int(state.range(0));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 480, 400);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            const int x = (i % 40) * 12, y = (i / 40) * 12;
            // A Cairo clip can only shrink, by intersection with the one before. Without the save
            // and restore, the second cell's clip would meet the first's in nothing and the rest
            // would draw no pixels.
            cairo_save(cr);
            cairo_rectangle(cr, x, y, 12, 12);
            cairo_clip(cr);
            cairo_set_source_rgb(cr, 1, 0, 0);
            cairo_rectangle(cr, x, y, 10, 10);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// ---- A cross-fade frame

objc::Ref<quartz::CIImage> Filled(int side, uint32_t colour)
{
    objc::Ref<quartz::CIImage> image = quartz::CIImage::Blank(side, side);
    // Treats the pixels as one unbroken run of side * side words. The product is taken in size_t,
    // so a large side does not overflow int.
    std::fill(image->pixels(), image->pixels() + size_t(side) * size_t(side), colour);
    return image;
}

void BM_CrossFade_Ours(benchmark::State& state)
{
    const int side = int(state.range(0));
    objc::Ref<quartz::CIImage> a = Filled(side, 0xFF2040A0), b = Filled(side, 0xFFA04020);
    objc::Ref<quartz::CIImage> out = quartz::CIImage::Blank(side, side);
    double t = 0;
    for (auto _ : state) {
        // Climbs by 0.01 until it reaches about 1, then starts again from 0. The reference steps
        // the same way, so both time the same run of mixes.
        t = t >= 1 ? 0 : t + 0.01;
        quartz::CrossFade(*a, *b, t, *out);
    }
    benchmark::DoNotOptimize(out->pixels());
}

void BM_CrossFade_Ref(benchmark::State& state)
{
    const int side = int(state.range(0));
    cairo_surface_t* a = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_surface_t* b = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    // The same two colours as the other benchmark's, each byte taken over 256: 0x20 is 0.125, 0x40
    // is 0.25 and 0xA0 is 0.625.
    for (auto [s, r, g, bl] : {std::tuple{a, 0.125, 0.25, 0.625}, std::tuple{b, 0.625, 0.25, 0.125}}) {
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, r, g, bl);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    cairo_t* cr = cairo_create(out);
    double t = 0;
    for (auto _ : state) {
        t = t >= 1 ? 0 : t + 0.01;
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, a, 0, 0);
        cairo_paint_with_alpha(cr, 1 - t);
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_set_source_surface(cr, b, 0, 0);
        cairo_paint_with_alpha(cr, t);
    }
    cairo_surface_flush(out);
    cairo_destroy(cr);
    for (cairo_surface_t* s : {a, b, out}) cairo_surface_destroy(s);
}

} // namespace

BENCHMARK(BM_SwitchTabs_Ours)->Arg(100)->Arg(10000);
BENCHMARK(BM_SwitchTabs_Ref)->Arg(100)->Arg(10000);
BENCHMARK(BM_PaintCanvases_Ours)->Arg(1000);
BENCHMARK(BM_PaintCanvases_Ref)->Arg(1000);
BENCHMARK(BM_CrossFade_Ours)->Arg(1024);
BENCHMARK(BM_CrossFade_Ref)->Arg(1024);
BENCHMARK_MAIN();
