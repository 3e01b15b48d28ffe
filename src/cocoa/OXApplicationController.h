// The application's delegate: the launch steps, activation, the stack of
// modal sessions with the running of the innermost one, and the idle step
// that follows every dispatched event.
#pragma once

#include <vector>

#include "app/BusyCursor.h"
#include "app/IdleWork.h"
#include "app/threads/YieldAfterEvent.h"
#include "cocoa/OXModalSessionNode.h"
#include "platform/appkit/Application.h"
#include "platform/libsystem/Processes.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

class OXApplicationController final : public platform::objc::Object {
    OX_OBJC_CLASS(OXApplicationController, platform::objc::Object)
public:
    OXApplicationController() = default;

    void applicationWillFinishLaunching(platform::objc::Object* notification);
    void applicationDidFinishLaunching(platform::objc::Object* notification);
    // Activation fires the App object's Activate event (then sets the
    // application's cursor); deactivation its Deactivate event.
    void applicationDidBecomeActive(platform::objc::Object* notification);
    void applicationDidResignActive(platform::objc::Object* notification);
    void setApplicationCursor(platform::objc::Object* timer);
    void threadInitializer(platform::objc::Object*) {}

    void beginOXModalSessionForWindow(platform::objc::Object* window);
    void endOXModalSessionForWindow(platform::objc::Object* window);
    OXModalSessionNode* findSession(platform::appkit::ModalSession session) const;
    // Runs the innermost session's loop unless it is already running;
    // false when there was nothing to run.
    bool runOXModalSession();
    // The idle step: pollables, serial ports, sockets, due background tasks
    // that have a platform timer, one turn of the thread scheduler. It runs
    // after every event, nearly always with nothing to do: the subsystems'
    // steps are called only when the word of pending work or the busy
    // cursor asks for them.
    void pullForOX()
    {
        if (IdleWork() != 0 || BusyCursorMayRise()) RunIdleSubsystems();
        platform::libsystem::ReapFinishedProcesses();
        YieldAfterEvent();
    }

    // The stack, newest first.
    const std::vector<platform::objc::Ref<OXModalSessionNode>>& Sessions() const { return mSessions; }

private:
    // The steps of pollables, serial ports, sockets and background tasks,
    // each while its bit says it has work.
    void RunIdleSubsystems();

    std::vector<platform::objc::Ref<OXModalSessionNode>> mSessions;
};
