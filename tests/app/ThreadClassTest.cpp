/*
 * Runs the members of the thread class against real cooperative threads and checks state,
 * priority, stack size, ID and reference counts. The usual path is that a body suspends itself,
 * control returns to the test, the test inspects the thread, resumes it and yields until it has
 * ended. Run carries the body as far as its first switch, so results can be read right after it,
 * while later changes have to be waited for with YieldUntil. Bodies capture locals of the test by
 * reference, so a test has to let its thread end before it returns.
 */
#include "ThreadTestSupport.h"

#include "app/RuntimeThread.h"
#include "app/ThreadObject.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using threadtest::Catch;
using threadtest::TestThread;
using threadtest::YieldUntil;

class ThreadMembers : public threadtest::ThreadFixture {};

// OMBRGetCurrentThread hands over a reference, which is given back at once so that the bodies need
// not. The pointer stays good because the scheduler holds a thread object for as long as it runs.
RuntimeObject* Self()
{
    RuntimeObject* self = OMBRGetCurrentThread();
    RuntimeUnlockObject(self);
    return self;
}

TEST_F(ThreadMembers, StateFollowsWhatTheThreadIsDoing)
{
    RuntimeObject* section = threadtest::NewCriticalSection();
    // Not one of the states, so the 0 expected later proves that the body has run.
    int32_t ownState = -1;
    TestThread thread([&] {
        ownState = ThreadGetState(Self());
        ThreadSuspend(Self());
        // Far longer than the test should take. It is ThreadResume that ends the sleep.
        ThreadSleep(Self(), 60000, false);
        criticalsection_enter(section);
        criticalsection_leave(section);
    });
    EXPECT_EQ(thread.State(), 4);  // never run
    // Entered before the thread runs, so that the thread has to wait when it gets to the section.
    // The test's leave then lets it go on.
    criticalsection_enter(section);
    thread.Run();
    EXPECT_EQ(ownState, 0);
    EXPECT_EQ(thread.State(), 2);  // suspended
    ThreadResume(thread.object());
    YieldUntil([&] { return thread.State() == 3; });  // sleeping
    ThreadResume(thread.object());
    YieldUntil([&] { return thread.State() == 1; });  // waiting for the section
    criticalsection_leave(section);
    YieldUntil([&] { return !thread.Running(); });
    EXPECT_EQ(thread.State(), 4);  // ended
    RuntimeUnlockObject(section);
}

TEST_F(ThreadMembers, PriorityIgnoresValuesBelowOneAndMovesSlotsWhileRunning)
{
    TestThread thread([] { ThreadSuspend(Self()); });
    EXPECT_EQ(ThreadGetPriority(thread.object()), 5);
    struct Case {
        int32_t set;
        int32_t expected;
    };
    // The cases build on each other: 0 and -3 leave the default of 5 alone, then 7 and 1 are taken
    // as they are.
    for (Case c : {Case{0, 5}, Case{-3, 5}, Case{7, 7}, Case{1, 1}}) {
        ThreadSetPriority(thread.object(), c.set);
        EXPECT_EQ(ThreadGetPriority(thread.object()), c.expected) << c.set;
    }
    ThreadSetPriority(thread.object(), 7);
    thread.Run();
    // A running thread has as many scheduler slots as its priority. A new priority changes the
    // slots at once, from 7 to 3 below, while the ignored 0 leaves all 7.
    EXPECT_EQ(threadtest::SlotsOf(threadtest::RecordOf(thread)), 7);
    ThreadSetPriority(thread.object(), 0);
    EXPECT_EQ(threadtest::SlotsOf(threadtest::RecordOf(thread)), 7);
    ThreadSetPriority(thread.object(), 3);
    EXPECT_EQ(threadtest::SlotsOf(threadtest::RecordOf(thread)), 3);
    ThreadResume(thread.object());
    YieldUntil([&] { return !thread.Running(); });
}

