/*
 * Checks the run loop's timers on a clock moved by hand, its one instance per thread, and its
 * descriptor watches in real time. A timer test schedules timers aimed at probes, advances the
 * clock, runs a pass and compares the shared probe log with the expected order. The main run loop
 * and the log outlive each test, so the fixture clears the log first and at the end invalidates
 * the timers it was given and expects the loop to hold none.
 */
#include <gtest/gtest.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "Probe.h"
#include "common/ManualClock.h"
#include "platform/appkit/RunLoop.h"
#include "platform/appkit/Timer.h"
#include "platform/objc/AutoreleasePool.h"

namespace {

using namespace platform::appkit;
using platform::objc::AutoreleaseScope;
using platform::objc::MakeRef;
using platform::objc::Ref;
using platform::objc::SelectorFromString;
using test_support::ManualClock;
using test_support::Probe;
using test_support::ProbeLog;

class RunLoopTimers : public testing::Test {
protected:
    void SetUp() override { ProbeLog().clear(); }
    void TearDown() override
    {
        // Invalidating takes a timer off the loop; the release then gives back the reference that
        // made_ holds. Timers that already fired or were invalidated by the test pass through here
        // too, so a second invalidate must do no harm.
        for (Timer* timer : made_) {
            timer->invalidate();
            timer->release();
        }
        made_.clear();
        EXPECT_EQ(loop()->TimerCount(), 0u);
    }

    static RunLoop* loop() { return RunLoop::mainRunLoop(); }

    Timer* Schedule(Probe* probe, double interval, bool repeats, const char* mode = kDefaultRunLoopMode)
    {
        Timer* timer = Timer::timerWithTimeInterval(interval, probe, SelectorFromString("fire:"), nullptr, repeats);
        loop()->addTimer_forMode(timer, mode);
        // Retain followed by leak leaves one reference in the raw pointer, so a test can still
        // question a timer that has fired and left the loop.
        made_.push_back(Ref<Timer>::Retain(timer).leak());
        return timer;
    }

    // Members are destroyed in reverse order, so the pool lets go of its objects while clock_
    // still exists.
    ManualClock clock_;
    AutoreleaseScope pool_;
    std::vector<Timer*> made_;
};

TEST_F(RunLoopTimers, DueTimersFireEarliestFirstAndTiesInOrderOfScheduling)
{
    auto a = MakeRef<Probe>("a"), b = MakeRef<Probe>("b"), c = MakeRef<Probe>("c"), d = MakeRef<Probe>("d");
    Schedule(a.get(), 0.3, false);
    Schedule(b.get(), 0.1, false);
    Schedule(c.get(), 0.2, false);
    Schedule(d.get(), 0.1, false);
    Schedule(a.get(), 0.5, false);  // not yet due

    clock_.Advance(0.35);
    // limitDateForMode does two things here: it fires what is due and returns the date of the next
    // timer. At 0.35 the timers for 0.1, 0.1, 0.2 and 0.3 are due, and b goes before d because it
    // was scheduled first.
    double next = loop()->limitDateForMode(kDefaultRunLoopMode);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"b:fire", "d:fire", "c:fire", "a:fire"}));
    // The clock less 0.35 is the start, so the expected date is start + 0.5, that of the one timer
    // left.
    EXPECT_DOUBLE_EQ(next, clock_.Seconds() - 0.35 + 0.5);
    EXPECT_EQ(loop()->TimerCount(), 1u);  // the fired one-shot timers left the loop
}

TEST_F(RunLoopTimers, OneShotTimersAreInvalidatedAfterTheirActionAndLetGoOfTheTarget)
{
    Timer* timer;
    {
        auto probe = MakeRef<Probe>("once");
        timer = Schedule(probe.get(), 0.1, false);
    }
    EXPECT_TRUE(ProbeLog().empty());  // the timer keeps its target
    clock_.Advance(0.1);
    loop()->FireDueTimers(kDefaultModeBit);
    EXPECT_FALSE(timer->isValid());
    // made_ still holds the timer itself, so the dealloc entry shows that invalidation released
    // the target and not that the timer died.
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"once:fire", "once:dealloc"}));
    clock_.Advance(1);
    loop()->FireDueTimers(kDefaultModeBit);
    EXPECT_EQ(ProbeLog().size(), 2u);
}

