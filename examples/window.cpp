// A window written the way compiled code writes one, through the public
// entry points only: a Window subclass whose Paint draws a title, the dots
// the mouse left and the text typed; MouseDown and MouseDrag leave dots,
// KeyDown types (Backspace takes a character back), and closing the window
// quits.
//
// Along its bottom a slider drives a progress bar, and a scroll bar reports
// where it stands.
//
// On an X desktop (DISPLAY set) it is a real window: click, drag and type
// in it, then close it. Headless (no DISPLAY, or OMBRIX_DISPLAY=headless),
// or with the argument "script" on a desktop, it plays a person's clicks,
// drag and keys to the same handlers, writes what the window shows after
// each step as window-1.png ... window-3.png beside the program (through
// DrawInto), and quits.
#include <ombrix/application.h>
#include <ombrix/classes.h>
#include <ombrix/exceptions.h>
#include <ombrix/graphics.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>
#include <ombrix/controls.h>
#include <ombrix/valuecontrols.h>
#include <ombrix/windows.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The Window events in the order the class declares them.
constexpr const char* kWindowEvents[] = {
    "Layout",   "CreateControls", "AddMenuHandlers", "SetupBindings", "Open",      "Close",      "CancelClose",
    "KeyDown",  "KeyUp",          "MouseMove",       "MouseEnter",    "MouseExit", "Paint",      "MouseDown",
    "MouseDrag", "MouseUp",       "EnableMenuItems", "Resized",       "Resizing",  "Moved",      "DropObject",
    "Activate", "Deactivate",     "Minimize",        "Maximize",      "Restore",   "MouseWheel", "ConstructContextualMenu",
    "ContextualMenuAction", "DragEnter", "DragExit", "DragOver"};
constexpr int32_t kEventCount = int32_t(sizeof kWindowEvents / sizeof kWindowEvents[0]);
enum {
    kLayout = 0, kCreateControls = 1, kOpen = 4, kClose = 5, kKeyDown = 7, kPaint = 12, kMouseDown = 13,
    kMouseDrag = 14
};

constexpr int32_t kWidth = 420, kHeight = 320;
// The controls' strip below the drawing.
constexpr int32_t kControlsTop = 260;

struct Dot {
    int32_t x, y;
};
std::vector<Dot> gDots;
std::string gTyped;
RuntimeObject* gWindow = nullptr;
RuntimeObject* gProgress = nullptr;  // not held: the window holds its controls
bool gScripted = false;
RuntimeClass* gSliderClass = nullptr;
RuntimeClass* gProgressClass = nullptr;
RuntimeClass* gScrollBarClass = nullptr;

