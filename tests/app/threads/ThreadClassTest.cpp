/*
 * Drives thread objects through the functions behind the Thread members, then checks that the
 * class definitions name those same functions. A typical thread body stops itself with
 * ThreadSuspend, which returns control to the main thread so that it can look at a thread in
 * mid-run. ThreadResume makes the body ready again, and YieldUntil gives up turns until the
 * awaited state is reached. Tests that start a thread wait for its end before they return, because
 * the bodies use local variables by reference.
 */
#include "ThreadTestSupport.h"

#include "app/threads/RuntimeThread.h"
#include "app/threads/ThreadObject.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using threadtest::Catch;
using threadtest::TestThread;
using threadtest::YieldUntil;

class ThreadMembers : public threadtest::ThreadFixture {};

// Gives back the reference that came with the current thread and returns the bare pointer, so
// callers must not release it. The pointer stays good during the body, since the TestThread and
// the scheduler each hold the object.
RuntimeObject* Self()
{
    RuntimeObject* self = OMBRGetCurrentThread();
    RuntimeUnlockObject(self);
    return self;
}

TEST_F(ThreadMembers, StateFollowsWhatTheThreadIsDoing)
{
    RuntimeObject* section = threadtest::NewCriticalSection();
    int32_t ownState = -1;
    // The body stops three times, suspended, asleep and waiting for the section, and the main
    // thread ends each stop in that same order.
    TestThread thread([&] {
        ownState = ThreadGetState(Self());
        ThreadSuspend(Self());
        // Not slept to the end: the second ThreadResume cuts the minute short.
        ThreadSleep(Self(), 60000, false);
        criticalsection_enter(section);
        criticalsection_leave(section);
    });
    EXPECT_EQ(thread.State(), 4);  // never run
    // Taken before the body starts, so that its own enter has to wait and state 1 can be seen.
    criticalsection_enter(section);
    thread.Run();
    EXPECT_EQ(ownState, 0);
    EXPECT_EQ(thread.State(), 2);  // suspended
    ThreadResume(thread.object());
    // ThreadResume only makes the thread ready. It reaches its next stop when the main thread
    // yields to it.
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
    // The cases share one thread, so their order counts: 0 and -3 find the priority at 5 and leave
    // it there, while 0 after the 7 would have to expect 7.
    for (Case c : {Case{0, 5}, Case{-3, 5}, Case{7, 7}, Case{1, 1}}) {
        ThreadSetPriority(thread.object(), 0, c.set);
        EXPECT_EQ(ThreadGetPriority(thread.object()), c.expected) << c.set;
    }
    ThreadSetPriority(thread.object(), 0, 7);
    thread.Run();
    EXPECT_EQ(threadtest::SlotsOf(threadtest::RecordOf(thread)), 7);
    // On a live thread too, 0 is ignored and the slots stay at 7, while the 3 that follows changes
    // them at once, without a new Run.
    ThreadSetPriority(thread.object(), 0, 0);
    EXPECT_EQ(threadtest::SlotsOf(threadtest::RecordOf(thread)), 7);
    ThreadSetPriority(thread.object(), 0, 3);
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
    // Unlike a priority, a size below one is not ignored but brings the default back: 0 turns
    // 100000 into 65536. The last case leaves 262144, which the checks after Run rely on.
    for (Case c : {Case{100000, 100000}, Case{0, 65536}, Case{-5, 65536}, Case{262144, 262144}}) {
        ThreadSetStackSize(thread.object(), 0, c.set);
        EXPECT_EQ(ThreadGetStackSize(thread.object()), c.expected) << c.set;
    }
    thread.Run();
    // The refused size, 1048576, must reach neither the object nor the record of the running
    // thread, so both are compared with 262144 below.
    std::optional<threadtest::Raised> raised = Catch([&] { ThreadSetStackSize(thread.object(), 0, 1 << 20); });
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->className, "ThreadAlreadyRunningException");
    EXPECT_EQ(raised->message, "");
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
    // The ID is nonzero only during a run: 0 before the first one and 0 again after the end.
    EXPECT_EQ(ThreadGetID(thread.object()), 0);
    thread.Run();
    EXPECT_NE(ThreadGetID(thread.object()), 0);
    // The second Run must raise before it enters the body again, which is why runs is still 1
    // afterwards.
    std::optional<threadtest::Raised> raised = Catch([&] { thread.Run(); });
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->className, "ThreadAlreadyRunningException");
    EXPECT_EQ(raised->message, "You cannot call Run on a thread that is already running.");
    EXPECT_EQ(raised->errorNumber, 0);
    EXPECT_EQ(runs, 1);

    ThreadResume(thread.object());
    YieldUntil([&] { return !thread.Running(); });
    EXPECT_EQ(ThreadGetID(thread.object()), 0);
    // The same object starts over from the top of its body, so runs goes from 1 to 2 and the body
    // suspends itself once more.
    thread.Run();
    EXPECT_EQ(runs, 2);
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
        // One reference is the TestThread's, the other the scheduler's.
        EXPECT_EQ(object->refCount, 2);
        // A reference of the test's own keeps the object readable after the TestThread is gone.
        // The count goes from 2 to 3 here, back to 2 when the run ends and the scheduler lets go,
        // and to 1 at the end of the block.
        RuntimeLockObject(object);
        ThreadResume(object);
        // done turns true inside the body, before the thread has ended, so it alone would not show
        // that the scheduler has dropped its reference.
        YieldUntil([&] { return done && !thread.Running(); });
        EXPECT_EQ(object->refCount, 2);
    }
    EXPECT_EQ(object->refCount, 1);
    RuntimeUnlockObject(object);
}

