/*
 * Exercises the shared application's event queue, run loop, modal sessions and menu dispatch. The
 * tests post or inject numbered events, then pull them out directly or let the loop hand them to
 * Probe objects standing in as windows, delegates and timer targets. What the probes receive goes
 * into one shared log, and the tests compare that log as an exact sequence, so order is checked
 * along with delivery. The application and the main run loop are shared state, which is why the
 * fixture clears the log first and destroys the application afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AppEvents.h"
#include "Probe.h"
#include "common/ManualClock.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/Timer.h"
#include "platform/objc/AutoreleasePool.h"

namespace {

using namespace platform::appkit;
using platform::objc::AutoreleaseScope;
using platform::objc::MakeRef;
using platform::objc::Object;
using platform::objc::Ref;
using platform::objc::SelectorFromString;
using test_support::ManualClock;
using test_support::Probe;
using test_support::ProbeLog;

using test_support::AppEvent;

class SharedApplication : public testing::Test {
protected:
    void SetUp() override
    {
        // The log is shared by all probes and outlives a test, so entries left from an earlier one
        // would break the exact comparisons.
        ProbeLog().clear();
        app_ = Application::sharedApplication();
    }
    void TearDown() override
    {
        Application::DestroySharedApplication();
        // The main run loop is shared between tests, so a leftover timer could fire into a later
        // test's log. The timers scheduled here do not repeat, and their tests run until they have
        // fired.
        EXPECT_EQ(RunLoop::mainRunLoop()->TimerCount(), 0u);
    }

    Application* app_ = nullptr;
    // As a member this pool is open before SetUp and drains after TearDown, so what a test body
    // autoreleases directly stays alive for its whole length.
    AutoreleaseScope pool_;
};

TEST_F(SharedApplication, PostedEventsComeOutInOrderAndAtStartGoesFirst)
{
    app_->postEvent_atStart(AppEvent(1).get(), false);
    app_->postEvent_atStart(AppEvent(2).get(), false);
    app_->postEvent_atStart(AppEvent(0).get(), true);
    std::vector<long> order;
    // A limit in the distant past means the call never sleeps: it returns null as soon as nothing
    // matches, which ends the loop. The last argument takes the event out; with false this loop
    // would see event 0 forever.
    while (Event* e = app_->nextEventMatchingMask(kAnyEventMask, kDistantPast, kDefaultRunLoopMode, true))
        order.push_back(e->data1());
    EXPECT_EQ(order, (std::vector<long>{0, 1, 2}));
}

TEST_F(SharedApplication, TheMaskPicksEventsAndPeekingLeavesThemQueued)
{
    app_->postEvent_atStart(AppEvent(1, nullptr, kKeyDown).get(), false);
    app_->postEvent_atStart(AppEvent(2).get(), false);
    // The key event is at the front of the queue, so getting 2 shows that the search skips what
    // the mask leaves out. Passing false leaves both events queued, hence the count of 2 below.
    Event* peeked = app_->nextEventMatchingMask(EventMaskFromType(kApplicationDefined), kDistantPast,
                                                kDefaultRunLoopMode, false);
    ASSERT_NE(peeked, nullptr);
    EXPECT_EQ(peeked->data1(), 2);
    EXPECT_EQ(RunLoop::mainRunLoop()->QueuedEventCount(), 2u);
    EXPECT_EQ(app_->nextEventMatchingMask(EventMaskFromType(kLeftMouseDown), kDistantPast, kDefaultRunLoopMode, true),
              nullptr);
    Event* key = app_->nextEventMatchingMask(EventMaskFromType(kKeyDown), kDistantPast, kDefaultRunLoopMode, true);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->data1(), 1);
    // Event 2 is still queued here, so the null answer comes from the unknown mode and not from an
    // empty queue.
    EXPECT_EQ(app_->nextEventMatchingMask(kAnyEventMask, kDistantPast, "NoSuchMode", true), nullptr);
}

TEST_F(SharedApplication, WaitingForAnEventFiresTheModesTimersMeanwhile)
{
    // The manual clock is in place before the timer is made, so the timer falls due through
    // Advance and not through real time passing.
    ManualClock clock;
    auto probe = MakeRef<Probe>("t");
    Timer* timer = Timer::scheduledTimerWithTimeInterval(0.5, probe.get(), SelectorFromString("fire:"), nullptr, false);
    (void)timer;
    clock.Advance(0.5);
    // The timer sits in the default mode, so asking in the modal mode leaves it alone although it
    // is already due. The same call in the default mode fires it, even with a limit that allows no
    // waiting.
    EXPECT_EQ(app_->nextEventMatchingMask(kAnyEventMask, kDistantPast, kModalPanelRunLoopMode, true), nullptr);
    EXPECT_TRUE(ProbeLog().empty());
    EXPECT_EQ(app_->nextEventMatchingMask(kAnyEventMask, kDistantPast, kDefaultRunLoopMode, true), nullptr);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"t:fire"}));
}

TEST_F(SharedApplication, AWaitEndsAtItsDateWithoutAnEvent)
{
    // This runs on the real clock. Only an early return fails the check; a slow machine that comes
    // back late still passes.
    double until = MonotonicSeconds() + 0.02;
    EXPECT_EQ(app_->nextEventMatchingMask(kAnyEventMask, until, kDefaultRunLoopMode, true), nullptr);
    EXPECT_GE(MonotonicSeconds(), until);
}

TEST_F(SharedApplication, AnEventPostedFromAnotherThreadWakesTheWait)
{
    // The post may land before the wait begins or during it, and both orders must deliver event 7.
    // With no time limit on the wait, a lost wake-up would show as a hang, not as a failed check.
    std::thread poster([this] { app_->postEvent_atStart(AppEvent(7).get(), false); });
    Event* e = app_->nextEventMatchingMask(kAnyEventMask, kDistantFuture, kDefaultRunLoopMode, true);
    // The join comes before the ASSERT because a failing ASSERT returns at once, and destroying a
    // thread that is still joinable terminates the process.
    poster.join();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->data1(), 7);
}

TEST_F(SharedApplication, RunLaunchesOnceDispatchesToWindowsAndStopsFromATimer)
{
    auto delegate = MakeRef<Probe>("delegate");
    auto window = MakeRef<Probe>("window");
    app_->setDelegate(delegate.get());
    app_->postEvent_atStart(AppEvent(1, window.get()).get(), false);
    app_->postEvent_atStart(AppEvent(2, window.get()).get(), false);
    app_->postEvent_atStart(AppEvent(3).get(), false);  // no window: nothing to dispatch to
    // Once the queue is empty the loop sleeps; the timer wakes it and stops it.
    auto stopper = MakeRef<Probe>("stopper");
    stopper->onNext = [this] { app_->stop(nullptr); };
    Timer::scheduledTimerWithTimeInterval(0.01, stopper.get(), SelectorFromString("fire:"), nullptr, false);
    // All three events are queued before the run starts, yet the launch messages must come first
    // in the log. Event 3 leaves no entry.
    app_->run();
    EXPECT_FALSE(app_->isRunning());
    // Stopping the loop ends the run but does not deactivate the application.
    EXPECT_TRUE(app_->isActive());
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"delegate:willFinishLaunching", "delegate:didFinishLaunching",
                                                    "delegate:didBecomeActive", "window:event 1", "window:event 2",
                                                    "stopper:fire"}));
    // A second run does not launch again; stop from an event handler ends it after that event.
    ProbeLog().clear();
    window->onNext = [this] { app_->stop(nullptr); };
    app_->postEvent_atStart(AppEvent(4, window.get()).get(), false);
    app_->postEvent_atStart(AppEvent(5, window.get()).get(), false);
    app_->run();
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"window:event 4"}));
    // The stop came while event 4 was being handled, so event 5 was never taken out.
    EXPECT_EQ(RunLoop::mainRunLoop()->QueuedEventCount(), 1u);
}

TEST_F(SharedApplication, TheLoopLetsItsEventGoAfterWhatItsHandlingAutoreleased)
{
    // The event alone holds its window, so the window's end shows when the
    // event is let go.
    Probe* window = new Probe("window");
    app_->postEvent_atStart(AppEvent(1, window).get(), false);
    // The queue keeps the event and the event keeps the window, so giving up the creator's
    // reference leaves one owner. The raw pointer is good until the loop lets the event go, and
    // must not be used after run returns.
    window->release();
    uint32_t heldWhileHandled = 0;
    window->onNext = [&] {
        heldWhileHandled = window->retainCount();
        Probe* inner = new Probe("inner");
        inner->autorelease();
        app_->stop(nullptr);
    };
    app_->run();
    // A count of 1 while handling means the event is still the sole owner. The log then gives the
    // order of release: the pool drains first, ending the inner probe, and the event goes second,
    // taking the window with it.
    EXPECT_EQ(heldWhileHandled, 1u);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"window:event 1", "inner:dealloc", "window:dealloc"}));
}

TEST_F(SharedApplication, InjectedEventsAreHandledBeforeTheCallReturns)
{
    auto window = MakeRef<Probe>("window");
    // No loop is running here, so the log entry can only come from the call itself, and the event
    // does not stay in the queue.
    app_->InjectEvent(AppEvent(9, window.get()).get());
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"window:event 9"}));
    EXPECT_EQ(RunLoop::mainRunLoop()->QueuedEventCount(), 0u);
}

TEST_F(SharedApplication, ModalSessionsDispatchWhatIsQueuedAndAnswerHowTheyEnded)
{
    auto window = MakeRef<Probe>("panel");
    ModalSession session = app_->beginModalSessionForWindow(window.get());
    EXPECT_EQ(app_->modalWindow(), window.get());
    app_->postEvent_atStart(AppEvent(1, window.get()).get(), false);
    // Events posted by handlers during a pass wait for the next one.
    window->onNext = [&] { app_->postEvent_atStart(AppEvent(2, window.get()).get(), false); };
    // The pass handles event 1, whose handler queues event 2. Leaving 2 for the next pass keeps a
    // handler that posts events from holding the caller inside one pass.
    EXPECT_EQ(app_->runModalSession(session), kRunContinuesResponse);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"panel:event 1"}));

    window->onNext = [&] { app_->stopModalWithCode(42); };
    app_->postEvent_atStart(AppEvent(3, window.get()).get(), false);
    // The queue holds 2 and then 3. Handling 2 stops the session with 42, and the pass returns
    // that code without going on to 3.
    EXPECT_EQ(app_->runModalSession(session), 42);
    EXPECT_EQ(ProbeLog().back(), "panel:event 2");
    EXPECT_EQ(RunLoop::mainRunLoop()->QueuedEventCount(), 1u);  // the stop left event 3 queued

    window->onNext = [&] { app_->endModalSession(session); };
    // A stopped session still exists until it is ended, so it can run again and handle event 3.
    // That handler ends the session in the middle of the pass, which still answers that it
    // continues; the next call finds the session gone.
    EXPECT_EQ(app_->runModalSession(session), kRunContinuesResponse);
    EXPECT_EQ(app_->modalWindow(), nullptr);
    EXPECT_EQ(app_->runModalSession(session), kRunAbortedResponse);  // no longer a session
}

TEST_F(SharedApplication, ModalSessionsFireOnlyModalPanelTimers)
{
    ManualClock clock;
    auto window = MakeRef<Probe>("panel");
    auto plain = MakeRef<Probe>("default"), modal = MakeRef<Probe>("modal");
    Timer::scheduledTimerWithTimeInterval(0.1, plain.get(), SelectorFromString("fire:"), nullptr, false);
    Timer* modalTimer = Timer::timerWithTimeInterval(0.1, modal.get(), SelectorFromString("fire:"), nullptr, false);
    // This timer was made without being scheduled, so it belongs to the modal mode alone, while
    // the plain one was scheduled in the default mode. Both are due after the advance.
    RunLoop::mainRunLoop()->addTimer_forMode(modalTimer, kModalPanelRunLoopMode);
    ModalSession session = app_->beginModalSessionForWindow(window.get());
    clock.Advance(0.1);
    app_->runModalSession(session);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"modal:fire"}));
    app_->endModalSession(session);
    // Asking the default mode for its next date also fires what is due there. The plain timer was
    // therefore held back by the modal pass and not lost.
    RunLoop::mainRunLoop()->limitDateForMode(kDefaultRunLoopMode);
    EXPECT_EQ(ProbeLog().back(), "default:fire");
}

TEST_F(SharedApplication, MenuItemsSendTheirActionToTheTargetOrTheDelegate)
{
    auto delegate = MakeRef<Probe>("delegate");
    auto target = MakeRef<Probe>("target");
    app_->setDelegate(delegate.get());
    auto menu = MakeRef<Menu>("Main");
    auto targeted = MakeRef<MenuItem>("One", SelectorFromString("menuAction:"), "");
    targeted->setTarget(target.get());
    auto untargeted = MakeRef<MenuItem>("Two", SelectorFromString("menuAction:"), "");
    auto disabled = MakeRef<MenuItem>("Three", SelectorFromString("menuAction:"), "");
    disabled->setEnabled(false);
    menu->addItem(targeted.get());
    menu->addItem(untargeted.get());
    menu->addItem(disabled.get());
    menu->addItem(MenuItem::separatorItem());
    EXPECT_EQ(menu->numberOfItems(), 4);
    EXPECT_EQ(targeted->menu(), menu.get());
    // The range runs one past each end on purpose: -1 and 4 name no item and must do nothing. Item
    // 0 reaches its target, item 1 has none and falls to the delegate, 2 is disabled and 3 is a
    // separator, which leaves two log entries.
    for (long i = -1; i <= 4; ++i) menu->performActionForItemAtIndex(i);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"target:menuAction", "delegate:menuAction"}));
    app_->setMainMenu(menu.get());
    EXPECT_EQ(app_->mainMenu(), menu.get());
    menu->removeItem(targeted.get());
    // Removal clears the item's link back to its menu, and the items behind it move up, so the
    // untargeted one goes from index 1 to 0.
    EXPECT_EQ(targeted->menu(), nullptr);
    EXPECT_EQ(menu->indexOfItem(untargeted.get()), 0);
}

} // namespace
