// The thread dispatcher's platform timer: it fires only when another thread
// can run, so an application whose other threads sleep or wait leaves the
// process asleep in its run loop. The turns are counted over a virtual
// interval of a manual clock, stepped a millisecond at a time.
#include "ThreadTestSupport.h"

#include "app/BackgroundTask.h"
#include "app/threads/SchedulerState.h"
#include "common/ManualClock.h"
#include "platform/appkit/RunLoop.h"

namespace {

using platform::appkit::RunLoop;
using test_support::ManualClock;
using threadtest::TestThread;

class ThreadDispatcher : public threadtest::ThreadFixture {
protected:
    // Moves the clock on in steps of a millisecond, firing the main run
    // loop's due timers at each, and answers the dispatcher's turns.
    uint64_t TurnsOver(int milliseconds)
    {
        const uint64_t before = DispatcherTurnCount();
        for (int elapsed = 0; elapsed < milliseconds; ++elapsed) {
            clock_.AdvanceMilliseconds(1);
            RunLoop::mainRunLoop()->limitDateForMode(platform::appkit::kDefaultRunLoopMode);
        }
        return DispatcherTurnCount() - before;
    }

    ManualClock clock_;
};

TEST_F(ThreadDispatcher, OneSleepingThreadGetsOneTurnPerWake)
{
    int wakes = 0;
    bool stop = false;
    TestThread sleeper([&] {
        while (!stop) {
            ++wakes;
            ThreadSleepCurrent(1000);
        }
    });
    sleeper.Run();
    ASSERT_EQ(wakes, 1);
    const uint64_t turns = TurnsOver(10000);
    EXPECT_GE(wakes, 10) << "the sleeper still wakes every second";
    EXPECT_LE(wakes, 11);
    EXPECT_LE(turns, 12u) << "a turn per wake, not one every tenth of a millisecond";
    stop = true;
    ThreadResume(sleeper.object());
    threadtest::YieldUntil([&] { return !sleeper.Running(); });
}

TEST_F(ThreadDispatcher, ThreadsThatWaitForALockGetNoTurnUntilItIsReleased)
{
    RuntimeObject* semaphore = threadtest::NewSemaphore(1);
    Semaphore_Signal(semaphore);  // the main thread holds the only unit
    int passed = 0;
    TestThread waiter([&] {
        Semaphore_Signal(semaphore);
        ++passed;
    });
    waiter.Run();
    ASSERT_EQ(passed, 0);
    EXPECT_EQ(TurnsOver(5000), 0u);

    semaphore_release(semaphore);  // hands the unit over and yields to the waiter
    EXPECT_EQ(passed, 1);
    threadtest::YieldUntil([&] { return !waiter.Running(); });
    semaphore_release(semaphore);  // the waiter's unit
    RuntimeUnlockObject(semaphore);
}

TEST_F(ThreadDispatcher, ASuspendedThreadGetsTurnsAgainOnceResumed)
{
    int turns = 0;
    bool stop = false;
    TestThread worker([&] {
        while (!stop) {
            ++turns;
            RuntimeObject* self = OMBRGetCurrentThread();
            RuntimeUnlockObject(self);
            ThreadSuspend(self);
        }
    });
    worker.Run();
    ASSERT_EQ(turns, 1);
    EXPECT_EQ(TurnsOver(3000), 0u);
    ThreadResume(worker.object());
    EXPECT_EQ(TurnsOver(1), 1u);
    EXPECT_EQ(turns, 2);
    stop = true;
    ThreadResume(worker.object());
    threadtest::YieldUntil([&] { return !worker.Running(); });
}

TEST_F(ThreadDispatcher, HeldByTheDebuggerTheDispatcherStaysQuiet)
{
    int turns = 0;
    bool stop = false;
    TestThread busy([&] {
        while (!stop) {
            ++turns;
            YieldToNextThread();
        }
    });
    busy.Run();
    DebuggerSuspendThreadDispatcher();
    const int before = turns;
    TurnsOver(2000);
    EXPECT_EQ(turns, before);
    DebuggerResumeThreadDispatcher();
    TurnsOver(20);  // the main thread's slots come up too
    EXPECT_GT(turns, before) << "a runnable thread gets its turns again";
    stop = true;
    threadtest::YieldUntil([&] { return !busy.Running(); });
}

} // namespace
