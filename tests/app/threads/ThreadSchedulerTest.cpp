/*
 * Checks the runtime's thread scheduler from the main thread: who gets the next turn, and how
 * sleep, suspend, resume, kill, priorities, stack checks and debugger queries change that. A test
 * starts TestThread bodies with Run(), which gives the new thread its first turn, and then hands
 * out further turns by yielding. Bodies and test share plain locals by reference without atomics,
 * which relies on one runtime thread running at a time. Those locals must outlive the threads, so
 * tests let a suspended or looping thread finish, or kill it, before they return. Time-based tests
 * swap the process sleep for a manual clock.
 */
#include "ThreadTestSupport.h"

#include "app/threads/RuntimeThread.h"
#include "app/threads/SchedulerState.h"
#include "app/threads/ThreadObject.h"
#include "common/ManualClock.h"
#include "core/AssertRecorder.h"
#include "platform/objc/AutoreleasePool.h"

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using threadtest::TestThread;
using threadtest::YieldUntil;

class Scheduler : public threadtest::ThreadFixture {};

// A manual clock for the scheduler: where it would sleep the process, the
// clock moves on by that much instead, and the sleeps are kept.
class ManualSchedulerClock {
public:
    // The clock pointer is set before the sleeper is installed because Sleep() reads it. The list
    // of sleeps is static and outlives an instance, so it is emptied here. Both are shared, so
    // only one instance may be alive at a time.
    ManualSchedulerClock()
    {
        sClock = &mClock;
        Sleeps().clear();
        mPrevious = SetSystemSleeperForTesting(Sleep);
    }
    ~ManualSchedulerClock()
    {
        // The former sleeper goes back first, so Sleep() is no longer installed when the clock
        // pointer becomes null.
        SetSystemSleeperForTesting(mPrevious);
        sClock = nullptr;
    }
    ManualSchedulerClock(const ManualSchedulerClock&) = delete;
    ManualSchedulerClock& operator=(const ManualSchedulerClock&) = delete;

    void AdvanceMilliseconds(double ms) { mClock.AdvanceMilliseconds(ms); }
    static std::vector<uint32_t>& Sleeps()
    {
        static std::vector<uint32_t> sleeps;
        return sleeps;
    }

private:
    // Installed as the system sleeper. It gets no instance, so it reaches the clock through
    // sClock. Sleep(300) records 300 and moves the time on by 300 without waiting.
    static void Sleep(uint32_t ms)
    {
        Sleeps().push_back(ms);
        sClock->AdvanceMilliseconds(ms);
    }

    static inline test_support::ManualClock* sClock = nullptr;
    test_support::ManualClock mClock;
    SystemSleeper mPrevious = nullptr;
};

// The running thread's own Thread object, without a reference.
RuntimeObject* Self()
{
    RuntimeObject* self = OMBRGetCurrentThread();
    RuntimeUnlockObject(self);
    return self;
}

TEST_F(Scheduler, AloneTheMainThreadKeepsTheLock)
{
    ManualSchedulerClock clock;
    YieldToNextThread();
    EXPECT_EQ(GetCurrentRuntimeThread(), GetMainThread());
    EXPECT_TRUE(ManualSchedulerClock::Sleeps().empty());
    EXPECT_TRUE(CurrentThreadHandlesEvents());
    EXPECT_EQ(OMBRGetCurrentThread(), nullptr);
}

// The quick return of a lone main thread's yield is for the main OS thread
// only: a yield from any other OS thread still fails the scheduler's check.
TEST_F(Scheduler, AYieldFromAnotherOSThreadFailsTheCheckEvenWhenTheMainThreadIsAlone)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process, so the failed check ends that child and this process
    // can go on to the quiet yield below.
    EXPECT_DEATH(
        {
            std::thread other([] { YieldToNextThread(); });
            other.join();
        },
        "failed assertion `pthread_equal\\( current, sCurrentThread->mThreadID \\)'");
    // On the main OS thread the yield returns quietly.
    YieldToNextThread();
    EXPECT_EQ(GetCurrentRuntimeThread(), GetMainThread());
}

