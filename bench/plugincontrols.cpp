// Plug-in controls against the same work done plainly: a click through the
// pane's guarded mouse-down call against a direct call of the plug-in's
// function; a window of 10^3 plug-in controls drawn (each a rectangle with
// Cairo through OMBRGraphicsDC) against the same rectangles straight on a
// Cairo image surface; GetControlVisible and OMBRGetControlEnabled against
// a direct read of the field.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <ombrix/plugin.h>
#include <ombrix/windows.h>

#include <cstring>
#include <string>

#include "app/EventQueue.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "plugins/CustomControlPane.h"
#include "graphics/language/RuntimeGraphics.h"
#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"
#include "tests/values/CompiledClasses.h"
#include "tests/windows/WindowBackends.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeView.h"
#include "windows/views/RuntimeViewWindow.h"

namespace {

int gClicks = 0;

// Both click benchmarks end up in this function, one through the pane and the other through a
// plain function pointer.
bool MouseDown(RuntimeObject*, int32_t x, int32_t y, int32_t)
{
    gClicks += x + y;
    return false;
}

// Draws the same rectangle in the same colour as BM_PluginWindowDraw_Ref, so the two differ only
// in how the drawing is reached. Without a Cairo context it draws nothing.
void Draw(RuntimeObject*, RuntimeObject* g)
{
    auto* cr = static_cast<cairo_t*>(OMBRGraphicsDC(g));
    if (!cr) return;
    cairo_rectangle(cr, 1, 1, 8, 8);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    cairo_fill(cr);
}

// Both records are static, so the pointers reached through PluginRegisterControl stay valid for
// the whole run. BM_PluginClick_Ref takes its function from this same table.
OMBRcontrolCallbacks sCallbacks = {.drawFunction = Draw, .mouseDownFunction = MouseDown};
// The name has to match the one FormCreateControls passes to PluginNewInstance.
OMBRcontrol sRecord = {.version = 9, .name = "BenchDial", .dataSize = 8, .callbacks = &sCallbacks};

// Carries the number of controls from OpenForm to FormCreateControls, whose signature has room
// only for the view.
int gCount = 0;
RuntimeClass* gForm = nullptr;

void FormCreateControls(RuntimeObject* view)
{
    for (int i = 0; i < gCount; ++i) {
        RuntimeObject* o = PluginNewInstance("BenchDial");
        auto* c = reinterpret_cast<RuntimeControl*>(o);
        // Forty controls to a row, 12 units apart and 10 wide, with the vertical coordinate first.
        // Control 85 is in row 2, column 5, and gets {24, 60, 34, 70}. A full row spans 480, the
        // width of the drawn window.
        c->mBounds = Rect{int16_t(i / 40 * 12), int16_t(i % 40 * 12), int16_t(i / 40 * 12 + 10), int16_t(i % 40 * 12 + 10)};
        c->mVisible = c->mEnabled = 1;
        stringStorage* name = StringFromCString(("Dial" + std::to_string(i)).c_str());
        WindowAddControl(view, name, o);
        // Only the local references are dropped; the view's table still holds the control, which
        // is how First finds it later.
        RuntimeUnlockString(name);
        RuntimeUnlockObject(o);
    }
}

// Opens a form holding count plug-in controls. The classes are set up on the first call only, and
// later calls reuse gForm. The caller hands the view to CloseForm.
RuntimeView* OpenForm(int count)
{
    static bool made = [] {
        valuetest::MakeExceptionClasses();
        PluginLookupObjectDefinition(ObjectClass());
        PluginLookupObjectDefinition(GraphicsClass());
        InstallEventQueue();
        PluginLookupObjectDefinition(ControlClass());
        PluginLookupObjectDefinition(RectControlClass());
        RuntimeClass* window = PluginLookupObjectDefinition(WindowBaseClass());
        PluginLookupObjectDefinition(ContainerControlClass());
        PluginRegisterControl(&sRecord);
        // The form class has as many methods, interfaces, events and properties as the window
        // class it derives from, and below it takes the same instance size, so its objects can be
        // used as a RuntimeView.
        gForm = RuntimeNewClass(window, window->methods.count, window->interfaceCount, window->events.count, 0,
                                window->properties.count, 0);
        gForm->name = StringFromCString("BenchForm");
        gForm->instanceSize = window->instanceSize;
        // The event is found by name, not by a fixed index. This is the one place where
        // FormCreateControls is attached, so without a match the form would open empty.
        for (int32_t i = 0; i < gForm->events.count; ++i)
            if (std::strcmp(StringToCString(gForm->events.entries[i].name), "CreateControls") == 0)
                gForm->events.entries[i].vector = RuntimeCode(&FormCreateControls);
        return true;
    }();
    (void)made;
    // Must be set before the form is constructed, because the handler reads it while creating the
    // controls.
    gCount = count;
    RuntimeObject* o = RuntimeNewObject(gForm);
    WindowDefaultConstructor(o);
    return reinterpret_cast<RuntimeView*>(o);
}

// The window is closed while the reference is still held, and only then is the reference given up.
void CloseForm(RuntimeView* view)
{
    RuntimeCloseWindow(&view->header);
    RuntimeUnlockObject(&view->header);
}

// Needs a form opened with at least one control, since it looks up the name given to index 0.
RuntimeControl* First(RuntimeView* view)
{
    RuntimeObject* found = nullptr;
    view->mControls->GetEntry(string("Dial0"), found);
    return reinterpret_cast<RuntimeControl*>(found);
}

// ---- A click through the guarded callback

void BM_PluginClick_Ours(benchmark::State& state)
{
    // Declared first, so the chosen backend stays in force until after CloseForm has run.
    window_test::ScopedBackend backend(window_test::Backend::kDetached);
    RuntimeView* view = OpenForm(1);
    SubPane* pane = First(view)->mImp;
    for (auto _ : state) benchmark::DoNotOptimize(pane->HandleClick(3, 4, 0));
    CloseForm(view);
}

void BM_PluginClick_Ref(benchmark::State& state)
{
    window_test::ScopedBackend backend(window_test::Backend::kDetached);
    RuntimeView* view = OpenForm(1);
    RuntimeObject* control = &First(view)->header;
    // The volatile pointer is reloaded for every call, which keeps the compiler from seeing the
    // target and inlining it.
    bool (*volatile callback)(RuntimeObject*, int32_t, int32_t, int32_t) = sCallbacks.mouseDownFunction;
    for (auto _ : state) benchmark::DoNotOptimize(callback(control, 3, 4, 0));
    CloseForm(view);
}

// ---- A window of plug-in controls drawn

void BM_PluginWindowDraw_Ours(benchmark::State& state)
{
    window_test::ScopedBackend backend(window_test::Backend::kCocoa);
    RuntimeView* view = OpenForm(int(state.range(0)));
    // The same 480 by 480 area as the reference surface, enough for 40 columns and, with 1000
    // controls, 25 rows.
    WindowMove(&view->header, 10, 10, 480, 480);
    platform::appkit::Window* window = view->mImp->GetWindowImp()->GetNSWindow();
    for (auto _ : state) {
        // Marked again on every pass, so that each display() has the whole content to redraw.
        window->contentView()->setNeedsDisplay(true);
        window->display();
    }
    CloseForm(view);
}

void BM_PluginWindowDraw_Ref(benchmark::State& state)
{
    const int n = int(state.range(0));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 480, 480);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (int i = 0; i < n; ++i) {
            // Save and restore keep the translations from adding up. Control 85 moves the origin
            // to (60, 24), so its rectangle starts at (61, 25).
            cairo_save(cr);
            cairo_translate(cr, i % 40 * 12, i / 40 * 12);
            cairo_rectangle(cr, 1, 1, 8, 8);
            cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    cairo_surface_destroy(surface);
}

// ---- State reads

void BM_PluginStateRead_Ours(benchmark::State& state)
{
    window_test::ScopedBackend backend(window_test::Backend::kDetached);
    RuntimeView* view = OpenForm(1);
    RuntimeObject* control = &First(view)->header;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetControlVisible(control));
        benchmark::DoNotOptimize(OMBRGetControlEnabled(control));
    }
    CloseForm(view);
}