TEST_F(RunLoopTimers, RepeatingTimersKeepTheirBeatAndSkipMissedBeats)
{
    auto probe = MakeRef<Probe>("r");
    double start = clock_.Seconds();
    Timer* timer = Schedule(probe.get(), 0.1, true);
    EXPECT_DOUBLE_EQ(timer->timeInterval(), 0.1);

    clock_.Advance(0.1);
    loop()->FireDueTimers(kDefaultModeBit);
    EXPECT_NEAR(timer->fireDate(), start + 0.2, 1e-9);
    // The clock is now at start + 0.45. The beats at 0.2, 0.3 and 0.4 have passed and give one
    // firing; the next date is 0.5, counted from the beat, not 0.45 + 0.1 = 0.55.
    clock_.Advance(0.35);  // three beats late: one firing, then back on the beat
    loop()->FireDueTimers(kDefaultModeBit);
    EXPECT_NEAR(timer->fireDate(), start + 0.5, 1e-9);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"r:fire", "r:fire"}));
    EXPECT_TRUE(timer->isValid());
    timer->invalidate();
    clock_.Advance(1);
    loop()->FireDueTimers(kDefaultModeBit);
    EXPECT_EQ(ProbeLog().size(), 2u);
}

TEST_F(RunLoopTimers, TimersFireOnlyInTheirModes)
{
    auto plain = MakeRef<Probe>("default"), modal = MakeRef<Probe>("modal"), common = MakeRef<Probe>("common");
    Schedule(plain.get(), 0.1, true);
    Schedule(modal.get(), 0.1, true, kModalPanelRunLoopMode);
    Schedule(common.get(), 0.1, true, kRunLoopCommonModes);
    clock_.Advance(0.1);
    loop()->FireDueTimers(kModalPanelModeBit);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"modal:fire", "common:fire"}));
    ProbeLog().clear();
    // The clock has not moved since the modal pass. The common timer already fired for this beat
    // and next comes due at 0.2, so only the default one is left.
    loop()->FireDueTimers(kDefaultModeBit);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"default:fire"}));
    // An unknown name has no mode bits, so no timer matches it and there is no date to wait for.
    EXPECT_DOUBLE_EQ(loop()->limitDateForMode("NoSuchMode"), kDistantFuture);
    EXPECT_EQ(RunLoopModeBits("NoSuchMode"), 0u);
}

TEST_F(RunLoopTimers, ATimerMadeDuringAPassWaitsForTheNextPass)
{
    auto outer = MakeRef<Probe>("outer"), inner = MakeRef<Probe>("inner");
    Schedule(outer.get(), 0.1, false);
    // Interval 0 becomes kMinimumInterval, so inner comes due that long after the clock's 0.2,
    // which is exactly how far the clock is advanced below.
    outer->onNext = [&] { Schedule(inner.get(), 0, false); };
    clock_.Advance(0.2);
    loop()->FireDueTimers(kDefaultModeBit);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"outer:fire"}));
    clock_.Advance(Timer::kMinimumInterval);
    loop()->FireDueTimers(kDefaultModeBit);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"outer:fire", "inner:fire"}));
}

TEST_F(RunLoopTimers, AnActionMayInvalidateTimersThatAreAlsoDue)
{
    auto first = MakeRef<Probe>("first"), second = MakeRef<Probe>("second");
    Schedule(first.get(), 0.1, true);
    Timer* victim = Schedule(second.get(), 0.1, true);
    // Both timers are due at 0.1 and first was scheduled earlier, so its hook runs while second is
    // still waiting in the same pass. The pass must notice that second has become invalid.
    first->onNext = [&] { victim->invalidate(); };
    clock_.Advance(0.1);
    loop()->FireDueTimers(kDefaultModeBit);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"first:fire"}));
}

TEST_F(RunLoopTimers, ARepeatingTimerMayInvalidateItselfInItsAction)
{
    Timer* timer;
    {
        auto probe = MakeRef<Probe>("self");
        timer = Schedule(probe.get(), 0.1, true);
        // The timer passes itself as the action's argument, and it is the probe's only owner once
        // this scope ends. It thus lets go of the probe in the middle of the probe's own method;
        // fire logged before dealloc shows that the probe lives until the action returns.
        probe->onEach = [](platform::objc::Object* t) { static_cast<Timer*>(t)->invalidate(); };
    }
    clock_.Advance(0.1);
    loop()->FireDueTimers(kDefaultModeBit);
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"self:fire", "self:dealloc"}));
}

TEST_F(RunLoopTimers, IntervalsAtOrBelowZeroBecomeTheShortestInterval)
{
    auto probe = MakeRef<Probe>("zero");
    double start = clock_.Seconds();
    Timer* zero = Schedule(probe.get(), 0, true);
    Timer* negative = Schedule(probe.get(), -5, true);
    EXPECT_DOUBLE_EQ(zero->fireDate(), start + Timer::kMinimumInterval);
    EXPECT_DOUBLE_EQ(negative->timeInterval(), Timer::kMinimumInterval);
}

TEST_F(RunLoopTimers, MovingTheFireDateReordersTheTimers)
{
    auto a = MakeRef<Probe>("a"), b = MakeRef<Probe>("b");
    Timer* late = Schedule(a.get(), 0.1, false);
    Schedule(b.get(), 0.2, false);
    // Moves a from 0.1 to 0.3, behind b at 0.2, so the loop must follow the new date and not the
    // order of scheduling.
    late->setFireDate(clock_.Seconds() + 0.3);
    clock_.Advance(0.3);
    loop()->FireDueTimers(kDefaultModeBit);
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"b:fire", "a:fire"}));
}

