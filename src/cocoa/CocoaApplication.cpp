#include "cocoa/CocoaApplication.h"

#include "cocoa/CocoaServices.h"
#include "cocoa/OXApplicationController.h"
#include "cocoa/OXNSApplication.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/RunLoop.h"
#include "platform/objc/AutoreleasePool.h"

using platform::appkit::Application;

void InitCocoa() { OXNSApplication::sharedApplication(); }

void RunCocoaEventLoop()
{
    if (Application* app = Application::Shared()) app->run();
}

void TerminateCocoa()
{
    if (Application* app = Application::Shared()) app->stop(app);
}

void CIModalEvents(unsigned char, unsigned char wait)
{
    Application* app = Application::Shared();
    auto* controller = app ? dynamic_cast<OXApplicationController*>(app->delegate()) : nullptr;
    if (!controller) return;
    if (!wait) {
        controller->pullForOX();
        return;
    }
    if (controller->runOXModalSession()) return;
    platform::objc::AutoreleaseScope pool;
    platform::appkit::Event* event = app->nextEventMatchingMask(
        platform::appkit::kAnyEventMask, platform::appkit::kDistantFuture, platform::appkit::kDefaultRunLoopMode, true);
    app->sendEvent(event);
}

Window* CIFrontNonFloatingWindow()
{
    Application* app = Application::Shared();
    platform::objc::Object* main = app ? app->mainWindow() : nullptr;
    auto lookup = GetCocoaServices().windowForPlatformWindow;
    return main && lookup ? lookup(main) : nullptr;
}

void CIPostWakeUp()
{
    platform::appkit::EventRecord record;
    record.type = platform::appkit::kApplicationDefined;
    record.data1 = kWakeUpEventKind;
    platform::appkit::RunLoop::mainRunLoop()->PostEvent(platform::appkit::Event::Make(std::move(record)).get(), false);
}