TEST_F(ThreadMembers, MembersOfThreadsThatAreNotRunningDoNothing)
{
    TestThread thread([] {});
    // The thread was never started, so each call has to return without raising, and ThreadResume
    // in particular must not start it.
    ThreadSuspend(thread.object());
    ThreadResume(thread.object());
    ThreadSleep(thread.object(), 100, true);
    ThreadKill(thread.object());
    EXPECT_FALSE(thread.Running());
    EXPECT_EQ(thread.State(), 4);
}

TEST_F(ThreadMembers, ANilThreadRaisesNilObjectException)
{
    // The names serve as labels for failures, and a trailing "=" marks the setter of a property.
    const std::vector<std::pair<const char*, std::function<void()>>> members = {
        {"Run", [] { threadRun(nullptr); }},
        {"Suspend", [] { ThreadSuspend(nullptr); }},
        {"Resume", [] { ThreadResume(nullptr); }},
        {"Sleep", [] { ThreadSleep(nullptr, 10, false); }},
        {"Kill", [] { ThreadKill(nullptr); }},
        {"StackSize", [] { ThreadGetStackSize(nullptr); }},
        {"StackSize=", [] { ThreadSetStackSize(nullptr, 0, 1); }},
        {"ThreadID", [] { ThreadGetID(nullptr); }},
        {"Priority", [] { ThreadGetPriority(nullptr); }},
        {"Priority=", [] { ThreadSetPriority(nullptr, 0, 3); }},
        {"State", [] { ThreadGetState(nullptr); }},
    };
    for (const auto& [name, call] : members) {
        std::optional<threadtest::Raised> raised = Catch(call);
        ASSERT_TRUE(raised) << name;
        EXPECT_EQ(raised->className, "NilObjectException") << name;
    }
}

} // namespace

#include "app/threads/ThreadClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/Resolver.h"

namespace {

// Searches the definition's own list and not its superclass's, so a method that is merely
// inherited gives null and fails the comparison. That is why Mutex has to list Enter, TryEnter and
// Leave itself.
RuntimeCode MethodOf(const ObjectDefinition* defn, const char* name)
{
    for (const ObjectMethod* m = defn->methods; m; m = m->next)
        if (TextOf(m->name) == name) return m->row.method.toc;
    return nullptr;
}

// Brings functions of different signatures to one pointer type so that they can be compared. The
// results are not called here.
template <typename F>
RuntimeCode Code(F* function)
{
    return reinterpret_cast<RuntimeCode>(function);
}

// Methods are looked up one by one, so an additional method in a definition goes unnoticed, while
// the properties of Thread are compared as a whole list.
TEST(ThreadClassDefinitions, NameEveryMemberWithItsFunction)
{
    struct Case {
        ObjectDefinition* defn;
        const char* className;
        ObjectDefinition* super;
        RuntimeCode initializer;
        std::vector<std::pair<const char*, RuntimeCode>> methods;
    };
    const std::vector<Case> cases = {
        {ThreadClass(), "Thread", ObjectClass(), Code(ThreadInitializer),
         {{"Run", Code(threadRun)},
          {"Suspend", Code(ThreadSuspend)},
          {"Resume", Code(ThreadResume)},
          {"Sleep", Code(ThreadSleep)},
          {"Kill", Code(ThreadKill)}}},
        {SemaphoreClass(), "Semaphore", ObjectClass(), Code(SemaphoreInitializer),
         {{"Constructor", Code(Semaphore_Constructor)},
          {"Signal", Code(Semaphore_Signal)},
          {"TrySignal", Code(Semaphore_TrySignal)},
          {"Release", Code(semaphore_release)}}},
        {CriticalSectionClass(), "CriticalSection", ObjectClass(), Code(CriticalSectionInitializer),
         {{"Enter", Code(criticalsection_enter)},
          {"TryEnter", Code(CriticalSection_TryEnter)},
          {"Leave", Code(criticalsection_leave)}}},
        {MutexClass(), "Mutex", CriticalSectionClass(), Code(MutexInitializer),
         {{"Constructor", Code(MutexContructor)},
          {"Enter", Code(MutexLock)},
          {"TryEnter", Code(MutexTryLock)},
          {"Leave", Code(MutexUnlock)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        EXPECT_EQ(TextOf(c.defn->className), c.className);
        EXPECT_EQ(c.defn->super, c.super);
        EXPECT_EQ(c.defn->initializer.toc, c.initializer);
        EXPECT_TRUE(c.defn->consoleSafe);
        for (const auto& [name, function] : c.methods) EXPECT_EQ(MethodOf(c.defn, name), function) << name;
    }
    // Has to be an ASSERT, since the next line reads through the pointer.
    ASSERT_NE(ThreadClass()->hooks, nullptr);
    EXPECT_EQ(TextOf(ThreadClass()->hooks->name), "Run");
    // Collected in definition order with a mark for a missing setter, so a reordered or added
    // property fails the comparison, and so does one that gains or loses its setter.
    std::vector<std::string> properties;
    for (const InstanceVariable* p = ThreadClass()->properties; p; p = p->next)
        properties.push_back(std::string(TextOf(p->name)) + (p->setter ? "" : " (read-only)"));
    EXPECT_EQ(properties, (std::vector<std::string>{"StackSize", "ThreadID (read-only)", "Priority",
                                                    "State (read-only)"}));
    // These two are reached by link name and not through a class definition.
    EXPECT_EQ(ResolveLinkName("DebuggerThreadCount"), Code(DebuggerThreadCount));
    EXPECT_EQ(ResolveLinkName("DebuggerThreadLookup"), Code(DebuggerThreadLookup));
}

} // namespace
