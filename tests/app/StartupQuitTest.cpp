// The quit test and the two ways a permitted quit goes on, and the App
// object's UnhandledException event. (Quitting sets the shut-down flag for
// the rest of the process, so this file sorts after AtStartTest.cpp.)
#include "AppTestSupport.h"

#include "app/ApplicationClass.h"
#include "app/MainLoop.h"
#include "app/PlatformLayer.h"
#include "app/TrayItems.h"
#include "core/startup/Startup.h"
#include "platform/carbon/SysBeep.h"

namespace {

using namespace apptest;
using Strings = std::vector<std::string>;

// A window of the window list, front to back.
struct FakeWindow {
    std::string name;
    bool library = true;   // carries the library's window property
    bool hasView = true;
    bool refuses = false;  // its close is cancelled
};
// The first element is the front window. The services hand out the addresses of the elements as
// Window pointers, so the vector must not change during a walk.
std::vector<FakeWindow> sWindows;

// Takes a void pointer because both Window and RuntimeView pointers arrive here. In these tests
// either one is the address of a FakeWindow.
FakeWindow* AsFake(void* window) { return static_cast<FakeWindow*>(window); }

class Quit : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        sWindows.clear();
        ApplicationServices& services = GetApplicationServices();
        // A callback that answers false ends the walk, and the walk then answers false as well.
        // That is how one window can stop a quit before the windows behind it are asked.
        services.iterateRuntimeWindowList = [](bool (*callback)(Window*, void*), void* refcon) {
            for (FakeWindow& window : sWindows)
                if (!callback(reinterpret_cast<Window*>(&window), refcon)) return false;
            return true;
        };
        services.isRuntimeViewWindow = [](Window* window) { return AsFake(window)->library; };
        services.windowView = [](Window* window) {
            // The window's own address serves as its view, so unifiedClose can get back to the
            // FakeWindow from the view alone.
            return AsFake(window)->hasView ? reinterpret_cast<RuntimeView*>(window) : nullptr;
        };
        services.unifiedClose = [](RuntimeView* view, bool quitting) {
            FakeWindow* window = AsFake(view);
            Record("close " + window->name + (quitting ? " quitting" : ""));
            // True means that the close was cancelled, not that it succeeded.
            return window->refuses;
        };
        services.selectWindow = [](Window* window) { Record("select " + AsFake(window)->name); };
        // A copy of the whole layer, taken before terminate is replaced, so that TearDown can put
        // everything back.
        savedLayer_ = GetPlatformLayer();
        GetPlatformLayer().terminate = [] { Record("stop the run loop"); };
    }
    void TearDown() override
    {
        GetPlatformLayer() = savedLayer_;
        StartupTest::TearDown();
    }

    // Registers an App object of a class with the behaviour, and a tray item.
    RuntimeObject* Start(const AppBehaviour& behaviour)
    {
        app_ = RuntimeNewObject(MakeAppClass(behaviour));
        // Set directly and not through RuntimeRegisterAppObject, which would add a reference and
        // open the application.
        gApplicationObject = app_;
        RuntimeObject* item = RuntimeNewObject(Compiled().trayItem);
        TrayItemList().push_back(item);
        // Drops what the set-up recorded, so that a test compares only what its own calls cause.
        Log().clear();
        return app_;
    }
    // Start lists exactly one item, so a size of one means that the quit has not removed it.
    bool TrayItemsKept() const { return TrayItemList().size() == 1; }

    PlatformLayer savedLayer_;
    RuntimeObject* app_ = nullptr;
};

TEST_F(Quit, WithoutAnAppObjectTheApplicationMayQuit) { EXPECT_TRUE(TestApplicationQuit()); }