TEST_F(Scheduler, AloneASleepingMainThreadSleepsTheProcessUntilItsWakeTime)
{
    ManualSchedulerClock clock;
    const uint32_t start = RuntimeThreadImp::CurrentTimeInMsec();
    ThreadSleepCurrent(500);
    // One sleep of the full 500 ms is expected: the manual clock moves on by exactly that much, so
    // the main thread is due when the sleeper returns.
    EXPECT_EQ(ManualSchedulerClock::Sleeps(), std::vector<uint32_t>{500});
    EXPECT_GE(RuntimeThreadImp::CurrentTimeInMsec() - start, 500u);
    EXPECT_EQ(GetCurrentRuntimeThread(), GetMainThread());
    EXPECT_EQ(GetMainThread()->mState, 0u);
}

TEST_F(Scheduler, PriorityIsTheNumberOfTurnsInEveryRound)
{
    std::string log;
    bool stop = false;
    auto loop = [&](char name) {
        // The name is captured by value because the parameter is gone once the outer lambda
        // returns. The log and the stop flag are the test's own locals.
        return [&, name] {
            while (!stop) {
                log += name;
                YieldToNextThread();
            }
        };
    };
    TestThread high(loop('H'), 10);
    TestThread low(loop('L'), 1);
    high.Run();
    low.Run();
    // Running the two threads may already have logged turns while not all of them were taking
    // part, so counting starts afresh.
    log.clear();
    // The main thread has 5 turns a round, so 60 of its turns span 12 rounds of 10 + 1 + 5 = 16
    // turns, about 192 letters.
    for (int i = 0; i < 5 * 12; ++i) {
        log += 'M';
        YieldToNextThread();
    }
    const std::string turns = log;
    stop = true;
    YieldUntil([&] { return !high.Running() && !low.Running(); });

    // After the first round, every sixteen turns in a row are one round.
    ASSERT_GT(turns.size(), 16u * 6);
    // The window moves by one letter, not by a whole round. Its counts can stay at 10, 1 and 5
    // only if the letter that leaves equals the one that enters, so this also checks that the
    // order repeats every 16 turns.
    for (size_t start = 32; start + 16 <= turns.size(); ++start) {
        std::map<char, int> counts;
        for (size_t i = start; i < start + 16; ++i) ++counts[turns[i]];
        ASSERT_EQ(counts['H'], 10) << turns.substr(start, 16);
        ASSERT_EQ(counts['L'], 1) << turns.substr(start, 16);
        ASSERT_EQ(counts['M'], 5) << turns.substr(start, 16);
    }
}

TEST_F(Scheduler, RaisedPriorityAddsSlotsAtTheFrontLoweredRemovesFromTheEnd)
{
    // The thread suspends itself to stay alive with its slots in place while the main thread looks
    // at the list.
    TestThread thread([] { ThreadSuspend(Self()); });
    thread.Run();
    RuntimeThreadImp* record = reinterpret_cast<ThreadObject*>(thread.object())->record;
    auto slots = [] {
        std::vector<PrioritySlot*> list;
        for (uint32_t i = 0; i < PrioritySlots().size(); ++i) list.push_back(PrioritySlots()[i]);
        return list;
    };
    const std::vector<PrioritySlot*> before = slots();
    // Two threads with 5 slots each, and those of the newly started thread come first.
    ASSERT_EQ(before.size(), 10u);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(before[i]->thread, record);

    ThreadSetPriority(thread.object(), 0, 10);
    std::vector<PrioritySlot*> raised = slots();
    ASSERT_EQ(raised.size(), 15u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(raised[i]->thread, record);
        // The added slots count as unused in the current round, so they can still be chosen in it.
        EXPECT_EQ(raised[i]->ranThisRound, 0);
    }
    // Slots are compared by address: raising from 5 to 10 puts 5 new ones in front and leaves the
    // 10 old ones in place and in order.
    EXPECT_EQ(std::vector<PrioritySlot*>(raised.begin() + 5, raised.end()), before);

    ThreadSetPriority(thread.object(), 0, 2);
    std::vector<PrioritySlot*> lowered = slots();
    // The thread held slots 0 to 9 and keeps the first two. With the 5 slots that followed them, 7
    // remain.
    ASSERT_EQ(lowered.size(), 7u);
    EXPECT_EQ(lowered[0], raised[0]);
    EXPECT_EQ(lowered[1], raised[1]);
    EXPECT_EQ(std::vector<PrioritySlot*>(lowered.begin() + 2, lowered.end()),
              std::vector<PrioritySlot*>(raised.begin() + 10, raised.end()));
    EXPECT_EQ(record->mPriority, 2);

    ThreadResume(thread.object());
    YieldUntil([&] { return !thread.Running(); });
}

