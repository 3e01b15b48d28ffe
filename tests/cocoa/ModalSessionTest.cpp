/*
 * Exercises the controller's stack of modal sessions, where the innermost session is the one that
 * runs and the one that may end. Test windows log the events they receive and call back into the
 * controller or the application from inside the loop, while idle steps log "poll" in the tests
 * that ask for it, so an expected list shows how the two interleave. Each session that a test
 * begins is ended again, in a window callback or before the test returns.
 */
#include <gtest/gtest.h>

#include "CocoaFixture.h"
#include "cocoa/CocoaApplication.h"
#include "core/util/Assert.h"

namespace {

using namespace cocoa_test;
using platform::objc::MakeRef;

using ModalSessions = CocoaApplication;

TEST_F(ModalSessions, TheLoopRunsAnIdleStepPerEventAndPerPassAndEndsWithItsSession)
{
    LogIdleSteps();
    auto panel = MakeRef<TestWindow>("panel");
    controller()->beginOXModalSessionForWindow(panel.get());
    app()->postEvent_atStart(MakeEvent(1, panel.get()).get(), false);
    // Passing false queues the event behind the one already posted, so event 1 is handled before
    // event 2.
    app()->postEvent_atStart(MakeEvent(2, panel.get()).get(), false);
    panel->onEvent = [&](long n) {
        if (n == 2) controller()->endOXModalSessionForWindow(panel.get());
    };
    EXPECT_TRUE(controller()->runOXModalSession());
    // Each event is followed by its own poll, and the third poll belongs to the pass as a whole.
    // It still comes although event 2 has already ended the session.
    EXPECT_EQ(Log(), (std::vector<std::string>{"panel:event 1", "poll", "panel:event 2", "poll", "poll"}));
    EXPECT_TRUE(controller()->Sessions().empty());
    EXPECT_FALSE(controller()->runOXModalSession()) << "no session left";
}

TEST_F(ModalSessions, AStoppedSessionLeavesTheLoopAndIsNotRunAgain)
{
    auto panel = MakeRef<TestWindow>("panel");
    controller()->beginOXModalSessionForWindow(panel.get());
    app()->postEvent_atStart(MakeEvent(1, panel.get()).get(), false);
    // Stopping leaves the loop but keeps the session on the stack; only ending it for its window
    // removes it.
    panel->onEvent = [&](long) { app()->stopModal(); };
    EXPECT_TRUE(controller()->runOXModalSession());
    ASSERT_EQ(controller()->Sessions().size(), 1u);
    // The flag stays set after the loop has been left, and this is how the second run knows to
    // refuse.
    EXPECT_TRUE(controller()->Sessions().front()->running());
    EXPECT_FALSE(controller()->runOXModalSession()) << "its loop has run; it waits for its window to end it";
    controller()->endOXModalSessionForWindow(panel.get());
}

TEST_F(ModalSessions, EventsDispatchedInsideTheLoopRunOnlyTheIdleStep)
{
    LogIdleSteps();
    auto panel = MakeRef<TestWindow>("panel");
    controller()->beginOXModalSessionForWindow(panel.get());
    app()->postEvent_atStart(MakeEvent(1, panel.get()).get(), false);
    panel->onEvent = [&](long n) {
        // A nested dispatch from inside the session finds it running.
        if (n == 1) app()->InjectEvent(MakeEvent(9, panel.get()).get());
        if (n == 9) app()->stopModal();
    };
    controller()->runOXModalSession();
    // Event 1's handler injects event 9, which is dispatched before event 1 is finished. The first
    // poll is the idle step of event 9, the second that of event 1 and the third that of the pass.
    EXPECT_EQ(Log(), (std::vector<std::string>{"panel:event 1", "panel:event 9", "poll", "poll", "poll"}));
    controller()->endOXModalSessionForWindow(panel.get());
}

TEST_F(ModalSessions, ADispatchedEventRunsTheInnermostSessionInsteadOfTheIdleStep)
{
    LogIdleSteps();
    auto panel = MakeRef<TestWindow>("panel");
    controller()->beginOXModalSessionForWindow(panel.get());
    // This event only waits in the queue; it is handled once something starts the session's loop.
    app()->postEvent_atStart(MakeEvent(2, panel.get()).get(), false);
    panel->onEvent = [&](long n) {
        if (n == 2) controller()->endOXModalSessionForWindow(panel.get());
    };
    // The injected event starts the session's loop, which handles event 2.
    app()->InjectEvent(MakeEvent(1, nullptr).get());
    // One poll follows event 2 and one closes the pass. The injected event adds none, since it ran
    // the session in place of its idle step.
    EXPECT_EQ(Log(), (std::vector<std::string>{"panel:event 2", "poll", "poll"}));
}

TEST_F(ModalSessions, EndingTheOuterOfTwoSessionsFirstIsReportedAndEndsNothing)
{
    // Joins file, line and message into one string, so that a report can be compared whole.
    struct Recorder final : AssertDelegate {
        std::vector<std::string> messages;
        bool AssertFired(const char* file, long line, const char*, const char* message) override
        {
            messages.push_back(std::string(file) + ":" + std::to_string(line) + " " + message);
            return true;
        }
    } recorder;
    // The recorder is a local, so the former delegate must be back before the test returns. The
    // checks in between are EXPECTs, which do not leave the test early, so the restoring call is
    // reached.
    AssertDelegate* previous = GetCurrentAssertDelegate();
    InstallAssertDelegate(&recorder);
    // Has to be paired with GetCapturedStderr below; the captured text itself is dropped.
    testing::internal::CaptureStderr();

    auto outer = MakeRef<TestWindow>("outer"), inner = MakeRef<TestWindow>("inner"),
         stranger = MakeRef<TestWindow>("stranger");
    controller()->endOXModalSessionForWindow(outer.get());  // empty stack: nothing
    controller()->beginOXModalSessionForWindow(outer.get());
    controller()->beginOXModalSessionForWindow(inner.get());
    // A window without a session is passed over silently. The next call names a window that has
    // one but is not the innermost, and that alone produces the single message expected at the
    // end.
    controller()->endOXModalSessionForWindow(stranger.get());
    controller()->endOXModalSessionForWindow(outer.get());
    EXPECT_EQ(controller()->Sessions().size(), 2u);
    EXPECT_EQ(app()->modalWindow(), inner.get());
    // Innermost first is the accepted order, so these two calls empty the stack without another
    // report.
    controller()->endOXModalSessionForWindow(inner.get());
    controller()->endOXModalSessionForWindow(outer.get());
    EXPECT_TRUE(controller()->Sessions().empty());
    EXPECT_EQ(app()->modalWindow(), nullptr);

    testing::internal::GetCapturedStderr();
    InstallAssertDelegate(previous);
    EXPECT_EQ(recorder.messages, (std::vector<std::string>{
                                     "Common/Cocoa/OXApplicationController:165 Modal sessions not ending in correct order"}));
}

TEST_F(ModalSessions, AModalStepWithoutWaitingIsOneIdleStep)
{
    LogIdleSteps();
    auto panel = MakeRef<TestWindow>("panel");
    controller()->beginOXModalSessionForWindow(panel.get());
    app()->postEvent_atStart(MakeEvent(1, panel.get()).get(), false);
    // The step that does not wait leaves the posted event undelivered and the session's loop
    // unstarted, so a lone poll is logged.
    CIModalEvents(1, 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"poll"}));
    EXPECT_FALSE(controller()->Sessions().front()->running());
    controller()->endOXModalSessionForWindow(panel.get());
}

