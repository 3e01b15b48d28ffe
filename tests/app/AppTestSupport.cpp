/*
 * Builds by hand the run-time classes the application tests need and puts logging fakes in place
 * of the start-up services around each test. MakeAppClass keeps the test's behaviour in one static
 * that all the event handlers read, so the latest behaviour also governs App classes made earlier.
 * A handler first adds its event to the shared log and then runs its part of that behaviour. SetUp
 * saves the services and counts live objects last; TearDown lets go of what the test registered,
 * compares the count, and then restores the services and destroys the App classes.
 */
#include "AppTestSupport.h"

#include "app/ConsoleApplication.h"
#include "app/TrayItems.h"
#include "AppExceptionClasses.h"
#include "common/Watchdog.h"
#include "core/startup/Startup.h"

namespace apptest {

namespace {

AppBehaviour sBehaviour;
// The App classes made since the last TearDown, which destroys them.
std::vector<RuntimeClass*> sAppClasses;

// The event count includes the entries of the base: ServiceApplication asks for 6, of which the
// first 2 have the places of ConsoleApplication's events.
RuntimeClass* MakeClass(const char* name, RuntimeClass* base, int32_t methods, int32_t events, int32_t size)
{
    RuntimeClass* cls = RuntimeNewClass(base, methods, 0, events, 0, 0, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = size;
    return cls;
}

// Fills consecutive entries from first on, without a bounds check, so the class must have been
// made with enough events. First 2 with four names fills entries 2 to 5.
void NameEvents(RuntimeClass* cls, int32_t first, std::initializer_list<const char*> names)
{
    int32_t i = first;
    for (const char* name : names) cls->events.entries[i++].name = StringFromCString(name);
}

// Takes method entry 0, so the class must have been made with at least one method.
void AddExceptionScopeMethod(RuntimeClass* cls)
{
    cls->methods.entries[0].name = StringFromCString("_CallFunctionWithExceptionHandling");
    cls->methods.entries[0].function = reinterpret_cast<RuntimeCode>(&CallInExceptionScope);
}

void OnOpen(RuntimeObject*)
{
    Record("Open");
    if (sBehaviour.open) sBehaviour.open();
}
void OnClose(RuntimeObject*)
{
    Record("Close");
    if (sBehaviour.close) sBehaviour.close();
}
void OnNewDocument(RuntimeObject*)
{
    Record("NewDocument");
    if (sBehaviour.newDocument) sBehaviour.newDocument();
}
void OnActivate(RuntimeObject*)
{
    Record("Activate");
    if (sBehaviour.activate) sBehaviour.activate();
}
void OnDeactivate(RuntimeObject*)
{
    Record("Deactivate");
    if (sBehaviour.deactivate) sBehaviour.deactivate();
}
bool OnCancelClose(RuntimeObject*)
{
    Record("CancelClose");
    // There is no test for an empty function as in OnOpen, because MakeAppClass installs this
    // handler only when the behaviour has the member. The same goes for the other handlers that
    // call straight through.
    return sBehaviour.cancelClose();
}
bool OnUnhandledException(RuntimeObject*, RuntimeObject* error)
{
    // The class name goes into the log so that a test can tell which exception arrived. The result
    // of the behaviour is passed back as the event's own answer.
    Record(std::string("UnhandledException ") + StringToCString(RuntimeClassOf(error)->name));
    return sBehaviour.unhandledException(error);
}
void OnOpenDocument(RuntimeObject*, RuntimeObject* item)
{
    Record("OpenDocument");
    sBehaviour.openDocument(item);
}
bool OnHandleAppleEvent(RuntimeObject*, RuntimeObject* event, stringStorage* eventClass, stringStorage* eventID)
{
    const std::string cls = StringToCString(eventClass), id = StringToCString(eventID);
    Record("HandleAppleEvent " + cls + " " + id);
    return sBehaviour.handleAppleEvent(event, cls, id);
}
void AppFinalized(RuntimeObject*) { Record("App finalized"); }

// Drops the handler's signature so that it fits an event entry. Whoever calls through the entry
// must use the signature of that event, since nothing checks it any more.
template <typename Function>
RuntimeCode Code(Function function)
{
    return reinterpret_cast<RuntimeCode>(function);
}

} // namespace

std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

void Record(const std::string& entry) { Log().push_back(entry); }

const CompiledClasses& Compiled()
{
    // The initializer runs on the first call, and later calls return the same classes. They are
    // shared between tests, so a test must not change them.
    static const CompiledClasses classes = [] {
        CompiledClasses c{};
        const ExceptionClasses& exceptions = AppExceptionClasses();
        c.runtimeException = exceptions.runtimeException;
        c.nilObject = exceptions.nilObject;
        c.outOfBounds = exceptions.outOfBounds;
        c.endException = exceptions.endException;
        c.threadEndException = exceptions.threadEnd;

        c.application = MakeClass("Application", nullptr, 1, 10, sizeof(ApplicationObject));
        // The order of these names is a contract: MakeAppClass installs its handlers by number,
        // with Open at 0, NewDocument at 3 and CancelClose at 9. Moving a name means changing the
        // numbers there.
        NameEvents(c.application, 0,
                   {"Open", "Close", "EnableMenuItems", "NewDocument", "OpenDocument", "HandleAppleEvent", "Activate",
                    "Deactivate", "UnhandledException", "CancelClose"});
        AddExceptionScopeMethod(c.application);
        c.application->initializer = ApplicationInitializer;
        c.application->finalizer = ApplicationFinalizer;

        c.consoleApplication = MakeClass("ConsoleApplication", nullptr, 1, 2, sizeof(ConsoleApplicationObject));
        NameEvents(c.consoleApplication, 0, {"Run", "UnhandledException"});
        AddExceptionScopeMethod(c.consoleApplication);
        c.consoleApplication->initializer = ConsoleApplicationInitializer;
        c.serviceApplication =
            MakeClass("ServiceApplication", c.consoleApplication, 1, 6, sizeof(ConsoleApplicationObject));
        // Starts at 2 because entries 0 and 1 belong to Run and UnhandledException of the base
        // class.
        NameEvents(c.serviceApplication, 2, {"Stop", "Pause", "Resume", "DontDaemonize"});

        c.trayItem = MakeClass("TrayItem", nullptr, 0, 1, sizeof(TrayItemObject));
        NameEvents(c.trayItem, 0, {"Action"});
        c.trayItem->initializer = TrayItemInitializer;
        c.trayItem->finalizer = TrayItemFinalizer;
        return c;
    }();
    return classes;
}

RuntimeClass* MakeAppClass(const AppBehaviour& behaviour)
{
    sBehaviour = behaviour;
    RuntimeClass* base = Compiled().application;
    RuntimeClass* cls = MakeClass("App", base, 1, 10, sizeof(ApplicationObject));
    cls->finalizer = AppFinalized;
    // The numbers below follow the order of the event names given to Application in Compiled.
    // Entry 2, EnableMenuItems, has no member in AppBehaviour and is left as the class was made,
    // as is the entry of an empty member.
    RuntimeEvent* events = cls->events.entries;
    if (behaviour.open) events[0].vector = Code(&OnOpen);
    if (behaviour.close) events[1].vector = Code(&OnClose);
    if (behaviour.newDocument) events[3].vector = Code(&OnNewDocument);
    if (behaviour.openDocument) events[4].vector = Code(&OnOpenDocument);
    if (behaviour.handleAppleEvent) events[5].vector = Code(&OnHandleAppleEvent);
    if (behaviour.activate) events[6].vector = Code(&OnActivate);
    if (behaviour.deactivate) events[7].vector = Code(&OnDeactivate);
    if (behaviour.unhandledException) events[8].vector = Code(&OnUnhandledException);
    if (behaviour.cancelClose) events[9].vector = Code(&OnCancelClose);
    sAppClasses.push_back(cls);
    return cls;
}

RuntimeObject* NewException(RuntimeClass* cls, const char* message, int32_t number)
{
    RuntimeObject* exception = RuntimeNewObject(cls);
    // The cast is unchecked: the class must be one whose instances are laid out as
    // RuntimeExceptionObject. A null message leaves the field as the new object has it.
    auto* fields = reinterpret_cast<RuntimeExceptionObject*>(exception);
    if (message) fields->Message = StringFromCString(message);
    fields->ErrorNumber = number;
    return exception;
}

void CallInExceptionScope(RuntimeObject*, void (*function)())
{
    OMBRIX_TRY { function(); }
    OMBRIX_CATCH(exception) { RuntimeUnhandledException(exception.get()); }
}

void StartupTest::SetUp()
{
    // Called before the live objects are counted, so that whatever the first call allocates does
    // not look like a leak of the first test.
    Compiled();
    Log().clear();
    // The copies must be taken before the reset and the fakes below, or TearDown would put the
    // fakes back.
    saved_ = GetStartupServices();
    savedApplication_ = GetApplicationServices();
    ResetStartupForTesting();
    SetUnhandledExceptionHook(&UnhandledExceptionFilter);

    // Every service logs its name; the services of the application layer
    // that the tests exercise for real keep their own functions.
    StartupServices& s = GetStartupServices();
// The logged text is the member's own name, so renaming a service also changes the entries that
// tests expect. This form suits hooks without arguments; those with arguments are written out
// below and log their values.
#define OX_FAKE(member) s.member = [] { Record(#member); }
    OX_FAKE(initCocoa);
    OX_FAKE(createApplicationClass);
    OX_FAKE(createControlClasses);
    OX_FAKE(createIntrinsicFunctions);
    OX_FAKE(loadPlugins);
    OX_FAKE(mainloop);
    OX_FAKE(installEventQueue);
    OX_FAKE(releaseEventFilter);
    OX_FAKE(runShutdownAll);
    OX_FAKE(installFinderEventHandler);
    OX_FAKE(initPurger);
    OX_FAKE(shutdownInternetConfig);
    OX_FAKE(netInit);
    OX_FAKE(netTerm);
    OX_FAKE(serialShutdown);
    OX_FAKE(initSounds);
    OX_FAKE(stopAllSounds);
    OX_FAKE(shutdownPrinter);
    OX_FAKE(destroyFloaters);
    OX_FAKE(fireCloseEvents);
    OX_FAKE(tryInstallCMM);
    OX_FAKE(menuChoice);
    OX_FAKE(appearanceSetup);
    OX_FAKE(appearanceShutdown);
    OX_FAKE(editControlShellShutdown);
#undef OX_FAKE
    s.installAppleEventHandler = [](uint32_t eventClass, uint32_t eventID) {
        // Unpacks a four-character code from the highest byte down: 0x41424344 becomes ABCD.
        auto code = [](uint32_t c) {
            return std::string{char(c >> 24), char(c >> 16), char(c >> 8), char(c)};
        };
        Record("installAppleEventHandler " + code(eventClass) + " " + code(eventID));
    };
    s.flushEvents = [](uint16_t mask) { Record("flushEvents " + std::to_string(mask)); };
    s.initStackChecker = [](uint32_t size, uintptr_t) { Record("initStackChecker " + std::to_string(size)); };
    s.exitToShell = [](int status) { Record("exitToShell " + std::to_string(status)); };
    // Logs nothing, so asking does not disturb the logs that tests compare. A test that needs the
    // shutting-down state replaces it.
    s.isAppShuttingDown = [] { return false; };

    GetApplicationServices() = ApplicationServices();
    // Comes last, so that objects made during the set-up are part of the baseline.
    liveObjects_ = CountAllocatedObjects();
}

void StartupTest::TearDown()
{
    // The console object, the tray items and the application object are let go before the count
    // below, which would otherwise report them.
    SetConsoleApplicationObject(nullptr);
    KillAllTrayItems();
    if (gApplicationObject) {
        RuntimeObject* app = gApplicationObject;
        // Cleared before the references go, so that code run by the last unlock does not find a
        // dying object through it.
        gApplicationObject = nullptr;
        while (app->refCount > 1) RuntimeUnlockObject(app);
        // The loop above stops at one reference because it reads the object's count, which it may
        // not do once the object is gone. With 3 references, two go in the loop and the last one
        // here.
        RuntimeUnlockObject(app);
    }
    EXPECT_EQ(TakeCurrentException(), nullptr);
    EXPECT_EQ(CountAllocatedObjects(), liveObjects_) << "objects left alive";
    ResetStartupForTesting();
    GetStartupServices() = saved_;
    GetApplicationServices() = savedApplication_;
    // The classes go after the application object, since an object refers to its class until it is
    // finalized.
    for (RuntimeClass* cls : sAppClasses) RuntimeDestroyClass(cls);
    sAppClasses.clear();
    // The stored functions may refer to locals of the finished test, so they are dropped here.
    sBehaviour = AppBehaviour();
}

} // namespace apptest