TEST_F(Scheduler, SleepEndsAtItsTimeOrEarlierWithWakeEarly)
{
    for (bool wakeEarly : {false, true}) {
        SCOPED_TRACE(wakeEarly ? "wake early" : "no wake early");
        ManualSchedulerClock clock;
        bool woke = false;
        TestThread thread([&] {
            ThreadSleep(Self(), 1000, wakeEarly);
            woke = true;
        });
        thread.Run();
        // With wake early the thread is chosen at its next slot not used in
        // the round, whatever the time; without, it sleeps through turns.
        for (int i = 0; i < 20; ++i) YieldToNextThread();
        // The clock has not moved during the 20 yields, since the main thread could always run. So
        // only the wake-early thread can be past its sleep.
        EXPECT_EQ(woke, wakeEarly);
        // State 4 is that of a thread whose body has returned, 3 that of one still asleep.
        EXPECT_EQ(thread.State(), wakeEarly ? 4 : 3);
        clock.AdvanceMilliseconds(1000);
        YieldUntil([&] { return !thread.Running(); });
        EXPECT_TRUE(woke);
    }
}

TEST_F(Scheduler, AllThreadsAsleepSleepThroughToTheFirstWakeTime)
{
    ManualSchedulerClock clock;
    bool woke = false;
    TestThread thread([&] {
        ThreadSleep(Self(), 300, false);
        woke = true;
    });
    thread.Run();
    ThreadSleepCurrent(1000);
    // The process slept until the thread was due, not the main thread.
    ASSERT_FALSE(ManualSchedulerClock::Sleeps().empty());
    // The thread is due at 300 and the main thread at 1000, so the first process sleep is 300 ms
    // long. How the rest of the time is slept is left open.
    EXPECT_EQ(ManualSchedulerClock::Sleeps().front(), 300u);
    EXPECT_TRUE(woke);
}

TEST_F(Scheduler, SuspendedThreadGetsNoTurnUntilResumed)
{
    int turns = 0;
    bool stop = false;
    TestThread thread([&] {
        while (!stop) {
            ++turns;
            YieldToNextThread();
        }
    });
    thread.Run();
    // Makes sure the thread has entered its loop, so that the suspend below stops it inside a
    // yield.
    YieldUntil([&] { return turns > 0; });

    ThreadSuspend(thread.object());
    EXPECT_EQ(thread.State(), 2);
    const int before = turns;
    for (int i = 0; i < 20; ++i) YieldToNextThread();
    EXPECT_EQ(turns, before);

    ThreadResume(thread.object());
    // The first resume takes the suspend count from 1 to 0, and the second must leave it there. A
    // count of -1 would upset the next suspend.
    ThreadResume(thread.object());  // not below 0
    YieldUntil([&] { return turns > before; });
    EXPECT_EQ(reinterpret_cast<ThreadObject*>(thread.object())->record->mSuspendCount, 0);
    stop = true;
    YieldUntil([&] { return !thread.Running(); });
}