// The App object is asked before the windows, so its refusal leaves A and B without a close. The
// quitting field is back at 0, which lets a later quit be asked for.
TEST_F(Quit, CancelCloseAnsweringTrueKeepsEverythingOpen)
{
    sWindows = {{"A"}, {"B"}};
    RuntimeObject* app = Start({.cancelClose = [] { return true; }});
    ApplicationQuit(app, 0);
    EXPECT_EQ(Log(), Strings{"CancelClose"});
    EXPECT_TRUE(TrayItemsKept());
    EXPECT_EQ(ApplicationFields(app)->quitting, 0);
}

TEST_F(Quit, APermittedQuitClosesTheWindowsFrontToBackRemovesTheTrayItemsAndStopsTheRunLoop)
{
    // The palette lacks the library's window property. It is passed over: it gets no close and
    // does not stand in the way of the quit.
    sWindows = {{"A"}, {"palette", false}, {"C"}};
    RuntimeObject* app = Start({.cancelClose = [] { return false; }});
    // With 0 as the second argument a permitted quit stops the run loop. With 1 it raises
    // EndException in the caller instead.
    ApplicationQuit(app, 0);
    EXPECT_EQ(Log(), (Strings{"CancelClose", "close A quitting", "close C quitting", "stop the run loop"}));
    EXPECT_FALSE(TrayItemsKept());
    EXPECT_TRUE(IsAppShuttingDown());
}

TEST_F(Quit, AWindowThatWillNotCloseRefusesTheQuit)
{
    struct Row {
        std::vector<FakeWindow> windows;
        Strings expected;
    };
    // In the first row A cancels its close, so B is never asked. In the second A closes, then a
    // library window without a view ends the walk, so C is never asked.
    const Row rows[] = {
        {{{"A", true, true, true}, {"B"}}, {"CancelClose", "close A quitting"}},
        {{{"A"}, {"viewless", true, false}, {"C"}}, {"CancelClose", "close A quitting"}},
    };
    RuntimeObject* app = Start({.cancelClose = [] { return false; }});
    for (const Row& row : rows) {
        sWindows = row.windows;
        Log().clear();
        ApplicationQuit(app, 0);
        EXPECT_EQ(Log(), row.expected);
        EXPECT_TRUE(TrayItemsKept());
    }
}

// The sheet is looked for before anything else, so not even CancelClose is recorded.
TEST_F(Quit, ASheetBeepsAndBringsItsParentToTheFront)
{
    sWindows = {{"A"}};
    // Static, so that the lambda below can use it without a capture.
    static FakeWindow sParent{"document"};
    GetApplicationServices().frontSheetParent = [] { return reinterpret_cast<Window*>(&sParent); };
    RuntimeObject* app = Start({.cancelClose = [] { return false; }});
    uint32_t beeps = platform::carbon::BeepCount();
    ApplicationQuit(app, 0);
    EXPECT_EQ(platform::carbon::BeepCount(), beeps + 1);
    EXPECT_EQ(Log(), Strings{"select document"});
    EXPECT_TRUE(TrayItemsKept());
}

TEST_F(Quit, AQuitAskedForDuringCancelCloseIsRefusedAtOnce)
{
    // Starts as true, so the false expected below can only come from the inner call.
    static bool sInnerAnswer = true;
    RuntimeObject* app = Start({.cancelClose = [] {
        sInnerAnswer = TestApplicationQuit();
        return false;
    }});
    // The outer test still succeeds. Only the one asked for inside CancelClose is refused, and it
    // does not fire the event a second time.
    EXPECT_TRUE(TestApplicationQuit());
    EXPECT_FALSE(sInnerAnswer);
    EXPECT_EQ(Log(), Strings{"CancelClose"});
    EXPECT_EQ(ApplicationFields(app)->quitting, 0);
}

