// Hands the runtime core's start-up, run and shut-down the services of the
// application layer, and gives the App object's exception handling its App
// object.
#include "app/ApplicationClass.h"
#include "app/ApplicationObject.h"
#include "app/ApplicationQuit.h"
#include "app/startup/BuiltinClassRegistration.h"
#include "app/ConsoleApplication.h"
#include "app/EventQueue.h"
#include "app/MainLoop.h"
#include "app/threads/RuntimeThread.h"
#include "app/ShutdownTask.h"
#include "core/startup/StartupServices.h"


namespace {

// The cast carries the number across unchanged, so the two enums must stay aligned value for
// value.
void FireApplicationEvent(RuntimeObject* app, ApplicationEvent event)
{
    FireApplicationHook(app, ApplicationHook(int32_t(event)));
}

// Initializing this constant runs the lambda at load time; its result is only a means to that end.
// The body stores addresses and starts nothing itself.
[[maybe_unused]] const bool kInstalled = [] {
    StartupServices& startup = GetStartupServices();
    startup.createApplicationClass = &CreateApplicationClass;
    startup.mainloop = &mainloop;
    startup.applicationClass = &ApplicationClass;
    startup.consoleApplicationClass = &ConsoleApplicationClass;
    startup.serviceApplicationClass = &ServiceApplicationClass;
    startup.setConsoleApplicationObject = &SetConsoleApplicationObject;
    // Goes through the local wrapper because the core passes an ApplicationEvent, while
    // FireApplicationHook expects an ApplicationHook.
    startup.fireApplicationEvent = &FireApplicationEvent;
    startup.callFunctionWithExceptionHandling = &CallFunctionWithExceptionHandling;
    startup.tryApplicationUnhandledException = &TryApplicationUnhandledException;
    startup.isAppShuttingDown = &IsAppShuttingDown;
    startup.initStackChecker = &InitStackChecker;
    startup.installEventQueue = &InstallEventQueue;
    startup.runShutdownAll = &runShutdownAll;

    ApplicationObjectServices& app = GetApplicationObjectServices();
    // The neighbour services' applicationObject entry reads this getter on each call and answers
    // null while it is unset.
    app.applicationObject = &CurrentApplicationObject;
    return true;
}();

} // namespace
