// The shared application of the library: every event it is sent is kept in
// gCurrentCocoaEvent and dispatched under the App object's exception
// handling, followed by the innermost modal session's loop or, without
// one, the idle step. Once stopped it drops every event.
#pragma once

#include "platform/appkit/Application.h"
#include "platform/appkit/Event.h"
#include "platform/objc/Registration.h"

class OXApplicationController;

// The event that sendEvent: is about to dispatch (not retained);
// processSendEvent takes it and clears the slot.
extern platform::appkit::Event* gCurrentCocoaEvent;

class OXNSApplication final : public platform::appkit::Application {
    OX_OBJC_CLASS(OXNSApplication, platform::appkit::Application)
public:
    // Makes the shared application an OXNSApplication with its controller
    // as delegate, unless there is a shared application already; answers
    // it, or null when the shared application is of another class.
    static OXNSApplication* sharedApplication();
    // The shared application when it is an OXNSApplication, else null.
    static OXNSApplication* Current() { return sCurrent; }

    void sendEvent(platform::appkit::Event* event) override;
    void processSendEvent();
    void stop(platform::objc::Object* sender) override;
    void noAction(platform::objc::Object*) {}
    // The application menu's Quit without a QuitMenuItem: the application's quit.
    void terminate(platform::objc::Object* sender);

    bool IsQuitting() const { return mQuiting; }

protected:
    OXNSApplication();
    ~OXNSApplication() override;

private:
    OXApplicationController* Controller() const;

    static OXNSApplication* sCurrent;
    bool mQuiting = false;
    OXApplicationController* mController = nullptr;  // the delegate made with the application
};