TEST_F(ThreadMembers, StackSizeDefaultsAndCannotChangeWhileRunning)
{
    TestThread thread([] { ThreadSuspend(Self()); });
    struct Case {
        int32_t set;
        int32_t expected;
    };
    EXPECT_EQ(ThreadGetStackSize(thread.object()), 65536);
    // Zero and negative sizes bring back the default of 65536, unlike a priority below one, which
    // leaves the old value.
    for (Case c : {Case{100000, 100000}, Case{0, 65536}, Case{-5, 65536}, Case{262144, 262144}}) {
        ThreadSetStackSize(thread.object(), c.set);
        EXPECT_EQ(ThreadGetStackSize(thread.object()), c.expected) << c.set;
    }
    thread.Run();
    std::optional<threadtest::Raised> raised = Catch([&] { ThreadSetStackSize(thread.object(), 1 << 20); });
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->className, "ThreadAlreadyRunningException");
    EXPECT_EQ(raised->message, "");
    // The refused size of 1048576 has reached neither the thread object nor the scheduler's
    // record.
    EXPECT_EQ(ThreadGetStackSize(thread.object()), 262144);
    EXPECT_EQ(threadtest::RecordOf(thread)->mStackSize, 262144u);
    ThreadResume(thread.object());
    YieldUntil([&] { return !thread.Running(); });
}

TEST_F(ThreadMembers, RunWhileRunningRaisesAndAnEndedThreadRunsAgain)
{
    int runs = 0;
    TestThread thread([&] {
        ++runs;
        ThreadSuspend(Self());
    });
    // The ID is 0 whenever the thread is not running, both before the first run and after it has
    // ended.
    EXPECT_EQ(ThreadGetID(thread.object()), 0);
    thread.Run();
    EXPECT_NE(ThreadGetID(thread.object()), 0);
    std::optional<threadtest::Raised> raised = Catch([&] { thread.Run(); });
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->className, "ThreadAlreadyRunningException");
    EXPECT_EQ(raised->message, "You cannot call Run on a thread that is already running.");
    EXPECT_EQ(raised->errorNumber, 0);
    // The refused call has not started the body a second time.
    EXPECT_EQ(runs, 1);

    ThreadResume(thread.object());
    YieldUntil([&] { return !thread.Running(); });
    EXPECT_EQ(ThreadGetID(thread.object()), 0);
    thread.Run();
    EXPECT_EQ(runs, 2);
    // The body suspends itself on each run, so the second run needs a resume of its own to end.
    ThreadResume(thread.object());
    YieldUntil([&] { return !thread.Running(); });
}

TEST_F(ThreadMembers, TheSchedulerHoldsARunningThreadObject)
{
    bool done = false;
    RuntimeObject* object = nullptr;
    {
        TestThread thread([&] {
            ThreadSuspend(Self());
            done = true;
        });
        thread.Run();
        object = thread.object();
        // One reference belongs to the TestThread and one to the scheduler.
        EXPECT_EQ(object->refCount, 2);
        // Keeps the object readable after the block. The count goes to 3, to 2 when the thread
        // ends and the scheduler lets go, and to 1 when the TestThread is destroyed.
        RuntimeLockObject(object);
        ThreadResume(object);
        YieldUntil([&] { return done && !thread.Running(); });
        EXPECT_EQ(object->refCount, 2);
    }
    EXPECT_EQ(object->refCount, 1);
    RuntimeUnlockObject(object);
}

// The thread has never run, so there is nothing to suspend, wake or end. None of the calls raises
// or starts it.
TEST_F(ThreadMembers, MembersOfThreadsThatAreNotRunningDoNothing)
{
    TestThread thread([] {});
    ThreadSuspend(thread.object());
    ThreadResume(thread.object());
    ThreadSleep(thread.object(), 100, true);
    ThreadKill(thread.object());
    EXPECT_FALSE(thread.Running());
    EXPECT_EQ(thread.State(), 4);
}

TEST_F(ThreadMembers, ANilThreadRaisesNilObjectException)
{
    // Each member is paired with a label, which the loop prints so that a failure tells which
    // member it was.
    const std::vector<std::pair<const char*, std::function<void()>>> members = {
        {"Run", [] { threadRun(nullptr); }},
        {"Suspend", [] { ThreadSuspend(nullptr); }},
        {"Resume", [] { ThreadResume(nullptr); }},
        {"Sleep", [] { ThreadSleep(nullptr, 10, false); }},
        {"Kill", [] { ThreadKill(nullptr); }},
        {"StackSize", [] { ThreadGetStackSize(nullptr); }},
        {"StackSize=", [] { ThreadSetStackSize(nullptr, 1); }},
        {"ThreadID", [] { ThreadGetID(nullptr); }},
        {"Priority", [] { ThreadGetPriority(nullptr); }},
        {"Priority=", [] { ThreadSetPriority(nullptr, 3); }},
        {"State", [] { ThreadGetState(nullptr); }},
    };
    for (const auto& [name, call] : members) {
        std::optional<threadtest::Raised> raised = Catch(call);
        ASSERT_TRUE(raised) << name;
        EXPECT_EQ(raised->className, "NilObjectException") << name;
    }
}

} // namespace
