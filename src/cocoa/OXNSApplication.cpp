#include "cocoa/OXNSApplication.h"

#include <type_traits>

#include <ombrix/application.h>

#include "app/ApplicationEventHandler.h"
#include "app/ApplicationObject.h"
#include "app/services/EventModifiers.h"
#include "cocoa/CocoaApplication.h"
#include "cocoa/CocoaServices.h"
#include "cocoa/OXApplicationController.h"
#include "core/startup/Startup.h"
#include "platform/objc/AutoreleasePool.h"

platform::appkit::Event* gCurrentCocoaEvent = nullptr;

OXNSApplication* OXNSApplication::sCurrent = nullptr;

OXNSApplication::OXNSApplication()
{
    platform::objc::AutoreleaseScope pool;
    mQuiting = false;
    // The application keeps this reference; its destructor gives it up.
    mController = new OXApplicationController;
    setDelegate(mController);
}

OXNSApplication::~OXNSApplication()
{
    if (sCurrent == this) sCurrent = nullptr;
    platform::objc::Object* controller = delegate();
    setDelegate(nullptr);
    if (controller) controller->release();
}

OXApplicationController* OXNSApplication::Controller() const
{
    platform::objc::Object* current = delegate();
    if (current == mController) return mController;
    return dynamic_cast<OXApplicationController*>(current);
}

OXNSApplication* OXNSApplication::sharedApplication()
{
    if (Application* shared = Shared()) return dynamic_cast<OXNSApplication*>(shared);
    sCurrent = static_cast<OXNSApplication*>(InstallSharedApplication(new OXNSApplication));
    return sCurrent;
}

void OXNSApplication::sendEvent(platform::appkit::Event* event)
{
    if (event && event->type() == platform::appkit::kFlagsChanged) HandleModifiersChanged(event->modifierFlags());
    gCurrentCocoaEvent = event;
    CallFunctionWithExceptionHandling(&CocoaHandleEvents);
}

void OXNSApplication::processSendEvent()
{
    platform::appkit::Event* event = std::exchange(gCurrentCocoaEvent, nullptr);
    // Event is final, so what sendEvent: was given is an event of that very
    // class: there is no class to look up.
    static_assert(std::is_final_v<platform::appkit::Event>);
    if (mQuiting || !event) return;
    DispatchEvent(event);
    OXApplicationController* controller = Controller();
    if (!controller) return;
    // Without a modal session (the usual case) the session's pass is not called.
    if (controller->Sessions().empty() || !controller->runOXModalSession()) controller->pullForOX();
}

// Beside processSendEvent, so that the dispatch of every event is one call
// under the App object's exception handling.
void CocoaHandleEvents()
{
    if (OXNSApplication* app = OXNSApplication::Current()) app->processSendEvent();
}

void OXNSApplication::terminate(platform::objc::Object*) { ApplicationQuit(gApplicationObject, 0); }

void OXNSApplication::stop(platform::objc::Object* sender)
{
    if (auto fireCloseEvents = GetCocoaServices().fireCloseEvents) fireCloseEvents();
    Application::stop(sender);
    mQuiting = true;
}

OX_OBJC_DEFINE_CLASS(OXNSApplication, "OXNSApplication");
OX_OBJC_CLASS_METHOD(OXNSApplication, "sharedApplication", &OXNSApplication::sharedApplication);
OX_OBJC_METHOD(OXNSApplication, "sendEvent:", &OXNSApplication::sendEvent);
OX_OBJC_METHOD(OXNSApplication, "processSendEvent", &OXNSApplication::processSendEvent);
OX_OBJC_METHOD(OXNSApplication, "stop:", &OXNSApplication::stop);
OX_OBJC_METHOD(OXNSApplication, "noAction:", &OXNSApplication::noAction);
OX_OBJC_METHOD(OXNSApplication, "terminate:", &OXNSApplication::terminate);
