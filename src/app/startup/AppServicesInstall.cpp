// What the application layer offers the layers below it, installed as the
// library loads: start-up, run and shut-down; the event loop, threads and
// Apple events the common entry points call; the stack base of the running
// thread; its built-in classes; and the App object for its own exception
// handling.
#include <ombrix/application.h>
#include <ombrix/threads.h>

#include "app/ApplicationClass.h"
#include "app/ApplicationObject.h"
#include "app/ApplicationQuit.h"
#include "app/BackgroundTask.h"
#include "app/ConsoleApplication.h"
#include "app/EventQueue.h"
#include "app/MainLoop.h"
#include "app/Pollable.h"
#include "app/ShutdownTask.h"
#include "app/StandardStreams.h"
#include "app/appleevents/AppleEventDispatch.h"
#include "app/appleevents/AppleEventObject.h"
#include "app/services/SystemClasses.h"
#include "app/startup/BuiltinClassRegistration.h"
#include "app/threads/RuntimeThread.h"
#include "core/Services.h"
#include "core/classes/ClassServices.h"
#include "core/entrypoints/NeighbourServices.h"
#include "core/exceptions/ExceptionServices.h"
#include "core/startup/StartupServices.h"

namespace {

// Converts the event to a hook by its number alone, so ApplicationEvent and ApplicationHook must
// keep matching values; renumbering one enum would fire a different hook without a compile error.
void FireApplicationEvent(RuntimeObject* app, ApplicationEvent event)
{
    FireApplicationHook(app, ApplicationHook(int32_t(event)));
}

// The lambda captures nothing and only stores function addresses, so it needs no other object of
// this file to be constructed first.
const ServiceInstaller kInstaller([] {
    StartupServices& startup = GetStartupServices();
    startup.createApplicationClass = &CreateApplicationClass;
    startup.mainloop = &mainloop;
    startup.setConsoleApplicationObject = &SetConsoleApplicationObject;
    startup.fireApplicationEvent = &FireApplicationEvent;
    startup.callFunctionWithExceptionHandling = &CallFunctionWithExceptionHandling;
    startup.tryApplicationUnhandledException = &TryApplicationUnhandledException;
    startup.isAppShuttingDown = &IsAppShuttingDown;
    // InitStackChecker writes to the current thread's record without a null test, so that record
    // must exist before the core calls this. For the main thread it also sets priority 5, which
    // adds no slots when the priority is already 5.
    startup.initStackChecker = &InitStackChecker;
    startup.installEventQueue = &InstallEventQueue;
    startup.runShutdownAll = &runShutdownAll;
    startup.installAppleEventHandler = &InstallLibraryAppleEventHandler;

    NeighbourServices& neighbours = GetNeighbourServices();
    // A lambda without captures converts to a plain function pointer. This one also turns the bool
    // into the integer flag the entry point takes: true becomes 1, false becomes 0.
    neighbours.triggerBackgroundTasks = [](bool onlyWithTimer) { TriggerBackgroundTasks(onlyWithTimer ? 1 : 0); };
    neighbours.checkCommandStop = [] { return CheckCommandStop(); };
    neighbours.hasCommandStop = [] { return HasCommandStop(); };
    neighbours.pollPollableList = [] { PollPollableList(); };
    neighbours.modalEvents = [](bool wait, bool dispatch) { ModalEvents(wait ? 1 : 0, dispatch ? 1 : 0); };
    neighbours.threadSleepCurrent = [](int32_t milliseconds) { ThreadSleepCurrent(milliseconds); };
    // The getter is looked up at each call and not captured here, so it may be installed or
    // replaced later; until one is installed the answer is null.
    neighbours.applicationObject = []() -> RuntimeObject* {
        auto get = GetApplicationObjectServices().applicationObject;
        return get ? get() : nullptr;
    };
    neighbours.newAppleEvent = &NewAppleEventForSignature;
    neighbours.installAppleEventHandler = &InstallCoreAppleEventHandler;

    // Answers the base stored in the current thread's record, and falls back to the calling
    // thread's own bounds when there is no record or its base is still 0.
    GetExceptionServices().runningThreadStackBase = &RunningThreadStackBase;

    // Only addresses are stored here; no class definition is requested while the library loads.
    ClassServices& classes = GetClassServices();
    classes.applicationClass = &ApplicationClass;
    classes.consoleApplicationClass = &ConsoleApplicationClass;
    classes.serviceApplicationClass = &ServiceApplicationClass;
    classes.systemClass = &SystemClass;
    classes.keyboardClass = &KeyboardClass;
    classes.stdInputStreamClass = &StdInputStreamClass;
    classes.stdOutputStreamClass = &StdOutputStreamClass;
    classes.appleEventClass = &AppleEventClass;
    classes.appleEventTargetClass = &AppleEventTargetClass;
    classes.appleEventObjectSpecifierClass = &AppleEventObjectSpecifierClass;

    // Coming after the neighbour entry that reads it does no harm, because that entry looks here
    // only when it is called.
    GetApplicationObjectServices().applicationObject = &CurrentApplicationObject;
});

} // namespace
