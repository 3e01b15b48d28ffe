// Windows of compiled code on the headless window server against the same
// work done plainly: a mouse move over a window of 10^3 controls (the
// window finds the controls the mouse entered and left) against the same
// rectangle tests in a loop; opening and closing a designed window of 10^2
// and 10^4 controls against making and freeing the same named records and
// panes; an injected key reaching the window's KeyDown against calling the
// handler directly.
#include <benchmark/benchmark.h>

#include <ombrix/objects.h>
#include <ombrix/strings.h>
#include <ombrix/windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/EventQueue.h"
#include "cocoa/panes/OXNSView.h"
#include "cocoa/panes/OXPaneController.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/objc/AutoreleasePool.h"
#include "text/String.h"
#include "tests/values/CompiledClasses.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeViewWindow.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {

constexpr int kColumns = 40, kCellW = 25, kCellH = 20;

Rect CellOf(int i)
{
    const int x = (i % kColumns) * kCellW, y = (i / kColumns) * kCellH;
    return Rect{int16_t(y), int16_t(x), int16_t(y + kCellH), int16_t(x + kCellW)};
}

RuntimeClass* Subclass(const char* name, RuntimeClass* base, std::vector<std::pair<const char*, RuntimeCode>> handlers)
{
    RuntimeClass* cls = RuntimeNewClass(base, base->methods.count, base->interfaceCount, base->events.count, 0,
                                        base->properties.count, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = base->instanceSize;
    for (auto& [event, code] : handlers)
        for (int32_t i = 0; i < cls->events.count; ++i)
            if (std::strcmp(StringToCString(cls->events.entries[i].name), event) == 0) cls->events.entries[i].vector = code;
    return cls;
}

int gControls = 0;       // how many controls the next designed window gets
int gKeysSeen = 0;
RuntimeClass *gCell, *gDesigned;

// A control's pane with its view and controller, as the control classes make them.
void CellCreatePane(RuntimeObject* o)
{
    auto* c = reinterpret_cast<RuntimeControl*>(o);
    auto* pane = new SubPane(c->mWindowPane, c->mPanelIndex, c->mBounds);
    objc::Ref<OXNSView> view = OXNSView::Make(appkit::Rect{}, false);
    objc::Ref<OXPaneController> controller = OXPaneController::MakeWithControl(view.get(), pane);
    view->setDelegate(controller.get());
    pane->mCocoaDelegate->SetController(controller.get());
    controller->addSubView(view.get());
    controller->setView(view.get());
    c->mImp = pane;
}

void CellMouseEnter(RuntimeObject*) { benchmark::ClobberMemory(); }

void DesignedCreateControls(RuntimeObject* view)
{
    stringStorage* name = StringFromCString("Cell");
    for (int i = 0; i < gControls; ++i) {
        auto* cell = reinterpret_cast<RuntimeControl*>(RuntimeNewObject(gCell));
        cell->mIndex = i;
        cell->mBounds = CellOf(i);
        cell->mVisible = cell->mEnabled = 1;
        WindowAddControl(view, name, &cell->header);
        RuntimeUnlockObject(&cell->header);
    }
    RuntimeUnlockString(name);
}

bool DesignedKeyDown(RuntimeObject*, stringStorage* key)
{
    gKeysSeen += key != nullptr;
    return true;
}

void MakeClasses()
{
    static bool made = [] {
        valuetest::MakeExceptionClasses();
        PluginLookupObjectDefinition(ObjectClass());
        InstallEventQueue();
        RuntimeClass* control = PluginLookupObjectDefinition(ControlClass());
        RuntimeClass* window = PluginLookupObjectDefinition(WindowBaseClass());
        PluginLookupObjectDefinition(ContainerControlClass());
        gCell = Subclass("Cell", control, {{"CreatePane", RuntimeCode(&CellCreatePane)}});
        gDesigned = Subclass("Designed", window,
                             {{"CreateControls", RuntimeCode(&DesignedCreateControls)},
                              {"KeyDown", RuntimeCode(&DesignedKeyDown)}});
        (void)CellMouseEnter;
        return true;
    }();
    (void)made;
}

RuntimeView* OpenDesigned(int controls)
{
    MakeClasses();
    gControls = controls;
    RuntimeObject* o = RuntimeNewObject(gDesigned);
    WindowDefaultConstructor(o);
    return reinterpret_cast<RuntimeView*>(o);
}

void CloseDesigned(RuntimeView* view)
{
    RuntimeCloseWindow(&view->header);
    RuntimeUnlockObject(&view->header);
}

// A designed window on screen, key, with its size set and opened.
struct LiveWindow {
    explicit LiveWindow(int controls) : view(OpenDesigned(controls))
    {
        WindowMove(&view->header, 20, 60, 1000, 520);
        view->mImp->GetWindowImp()->hasFinishedOpen();
        RuntimeShowWindow(&view->header);
        native = view->mImp->GetWindowImp()->GetNSWindow();
        // A click in the content makes its view take the keys.
        Send({.type = appkit::kLeftMouseDown, .clickCount = 1}, 1, 1);
        Send({.type = appkit::kLeftMouseUp, .clickCount = 1}, 1, 1);
    }
    ~LiveWindow() { CloseDesigned(view); }
    // An event in the native window at content point (x, y), y down.
    void Send(appkit::EventRecord record, double x, double y)
    {
        record.location = {x, native->contentSize().height - y};
        record.window = native;
        objc::Ref<appkit::Event> event = appkit::Event::Make(std::move(record));
        native->sendEvent(event.get());
    }
    RuntimeView* view;
    appkit::Window* native = nullptr;
};

void BM_MouseMoveOverControls_Ours(benchmark::State& state)
{
    objc::AutoreleaseScope pool;
    const int n = int(state.range(0));
    LiveWindow window(n);
    window.native->setAcceptsMouseMovedEvents(true);
    int step = 0;
    for (auto _ : state) {
        const Rect r = CellOf(step % n);
        window.Send({.type = appkit::kMouseMoved}, r.left + 5, r.top + 5);
        ++step;
    }
}

void BM_MouseMoveOverControls_Ref(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::vector<Rect> rects;
    std::vector<uint8_t> inside(size_t(n), 0);
    for (int i = 0; i < n; ++i) rects.push_back(CellOf(i));
    int step = 0, crossings = 0;
    for (auto _ : state) {
        const Rect target = CellOf(step % n);
        const int x = target.left + 5, y = target.top + 5;
        for (int i = n; i-- > 0;) {
            const Rect& r = rects[size_t(i)];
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

void BM_OpenCloseDesignedWindow_Ours(benchmark::State& state)
{
    objc::AutoreleaseScope pool;
    const int n = int(state.range(0));
    for (auto _ : state) CloseDesigned(OpenDesigned(n));
    state.SetItemsProcessed(state.iterations() * n);
}

// The plain job: a named record per control in a hash map by its key, a
// pane of its own in a parent's list, then all of it freed.
struct PlainPane {
    Rect bounds;
    PlainPane* parent;
    std::vector<PlainPane*> children;
};
struct PlainControl {
    std::string name;
    int index;
    Rect bounds;
    std::unique_ptr<PlainPane> pane;
};

void BM_OpenCloseDesignedWindow_Ref(benchmark::State& state)
{
    const int n = int(state.range(0));
    for (auto _ : state) {
        PlainPane window{Rect{0, 0, 520, 1000}, nullptr, {}};
        std::unordered_map<std::string, std::unique_ptr<PlainControl>> controls;
        for (int i = 0; i < n; ++i) {
            auto c = std::make_unique<PlainControl>(PlainControl{"Cell", i, CellOf(i), nullptr});
            c->pane = std::make_unique<PlainPane>(PlainPane{c->bounds, &window, {}});
            window.children.push_back(c->pane.get());
            controls.emplace(c->name + "$" + std::to_string(i), std::move(c));
        }
        benchmark::DoNotOptimize(controls.size());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_KeyToKeyDown_Ours(benchmark::State& state)
{
    objc::AutoreleaseScope pool;
    LiveWindow window(1);
    for (auto _ : state)
        window.Send({.type = appkit::kKeyDown, .characters = "a", .charactersIgnoringModifiers = "a", .keyCode = 0},
                    10, 10);
    if (gKeysSeen == 0) state.SkipWithError("KeyDown never ran");
}

void BM_KeyToKeyDown_Ref(benchmark::State& state)
{
    LiveWindow window(1);
    auto handler = reinterpret_cast<bool (*)(RuntimeObject*, stringStorage*)>(&DesignedKeyDown);
    benchmark::DoNotOptimize(handler);
    for (auto _ : state) {
        // The same string the window makes of the key, then the handler.
        string key = string::FromBytes("a", 1, kEncodingASCII);
        benchmark::DoNotOptimize(handler(&window.view->header, key.Storage()));
    }
}

} // namespace

BENCHMARK(BM_MouseMoveOverControls_Ours)->Arg(1000);
BENCHMARK(BM_MouseMoveOverControls_Ref)->Arg(1000);
BENCHMARK(BM_OpenCloseDesignedWindow_Ours)->Arg(100)->Arg(10000);
BENCHMARK(BM_OpenCloseDesignedWindow_Ref)->Arg(100)->Arg(10000);
BENCHMARK(BM_KeyToKeyDown_Ours);
BENCHMARK(BM_KeyToKeyDown_Ref);
BENCHMARK_MAIN();