TEST_F(ModalSessions, AWaitingModalStepWithoutASessionDispatchesTheNextEvent)
{
    LogIdleSteps();
    auto window = MakeRef<TestWindow>("w");
    app()->postEvent_atStart(MakeEvent(5, window.get()).get(), false);
    app()->postEvent_atStart(MakeEvent(6, window.get()).get(), false);
    CIModalEvents(0, 1);
    // One call dispatches one event: event 5 is followed by its idle step, and event 6 is not
    // delivered.
    EXPECT_EQ(Log(), (std::vector<std::string>{"w:event 5", "poll"}));
}

TEST_F(ModalSessions, AWaitingModalStepRunsTheSessionLoop)
{
    auto panel = MakeRef<TestWindow>("panel");
    controller()->beginOXModalSessionForWindow(panel.get());
    app()->postEvent_atStart(MakeEvent(1, panel.get()).get(), false);
    // The handler has to end the session, because nothing else in this test would let the waiting
    // loop finish.
    panel->onEvent = [&](long) { controller()->endOXModalSessionForWindow(panel.get()); };
    CIModalEvents(0, 1);
    // No polls appear because this test does not turn on the logging of idle steps.
    EXPECT_EQ(Log(), (std::vector<std::string>{"panel:event 1"}));
}

} // namespace
