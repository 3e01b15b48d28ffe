/*
 * Drives the launch, activation, modal windows and idle work as the application's delegate.
 * Launching first builds the application menu, then runs the start-up hooks found in
 * CocoaServices; a hook that is not set is skipped. Modal sessions stand on a stack with the
 * innermost in front: beginning one only records it, and runOXModalSession then pumps its events
 * until it stops or leaves the stack. Each turn of that loop also runs the idle step, so
 * background work goes on under a modal window.
 */
#include "cocoa/OXApplicationController.h"

#include <ombrix/threads.h>

#include "app/ApplicationEventHandler.h"
#include "app/BackgroundTask.h"
#include "app/BusyCursor.h"
#include "app/IdleWork.h"
#include "app/Pollable.h"
#include "cocoa/CocoaServices.h"
#include "cocoa/OXMenuController.h"
#include "core/util/Assert.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/RunLoop.h"
#include "platform/appkit/Timer.h"
#include "platform/libsystem/Processes.h"
#include "platform/objc/Invocation.h"

using platform::appkit::Application;
using platform::objc::Object;
using platform::objc::Ref;
using platform::objc::SelectorFromString;

void OXApplicationController::applicationWillFinishLaunching(Object*)
{
    // The menu comes first, so that menu bars installed by the runtime or the start callback find
    // a main menu to fill.
    OXMenuController::buildAppMenu();
    CocoaServices& services = GetCocoaServices();
    if (services.cocoaRuntimeInit) services.cocoaRuntimeInit();
    if (services.afterFrameworkInit) services.afterFrameworkInit();
}

void OXApplicationController::applicationDidFinishLaunching(Object*)
{
    Application* app = Application::Shared();
    if (platform::appkit::Menu* mainMenu = app ? app->mainMenu() : nullptr) {
        // The holder is the menu that contains the item, so this performs the first item's own
        // action, which buildAppMenu sets to "noAction:", and not one from its submenu.
        if (platform::appkit::MenuItem* first = mainMenu->itemAtIndex(0))
            if (platform::appkit::Menu* holder = first->menu()) holder->performActionForItemAtIndex(0);
    }
    // The stand-in is always safe for threads, so there is no thread to
    // detach on threadInitializer: to make it so.
    CocoaServices& services = GetCocoaServices();
    // Asked only now, after the start callback has run in applicationWillFinishLaunching, so that
    // a modal window it left in front counts when the menus are enabled.
    bool modal = services.frontWindowIsModal && services.frontWindowIsModal();
    if (services.enableMenus) services.enableMenus(modal);
    if (services.applicationNewDocument) services.applicationNewDocument();
}

void OXApplicationController::applicationDidBecomeActive(Object*)
{
    HandleApplicationActivation(true);
    CocoaServices& services = GetCocoaServices();
    if (!services.applicationCursor || !services.applicationCursor()) return;
    // A one-shot timer of zero seconds puts the cursor off to a later pass of the run loop, after
    // this notification has been handled. With no cursor set, no timer is made.
    platform::appkit::Timer::scheduledTimerWithTimeInterval(0.0, this, SelectorFromString("setApplicationCursor:"),
                                                            nullptr, false);
}

void OXApplicationController::applicationDidResignActive(Object*) { HandleApplicationActivation(false); }

void OXApplicationController::setApplicationCursor(Object*)
{
    CocoaServices& services = GetCocoaServices();
    // Read again, since the cursor may have changed or gone between the activation and the timer's
    // firing.
    Object* cursor = services.applicationCursor ? services.applicationCursor() : nullptr;
    if (cursor) platform::objc::SendAction(cursor, SelectorFromString("set"), nullptr);
}

void OXApplicationController::beginOXModalSessionForWindow(Object* window)
{
    Application* app = Application::Shared();
    if (!app) return;
    platform::appkit::ModalSession session = app->beginModalSessionForWindow(window);
    // The newest session goes to the front, which is where runOXModalSession and
    // endOXModalSessionForWindow look for the innermost one.
    mSessions.insert(mSessions.begin(), platform::objc::MakeRef<OXModalSessionNode>(session, window));
}

// Ends only the innermost session. With A begun and then B, the stack is B, A: ending B leaves A
// in front, while ending A first shows the alert and leaves both in place. A window with no
// session is ignored without a report.
void OXApplicationController::endOXModalSessionForWindow(Object* window)
{
    if (mSessions.empty()) return;
    Object* innermost = mSessions.front()->window();
    if (innermost && innermost->isEqual(window)) {
        if (Application* app = Application::Shared()) app->endModalSession(mSessions.front()->session());
        mSessions.erase(mSessions.begin());
        return;
    }
    for (const Ref<OXModalSessionNode>& node : mSessions) {
        if (node->window() && node->window()->isEqual(window))
            DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/Cocoa/OXApplicationController", 165, "false",
                                     "Modal sessions not ending in correct order");
    }
}