void BM_PluginStateRead_Ref(benchmark::State& state)
{
    window_test::ScopedBackend backend(window_test::Backend::kDetached);
    RuntimeView* view = OpenForm(1);
    // The volatile pointer is read again at each use, so the field reads can't be moved out of the
    // loop.
    RuntimeControl* volatile control = First(view);
    for (auto _ : state) {
        SubPane* pane = control->mImp;
        benchmark::DoNotOptimize(int32_t(pane ? pane->mVisible : control->mVisible));
        // The pane's state wins when there is one, and there enabled means active as well: an
        // enabled pane that is not active yields false. Without a pane the control's own field
        // counts.
        benchmark::DoNotOptimize(bool(pane ? pane->mActive && pane->mEnabled : control->mEnabled));
    }
    CloseForm(view);
}

} // namespace

BENCHMARK(BM_PluginClick_Ours);
BENCHMARK(BM_PluginClick_Ref);
BENCHMARK(BM_PluginWindowDraw_Ours)->Arg(10)->Arg(1000);
BENCHMARK(BM_PluginWindowDraw_Ref)->Arg(10)->Arg(1000);
BENCHMARK(BM_PluginStateRead_Ours);
BENCHMARK(BM_PluginStateRead_Ref);
BENCHMARK_MAIN();
