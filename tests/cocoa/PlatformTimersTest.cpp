/*
 * Checks that a background task is run by a repeating platform timer as well as by the idle step,
 * and that destroying, rearming or leaving the task's scope leaves no stray timer on the main run
 * loop. Time comes from a manual clock, so a timer falls due only when a test advances it, and
 * fires only when the loop is then polled. The last test stands apart and covers per-thread
 * storage.
 */
#include <gtest/gtest.h>

#include <thread>

#include "CocoaFixture.h"
#include "app/BackgroundTask.h"
#include "cocoa/ThreadLocalData.h"
#include "common/ManualClock.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/RunLoop.h"
#include "platform/appkit/Timer.h"
#include "platform/carbon/Clock.h"

namespace {

using namespace cocoa_test;
using platform::appkit::kDefaultRunLoopMode;
using platform::appkit::kDistantPast;
using platform::appkit::RunLoop;
using test_support::ManualClock;

class CountingTask final : public BackgroundTask {
public:
    explicit CountingTask(int32_t period) : BackgroundTask(period) {}
    void PerformTask() override
    {
        ++runs;
    }
    int runs = 0;
};

using BackgroundTaskTimers = CocoaApplication;

TEST_F(BackgroundTaskTimers, TheTimerRunsTheTaskEveryPeriodWithoutTheDueTest)
{
    ManualClock clock;
    CountingTask task(60);
    auto* timer = static_cast<platform::appkit::Timer*>(task.mTimer);
    ASSERT_NE(timer, nullptr);
    // The period counts sixtieths of a second, so 60 becomes an interval of 1.0.
    EXPECT_DOUBLE_EQ(timer->timeInterval(), 1.0);
    EXPECT_EQ(RunLoop::mainRunLoop()->TimerCount(), 1u);

    for (int second = 1; second <= 3; ++second) {
        clock.Advance(1.0);
        // The distant past as limit makes the call return without waiting, while due timers still
        // fire on the way.
        app()->nextEventMatchingMask(platform::appkit::kAnyEventMask, kDistantPast, kDefaultRunLoopMode, true);
        EXPECT_EQ(task.runs, second);
    }
    EXPECT_EQ(task.mLastRun, 0) << "the timer neither tests nor updates the last run";

    // The idle step runs it too, by its last run and period.
    controller()->pullForOX();
    EXPECT_EQ(task.runs, 4);
    // The clock has not moved since the idle step above, so the period of 60 is not over and the
    // count stays at 4.
    controller()->pullForOX();
    EXPECT_EQ(task.runs, 4);

    task.DestroyTimer();
    EXPECT_EQ(task.mTimer, nullptr);
    EXPECT_EQ(RunLoop::mainRunLoop()->TimerCount(), 0u);
    // Five seconds would be five periods for a live timer, so an unchanged count shows that it is
    // gone.
    clock.Advance(5.0);
    app()->nextEventMatchingMask(platform::appkit::kAnyEventMask, kDistantPast, kDefaultRunLoopMode, true);
    EXPECT_EQ(task.runs, 4);
}

TEST_F(BackgroundTaskTimers, RearmingReplacesTheTimerAndTheTaskLeavesNoneBehind)
{
    ManualClock clock;
    {
        CountingTask task(0);
        // The extra reference keeps the first timer alive after its replacement, so that its
        // validity can still be asked.
        auto first = platform::objc::Ref<platform::appkit::Timer>::Retain(
            static_cast<platform::appkit::Timer*>(task.mTimer));
        task.CreateAsTimer();
        EXPECT_NE(task.mTimer, nullptr);
        EXPECT_FALSE(first->isValid());
        EXPECT_EQ(RunLoop::mainRunLoop()->TimerCount(), 1u);
        clock.Advance(platform::appkit::Timer::kMinimumInterval);
        RunLoop::mainRunLoop()->limitDateForMode(kDefaultRunLoopMode);
        EXPECT_EQ(task.runs, 1) << "period 0 gives the shortest interval";
    }
    EXPECT_EQ(RunLoop::mainRunLoop()->TimerCount(), 0u);
}

TEST(ThreadLocalData, EachThreadHasItsOwnValue)
{
    ThreadLocalData data;
    int here = 1, there = 2;
    data.SetValue(&here);
    // Starts out non-null, so the null found later must have been read by the thread.
    void* seen = &here;
    std::thread([&] {
        seen = data.GetValue();
        data.SetValue(&there);
    }).join();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(data.GetValue(), &here);
}

} // namespace
