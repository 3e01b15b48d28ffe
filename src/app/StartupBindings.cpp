// Hands the runtime core's start-up, run and shut-down the services of the
// application layer, and gives the App object's exception handling its App
// object and method lookup.
#include "app/ApplicationClass.h"
#include "app/ApplicationObject.h"
#include "app/ApplicationQuit.h"
#include "app/BuiltinClassRegistration.h"
#include "app/ConsoleApplication.h"
#include "app/MainLoop.h"
#include "app/ShutdownTask.h"
#include "core/StartupServices.h"
#include "text/String.h"

// The thread scheduler's, bound when it is built.
void InitStackChecker(uint32_t size, uintptr_t base) __attribute__((weak));

namespace {

void FireApplicationEvent(RuntimeObject* app, ApplicationEvent event)
{
    FireApplicationHook(app, ApplicationHook(int32_t(event)));
}

ApplicationMethod FindApplicationMethod(RuntimeObject* object, const char* name)
{
    return reinterpret_cast<ApplicationMethod>(FindMethodByName(object, string(name)));
}

[[maybe_unused]] const bool kInstalled = [] {
    StartupServices& startup = GetStartupServices();
    startup.createApplicationClass = &CreateApplicationClass;
    startup.mainloop = &mainloop;
    startup.applicationClass = &ApplicationClass;
    startup.consoleApplicationClass = &ConsoleApplicationClass;
    startup.serviceApplicationClass = &ServiceApplicationClass;
    startup.setConsoleApplicationObject = &SetConsoleApplicationObject;
    startup.fireApplicationEvent = &FireApplicationEvent;
    startup.callFunctionWithExceptionHandling = &CallFunctionWithExceptionHandling;
    startup.tryApplicationUnhandledException = &TryApplicationUnhandledException;
    startup.isAppShuttingDown = &IsAppShuttingDown;
    startup.initStackChecker = InitStackChecker;
    startup.runShutdownAll = &runShutdownAll;

    ApplicationObjectServices& app = GetApplicationObjectServices();
    app.applicationObject = &CurrentApplicationObject;
    app.findMethodByName = &FindApplicationMethod;
    return true;
}();

} // namespace