// A null result tells the modal loop that its session was ended while it ran.
OXModalSessionNode* OXApplicationController::findSession(platform::appkit::ModalSession session) const
{
    for (const Ref<OXModalSessionNode>& node : mSessions)
        if (node->session() == session) return node.get();
    return nullptr;
}

bool OXApplicationController::runOXModalSession()
{
    if (mSessions.empty()) return false;
    // The counted reference keeps the node alive when an event handled in the loop ends the
    // session and erases it from the stack.
    Ref<OXModalSessionNode> node = mSessions.front();
    if (!node || node->running()) return false;
    // Marked before the loop starts, so a nested call for the same session returns false. A
    // session begun inside the loop has its own node and can run nested.
    node->setRunning(true);
    Application* app = Application::Shared();
    platform::appkit::RunLoop* loop = platform::appkit::RunLoop::currentRunLoop();
    long result = platform::appkit::kRunContinuesResponse;
    do {
        // Looked up on each turn, because the events and idle work of the turn before may have
        // ended the session; a session that is gone must not be handed to runModalSession.
        if (!findSession(node->session()) || !app) break;
        result = app->runModalSession(node->session());
        loop->limitDateForMode(platform::appkit::kDefaultRunLoopMode);
        pullForOX();
        // A pass returns at once when nothing is pending; rather than spin,
        // sleep until the next event or timer of the modes the loop serves.
        if (result == platform::appkit::kRunContinuesResponse && findSession(node->session()) &&
            loop->QueuedEventCount() == 0) {
            // The earlier of the two dates wins: with timers due in 5 seconds in the default mode
            // and 2 in the modal mode, the wait lasts at most 2.
            double next = std::min(loop->NextFireDate(platform::appkit::kDefaultModeBit),
                                   loop->NextFireDate(platform::appkit::kModalPanelModeBit));
            loop->WaitUntil(next, platform::appkit::kAnyEventMask);
        }
    } while (result == platform::appkit::kRunContinuesResponse);
    return true;
}

void OXApplicationController::RunIdleSubsystems()
{
    CocoaServices& services = GetCocoaServices();
    // The word is read again before each step, as a step may give the next
    // one work.
    if (IdleWork() & kIdleWorkPollables) PollPollableList();
    if ((IdleWork() & kIdleWorkSerial) && services.runFireSerial) services.runFireSerial();
    if ((IdleWork() & kIdleWorkNet) && services.netIdle) services.netIdle(0);
    // A busy cursor that may rise needs this step even when no background task has set its bit.
    if ((IdleWork() & kIdleWorkBackgroundTasks) || BusyCursorMayRise()) TriggerBackgroundTasks(1);
}

OX_OBJC_DEFINE_CLASS(OXApplicationController, "OXApplicationController");
OX_OBJC_METHOD(OXApplicationController, "applicationWillFinishLaunching:",
               &OXApplicationController::applicationWillFinishLaunching);
OX_OBJC_METHOD(OXApplicationController, "applicationDidFinishLaunching:",
               &OXApplicationController::applicationDidFinishLaunching);
OX_OBJC_METHOD(OXApplicationController, "applicationDidBecomeActive:",
               &OXApplicationController::applicationDidBecomeActive);
OX_OBJC_METHOD(OXApplicationController, "applicationDidResignActive:",
               &OXApplicationController::applicationDidResignActive);
// The activation timer finds this method by name, so the string must match the one given to
// SelectorFromString.
OX_OBJC_METHOD(OXApplicationController, "setApplicationCursor:", &OXApplicationController::setApplicationCursor);
OX_OBJC_METHOD(OXApplicationController, "threadInitializer:", &OXApplicationController::threadInitializer);
OX_OBJC_METHOD(OXApplicationController, "beginOXModalSessionForWindow:",
               &OXApplicationController::beginOXModalSessionForWindow);
OX_OBJC_METHOD(OXApplicationController, "endOXModalSessionForWindow:",
               &OXApplicationController::endOXModalSessionForWindow);
OX_OBJC_METHOD(OXApplicationController, "findSession:", &OXApplicationController::findSession);
OX_OBJC_METHOD(OXApplicationController, "runOXModalSession", &OXApplicationController::runOXModalSession);
OX_OBJC_METHOD(OXApplicationController, "pullForOX", &OXApplicationController::pullForOX);
