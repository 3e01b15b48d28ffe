// The runtime's start-up on the Cocoa layer: RuntimeInit creates the shared
// application with the launch steps that run the platform start-up and the
// application's start callback, and the App object's NewDocument; the
// platform start-up drops the events queued before the launch.
#include <ombrix/application.h>

#include "cocoa/CocoaApplication.h"
#include "cocoa/CocoaServices.h"
#include "core/startup/Startup.h"
#include "core/startup/StartupServices.h"
#include "platform/appkit/RunLoop.h"

namespace {

void NewDocumentAtLaunch()
{
    if (gApplicationObject) ApplicationNewDocument(gApplicationObject);
}

// The events queued before the application launched are dropped.
void FlushQueuedEvents(uint16_t)
{
    platform::appkit::RunLoop::mainRunLoop()->DiscardEvents(platform::appkit::kAnyEventMask);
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
    StartupServices& services = GetStartupServices();
    services.initCocoa = &InitCocoaForRuntime;
    services.flushEvents = &FlushQueuedEvents;
    return true;
}();

} // namespace