TEST_F(Scheduler, AThreadThatSuspendsItselfYieldsAndGoesOnWhenResumed)
{
    bool resumed = false;
    TestThread thread([&] {
        ThreadSuspend(Self());
        resumed = true;
    });
    thread.Run();
    // The suspend yields from within the call, so Run() comes back with the thread stopped before
    // its next line.
    EXPECT_EQ(thread.State(), 2);
    EXPECT_FALSE(resumed);
    ThreadResume(thread.object());
    YieldUntil([&] { return !thread.Running(); });
    EXPECT_TRUE(resumed);
}

TEST_F(Scheduler, ResumeWakesASleepingThread)
{
    ManualSchedulerClock clock;
    bool woke = false;
    TestThread thread([&] {
        ThreadSleep(Self(), 60000, false);
        woke = true;
    });
    thread.Run();
    // The test does not advance the clock, so the 60000 ms are not over and it is the resume that
    // ends the sleep.
    ThreadResume(thread.object());
    YieldUntil([&] { return !thread.Running(); });
    EXPECT_TRUE(woke);
}

// Sets a flag when the frame it lives in is unwound.
struct Unwound {
    // Refers to a flag of the test, which must outlive the thread's frame.
    bool& flag;
    ~Unwound() { flag = true; }
};

TEST_F(Scheduler, KillEndsASleepingThreadAndReturnsWhenItHasEnded)
{
    bool unwound = false, pastSleep = false;
    TestThread thread([&] {
        Unwound guard{unwound};
        ThreadSleep(Self(), 10000, false);
        pastSleep = true;
    });
    thread.Run();
    // The kill raises an exception inside the sleeping thread, so its locals are destroyed and the
    // line after the sleep is skipped. The checks follow without a yield because the call returns
    // only after the thread has ended.
    ThreadKill(thread.object());
    EXPECT_FALSE(thread.Running());
    EXPECT_TRUE(unwound);
    EXPECT_FALSE(pastSleep);
    // ThreadEndException ends the thread without reaching the unhandled path.
    EXPECT_TRUE(threadtest::Unhandled().empty());
}

TEST_F(Scheduler, KillOfTheRunningThreadRaisesThreadEndInIt)
{
    bool pastKill = false;
    std::optional<threadtest::Raised> raised;
    TestThread thread([&] {
        // The exception is caught inside the body, so its class can be checked and the thread then
        // ends by returning normally.
        raised = threadtest::Catch([&] {
            ThreadKill(Self());
            pastKill = true;
        });
    });
    thread.Run();
    YieldUntil([&] { return !thread.Running(); });
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->className, "ThreadEndException");
    EXPECT_FALSE(pastKill);
}

TEST_F(Scheduler, KillAllEndsEveryThreadButTheCaller)
{
    ManualSchedulerClock clock;
    TestThread sleeper([] { ThreadSleep(Self(), 100000, false); });
    TestThread suspended([] { ThreadSuspend(Self()); });
    // This loop has no stop flag: only the exception raised by the kill gets the thread out of it.
    TestThread looping([] {
        for (;;) YieldToNextThread();
    });
    for (TestThread* t : {&sleeper, &suspended, &looping}) t->Run();
    // The main thread is not counted, as the 0 after the kill also shows.
    EXPECT_EQ(DebuggerThreadCount(), 3);
    KillAllRunningThreadsExceptMain();
    for (TestThread* t : {&sleeper, &suspended, &looping}) EXPECT_FALSE(t->Running());
    EXPECT_EQ(DebuggerThreadCount(), 0);
}

// An object that counts its release into the given counter.
class CountedObject final : public platform::objc::Object {
public:
    explicit CountedObject(int* released) : mReleased(released) {}

private:
    // The private destructor rules out delete and stack objects from outside, so the count goes up
    // only through a release.
    ~CountedObject() override { ++*mReleased; }
    int* mReleased;
};