RuntimeClass* MakeClass(const char* name, RuntimeClass* base, int32_t size, int32_t methods = 0, int32_t events = 0)
{
    RuntimeClass* cls = RuntimeNewClass(base, methods, 0, events, 0, 0, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = size;
    return cls;
}

template <typename F>
RuntimeCode Code(F* function)
{
    return reinterpret_cast<RuntimeCode>(function);
}

void Text(RuntimeObject* g, const std::string& text, int32_t x, int32_t y)
{
    stringStorage* s = StringFromCString(text.c_str());
    RuntimeGraphicsDrawString(g, s, x, y, 0);
    RuntimeUnlockString(s);
}

// ---- The window's handlers ----

void WindowLayout(RuntimeObject* self)
{
    stringStorage* title = StringFromCString("Dots and keys");
    WindowTitleSetter(self, 0, title);
    RuntimeUnlockString(title);
    windowPosSetter(self, 0, 120);
    windowPosSetter(self, 1, 120);
    windowPosSetter(self, 2, kWidth);
    windowPosSetter(self, 3, kHeight);
    WindowVisibleSetter(self, 0, 1);
}

void WindowOpen(RuntimeObject*) { std::printf("the window is open: click, drag and type in it, then close it\n"); }

void WindowClose(RuntimeObject*)
{
    std::printf("the window closed: %zu dots, typed \"%s\"\n", gDots.size(), gTyped.c_str());
    OX_ApplicationQuit(0);
}

void WindowPaint(RuntimeObject*, RuntimeObject* g)
{
    graphicsForeColorSetter(g, 0, 0xF4F1E8);
    RuntimeGraphicsFillRect(g, 0, 0, kWidth, kHeight);
    graphicsForeColorSetter(g, 0, 0x2B4C7E);
    RuntimeGraphicsFillRect(g, 0, 0, kWidth, 34);
    graphicsForeColorSetter(g, 0, 0xFFFFFF);
    graphicsBoldSetter(g, 0, true);
    graphicsTextSizeSetter(g, 0, 14);
    Text(g, "Click or drag to leave dots, type to write", 12, 22);
    graphicsBoldSetter(g, 0, false);
    graphicsForeColorSetter(g, 0, 0xC8553D);
    for (const Dot& d : gDots) RuntimeGraphicsFillOval(g, d.x - 5, d.y - 5, 10, 10);
    graphicsForeColorSetter(g, 0, 0x202020);
    graphicsTextSizeSetter(g, 0, 13);
    Text(g, "Typed: " + gTyped + "_", 12, kControlsTop - 14);
}

// ---- The controls: a slider drives the progress bar; the scroll bar reports ----

void SliderValueChanged(RuntimeObject* slider)
{
    if (gProgress) progressValueSetter(gProgress, 0, scrollerPropGetter(slider, 1));
}

void ScrollBarValueChanged(RuntimeObject* bar) { std::printf("the scroll bar is at %d\n", scrollerPropGetter(bar, 1)); }

// A control of a built-in class laid out on the window: visible, enabled, at its place.
RuntimeObject* AddControl(RuntimeObject* window, RuntimeClass* cls, const char* name, int32_t left, int32_t top,
                          int32_t width, int32_t height)
{
    RuntimeObject* control = RuntimeNewObject(cls);
    ControlVisibleSetter(control, 0, true);
    controlEnabledSetter(control, 0, true);
    int32_t place[] = {left, top, width, height};
    for (int32_t which = 0; which < 4; ++which) ctlPosSetter(control, which, place[which]);
    stringStorage* key = StringFromCString(name);
    WindowAddControl(window, key, control);
    RuntimeUnlockString(key);
    RuntimeUnlockObject(control);
    return control;
}

void WindowCreateControls(RuntimeObject* self)
{
    RuntimeObject* slider = AddControl(self, gSliderClass, "Amount", 12, kControlsTop + 8, 180, 23);
    scrollerPropSetter(slider, 2, 100);
    scrollerPropSetter(slider, 1, 30);
    scrollerPropSetter(slider, 4, 10);
    SliderLiveScrollSetter(slider, 0, true);
    SliderTickStyleSetter(slider, 0, 2);
    gProgress = AddControl(self, gProgressClass, "Progress", 210, kControlsTop + 12, 196, 16);
    progressMaximumSetter(gProgress, 0, 100);
    progressValueSetter(gProgress, 0, 30);
    RuntimeObject* bar = AddControl(self, gScrollBarClass, "Scroll", 12, kControlsTop + 40, 394, 15);
    scrollerPropSetter(bar, 2, 50);
    scrollerPropSetter(bar, 4, 10);
    ScrollerLiveScrollSetter(bar, 0, true);
}

bool WindowMouseDown(RuntimeObject* self, int32_t x, int32_t y)
{
    gDots.push_back({x, y});
    formRefresh(self, false);
    return true;  // the drag and the mouse-up come here too
}

void WindowMouseDrag(RuntimeObject* self, int32_t x, int32_t y)
{
    const Dot& last = gDots.back();
    if ((x - last.x) * (x - last.x) + (y - last.y) * (y - last.y) < 64) return;
    gDots.push_back({x, y});
    formRefresh(self, false);
}

bool WindowKeyDown(RuntimeObject* self, stringStorage* key)
{
    const char* text = StringToCString(key);
    if (text[0] == 8 || text[0] == 127) {
        if (!gTyped.empty()) gTyped.pop_back();
    } else if (text[0] >= 32) {
        gTyped += text;
    } else {
        return false;
    }
    formRefresh(self, false);
    return true;
}

// ---- Headless: a person's input played to the handlers, each step drawn ----

std::string BesideTheProgram(const std::string& name)
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string dir = n > 0 ? std::string(path, size_t(n)) : std::string("./window");
    dir = dir.substr(0, dir.rfind('/') + 1);
    return dir + name;
}

