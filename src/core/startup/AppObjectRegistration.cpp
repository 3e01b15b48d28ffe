// Adopting the application's App object (or console application object),
// its first event, and its activation events.
#include <ombrix/application.h>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/startup/Startup.h"
#include "core/startup/StartupServices.h"
#include "platform/carbon/ResourceFile.h"

namespace {

bool sActiveApp = false;

void FireApplicationEvent(ApplicationEvent event)
{
    auto fire = GetStartupServices().fireApplicationEvent;
    if (fire && gApplicationObject) fire(gApplicationObject, event);
}

ObjectDefinition* DefinitionOf(ObjectDefinition* (*classFunction)())
{
    return classFunction ? classFunction() : nullptr;
}

} // namespace

void ApplicationConstructorGuts() { FireApplicationEvent(ApplicationEvent::Open); }

void InitAppObject()
{
    using platform::carbon::FourCharCode;
    StartupServices& services = GetStartupServices();
    CallService(services.installFinderEventHandler);
    if (auto install = services.installAppleEventHandler) {
        install(FourCharCode("****"), FourCharCode("****"));
        install(FourCharCode("aevt"), FourCharCode("quit"));
    }
    // An exception raised in the Open event reaches the App object's
    // UnhandledException event.
    if (services.callFunctionWithExceptionHandling)
        services.callFunctionWithExceptionHandling(&ApplicationConstructorGuts);
    else
        ApplicationConstructorGuts();
}

extern "C" OMBRIX_API void RuntimeRegisterAppObject(RuntimeObject* app)
{
    if (app) {
        RuntimeLockObject(app);
        gApplicationObject = app;
    } else {
        // The new object's one reference is the library's. Without the
        // class, the creation has raised; the registration stops there.
        gApplicationObject = CreateInstance(DefinitionOf(GetStartupServices().applicationClass));
        if (!gApplicationObject) return;
    }
    InitAppObject();
}

extern "C" OMBRIX_API void RuntimeRegisterConsoleAppObject(RuntimeObject* app, int32_t service)
{
    StartupServices& services = GetStartupServices();
    if (app) {
        CallService(services.setConsoleApplicationObject, app);
        RuntimeLockObject(app);
    } else {
        ObjectDefinition* defn =
            DefinitionOf(service ? services.serviceApplicationClass : services.consoleApplicationClass);
        // The creator's reference stays with the library, as the extra
        // reference of an adopted object does.
        RuntimeObject* created = CreateInstance(defn);
        if (!created) return;
        CallService(services.setConsoleApplicationObject, created);
    }
    InitAppObject();
}

extern "C" OMBRIX_API void FireAppActivate(void)
{
    if (sActiveApp || !gApplicationObject) return;
    sActiveApp = true;
    FireApplicationEvent(ApplicationEvent::Activate);
}

extern "C" OMBRIX_API void FireAppDeactivate(void)
{
    if (!sActiveApp || !gApplicationObject) return;
    sActiveApp = false;
    FireApplicationEvent(ApplicationEvent::Deactivate);
}

void ResetApplicationObjectForTesting() { sActiveApp = false; }
