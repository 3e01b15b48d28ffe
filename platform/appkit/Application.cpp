/*
 * Feeds the application from the main run loop: run and nextEventMatchingMask both wait in
 * NextEvent, which fires timers, takes queued events and redraws windows before it sleeps. Events
 * that run fetches go to sendEvent, which tries the main menu and then the event's window;
 * InjectEvent enters there directly, past the queue. Modal sessions do not use NextEvent: each
 * runModalSession call makes one pass over the queue. The stop methods leave a flag or a code
 * behind, which these loops read between events.
 */
#include "platform/appkit/Application.h"

#include <algorithm>

#include "platform/appkit/Clock.h"
#include "platform/appkit/InputState.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/Invocation.h"

namespace platform::appkit {

// One entry of sessions_. The window is retained while the record lives. A response of
// kRunContinuesResponse means that no stop is waiting; ended tells a pass still running that
// endModalSession has already removed its session.
struct ModalSessionRecord {
    objc::Ref<objc::Object> window;
    long response = kRunContinuesResponse;
    bool ended = false;
};

namespace {

// Holds the reference handed to InstallSharedApplication, until DestroySharedApplication gives it
// back.
Application* gShared = nullptr;

// The delegate's methods get nullptr as their argument, not a notification object.
void TellDelegate(objc::Object* delegate, const char* selector)
{
    if (delegate) objc::SendAction(delegate, objc::SelectorFromString(selector), nullptr);
}

} // namespace

Application::Application()
    : runLoop_(RunLoop::mainRunLoop()), sendEventSelector_(objc::SelectorFromString("sendEvent:"))
{
}

// Defined here, where Menu and ModalSessionRecord are complete types; the header only declares
// them.
Application::~Application() = default;

Application* Application::sharedApplication()
{
    if (!gShared) InstallSharedApplication(new Application);
    return gShared;
}

// Takes over the caller's reference. When another application is already shared, the one passed in
// is surplus and is released; passing the shared one again releases nothing.
Application* Application::InstallSharedApplication(Application* application)
{
    if (gShared) {
        if (application && application != gShared) application->release();
        return gShared;
    }
    gShared = application;
    return gShared;
}

Application* Application::Shared() { return gShared; }

void Application::DestroySharedApplication()
{
    // The global is cleared first, so Shared() already answers nullptr to code that the teardown
    // runs.
    Application* application = std::exchange(gShared, nullptr);
    if (!application) return;
    application->sessions_.clear();
    application->runLoop_->DiscardEvents(kAnyEventMask);
    application->release();
}

void Application::LaunchOnce()
{
    if (launched_) return;
    // Set before the delegate is told, so a delegate that calls finishLaunching from either
    // callback does not launch a second time.
    launched_ = true;
    TellDelegate(delegate_, "applicationWillFinishLaunching:");
    TellDelegate(delegate_, "applicationDidFinishLaunching:");
    activateIgnoringOtherApps(true);
}

void Application::finishLaunching() { LaunchOnce(); }

void Application::run()
{
    // Keeps the application alive until the loop has unwound, even if a handler calls
    // DestroySharedApplication.
    objc::Ref<Application> self = objc::Ref<Application>::Retain(this);
    running_ = true;
    LaunchOnce();
    while (!stopRequested_) {
        // Released after the pool, as an event autoreleased first in it would be.
        objc::Ref<Event> event;
        objc::AutoreleaseScope pool;
        // With no real deadline, a null event here means that stop was called; the loop condition
        // then ends the run.
        event = NextEvent(kAnyEventMask, kDistantFuture, kDefaultModeBit, true);
        if (event) sendEvent(event.get());
    }
    // Cleared so that a later run does not end before its first event.
    stopRequested_ = false;
    running_ = false;
}

void Application::stop(objc::Object*)
{
    // The flag goes first: NextEvent checks it after waking and would otherwise go back to sleep.
    stopRequested_ = true;
    runLoop_->WakeUp();
}

void Application::sendEvent(Event* event)
{
    if (!event) return;
    // A command-key down goes to the main menu's key equivalents first.
    if (event->type() == kKeyDown && (event->modifierFlags() & kMenuCommandKey) && mainMenu_) {
        // Retained because the chosen command may install another main menu while this one is
        // still working. A key equivalent that is not taken goes on to the window like other keys.
        objc::Ref<Menu> menu = mainMenu_;
        if (menu->performKeyEquivalent(event->charactersIgnoringModifiers(), event->modifierFlags())) return;
    }
    // An event without a window is dropped here.
    if (objc::Object* window = event->window()) objc::SendAction(window, sendEventSelector_, event);
}

Event* Application::nextEventMatchingMask(EventMask mask, double untilDate, const char* mode, bool dequeue)
{
    unsigned bits = RunLoopModeBits(mode);
    // A mode name that gives no bits answers nullptr at once, without firing timers or waiting.
    if (!bits) return nullptr;
    objc::Ref<Event> event = NextEvent(mask, untilDate, bits, dequeue);
    if (!event) return nullptr;
    // The reference moves to the current autorelease pool; a caller that needs the event longer
    // must retain it.
    Event* result = event.leak();
    result->autorelease();
    return result;
}

objc::Ref<Event> Application::NextEvent(EventMask mask, double untilDate, unsigned bits, bool dequeue)
{
    for (;;) {
        // Timers fire before the queue is read, so an event posted by a timer is found in the same
        // round. A date already past still gets this one round, which makes the call a poll.
        runLoop_->FireDueTimers(bits);
        if (objc::Ref<Event> event = runLoop_->TakeEvent(mask, dequeue)) return event;
        // Checked after the queue, so a matching event that is already waiting is still answered
        // when a stop is pending.
        if (StopPending()) return nullptr;
        if (MonotonicSeconds() >= untilDate) return nullptr;
        // Before the loop sleeps, what was invalidated is drawn and shown,
        // as AppKit's windows display themselves when they need it.
        for (Window* window : Window::AllWindows()) window->displayIfNeeded();
        // Sleeps to the nearer of the deadline and the next timer. With a deadline of 10.0 and a
        // timer due at 9.5, it wakes at 9.5, fires the timer in the next round and then waits for
        // the rest.
        runLoop_->WaitUntil(std::min(untilDate, runLoop_->NextFireDate(bits)), mask);
    }
}

void Application::postEvent_atStart(Event* event, bool atStart)
{
    // Input state is recorded at posting, so it can run ahead of the events still queued.
    if (event) RecordInputEvent(*event);
    runLoop_->PostEvent(event, atStart);
}

void Application::InjectEvent(Event* event)
{
    objc::AutoreleaseScope pool;
    objc::Ref<Event> keep = objc::Ref<Event>::Retain(event);
    // This path skips postEvent_atStart, so the input has to be recorded here.
    if (event) RecordInputEvent(*event);
    sendEvent(event);
}

void Application::activateIgnoringOtherApps(bool)
{
    if (active_) return;
    // Changed before the delegate is told, so isActive answers true inside the callback. The flag
    // argument has no effect.
    active_ = true;
    TellDelegate(delegate_, "applicationDidBecomeActive:");
}

void Application::deactivate()
{
    if (!active_) return;
    active_ = false;
    TellDelegate(delegate_, "applicationDidResignActive:");
}

void Application::hide(objc::Object*)
{
    WindowServer& server = TheWindowServer();
    for (ServerWindowId window : server.ZOrder()) {
        const ServerWindowState* state = server.State(window);
        // A window whose state is not found counts as a popup and is left alone.
        const ServerWindowKind kind = state ? state->description.kind : ServerWindowKind::Popup;
        if (kind != ServerWindowKind::Dock && kind != ServerWindowKind::Popup) server.Minimize(window);
    }
}

void Application::setMainMenu(Menu* menu) { mainMenu_ = objc::Ref<Menu>::Retain(menu); }

ModalSession Application::beginModalSessionForWindow(objc::Object* window)
{
    auto session = std::make_shared<ModalSessionRecord>();
    session->window = objc::Ref<objc::Object>::Retain(window);
    sessions_.push_back(session);
    // The handle is a plain pointer; sessions_ owns the record, so it must not be used after
    // endModalSession.
    return session.get();
}

long Application::runModalSession(ModalSession session)
{
    auto it = std::find_if(sessions_.begin(), sessions_.end(), [&](auto& s) { return s.get() == session; });
    if (it == sessions_.end()) return kRunAbortedResponse;
    // A handler may end this session during the pass; this reference keeps the record readable
    // until the return.
    std::shared_ptr<ModalSessionRecord> keep = *it;
    // Passes can nest when a handler runs another session. The outer one is put back afterwards,
    // so that stopModal reaches it again.
    ModalSessionRecord* outer = std::exchange(runningSession_, session);
    runLoop_->FireDueTimers(kModalPanelModeBit);
    // Only the events queued now: those that handlers post wait for the next pass.
    for (size_t n = runLoop_->QueuedEventCount(); n > 0; --n) {
        // A code given between passes stops the loop before its first event, so the queue is left
        // for later.
        if (session->ended || session->response != kRunContinuesResponse || StopPending()) break;
        objc::AutoreleaseScope pool;
        objc::Ref<Event> event = runLoop_->TakeEvent(kAnyEventMask, true);
        if (!event) break;
        sendEvent(event.get());
    }
    runningSession_ = outer;
    // A stop (also one asked for between passes) is answered once.
    return std::exchange(session->response, kRunContinuesResponse);
}

void Application::endModalSession(ModalSession session)
{
    // A handle no longer in the list is ignored, so ending a session twice does nothing.
    auto it = std::find_if(sessions_.begin(), sessions_.end(), [&](auto& s) { return s.get() == session; });
    if (it == sessions_.end()) return;
    (*it)->ended = true;
    sessions_.erase(it);
}

void Application::stopModalWithCode(long code)
{
    // The session being run comes before the innermost one: if a handler of running session A
    // begins B without running it, stopModal stops A. With no session the code is dropped.
    ModalSessionRecord* session = runningSession_ ? runningSession_ : sessions_.empty() ? nullptr : sessions_.back().get();
    if (session) session->response = code;
}

void Application::stopModal() { stopModalWithCode(kRunStoppedResponse); }

void Application::abortModal() { stopModalWithCode(kRunAbortedResponse); }

objc::Object* Application::modalWindow() const { return sessions_.empty() ? nullptr : sessions_.back()->window.get(); }

// sendEvent and stop are virtual, so calls through the member pointers registered below reach a
// subclass's override.
OX_OBJC_DEFINE_CLASS(Application, "NSApplication");
OX_OBJC_CLASS_METHOD(Application, "sharedApplication", &Application::sharedApplication);
OX_OBJC_METHOD(Application, "delegate", &Application::delegate);
OX_OBJC_METHOD(Application, "setDelegate:", &Application::setDelegate);
OX_OBJC_METHOD(Application, "run", &Application::run);
OX_OBJC_METHOD(Application, "stop:", &Application::stop);
OX_OBJC_METHOD(Application, "isRunning", &Application::isRunning);
OX_OBJC_METHOD(Application, "finishLaunching", &Application::finishLaunching);
OX_OBJC_METHOD(Application, "sendEvent:", &Application::sendEvent);
OX_OBJC_METHOD(Application, "nextEventMatchingMask:untilDate:inMode:dequeue:", &Application::nextEventMatchingMask);
OX_OBJC_METHOD(Application, "postEvent:atStart:", &Application::postEvent_atStart);
OX_OBJC_METHOD(Application, "isActive", &Application::isActive);
OX_OBJC_METHOD(Application, "activateIgnoringOtherApps:", &Application::activateIgnoringOtherApps);
OX_OBJC_METHOD(Application, "deactivate", &Application::deactivate);
OX_OBJC_METHOD(Application, "mainMenu", &Application::mainMenu);
OX_OBJC_METHOD(Application, "setMainMenu:", &Application::setMainMenu);
OX_OBJC_METHOD(Application, "hide:", &Application::hide);
OX_OBJC_METHOD(Application, "hideOtherApplications:", &Application::hideOtherApplications);
OX_OBJC_METHOD(Application, "unhideAllApplications:", &Application::unhideAllApplications);
OX_OBJC_METHOD(Application, "mainWindow", &Application::mainWindow);
OX_OBJC_METHOD(Application, "beginModalSessionForWindow:", &Application::beginModalSessionForWindow);
OX_OBJC_METHOD(Application, "runModalSession:", &Application::runModalSession);
OX_OBJC_METHOD(Application, "endModalSession:", &Application::endModalSession);
OX_OBJC_METHOD(Application, "stopModal", &Application::stopModal);
OX_OBJC_METHOD(Application, "stopModalWithCode:", &Application::stopModalWithCode);
OX_OBJC_METHOD(Application, "abortModal", &Application::abortModal);
OX_OBJC_METHOD(Application, "modalWindow", &Application::modalWindow);

} // namespace platform::appkit