void WriteWindow(int step)
{
    RuntimeObject* g = RuntimeGraphicsNewOffscreen(kWidth, kHeight);
    formDrawInto(gWindow, g, 0, 0, true);
    // The window's drawing, then each control's at its place.
    for (const char* name : {"Amount", "Progress", "Scroll"}) {
        stringStorage* key = StringFromCString(name);
        if (RuntimeObject* control = RuntimeControlFetch(gWindow, key)) {
            RuntimeControlDrawInto(control, g, ctlPosGetter(control, 0), ctlPosGetter(control, 1));
            RuntimeUnlockObject(control);
        }
        RuntimeUnlockString(key);
    }
    const std::string path = BesideTheProgram("window-" + std::to_string(step) + ".png");
    std::printf("  %s %s\n", RuntimeGraphicsWriteOffscreenPNG(g, path.c_str()) ? "wrote" : "could not write",
                path.c_str());
    RuntimeUnlockObject(g);
}

void PlayScript()
{
    std::printf("playing a person's input:\n");
    for (auto [x, y] : {Dot{60, 80}, Dot{120, 110}, Dot{200, 70}}) WindowMouseDown(gWindow, x, y);
    WriteWindow(1);
    WindowMouseDown(gWindow, 80, 170);
    for (int32_t x = 80; x <= 340; x += 4) WindowMouseDrag(gWindow, x, 170 - (x - 80) / 5);
    WriteWindow(2);
    for (const char* key : {"H", "e", "l", "l", "o", "!", "!", "\b", " ", "w", "o", "r", "l", "d"}) {
        stringStorage* s = StringFromCString(key);
        WindowKeyDown(gWindow, s);
        RuntimeUnlockString(s);
    }
    WriteWindow(3);
    stringStorage* amount = StringFromCString("Amount");
    RuntimeObject* slider = RuntimeControlFetch(gWindow, amount);
    RuntimeUnlockString(amount);
    if (slider) {
        scrollerPropSetter(slider, 1, 80);  // the progress bar follows
        RuntimeUnlockObject(slider);
    }
    WriteWindow(4);
    RuntimeCloseWindow(gWindow);
}

// ---- The application ----

RuntimeClass* gAppClass = nullptr;
RuntimeClass* gDemoWindow = nullptr;

void CallFunctionInScope(RuntimeObject*, void (*function)())
{
    OMBRIX_TRY { function(); }
    OMBRIX_CATCH(e) { RuntimeUnhandledException(e.get()); }
}

void StartApplication()
{
    RuntimeObject* app = RuntimeNewObject(gAppClass);
    RuntimeRegisterAppObject(app);
    RuntimeUnlockObject(app);
    gWindow = RuntimeNewObject(gDemoWindow);
    WindowDefaultConstructor(gWindow);
    if (gScripted) PlayScript();
}

// The control classes as compiled code declares them: Control's events,
// RectControl's, then the class's own, each class with its pane-making
// CreatePane and its finalizer; the handlers of this window's controls.
constexpr const char* kControlEvents[] = {"CreatePane", "Open", "Close"};
constexpr const char* kRectControlEvents[] = {"MouseMove", "MouseEnter", "MouseExit", "DropObject", "MouseWheel",
                                              "ConstructContextualMenu", "ContextualMenuAction", "DragEnter",
                                              "DragExit", "DragOver", "KeyDown", "KeyUp"};
constexpr const char* kScrollerEvents[] = {"ValueChanged", "GotFocus", "LostFocus", "MouseDown", "MouseDrag", "MouseUp"};
constexpr const char* kProgressEvents[] = {"MouseDown", "MouseDrag", "MouseUp"};
constexpr int32_t kControlEventsBefore = 3 + 12;

RuntimeClass* ControlClassWith(const char* name, RuntimeClass* control, int32_t size, const char* const* own,
                               int32_t ownCount, RuntimeCode createPane, void (*finalizer)(RuntimeObject*))
{
    RuntimeClass* cls = MakeClass(name, control, size, 0, kControlEventsBefore + ownCount);
    int32_t i = 0;
    for (const char* event : kControlEvents) cls->events.entries[i++].name = StringFromCString(event);
    for (const char* event : kRectControlEvents) cls->events.entries[i++].name = StringFromCString(event);
    for (int32_t k = 0; k < ownCount; ++k) cls->events.entries[i++].name = StringFromCString(own[k]);
    cls->events.entries[0].vector = createPane;
    cls->finalizer = finalizer;
    return cls;
}