TEST_F(Scheduler, AThreadsPoolIsDrainedWhenItComesBackFromAYieldButTheMainThreadsIsNot)
{
    using platform::objc::AutoreleasePool;
    int released = 0;
    // The starting values are the opposite of the expected ones, so the checks fail if the thread
    // never gets to write them.
    size_t pendingBeforeYield = 0, pendingAfterYield = 1;
    int releasedAfterYield = 0;
    TestThread thread([&] {
        (new CountedObject(&released))->autorelease();
        pendingBeforeYield = AutoreleasePool::PendingCount();
        YieldToNextThread();
        pendingAfterYield = AutoreleasePool::PendingCount();
        releasedAfterYield = released;
        (new CountedObject(&released))->autorelease();
    });
    // Objects other tests left outside any pool on this thread stay pending.
    const size_t pendingOnMain = AutoreleasePool::PendingCount();
    {
        platform::objc::AutoreleaseScope mainPool;
        (new CountedObject(&released))->autorelease();
        thread.Run();
        YieldUntil([&] { return !thread.Running(); });
        // Must be checked inside the scope, whose end releases the object. The main thread has
        // yielded several times by now, and its object is still pending.
        EXPECT_EQ(AutoreleasePool::PendingCount(), pendingOnMain + 1) << "the main thread's objects wait for its own pools";
    }
    EXPECT_EQ(pendingBeforeYield, 1u);
    EXPECT_EQ(pendingAfterYield, 0u);
    EXPECT_EQ(releasedAfterYield, 1);
    // One object goes when the thread comes back from its yield, one when the thread ends and one
    // when the main scope closes: 1 + 1 + 1 = 3.
    EXPECT_EQ(released, 3) << "the thread's pool ends with the thread, the main pool with its scope";
}

TEST_F(Scheduler, AnUnhandledExceptionInAThreadReachesTheHookAndEndsTheThread)
{
    bool pastRaise = false;
    TestThread thread([&] {
        RaiseNilObjectException();
        pastRaise = true;
    });
    thread.Run();
    YieldUntil([&] { return !thread.Running(); });
    EXPECT_EQ(threadtest::Unhandled(), std::vector<std::string>{"NilObjectException"});
    EXPECT_FALSE(pastRaise);
    // The entry was expected, so it is removed and a later check for an empty list does not trip
    // over it.
    threadtest::Unhandled().clear();
}

TEST_F(Scheduler, EveryThreadBlockedIsReportedOnce)
{
    bool stop = false;
    TestThread thread([&] {
        while (!stop) ThreadSuspend(Self());
    });
    thread.Run();
    // The report is made once until reset, so an earlier one must not silence this one.
    ResetDeadlockReportForTesting();
    AssertRecorder recorder;
    // The main thread as if it waited for a lock too.
    ++GetMainThread()->mSuspendCount;
    // Only the choice of the next thread is asked for, with no switch. Both calls find nobody able
    // to run, but only the first may report.
    EXPECT_EQ(DetermineNextThreadToRun(false), nullptr);
    EXPECT_EQ(DetermineNextThreadToRun(false), nullptr);
    // The count was raised by hand so that the main thread did not really stop. It must be back
    // before the yields below, which need the main thread to be able to run.
    --GetMainThread()->mSuspendCount;
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"false"});
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0],
              "Infinite loop detected in the thread scheduler.  This is likely caused by incorrectly locking "
              "resources with semaphores or critical sections.");
    // Set before the resume, or the thread's loop would suspend it again.
    stop = true;
    ThreadResume(thread.object());
    YieldUntil([&] { return !thread.Running(); });
    ResetDeadlockReportForTesting();
}

