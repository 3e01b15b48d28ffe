// The order of the start-up, the run and the shut-down, against recording
// fakes of every service.
#include "AppTestSupport.h"

#include "app/ConsoleApplication.h"
#include "core/startup/Startup.h"

namespace {

using namespace apptest;
using Strings = std::vector<std::string>;

// The start callback takes no arguments, so a test leaves the App object here for it.
RuntimeObject* sAppToRegister = nullptr;

void StartCallback()
{
    Record("start callback");
    RuntimeRegisterAppObject(sAppToRegister);
}

// What the platform application does when it runs: launching runs the
// platform start-up and then the start callback.
void LaunchingMainLoop()
{
    Record("mainloop");
    // Has to come before the start callback: the expected logs have the whole platform start-up
    // ahead of the registration of the App object.
    CocoaRuntimeInit();
    RunStartCallback();
}

class StartupSequence : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        StartupServices& s = GetStartupServices();
        s.mainloop = &LaunchingMainLoop;
        // Records the call and then makes it, so an event fired under its protection shows up
        // right after this entry.
        s.callFunctionWithExceptionHandling = [](void (*function)()) {
            Record("callFunctionWithExceptionHandling");
            function();
        };
        // Replaces the firing of the event, so handlers of the App object do not run. Only the
        // number is logged: 0 once the App object is registered, 1 after the run loop has ended.
        s.fireApplicationEvent = [](RuntimeObject*, ApplicationEvent event) {
            Record("event " + std::to_string(int(event)));
        };
    }
};

// Compared entry by entry, so the order and the logged arguments both count.
const Strings kPlatformStartup = {
    "menuChoice",    "flushEvents 65535",        "installEventQueue", "appearanceSetup", "tryInstallCMM",
    "initStackChecker 262144", "netInit", "initPurger", "initSounds",
};

// Runs after Close and after the library has let its reference to the App object go.
const Strings kShutdown = {
    "netTerm",         "destroyFloaters", "releaseEventFilter", "serialShutdown",           "shutdownInternetConfig",
    "stopAllSounds",   "shutdownPrinter", "appearanceShutdown", "editControlShellShutdown", "runShutdownAll",
};