TEST_F(Quit, AQuitFromCodeRaisesEndExceptionInTheCaller)
{
    RuntimeObject* app = Start({.cancelClose = [] { return false; }});
    // The plus signs turn the lambdas into plain function pointers, which gives the list a single
    // element type.
    for (auto quit : {+[](RuntimeObject* a) { ApplicationQuit(a, 1); }, +[](RuntimeObject*) { OX_ApplicationQuit(7); }}) {
        std::string caught;
        OMBRIX_TRY { quit(app); }
        OMBRIX_CATCH(exception) { caught = StringToCString(RuntimeClassOf(exception.get())->name); }
        EXPECT_EQ(caught, "EndException");
    }
    EXPECT_EQ(Log(), (Strings{"CancelClose", "CancelClose"})) << "the run loop keeps running";
}

// Here the second argument is 1, yet no EndException reaches the handler's caller: during this
// event the quit stops the run loop itself.
TEST_F(Quit, AQuitFromCodeDuringTheUnhandledExceptionEventStopsTheRunLoop)
{
    RuntimeObject* app = Start({.cancelClose = [] { return false; },
                                .unhandledException = [](RuntimeObject*) {
                                    ApplicationQuit(gApplicationObject, 1);
                                    return true;
                                }});
    RuntimeObject* error = NewException(Compiled().nilObject);
    EXPECT_TRUE(TryApplicationUnhandledException(error));
    EXPECT_EQ(Log(), (Strings{"UnhandledException NilObjectException", "CancelClose", "stop the run loop"}));
    EXPECT_FALSE(InApplicationUnhandledEvent());
    RuntimeUnlockObject(error);
    (void)app;
}

TEST_F(Quit, WhatTheUnhandledExceptionEventIsOffered)
{
    struct Row {
        RuntimeClass* cls;
        bool implemented;
        bool answer;
        bool expected;
        Strings log;
    };
    const CompiledClasses& c = Compiled();
    // A ThreadEndException counts as handled without the event, and an EndException as unhandled
    // without it, even though the handler would have answered true. For other exceptions the
    // handler's answer is the result, or false when the App object has no handler.
    const Row rows[] = {
        {c.threadEndException, true, false, true, {}},
        {c.endException, true, true, false, {}},
        {c.nilObject, true, true, true, {"UnhandledException NilObjectException"}},
        {c.outOfBounds, true, false, false, {"UnhandledException OutOfBoundsException"}},
        {c.nilObject, false, true, false, {}},
    };
    // Static because the handler has no captures. It is set anew for each row.
    static bool sAnswer;
    for (const Row& row : rows) {
        sAnswer = row.answer;
        AppBehaviour behaviour;
        if (row.implemented) behaviour.unhandledException = [](RuntimeObject*) { return sAnswer; };
        RuntimeObject* app = Start(behaviour);
        RuntimeObject* error = NewException(row.cls);
        EXPECT_EQ(TryApplicationUnhandledException(error), row.expected) << StringToCString(RuntimeClassOf(error)->name);
        EXPECT_EQ(Log(), row.log);
        RuntimeUnlockObject(error);
        // Start makes a new App object and lists another tray item on each turn, so both are taken
        // away again here.
        KillAllTrayItems();
        gApplicationObject = nullptr;
        RuntimeUnlockObject(app);
    }
}

// The second exception comes up while the event is still running. It is answered with false and
// leaves no log entry, while the outer call still gets the handler's true.
TEST_F(Quit, AnExceptionOfTheUnhandledExceptionEventItselfIsNotOfferedAgain)
{
    static bool sInner = true;
    Start({.unhandledException = [](RuntimeObject*) {
        RuntimeObject* second = NewException(Compiled().outOfBounds);
        sInner = TryApplicationUnhandledException(second);
        RuntimeUnlockObject(second);
        return true;
    }});
    RuntimeObject* error = NewException(Compiled().nilObject);
    EXPECT_TRUE(TryApplicationUnhandledException(error));
    EXPECT_FALSE(sInner);
    EXPECT_EQ(Log(), Strings{"UnhandledException NilObjectException"});
    RuntimeUnlockObject(error);
}

} // namespace