TEST_F(RunLoopTimers, FireSendsNowAndKeepsARepeatingSchedule)
{
    auto probe = MakeRef<Probe>("f");
    Timer* repeating = Schedule(probe.get(), 0.1, true);
    Timer* once = Schedule(probe.get(), 0.1, false);
    double date = repeating->fireDate();
    // The clock has not moved, so neither timer is due and fire() alone sends the messages. The
    // repeating timer keeps its date; the one-shot timer is used up.
    repeating->fire();
    once->fire();
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"f:fire", "f:fire"}));
    EXPECT_TRUE(repeating->isValid());
    EXPECT_DOUBLE_EQ(repeating->fireDate(), date);
    EXPECT_FALSE(once->isValid());
}

TEST_F(RunLoopTimers, ScheduledTimersGoToTheCurrentRunLoopInTheDefaultMode)
{
    auto probe = MakeRef<Probe>("s");
    Timer* timer = Timer::scheduledTimerWithTimeInterval(0.1, probe.get(), SelectorFromString("fire:"), nullptr, false);
    // This timer was not made by Schedule, so the reference that TearDown releases is taken here.
    made_.push_back(Ref<Timer>::Retain(timer).leak());
    EXPECT_EQ(RunLoop::currentRunLoop(), loop());
    clock_.Advance(0.1);
    loop()->FireDueTimers(kModalPanelModeBit);
    EXPECT_TRUE(ProbeLog().empty());
    // With a limit in the past there is no time to sleep, yet the pass still fires the due timer.
    EXPECT_TRUE(loop()->runMode_beforeDate(kDefaultRunLoopMode, kDistantPast));
    EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"s:fire"}));
}

TEST(RunLoopThreads, EachThreadHasItsOwnRunLoop)
{
    RunLoop* other = nullptr;
    // The join makes the write to other visible before it is read. The pointer is only compared
    // afterwards, never followed, since its thread has ended.
    std::thread([&] { other = RunLoop::currentRunLoop(); }).join();
    EXPECT_NE(other, nullptr);
    EXPECT_NE(other, RunLoop::mainRunLoop());
    EXPECT_EQ(RunLoop::currentRunLoop(), RunLoop::mainRunLoop());
}

int gReadyActions = 0;
void CountReady() { ++gReadyActions; }

TEST(RunLoopDescriptors, AReadableDescriptorEndsTheWaitAndRunsItsActionOncePerArming)
{
    RunLoop* loop = RunLoop::mainRunLoop();
    const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    gReadyActions = 0;
    loop->WatchDescriptor(fd, &CountReady);
    // A limit of 0 has long passed, so the loop looks at its descriptors once without sleeping.
    loop->WaitUntil(0, 0);
    EXPECT_EQ(gReadyActions, 0) << "not readable yet";

    // The write raises the eventfd's counter to 1. Nothing reads it back, so the descriptor stays
    // readable to the end of the test and only the arming decides whether the action runs.
    uint64_t one = 1;
    ASSERT_EQ(write(fd, &one, sizeof one), ssize_t(sizeof one));
    // A long wait ends at once: the descriptor is readable (wake-ups and
    // timers left by earlier tests may end waits before the look, so the
    // waits go on until the action ran, under a watchdog).
    const double watchdog = MonotonicSeconds() + 20;
    while (gReadyActions == 0 && MonotonicSeconds() < watchdog) loop->WaitUntil(watchdog, 0);
    EXPECT_EQ(gReadyActions, 1);
    // Still readable but disarmed: looks find nothing until it is armed again.
    loop->WaitUntil(0, 0);
    loop->WaitUntil(0, 0);
    EXPECT_EQ(gReadyActions, 1);
    loop->ArmDescriptor(fd);
    loop->WaitUntil(0, 0);
    EXPECT_EQ(gReadyActions, 2);

    // Armed from another thread while the loop sleeps without it.
    std::thread armer([&] { loop->ArmDescriptor(fd); });
    while (gReadyActions == 2 && MonotonicSeconds() < watchdog + 20) loop->WaitUntil(watchdog + 20, 0);
    // The thread uses the loop and the descriptor, so it must finish before the descriptor is
    // unwatched and closed.
    armer.join();
    EXPECT_EQ(gReadyActions, 3);

    // Armed and still readable, the descriptor would run the action a fourth time at the next look
    // if unwatching did not remove it.
    loop->ArmDescriptor(fd);
    loop->UnwatchDescriptor(fd);
    loop->WaitUntil(0, 0);
    EXPECT_EQ(gReadyActions, 3) << "no longer watched";
    close(fd);
}

} // namespace