Strings Concat(std::initializer_list<Strings> parts)
{
    Strings all;
    for (const Strings& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(StartupSequence, AnApplicationStartsRunsAndShutsDownInOrder)
{
    RuntimeObject* app = RuntimeNewObject(MakeAppClass({}));
    sAppToRegister = app;
    RunFrameworkInitialization(&StartCallback);
    RuntimeInit();
    RuntimeInitExternalClasses();
    // Still the creator's reference alone. RunFrameworkInitialization only keeps the callback, and
    // the library takes its reference when the callback runs inside the main loop.
    EXPECT_EQ(app->refCount, 1);
    RuntimeRun();
    sAppToRegister = nullptr;

    Strings expected = Concat({
        {"initCocoa", "createApplicationClass", "createControlClasses", "createIntrinsicFunctions", "loadPlugins",
         "mainloop"},
        kPlatformStartup,
        {"start callback", "installFinderEventHandler", "installAppleEventHandler **** ****",
         "installAppleEventHandler aevt quit", "callFunctionWithExceptionHandling", "event 0"},
        // The run loop has ended: Close, then the library's reference goes.
        {"event 1"},
        kShutdown,
    });
    EXPECT_EQ(Log(), expected);
    // The compiled code's own reference is all that is left.
    EXPECT_EQ(app->refCount, 1);
    // The release at the end of the run was not the last one, so the finalizer, which would clear
    // the pointer, has not run.
    EXPECT_EQ(gApplicationObject, app) << "the pointer is left as it is";
    gApplicationObject = nullptr;
    RuntimeUnlockObject(app);
}

// With the creator's reference dropped during the main loop, the release after Close is the last
// one. The finalizer therefore runs between Close and the first shut-down step.
TEST_F(StartupSequence, TheLibrarysReferenceIsTheLastOneAndTheAppObjectIsFinalizedBeforeTheShutdown)
{
    RuntimeObject* app = RuntimeNewObject(MakeAppClass({}));
    sAppToRegister = app;
    RunFrameworkInitialization(&StartCallback);
    RuntimeInit();
    GetStartupServices().mainloop = [] {
        LaunchingMainLoop();
        RuntimeUnlockObject(sAppToRegister);  // compiled code lets its reference go
    };
    RuntimeRun();
    sAppToRegister = nullptr;
    // The last twelve entries: one for the Close event, one for the finalizer and the ten of
    // kShutdown.
    Strings tail(Log().end() - 1 - Strings::difference_type(kShutdown.size()) - 1, Log().end());
    EXPECT_EQ(tail, Concat({{"event 1", "App finalized"}, kShutdown}));
    EXPECT_EQ(gApplicationObject, nullptr) << "the finalizer forgets the App object";
}

TEST_F(StartupSequence, ASecondRunDoesNothing)
{
    RunFrameworkInitialization(&StartCallback);
    // This main loop does not run the start callback, so no App object gets registered.
    GetStartupServices().mainloop = [] { Record("mainloop"); };
    RuntimeRun();
    EXPECT_EQ(Log(), Concat({{"mainloop"}, kShutdown})) << "no App object: no Close";
    Log().clear();
    RuntimeRun();
    EXPECT_TRUE(Log().empty());
}

TEST_F(StartupSequence, ADebugBuildStartsAsAnyOtherAndIsMarked)
{
    EXPECT_FALSE(gDebugBuild);
    DebugRuntimeInit();
    EXPECT_TRUE(gDebugBuild);
    EXPECT_EQ(Log(), Strings{"initCocoa"});
}

TEST_F(StartupSequence, RuntimeExitAnswersZeroAndDoesNothing)
{
    EXPECT_EQ(RuntimeExit(), 0);
    EXPECT_TRUE(Log().empty());
}

TEST_F(StartupSequence, ServicesThatAreNotBuiltAreSkipped)
{
    // A default ServicesTable has no recording fakes in it, so each step of the start-up, run and
    // shut-down has to cope with a service that is not set.
    GetStartupServices() = StartupServices();
    RunFrameworkInitialization(&StartCallback);
    RuntimeInit();
    RuntimeInitExternalClasses();
    CocoaRuntimeInit();
    RuntimeRun();
    EXPECT_TRUE(Log().empty());
    SetUnhandledExceptionHook(&UnhandledExceptionFilter);
}

TEST_F(StartupSequence, AMissingStartCallbackIsAnAssertionThatEndsTheProcess)
{
    // In this style GoogleTest runs the test program anew for the death test instead of only
    // forking, which suits a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(RunFrameworkInitialization(nullptr), "failed assertion `fpCallback'");
}

TEST_F(StartupSequence, ThePlatformStartUpRecordsTheProcessAndInstallsTheUnhandledExceptionFilter)
{
    GetStartupServices().tryApplicationUnhandledException = [](RuntimeObject*) {
        Record("offered to the App object");
        return true;
    };
    CocoaRuntimeInit();
    EXPECT_EQ(Log(), kPlatformStartup);
    EXPECT_GT(gArgc, 0);
    ASSERT_NE(gArgv, nullptr);
    EXPECT_NE(std::string(gArgv[0]).find("test_app"), std::string::npos);
    EXPECT_NE(gMacSystemVersion, 0);
    EXPECT_STREQ(gSmallDialogFont.name.CString(), "System");
    EXPECT_EQ(gSmallDialogFont.size, 11.0);
    EXPECT_EQ(standardButtonFont.name, "System");
    EXPECT_FALSE(gTSMInstalled);
    // The application's file is the running program.
    EXPECT_NE(platform::carbon::PathFromFSSpec(applSpec).find("test_app"), std::string::npos);

    Log().clear();
    // With the hook cleared first, the answer below shows that the platform start-up itself
    // installs the filter.
    SetUnhandledExceptionHook(nullptr);
    CocoaRuntimeInit();
    RuntimeObject* exception = NewException(Compiled().nilObject);
    EXPECT_TRUE(RuntimeUnhandledException(exception));
    // Only the last entry is looked at, because the second CocoaRuntimeInit has logged the whole
    // platform start-up again.
    EXPECT_EQ(Log().back(), "offered to the App object");
    RuntimeUnlockObject(exception);
}

TEST_F(StartupSequence, TheMainStackIsCheckedFromTheTopOfTheThreadsStack)
{
    static uintptr_t sBase;
    GetStartupServices().initStackChecker = [](uint32_t, uintptr_t base) { sBase = base; };
    CocoaRuntimeInit();
    char here = 0;
    // The stack grows towards lower addresses, so a local variable of a running function must lie
    // below the base.
    EXPECT_GT(sBase, reinterpret_cast<uintptr_t>(&here)) << "the base lies above every frame of the thread";
}

// Uses the services of StartupTest unchanged, so events reach the App object's handlers and are
// logged by name, such as Open, and not by number.
class AppObjectRegistration : public StartupTest {};

TEST_F(AppObjectRegistration, AGivenAppObjectGainsOneReferenceAndOpens)
{
    RuntimeObject* app = RuntimeNewObject(MakeAppClass({.open = [] {}}));
    RuntimeRegisterAppObject(app);
    EXPECT_EQ(gApplicationObject, app);
    // One reference from RuntimeNewObject and one that the library takes.
    EXPECT_EQ(app->refCount, 2);
    EXPECT_EQ(Log(), (Strings{"installFinderEventHandler", "installAppleEventHandler **** ****",
                              "installAppleEventHandler aevt quit", "Open"}));
    RuntimeUnlockObject(app);
}

TEST_F(AppObjectRegistration, WithoutAnAppObjectAnApplicationIsMadeWithOneReference)
{
    RuntimeRegisterAppObject(nullptr);
    ASSERT_NE(gApplicationObject, nullptr);
    EXPECT_EQ(RuntimeClassOf(gApplicationObject), Compiled().application);
    // The library made this object itself, so its own reference is the only one, where a given
    // object ends up with two.
    EXPECT_EQ(gApplicationObject->refCount, 1);
}

TEST_F(AppObjectRegistration, ConsoleApplicationObjects)
{
    RuntimeObject* given = RuntimeNewObject(Compiled().consoleApplication);
    EXPECT_EQ(given->refCount, 2) << "its initializer made it the console application object";
    RuntimeRegisterConsoleAppObject(given, 0);
    EXPECT_EQ(GetConsoleApplicationObject(), given);
    EXPECT_EQ(given->refCount, 3) << "one more reference than it had";
    EXPECT_EQ(gApplicationObject, nullptr);

    // Without an object the second argument picks the class to make: 1 gives a service
    // application, 0 a console application.
    RuntimeRegisterConsoleAppObject(nullptr, 1);
    RuntimeObject* service = GetConsoleApplicationObject();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(RuntimeClassOf(service), Compiled().serviceApplication);
    // Traced through: 2 after creation, 3 after registration, and 2 once the service application
    // has taken its place.
    EXPECT_EQ(given->refCount, 2) << "replacing the console application object releases the old one";
    RuntimeRegisterConsoleAppObject(nullptr, 0);
    RuntimeObject* console = GetConsoleApplicationObject();
    EXPECT_EQ(RuntimeClassOf(console), Compiled().consoleApplication);
    EXPECT_EQ(service->refCount, 1);

    // The library's extra references are let go here.
    SetConsoleApplicationObject(nullptr);
    // Two references to the given object are left, from the creation and the registration, so it
    // is unlocked twice. The service application has one.
    RuntimeUnlockObject(given);
    RuntimeUnlockObject(given);
    RuntimeUnlockObject(service);
    RuntimeUnlockObject(console);
}

// The application starts out as inactive, so the first Deactivate is dropped, as are the repeats
// of either call. The FireAppActivate made without an App object leaves no trace either, or the
// first Activate would be missing.
TEST_F(AppObjectRegistration, ActivationFiresOncePerChange)
{
    FireAppActivate();
    EXPECT_TRUE(Log().empty()) << "no App object";
    RuntimeObject* app = RuntimeNewObject(MakeAppClass({.activate = [] {}, .deactivate = [] {}}));
    RuntimeRegisterAppObject(app);
    Log().clear();
    FireAppDeactivate();
    FireAppActivate();
    FireAppActivate();
    FireAppDeactivate();
    FireAppDeactivate();
    FireAppActivate();
    EXPECT_EQ(Log(), (Strings{"Activate", "Deactivate", "Activate"}));
    RuntimeUnlockObject(app);
}

} // namespace
