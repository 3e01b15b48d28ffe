#include <gtest/gtest.h>

#include <stdexcept>

#include "CocoaFixture.h"
#include <ombrix/threads.h>

#include "app/BackgroundTask.h"
#include "app/IdleWork.h"
#include "app/Pollable.h"
#include "app/threads/ThreadObject.h"
#include "cocoa/CocoaApplication.h"
#include "common/Watchdog.h"

namespace {

using namespace cocoa_test;

class LoggingTask final : public BackgroundTask {
public:
    explicit LoggingTask(int32_t period) : BackgroundTask(period) {}
    void PerformTask() override { Log().push_back("task"); }
};

using IdleStep = CocoaApplication;

// A language thread that logs "yield" at each turn the scheduler gives it,
// then suspends itself until Resume. The thread dispatcher (a background
// task) is held meanwhile, so that turns come from the idle step's own call.
class TurnLogger {
public:
    TurnLogger()
    {
        mClass = RuntimeNewClass(nullptr, 0, 0, 1, 0, 0, 0);
        mClass->name = StringFromCString("Thread");
        mClass->instanceSize = sizeof(ThreadObject);
        mClass->initializer = ThreadInitializer;
        mClass->events.entries[0].name = StringFromCString("Run");
        mClass->events.entries[0].vector = reinterpret_cast<RuntimeCode>(&Turns);
        mThread = RuntimeNewObject(mClass);
        sStop = false;
        DebuggerSuspendThreadDispatcher();
        threadRun(mThread);
        Log().clear();
    }
    ~TurnLogger()
    {
        sStop = true;
        ThreadResume(mThread);
        while (reinterpret_cast<ThreadObject*>(mThread)->record) YieldToNextThread();
        RuntimeUnlockObject(mThread);
        RuntimeDestroyClass(mClass);
        DebuggerResumeThreadDispatcher();
    }
    void Resume() { ThreadResume(mThread); }

private:
    static void Turns(RuntimeObject* thread)
    {
        while (!sStop) {
            Log().push_back("yield");
            ThreadSuspend(thread);
        }
    }
    static inline bool sStop = false;
    RuntimeClass* mClass;
    RuntimeObject* mThread;
};

// The subsystems' bits of the idle-work word, raised for a test as a
// serial port's input or a listed socket raises them, and put back as they
// were afterwards.
class RaisedIdleWork {
public:
    explicit RaisedIdleWork(uint32_t bits) : saved_(IdleWork()) { RaiseIdleWork(bits); }
    ~RaisedIdleWork()
    {
        LowerIdleWork(~saved_);
        RaiseIdleWork(saved_);
    }

private:
    uint32_t saved_;
};

TEST_F(IdleStep, RunsItsFiveCallsInOrder)
{
    LogIdleSteps();
    CocoaServices& services = GetCocoaServices();
    services.runFireSerial = [] { Log().push_back("serial"); };
    services.netIdle = [](int flag) { Log().push_back("net " + std::to_string(flag)); };
    RaisedIdleWork work(kIdleWorkSerial | kIdleWorkNet);
    TurnLogger thread;
    LoggingTask timed(0), untimed(0);
    untimed.DestroyTimer();  // the idle step considers only tasks with a platform timer

    thread.Resume();
    controller()->pullForOX();
    EXPECT_EQ(Log(), (std::vector<std::string>{"poll", "serial", "net 0", "task", "yield"}));
}

TEST_F(IdleStep, CallsEachSubsystemOnlyWhileItsBitIsUp)
{
    CocoaServices& services = GetCocoaServices();
    services.runFireSerial = [] { Log().push_back("serial"); };
    services.netIdle = [](int) { Log().push_back("net"); };
    struct Case {
        uint32_t bits;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0, {}},
        {kIdleWorkSerial, {"serial"}},
        {kIdleWorkNet, {"net"}},
        {kIdleWorkSerial | kIdleWorkNet, {"serial", "net"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        RaisedIdleWork saved(0);
        LowerIdleWork(kIdleWorkSerial | kIdleWorkNet);
        RaiseIdleWork(c.bits);
        Log().clear();
        controller()->pullForOX();
        EXPECT_EQ(Log(), c.calls);
    }
}

TEST_F(IdleStep, AStepThatGivesALaterSubsystemWorkHasItRunInTheSameStep)
{
    // A pollable whose poll lists a socket, as compiled code in a Poll may:
    // the socket's pass follows in the same idle step.
    CocoaServices& services = GetCocoaServices();
    services.netIdle = [](int) { Log().push_back("net"); };
    RaisedIdleWork saved(0);
    LowerIdleWork(kIdleWorkNet);
    struct Lister final : Pollable {
        void Poll() override
        {
            Log().push_back("poll");
            RaiseIdleWork(kIdleWorkNet);
        }
    } lister;
    AddToPollableList(&lister);
    controller()->pullForOX();
    RemoveFromPollableList(&lister);
    EXPECT_EQ(Log(), (std::vector<std::string>{"poll", "net"}));
}

TEST_F(IdleStep, SkipsTheServicesThatAreNotThere)
{
    LogIdleSteps();
    LoggingTask task(0);
    controller()->pullForOX();
    EXPECT_EQ(Log(), (std::vector<std::string>{"poll", "task"}));
}

TEST_F(IdleStep, FollowsEveryDispatchedEventWhenNoModalSessionRuns)
{
    LogIdleSteps();
    auto window = platform::objc::MakeRef<TestWindow>("w");
    app()->InjectEvent(MakeEvent(1, window.get()).get());
    app()->InjectEvent(MakeEvent(2, nullptr).get());  // no window to dispatch to, still an idle step
    EXPECT_EQ(Log(), (std::vector<std::string>{"w:event 1", "poll", "poll"}));
}

TEST_F(IdleStep, AnExceptionInAHandlerReachesTheAppObjectAndTheLoopGoesOn)
{
    auto window = platform::objc::MakeRef<TestWindow>("w");
    window->onEvent = [](long n) {
        if (n == 1) throw std::runtime_error("from the handler");
    };
    app()->postEvent_atStart(MakeEvent(1, window.get()).get(), false);
    app()->postEvent_atStart(MakeEvent(2, window.get()).get(), false);
    window->onEvent = [inner = window->onEvent](long n) {
        inner(n);
        if (n == 2) TerminateCocoa();
    };
    RunCocoaEventLoop();
    EXPECT_EQ(Log(), (std::vector<std::string>{"w:event 1", "unhandled from the handler", "w:event 2"}));
}

TEST_F(IdleStep, AfterStopNothingIsDispatchedAndNoIdleStepRuns)
{
    LogIdleSteps();
    GetCocoaServices().fireCloseEvents = [] { Log().push_back("close events"); };
    auto window = platform::objc::MakeRef<TestWindow>("w");
    TerminateCocoa();
    EXPECT_TRUE(app()->IsQuitting());
    app()->InjectEvent(MakeEvent(1, window.get()).get());
    app()->sendEvent(nullptr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"close events"}));
}

} // namespace
