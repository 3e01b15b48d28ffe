// The shared application ("NSApplication"): its run loop over the main
// thread's event queue and timers, event dispatch, launching and
// activation, the main menu, and modal sessions. Headless: events come from
// postEvent:atStart: (from any thread) or are injected by tests, which have
// them dispatched before the call returns.
#pragma once

#include <memory>
#include <vector>

#include "platform/appkit/Event.h"
#include "platform/appkit/RunLoop.h"
#include "platform/objc/Invocation.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

namespace platform::appkit {

class Menu;

// Answers of runModalSession:.
enum : long {
    kRunStoppedResponse = -1000,
    kRunAbortedResponse = -1001,
    kRunContinuesResponse = -1002,
};

// The handle of one modal session.
struct ModalSessionRecord;
using ModalSession = ModalSessionRecord*;

} // namespace platform::appkit

namespace platform::objc {
template <>
struct TypeEncoding<appkit::ModalSession> {
    static constexpr std::string_view value = "^v";
};
} // namespace platform::objc

namespace platform::appkit {

class Application : public objc::Object {
    OX_OBJC_CLASS(Application, objc::Object)
public:
    // The shared application, made as a plain Application on first use.
    static Application* sharedApplication();
    // Makes the application the shared one unless there is one already;
    // answers the shared application either way. Subclasses' own
    // sharedApplication goes through here.
    static Application* InstallSharedApplication(Application* application);
    // The shared application or nullptr, without making one.
    static Application* Shared();
    // Ends the shared application (tests and the end of the process): drops
    // its reference, pending events and modal sessions.
    static void DestroySharedApplication();

    objc::Object* delegate() const { return delegate_; }
    // The delegate is not retained.
    void setDelegate(objc::Object* delegate) { delegate_ = delegate; }

    // Launches once (the delegate's applicationWillFinishLaunching: and
    // applicationDidFinishLaunching:, then activation), then fetches and
    // dispatches events until stop:.
    void run();
    // Ends run after the event being handled; a run loop waiting for an
    // event returns at once.
    virtual void stop(objc::Object* sender);
    bool isRunning() const { return running_; }
    void finishLaunching();

    // Dispatches one event: to its window when the window takes sendEvent:.
    virtual void sendEvent(Event* event);
    // The next event whose type is in the mask, waiting at most until the
    // date while firing the mode's timers; nullptr when none came, or when
    // stop: was called while running. The event is autoreleased.
    Event* nextEventMatchingMask(EventMask mask, double untilDate, const char* mode, bool dequeue);
    void postEvent_atStart(Event* event, bool atStart);

    // Dispatches the event now, inside an autorelease pool, exactly as the
    // run loop would; returns when its handling is done.
    void InjectEvent(Event* event);

    bool isActive() const { return active_; }
    void activateIgnoringOtherApps(bool flag);
    void deactivate();
    // The application menu's actions: hiding iconifies the application's
    // windows (not its menu bar or open menus); other applications' windows
    // are not ours, so hiding or showing them does nothing.
    void hide(objc::Object* sender);
    void hideOtherApplications(objc::Object*) {}
    void unhideAllApplications(objc::Object*) {}

    Menu* mainMenu() const { return mainMenu_.get(); }
    void setMainMenu(Menu* menu);

    // The main window, not retained; windows set it when they become main.
    objc::Object* mainWindow() const { return mainWindow_; }
    void SetMainWindow(objc::Object* window) { mainWindow_ = window; }

    // Modal sessions. runModalSession: fires the modal-panel timers and
    // dispatches the events queued at its start, then answers
    // kRunContinuesResponse, or the code that stopModal, stopModalWithCode:
    // or abortModal gave the session since the last answer (during the pass
    // or between passes).
    ModalSession beginModalSessionForWindow(objc::Object* window);
    long runModalSession(ModalSession session);
    void endModalSession(ModalSession session);
    void stopModal();
    void stopModalWithCode(long code);
    void abortModal();
    objc::Object* modalWindow() const;

protected:
    Application();
    ~Application() override;

    // Application's own sendEvent:, with the usual case (an event that is
    // no key down, so no key equivalent) sent to its window without a call.
    void DispatchEvent(Event* event)
    {
        if (!event) return;
        if (event->type() == kKeyDown) {
            Application::sendEvent(event);
            return;
        }
        if (objc::Object* window = event->window()) objc::SendAction(window, sendEventSelector_, event);
    }

private:
    void LaunchOnce();
    // nextEventMatchingMask for the mode's bits, answering a reference of
    // its own instead of an autoreleased event.
    objc::Ref<Event> NextEvent(EventMask mask, double untilDate, unsigned modeBits, bool dequeue);
    bool StopPending() const { return stopRequested_ && running_; }

    objc::Object* delegate_ = nullptr;
    objc::Object* mainWindow_ = nullptr;
    objc::Ref<Menu> mainMenu_;
    RunLoop* runLoop_;
    objc::SEL sendEventSelector_;
    bool launched_ = false;
    bool running_ = false;
    bool stopRequested_ = false;
    bool active_ = false;
    // Shared so that a session ended by a handler while it runs stays valid
    // until its pass is over.
    std::vector<std::shared_ptr<ModalSessionRecord>> sessions_;  // innermost last
    ModalSessionRecord* runningSession_ = nullptr;
};

} // namespace platform::appkit