TEST(SchedulerDeathTest, ADeadlockEndsTheRunAfterTheReport)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The semaphore starts with a count of 1 and Semaphore_Signal takes it here. The thread then
    // blocks on its own call and the main thread on the last one, so nobody can run and the child
    // process exits with code 1.
    EXPECT_EXIT(
        {
            threadtest::InstallClasses();
            RuntimeObject* never = threadtest::NewSemaphore(1);
            Semaphore_Signal(never);
            TestThread thread([&] { Semaphore_Signal(never); });
            thread.Run();
            Semaphore_Signal(never);
        },
        testing::ExitedWithCode(1),
        "Infinite loop detected in the thread scheduler\\.  This is likely caused by incorrectly locking resources "
        "with semaphores or critical sections\\.");
}

TEST_F(Scheduler, StackCheckRaisesWithinATenthOfTheStack)
{
    struct Probe {
        uintptr_t base = 0;
        uintptr_t deepest = 0;
        int depth = 0;
    } probe;
    struct Recurse {
        static void Down(Probe& probe)
        {
            volatile char frame[256];
            frame[0] = 0;
            // Noted before the check, so the level at which the check raises is included.
            probe.deepest = CurrentStackAddress();
            ++probe.depth;
            RuntimeStackCheck();
            if (probe.depth < 100000) Down(probe);
            // Using the frame after the recursive call keeps that call from becoming a jump, so
            // every level really takes up stack.
            frame[1] = frame[0];
        }
    };
    std::optional<threadtest::Raised> raised;
    TestThread thread([&] {
        probe.base = GetCurrentRuntimeThread()->StackBase();
        raised = threadtest::Catch([&] { Recurse::Down(probe); });
    });
    // The size is set before Run(), when the thread's stack is not yet in use.
    ThreadSetStackSize(thread.object(), 0, 65536);
    thread.Run();
    YieldUntil([&] { return !thread.Running(); });
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->className, "StackOverflowException");
    // The stack grows downwards, so base minus deepest address is the amount in use.
    const uintptr_t used = probe.base - probe.deepest;
    // Nine tenths of 65536 is 58982. Less 2048 for the step between two checks, the raise must
    // come above 56934 bytes and before the stack is full.
    EXPECT_GT(used, 65536u * 9 / 10 - 2048);
    EXPECT_LT(used, 65536u);

    // The main thread, far from the end of its 256 KB, passes the check.
    EXPECT_FALSE(threadtest::Catch([] { RuntimeStackCheck(); }));
}

TEST_F(Scheduler, CurrentThreadAndDebuggerQueries)
{
    RuntimeObject* seen = nullptr;
    TestThread thread([&] {
        seen = OMBRGetCurrentThread();
        ThreadSuspend(Self());
    });
    thread.Run();
    EXPECT_EQ(seen, thread.object());
    // Both OMBRGetCurrentThread() and DebuggerThreadLookup() return a reference to the caller, so
    // each result is released once it has been compared.
    RuntimeUnlockObject(seen);
    EXPECT_EQ(DebuggerThreadCount(), 1);
    RuntimeObject* looked = DebuggerThreadLookup(0);
    EXPECT_EQ(looked, thread.object());
    RuntimeUnlockObject(looked);
    EXPECT_EQ(DebuggerThreadLookup(1), nullptr);
    // The stack queries include the main thread, unlike the thread count: index 0 is the suspended
    // thread and index 1 the main thread, which has no Thread object.
    EXPECT_EQ(DebuggerThreadStackCount(), 2);
    RuntimeThreadImp* record = nullptr;
    RuntimeObject* object = nullptr;
    uint32_t state = 0;
    DebuggerInspectThreadStack(0, &record, &object, &state);
    EXPECT_EQ(object, thread.object());
    EXPECT_EQ(state, kThreadSuspended);
    DebuggerInspectThreadStack(1, &record, &object, &state);
    EXPECT_EQ(record, GetMainThread());
    EXPECT_EQ(object, nullptr);
    ThreadResume(thread.object());
    YieldUntil([&] { return !thread.Running(); });
}

} // namespace
