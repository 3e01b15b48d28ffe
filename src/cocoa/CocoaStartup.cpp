// The runtime's start-up on the Cocoa layer: RuntimeInit creates the shared
// application with the launch steps that run the platform start-up and the
// application's start callback, and the App object's NewDocument.
#include <ombrix/application.h>

#include "cocoa/CocoaApplication.h"
#include "cocoa/CocoaServices.h"
#include "core/Startup.h"
#include "core/StartupServices.h"

namespace {

void NewDocumentAtLaunch()
{
    if (gApplicationObject) ApplicationNewDocument(gApplicationObject);
}

void InitCocoaForRuntime()
{
    CocoaServices& services = GetCocoaServices();
    services.cocoaRuntimeInit = &CocoaRuntimeInit;
    services.afterFrameworkInit = &RunStartCallback;
    services.applicationNewDocument = &NewDocumentAtLaunch;
    InitCocoa();
}

[[maybe_unused]] const bool kInstalled = [] {
    GetStartupServices().initCocoa = &InitCocoaForRuntime;
    return true;
}();

} // namespace
