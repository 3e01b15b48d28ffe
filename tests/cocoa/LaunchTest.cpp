/*
 * Drives the application's launch, activation, front-window lookup and shutdown, with the service
 * hooks replaced by lambdas that append to a shared log, so that what gets compared is the order
 * of calls. The first test runs the whole event loop from start to termination; the others call
 * the controller or the library functions directly. The lambdas capture nothing, so whatever they
 * need beyond the log is kept in statics.
 */
#include <gtest/gtest.h>

#include <ombrix/windows.h>

#include "CocoaFixture.h"
#include "CompiledClassesOnce.h"
#include "app/MainLoop.h"
#include "cocoa/CocoaApplication.h"
#include "cocoa/windows/WindowReferences.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/Window.h"
#include "windows/views/RuntimeView.h"
#include "windows/views/RuntimeViewWindow.h"

namespace {

using namespace cocoa_test;
using platform::objc::MakeRef;
using platform::objc::Ref;

using Launch = CocoaApplication;

// Holds the window that the captureless hooks hand out as the cursor. The static keeps its
// reference between calls, so the test that fills it also has to empty it.
Ref<TestWindow>& Cursor()
{
    static Ref<TestWindow> cursor;
    return cursor;
}

TEST_F(Launch, RunLaunchesInOrderThenActivationSetsTheApplicationCursor)
{
    Cursor() = MakeRef<TestWindow>("cursor");
    CocoaServices& services = GetCocoaServices();
    services.cocoaRuntimeInit = [] { Log().push_back("runtime init"); };
    services.afterFrameworkInit = [] { Log().push_back("start callback"); };
    // The answer given here is passed on to the menu step, which is why the expected log says
    // "enable menus modal" and not "plain".
    services.frontWindowIsModal = [] {
        Log().push_back("front window modal?");
        return true;
    };
    services.enableMenus = [](bool modal) { Log().push_back(std::string("enable menus ") + (modal ? "modal" : "plain")); };
    services.applicationNewDocument = [] { Log().push_back("new document"); };
    services.applicationCursor = []() -> platform::objc::Object* { return Cursor().get(); };
    services.fireCloseEvents = [] { Log().push_back("close events"); };
    // The cursor is set from a timer once the loop runs; the loop sleeps
    // until then, and stops there.
    Cursor()->onSet = [] { TerminateCocoa(); };
    // No menu exists before the loop starts, so the one examined below was built during the run.
    EXPECT_EQ(app()->mainMenu(), nullptr);
    RunCocoaEventLoop();

    // The close events come last because the cursor's own set callback starts the termination.
    std::vector<std::string> expected{"runtime init", "start callback",  "front window modal?", "enable menus modal",
                                      "new document", "cursor:set",      "close events"};
    EXPECT_EQ(Log(), expected);

    platform::appkit::Menu* mainMenu = app()->mainMenu();
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_STREQ(mainMenu->title(), "MainMenu");
    ASSERT_EQ(mainMenu->numberOfItems(), 1);
    platform::appkit::MenuItem* apple = mainMenu->itemAtIndex(0);
    EXPECT_STREQ(apple->title(), "Apple");
    EXPECT_EQ(apple->target(), app());
    EXPECT_STREQ(platform::objc::SelectorName(apple->action()), "noAction:");
    ASSERT_NE(apple->submenu(), nullptr);
    EXPECT_STREQ(apple->submenu()->title(), "Apple");
    // Releases the window now; the static would otherwise hold it until the program exits.
    Cursor() = nullptr;
}

TEST_F(Launch, WithoutAnApplicationCursorActivationSchedulesNothing)
{
    controller()->applicationDidBecomeActive(nullptr);
    EXPECT_EQ(platform::appkit::RunLoop::mainRunLoop()->TimerCount(), 0u);
}

TEST_F(Launch, TheFrontWindowIsTheRuntimeWindowOfTheMainWindow)
{
    EXPECT_EQ(CIFrontNonFloatingWindow(), nullptr) << "no main window";
    auto platformWindow = MakeRef<TestWindow>("main");
    app()->SetMainWindow(platformWindow.get());
    EXPECT_EQ(CIFrontNonFloatingWindow(), nullptr) << "not one of the runtime's windows";
    // The pointer is only compared here and never followed, so an arbitrary non-null address will
    // do.
    static Window* sRuntimeWindow = reinterpret_cast<Window*>(0x1234);
    static platform::objc::Object* sKnown;
    // Assigned apart from its declaration: a static initialiser runs once per process and would
    // keep a stale address if the test were repeated.
    sKnown = platformWindow.get();
    GetCocoaServices().windowForPlatformWindow = [](platform::objc::Object* w) -> Window* {
        return w == sKnown ? sRuntimeWindow : nullptr;
    };
    EXPECT_EQ(CIFrontNonFloatingWindow(), sRuntimeWindow);
    app()->SetMainWindow(nullptr);
}

TEST_F(Launch, TheMenusAreEnabledAsModalWhenAModalWindowOfTheRuntimeIsInFront)
{
    GetCocoaServices().enableMenus = [](bool modal) { Log().push_back(modal ? "modal" : "plain"); };
    // Without a new-document hook the log holds nothing but the menu entry and can be compared
    // with a single string.
    GetCocoaServices().applicationNewDocument = nullptr;
    struct Case {
        int32_t type;
        const char* enabled;
    };
    const Case cases[] = {{Window::documentWindow, "plain"}, {Window::modalDialog, "modal"},
                          {Window::movableModalDialog, "modal"}, {Window::shadowedBox, "modal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Window window(Rect{100, 100, 300, 400}, c.type);
        ASSERT_NE(window.GetWindowImp(), nullptr);
        window.GetWindowImp()->GetNSWindow()->makeKeyAndOrderFront(nullptr);
        // Emptied after the window is shown, so that entries from creating or showing it do not
        // count.
        Log().clear();
        controller()->applicationDidFinishLaunching(nullptr);
        EXPECT_EQ(Log(), std::vector<std::string>{c.enabled});
        // Takes this window away, so that the next case finds only its own in front.
        window.HideWindow();
    }
    // A modal platform window that is none of the runtime's does not count.
    auto foreign = platform::appkit::Window::MakeWithContentRect(platform::quartz::MakeRect(10, 10, 100, 100), 0);
    foreign->SetWindowKind(9);
    foreign->makeKeyAndOrderFront(nullptr);
    Log().clear();
    controller()->applicationDidFinishLaunching(nullptr);
    EXPECT_EQ(Log(), std::vector<std::string>{"plain"});
    foreign->orderOut(nullptr);
}

TEST_F(Launch, StoppingTheApplicationClosesEveryWindowOfTheRuntime)
{
    InstallCompiledClassesOnce();
    RuntimeClass* cls = PluginLookupObjectDefinition(WindowBaseClass());
    RuntimeObject* windows[2];
    for (RuntimeObject*& w : windows) {
        w = RuntimeNewObject(cls);
        WindowDefaultConstructor(w);
        // The implementation pointer must be set here, or finding it null after termination would
        // prove nothing.
        ASSERT_NE(reinterpret_cast<RuntimeView*>(w)->mImp, nullptr);
    }
    TerminateCocoa();
    for (RuntimeObject* w : windows) {
        // Read before the unlock below, which gives up the test's hold on the object.
        EXPECT_EQ(reinterpret_cast<RuntimeView*>(w)->mImp, nullptr);
        RuntimeUnlockObject(w);
    }
}

TEST_F(Launch, SettingTheForeLayerSwitchesTheWindowLayer)
{
    // Ending on 0 leaves the fore layer at 0 when the test is over.
    for (int32_t layer : {3, 0}) {
        SetForeLayer(layer);
        EXPECT_EQ(GetForeLayer(), layer);
        EXPECT_EQ(GetWindowLayer(), layer);
    }
}

} // namespace
