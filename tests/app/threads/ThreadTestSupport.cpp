/*
 * Lets tests run plain C++ functions as the bodies of Thread objects. Each body sits in a map
 * keyed by its object's address, and the Thread class's Run event points at one function that
 * looks the body up there. The runtime classes are built on first use, and the helpers create
 * their thread and lock objects from them. The fixture insists that the main thread is alone
 * before a test; afterwards it kills what still runs, yields once, and then checks the scheduler's
 * state.
 */
#include "ThreadTestSupport.h"

#include <unordered_map>

#include "app/threads/LockObjects.h"
#include "app/threads/RuntimeThread.h"
#include "app/threads/SchedulerState.h"
#include "app/threads/ThreadObject.h"
#include "app/AppExceptionClasses.h"
#include "common/Watchdog.h"
#include "core/exceptions/StackBounds.h"

namespace threadtest {

namespace {

std::unordered_map<RuntimeObject*, std::function<void()>>& Bodies()
{
    static std::unordered_map<RuntimeObject*, std::function<void()>> bodies;
    return bodies;
}

// The target of every Thread object's Run event. It calls a copy of the function, so erasing the
// map entry does not destroy a body that is still executing. An object without an entry returns at
// once.
void RunBody(RuntimeObject* thread)
{
    auto found = Bodies().find(thread);
    if (found == Bodies().end()) return;
    std::function<void()> body = found->second;
    body();
}

bool RecordUnhandled(RuntimeObject* exception)
{
    // A null exception, or one without a class, is recorded as an empty name, so the list still
    // grows and the emptiness check in TearDown notices it.
    Unhandled().push_back(exception && exception->classPtr ? StringToCString(exception->classPtr->name) : "");
    return true;
}

RuntimeClass* MakeClass(const char* name, RuntimeClass* base, int32_t size, int32_t events = 0)
{
    // The event table has room for the base's events plus the class's own: 0 + 1 for Thread, 0 + 0
    // for Mutex over CriticalSection.
    RuntimeClass* cls = RuntimeNewClass(base, 0, 0, (base ? base->events.count : 0) + events, 0, 0, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = size;
    return cls;
}

// The main thread as start-up leaves it: its stack recorded, priority 5.
class SchedulerEnvironment final : public testing::Environment {
public:
    void SetUp() override { InitStackChecker(262144, CallingThreadStackBase()); }
};

// Registered during static initialization, before the tests run; googletest owns and deletes the
// object.
[[maybe_unused]] testing::Environment* const sEnvironment =
    testing::AddGlobalTestEnvironment(new SchedulerEnvironment);

} // namespace

const Classes& InstallClasses()
{
    static const Classes classes = [] {
        Classes c{};
        c.runtimeException = apptest::AppExceptionClasses().runtimeException;
        c.threadEnd = apptest::AppExceptionClasses().threadEnd;

        c.thread = MakeClass("Thread", nullptr, sizeof(ThreadObject), 1);
        c.thread->initializer = ThreadInitializer;
        c.thread->events.entries[0].name = StringFromCString("Run");
        c.thread->events.entries[0].vector = reinterpret_cast<RuntimeCode>(RunBody);

        c.semaphore = MakeClass("Semaphore", nullptr, sizeof(SemaphoreObject));
        c.semaphore->initializer = SemaphoreInitializer;
        c.semaphore->finalizer = SemaphoreFinalizer;
        c.criticalSection = MakeClass("CriticalSection", nullptr, sizeof(CriticalSectionObject));
        c.criticalSection->initializer = CriticalSectionInitializer;
        c.criticalSection->finalizer = CriticalSectionFinalizer;
        // The base must exist by now, because MakeClass reads its event count.
        c.mutex = MakeClass("Mutex", c.criticalSection, sizeof(MutexObject));
        c.mutex->initializer = MutexInitializer;
        c.mutex->finalizer = MutexFinalizer;

        return c;
    }();
    return classes;
}

TestThread::TestThread(std::function<void()> body, int32_t priority)
    : mObject(RuntimeNewObject(InstallClasses().thread))
{
    Bodies()[mObject] = std::move(body);
    ThreadSetPriority(mObject, 0, priority);
}

TestThread::~TestThread()
{
    // A thread still running is killed before its body and this object's reference go away.
    if (Running()) ThreadKill(mObject);
    // The key is a raw address, so an entry left behind could match a later object allocated in
    // the same place.
    Bodies().erase(mObject);
    RuntimeUnlockObject(mObject);
}

bool TestThread::Running() const { return reinterpret_cast<ThreadObject*>(mObject)->record != nullptr; }

RuntimeThreadImp* RecordOf(const TestThread& thread)
{
    return reinterpret_cast<ThreadObject*>(thread.object())->record;
}

int32_t SlotsOf(const RuntimeThreadImp* record)
{
    int32_t count = 0;
    // Each comparison adds 0 or 1: with slots owned by A, B, A the count for A is 2.
    for (uint32_t i = 0; i < PrioritySlots().size(); ++i) count += PrioritySlots()[i]->thread == record;
    return count;
}

RuntimeObject* NewSemaphore(int32_t initialCount)
{
    RuntimeObject* semaphore = RuntimeNewObject(InstallClasses().semaphore);
    Semaphore_Constructor(semaphore, initialCount);
    return semaphore;
}

RuntimeObject* NewCriticalSection() { return RuntimeNewObject(InstallClasses().criticalSection); }

RuntimeObject* NewMutex(const std::string& name)
{
    RuntimeObject* mutex = RuntimeNewObject(InstallClasses().mutex);
    stringStorage* text = StringFromCString(name.c_str());
    MutexContructor(mutex, text);
    RuntimeUnlockString(text);
    return mutex;
}

std::optional<Raised> Catch(const std::function<void()>& body)
{
    OMBRIX_TRY { body(); }
    OMBRIX_CATCH(exception)
    {
        RuntimeExceptionObject* fields = exception.fields();
        // The names and message become std::string copies, so the result outlives the exception
        // object.
        return Raised{StringToCString(exception.get()->classPtr->name), StringToCString(fields->Message),
                      fields->ErrorNumber};
    }
    return std::nullopt;
}

std::vector<std::string>& Unhandled()
{
    static std::vector<std::string> unhandled;
    return unhandled;
}

// Tests the condition first, so one that already holds costs no turn. There is no time limit: some
// other thread must make it true.
void YieldUntil(const std::function<bool()>& condition)
{
    while (!condition()) YieldToNextThread();
}

void ThreadFixture::SetUp()
{
    InstallClasses();
    // Other fixtures install hooks of their own.
    SetUnhandledExceptionHook(RecordUnhandled);
    Unhandled().clear();
    ASSERT_EQ(GetCurrentRuntimeThread(), GetMainThread());
    ASSERT_FALSE(HasMultipleThreads());
}

void ThreadFixture::TearDown()
{
    KillAllRunningThreadsExceptMain();
    // The last hand-off deletes the ended threads' records.
    YieldToNextThread();
    EXPECT_FALSE(HasMultipleThreads());
    EXPECT_EQ(sDeadThreadList, nullptr);
    // The main thread alone has no dispatcher left (later yields skip the turn).
    EXPECT_FALSE(sDispatcherTaskExists);
    EXPECT_EQ(DebuggerThreadStackCount(), 1);
    EXPECT_EQ(PrioritySlots().size(), 5u);
    // A test that provokes unhandled exceptions has to clear the list itself before it ends.
    EXPECT_TRUE(Unhandled().empty());
}

} // namespace threadtest
