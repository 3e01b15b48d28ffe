// Input through a window on the headless window server against the same
// handler called directly: a key event from the server reaching the window
// pane's key handler (pump, AppKit event, window, content view, window
// controller, pane), and a mouse move routed the same way to the pane's
// MouseMoved, each beside a direct call of the handler with the values the
// route computes (truncated, flipped coordinates; the Carbon modifiers).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/EventFocus.h"
#include "app/EventQueue.h"
#include "cocoa/windows/WindowImpCocoa.h"
#include "windows/panes/WindowImp.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/objc/AutoreleasePool.h"
#include "windows/panes/WindowPane.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {

struct BenchWindow : Window {
    BenchWindow() : Window(string("Bench"), Rect{100, 100, 400, 500}, 0, 1, 0, 1, 1) {}
    bool HandleKeyPress(unsigned char ch, unsigned char key, short modifiers) override
    {
        benchmark::DoNotOptimize(ch + key + modifiers);
        ++keys;
        return true;
    }
    void MouseMoved(int x, int y) override
    {
        benchmark::DoNotOptimize(x + y);
        ++moves;
    }
    long keys = 0, moves = 0;
};

// A shown, key window of 400 by 300 with its platform half.
struct ServerWindow {
    ServerWindow()
    {
        InstallEventQueue();
        previous = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
        pane = new BenchWindow;
        imp = pane->GetWindowImp();
        imp->SetAcceptsMouseMovedEvents(1);
        imp->SelectWindow();
        imp->hasFinishedOpen();
        id = imp->GetNSWindow()->ServerWindow();
        appkit::DeliverServerEvents();
    }
    ~ServerWindow()
    {
        pane->Close();
        appkit::SetWindowServer(std::move(previous));
    }
    std::unique_ptr<appkit::WindowServer> previous;
    BenchWindow* pane;
    WindowImp* imp;
    appkit::ServerWindowId id;
    objc::AutoreleaseScope pool;
};

void BM_KeyToWindowHandler_Ours(benchmark::State& state)
{
    ServerWindow w;
    appkit::WindowServer& server = appkit::TheWindowServer();
    const appkit::ServerEvent key{.kind = appkit::ServerEventKind::KeyDown, .window = w.id, .keyCode = 0,
                                  .characters = "a"};
    for (auto _ : state) {
        server.Post(key);
        appkit::DeliverServerEvents();
    }
    if (w.pane->keys != long(state.iterations())) state.SkipWithError("keys were lost");
}

void BM_KeyToWindowHandler_Ref(benchmark::State& state)
{
    ServerWindow w;  // the same pane, its handler called directly (virtually)
    Window* volatile target = w.pane;
    for (auto _ : state) target->HandleKeyPress('a', 0, 0);
}

void BM_MouseMoveThroughWindow_Ours(benchmark::State& state)
{
    ServerWindow w;
    appkit::WindowServer& server = appkit::TheWindowServer();
    int step = 0;
    for (auto _ : state) {
        const double x = step % 400, y = (step / 400) % 300;
        server.Post({.kind = appkit::ServerEventKind::MouseMoved, .window = w.id, .location = {x, y},
                     .global = {100 + x, 100 + y}});
        appkit::DeliverServerEvents();
        ++step;
    }
    if (w.pane->moves != long(state.iterations())) state.SkipWithError("moves were lost");
}

void BM_MouseMoveThroughWindow_Ref(benchmark::State& state)
{
    ServerWindow w;  // the same pane, its handler called directly (virtually)
    Window* volatile target = w.pane;
    int step = 0;
    for (auto _ : state) {
        const double x = step % 400, y = (step / 400) % 300;
        // The route's conversion: base space (y up) back to top-left.
        const double base = 300 - y;
        target->MouseMoved(int(x), int(300 - base));
        ++step;
    }
}

} // namespace

BENCHMARK(BM_KeyToWindowHandler_Ours);
BENCHMARK(BM_KeyToWindowHandler_Ref);
BENCHMARK(BM_MouseMoveThroughWindow_Ours);
BENCHMARK(BM_MouseMoveThroughWindow_Ref);
BENCHMARK_MAIN();
