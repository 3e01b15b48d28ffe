// Buttons against the same work done plainly: a click injected at the
// window server reaching a push button's compiled Action handler (pump,
// AppKit event, window, OXNSButton, event assistant, controller, router,
// handler lookup) beside a direct call of that handler; and a window of
// 10^3 mixed buttons (push buttons, check boxes, radio buttons) drawn beside
// the same shapes and titles drawn straight with Cairo and Pango.
#include <benchmark/benchmark.h>

#include <pango/pangocairo.h>

#include <memory>
#include <vector>

#include "app/EventQueue.h"
#include "cocoa/controls/CocoaPushButton.h"
#include "controls/buttons/ButtonControls.h"
#include "controls/buttons/ButtonRouters.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "platform/appkit/Button.h"
#include "platform/appkit/ControlLook.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/text/FontConfiguration.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;
namespace look = platform::appkit::look;

namespace {

// The click pair shares ButtonWindow, which opens a window on a headless window server with one
// push button whose Action slot holds CountAction; one side posts mouse events and delivers them,
// the other looks the handler up once and calls it. gActions counts the handler's runs, so the
// event side can tell whether clicks were lost. The drawing pair fills the same grid of cells,
// once with button views and once with direct drawing calls, and both sides pick kind, title and
// state from the button's index. The window server is global, so code that replaces it puts the
// previous one back.
long gActions = 0;
void CountAction(RuntimeObject*) { ++gActions; }

// A PushButton subclass as compiled code declares one, with an Action handler.
RuntimeClass* CountingPushButton()
{
    static RuntimeClass* cls = [] {
        for (ObjectDefinition* defn : {ObjectClass(), ControlClass(), RectControlClass()}) PluginLookupObjectDefinition(defn);
        RuntimeClass* base = PluginLookupObjectDefinition(PushButtonClass());
        // The new class gets as many method, interface, event and property slots as PushButton, so
        // an event index of the base is valid here too.
        RuntimeClass* c = RuntimeNewClass(base, base->methods.count, base->interfaceCount, base->events.count, 0,
                                          base->properties.count, 0);
        c->name = StringFromCString("CountingPushButton");
        c->instanceSize = base->instanceSize;
        c->events.entries[PushButtonHook(kButtonAction)->index].vector = RuntimeCode(&CountAction);
        return c;
    }();
    return cls;
}

// A shown window of 300 by 200 with a push button of 100 by 20 at (20, 40).
struct ButtonWindow {
    // The headless server goes in before the window is made, so that the window opens on it. The
    // control comes before its router and the router before the button, since each is handed to
    // the next.
    ButtonWindow()
    {
        InstallEventQueue();
        previous = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
        pane = new Window(string("Bench"), Rect{100, 100, 300, 400}, 0, 1, 0, 1, 1);
        imp = pane->GetWindowImp();
        imp->SelectWindow();
        imp->hasFinishedOpen();
        control = reinterpret_cast<PushButtonControl*>(RuntimeNewObject(CountingPushButton()));
        router = std::make_unique<RuntimeButtonRouter>(control);
        // Rect takes top, left, bottom, right: 20 to 120 across is 100 wide, and 40 to 60 down is
        // 20 high.
        button = new CocoaPushButton(router.get(), pane, 0, Rect{40, 20, 60, 120}, 0);
        id = imp->GetNSWindow()->ServerWindow();
        // Delivers whatever opening the window has queued, so that it does not count towards the
        // first click.
        appkit::DeliverServerEvents();
    }
    // The window closes while the headless server is still in place; the previous server returns
    // last.
    ~ButtonWindow()
    {
        pane->Close();
        RuntimeUnlockObject(&control->control.header);
        appkit::SetWindowServer(std::move(previous));
    }
    std::unique_ptr<appkit::WindowServer> previous;
    Window* pane;
    WindowImp* imp;
    PushButtonControl* control;
    std::unique_ptr<RuntimeButtonRouter> router;
    CocoaPushButton* button;
    appkit::ServerWindowId id;
    // Members are built before the constructor's body runs, so this scope is already open while
    // the window and button are made. As the last member it is also the first destroyed, before
    // the router.
    objc::AutoreleaseScope pool;
};

void BM_ClickToAction_Ours(benchmark::State& state)
{
    ButtonWindow w;
    appkit::WindowServer& server = appkit::TheWindowServer();
    // The middle of the button in the window: halfway from 20 to 120 is 70, and from 40 to 60 is
    // 50. Adding the window's corner at (100, 100) gives the global point (170, 150).
    const appkit::Point at{70, 50}, global{170, 150};
    // The benchmark library may call this function several times with growing iteration counts,
    // and the check at the end compares with this call's count alone.
    gActions = 0;
    for (auto _ : state) {
        server.Post({.kind = appkit::ServerEventKind::MouseDown, .window = w.id, .location = at, .global = global});
        server.Post({.kind = appkit::ServerEventKind::MouseUp, .window = w.id, .location = at, .global = global});
        appkit::DeliverServerEvents();
    }
    if (gActions != long(state.iterations())) state.SkipWithError("clicks were lost");
}

void BM_ClickToAction_Ref(benchmark::State& state)
{
    ButtonWindow w;  // the same handler, found once and called directly
    RuntimeCode code = FindObjectCode(&w.control->control.header, PushButtonHook(kButtonAction));
    // The pointer itself is volatile, so it is loaded anew for each call and the compiler cannot
    // see through it and inline CountAction.
    auto* volatile handler = reinterpret_cast<void (*)(RuntimeObject*)>(code);
    for (auto _ : state) handler(&w.control->control.header);
}

// ---- Drawing 10^3 buttons

constexpr int kButtons = 1000;
constexpr int kColumns = 25;
// 1000 buttons in 25 columns make 40 rows, so the picture is 25 * 96 = 2400 wide and 40 * 32 =
// 1280 high.
constexpr double kCellWidth = 96, kCellHeight = 32;

const char* TitleOf(int i)
{
    static const char* const kTitles[] = {"OK", "Cancel", "Apply", "Options", "Remember me", "Large"};
    // The kind follows i % 3 and the title i % 6, so a title stays with one kind: OK and Options
    // on push buttons, Cancel and Remember me on check boxes, Apply and Large on radio buttons.
    return kTitles[i % 6];
}

void UseProjectFonts()
{
    static const bool loaded = platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
    (void)loaded;
}

void BM_DrawButtons_Ours(benchmark::State& state)
{
    UseProjectFonts();
    std::unique_ptr<appkit::WindowServer> previous = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
    {
        // This inner block ends the window and the pool before the previous server is put back.
        objc::AutoreleaseScope pool;
        const double height = (kButtons / kColumns) * kCellHeight;
        objc::Ref<appkit::Window> window = appkit::Window::Make({kColumns * kCellWidth, height});
        for (int i = 0; i < kButtons; ++i) {
            // Rows are counted down from the top edge, as y grows upwards here: button 0 gets y =
            // 1280 - 32 = 1248, and the last row, from button 975 on, gets 0.
            const double x = (i % kColumns) * kCellWidth, y = height - (i / kColumns + 1) * kCellHeight;
            objc::Ref<appkit::Button> b = appkit::Button::Make(platform::quartz::MakeRect(x, y, kCellWidth, kCellHeight));
            b->setButtonType(i % 3 == 0 ? appkit::kMomentaryPushInButton : i % 3 == 1 ? appkit::kSwitchButton : appkit::kRadioButton);
            b->setTitle(TitleOf(i));
            b->setState(i % 2);
            window->contentView()->addSubview(b.get());
        }
        for (auto _ : state) window->display();
    }
    appkit::SetWindowServer(std::move(previous));
}

void BM_DrawButtons_Ref(benchmark::State& state)
{
    UseProjectFonts();
    const int width = int(kColumns * kCellWidth), height = int((kButtons / kColumns) * kCellHeight);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const look::Palette& p = look::GetPalette();
    PangoFontDescription* font = look::DefaultControlFont().Description();
    for (auto _ : state) {
        cairo_set_source_rgb(cr, p.windowBackground.red, p.windowBackground.green, p.windowBackground.blue);
        cairo_paint(cr);
        for (int i = 0; i < kButtons; ++i) {
            // Cairo's y grows downwards, so the row gives y directly: button 30 sits in column 5
            // of row 1, at (480, 32).
            const double x = (i % kColumns) * kCellWidth, y = (i / kColumns) * kCellHeight;
            // The same face: a filled and outlined shape (a pill, a box or a circle).
            const bool push = i % 3 == 0;
            const appkit::Rect shape = push ? platform::quartz::MakeRect(x + 4, y + 5, kCellWidth - 8, 22)
                                            : platform::quartz::MakeRect(x + 4, y + 9, 14, 14);
            // A radius of 7 on a shape 14 wide makes the radio button a circle.
            const double radius = push ? 5 : i % 3 == 1 ? 2 : 7;
            // Push buttons keep the plain face even when i is odd. Of buttons 0 to 5, only 1, a
            // check box, and 5, a radio button, are drawn as on.
            const bool on = i % 2 && !push;
            look::FillRoundedRect(cr, shape, radius, on ? p.accent : p.face);
            look::StrokeRoundedRect(cr, shape, radius, on ? p.accentPressed : p.border, 1);
            // The same mark of a box or radio button that is on.
            if (on && i % 3 == 1) look::DrawCheckMark(cr, platform::quartz::MakeRect(x + 5, y + 10, 12, 12), p.onAccent);
            if (on && i % 3 == 2) look::DrawDot(cr, platform::quartz::MakeRect(x + 8, y + 13, 6, 6), p.onAccent);
            // The same title, laid out and shown.
            PangoLayout* layout = pango_layout_new(platform::text::SharedPangoContext());
            pango_layout_set_font_description(layout, font);
            pango_layout_set_text(layout, TitleOf(i), -1);
            int w = 0, h = 0;
            pango_layout_get_pixel_size(layout, &w, &h);
            // A push button's title is centred in its cell; the others start at x + 23, which is 5
            // beyond the right edge of the 14 wide mark at x + 4.
            cairo_move_to(cr, push ? x + (kCellWidth - w) / 2 : x + 23, y + (kCellHeight - h) / 2);
            cairo_set_source_rgb(cr, p.text.red, p.text.green, p.text.blue);
            pango_cairo_show_layout(cr, layout);
            g_object_unref(layout);
        }
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

} // namespace

BENCHMARK(BM_ClickToAction_Ours);
BENCHMARK(BM_ClickToAction_Ref);
BENCHMARK(BM_DrawButtons_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawButtons_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