void MakeControlClasses()
{
    RuntimeClass* control = MakeClass("Control", nullptr, kSliderInstanceSize, 0, 0);
    control->initializer = RuntimeControlInitializer;
    control->finalizer = RuntimeControlFinalizer;
    gSliderClass = ControlClassWith("AmountSlider", control, kSliderInstanceSize, kScrollerEvents, 6,
                                    Code(&SliderCreatePane), sliderDestructor);
    gSliderClass->events.entries[kControlEventsBefore].vector = Code(&SliderValueChanged);
    gScrollBarClass = ControlClassWith("Scroll", control, kScrollBarInstanceSize, kScrollerEvents, 6,
                                       Code(&ScrollBarCreatePane), scrollBarDestructor);
    gScrollBarClass->events.entries[kControlEventsBefore].vector = Code(&ScrollBarValueChanged);
    gProgressClass = ControlClassWith("AmountBar", control, kProgressBarInstanceSize, kProgressEvents, 3,
                                      Code(&ProgressBarCreatePane), nullptr);
}

void MakeClasses()
{
    RuntimeClass* exception = MakeClass("RuntimeException", nullptr, sizeof(RuntimeExceptionObject));
    exception->initializer = RuntimeExceptionInitializer;
    exception->finalizer = RuntimeExceptionFinalizer;
    SetExceptionClass(exception);
    SetNilObjectExceptionClass(MakeClass("NilObjectException", exception, sizeof(RuntimeExceptionObject)));
    SetOutOfBoundsExceptionClass(MakeClass("OutOfBoundsException", exception, sizeof(RuntimeExceptionObject)));
    SetIllegalCastExceptionClass(MakeClass("IllegalCastException", exception, sizeof(RuntimeExceptionObject)));
    MakeClass("EndException", exception, sizeof(RuntimeExceptionObject));

    RuntimeClass* application = MakeClass("Application", nullptr, sizeof(ApplicationObject), 1, 10);
    int32_t i = 0;
    for (const char* name : {"Open", "Close", "EnableMenuItems", "NewDocument", "OpenDocument", "HandleAppleEvent",
                             "Activate", "Deactivate", "UnhandledException", "CancelClose"})
        application->events.entries[i++].name = StringFromCString(name);
    application->methods.entries[0].name = StringFromCString("_CallFunctionWithExceptionHandling");
    application->methods.entries[0].function = Code(&CallFunctionInScope);
    application->initializer = ApplicationInitializer;
    application->finalizer = ApplicationFinalizer;
    gAppClass = MakeClass("App", application, sizeof(ApplicationObject), 1, 10);

    RuntimeClass* graphics = MakeClass("Graphics", nullptr, kGraphicsInstanceSize);
    graphics->finalizer = RuntimeGraphicsDestructor;

    RuntimeClass* window = MakeClass("Window", nullptr, kWindowInstanceSize, 0, kEventCount);
    for (i = 0; i < kEventCount; ++i) window->events.entries[i].name = StringFromCString(kWindowEvents[i]);
    window->initializer = RuntimeCreateWindow;
    window->finalizer = RuntimeViewDestructor;
    gDemoWindow = MakeClass("DotsWindow", window, kWindowInstanceSize, 0, kEventCount);

    MakeControlClasses();
    RuntimeEvent* events = gDemoWindow->events.entries;
    events[kLayout].vector = Code(&WindowLayout);
    events[kCreateControls].vector = Code(&WindowCreateControls);
    events[kOpen].vector = Code(&WindowOpen);
    events[kClose].vector = Code(&WindowClose);
    events[kPaint].vector = Code(&WindowPaint);
    events[kMouseDown].vector = Code(&WindowMouseDown);
    events[kMouseDrag].vector = Code(&WindowMouseDrag);
    events[kKeyDown].vector = Code(&WindowKeyDown);
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = std::getenv("DISPLAY");
    const char* choice = std::getenv("OMBRIX_DISPLAY");
    const bool headless = !display || !*display || (choice && std::strcmp(choice, "headless") == 0);
    gScripted = headless || (argc > 1 && std::strcmp(argv[1], "script") == 0);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    MakeClasses();
    RunFrameworkInitialization(&StartApplication);
    RuntimeInit();
    RuntimeInitExternalClasses();
    RuntimeRun();
    return RuntimeExit();
}
