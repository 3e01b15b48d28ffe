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
#include "platform/appkit/Clock.h"
#include "platform/appkit/Timer.h"
#include "platform/objc/Selector.h"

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

// One script of handlers run by the loop with its events of two types: an
// application's own event takes the short way to its window, a key down the
// general one (past the main menu's key equivalents). Both give the same
// sequence: a handler that raises, one that posts at the end and at the
// start, one that begins a modal session whose pass dispatches what is
// queued, a language thread waiting to run when an event is done, and a
// timer that comes due between two events.
class DispatchPaths : public CocoaApplication, public testing::WithParamInterface<platform::appkit::EventType> {};

TEST_P(DispatchPaths, GiveTheSameSequenceOfHandlersIdleStepsThreadsAndTimers)
{
    using platform::appkit::Event;
    using platform::appkit::EventRecord;
    LogIdleSteps();
    TurnLogger thread;
    auto window = platform::objc::MakeRef<TestWindow>("w");
    auto modal = platform::objc::MakeRef<TestWindow>("m");
    auto timerTarget = platform::objc::MakeRef<TestWindow>("t");
    auto post = [&](long n, bool atStart) {
        EventRecord record;
        record.type = GetParam();
        record.data1 = n;
        record.window = window.get();
        app()->postEvent_atStart(Event::Make(record).get(), atStart);
    };
    window->onEvent = [&](long n) {
        switch (n) {
        case 2: throw std::runtime_error("raised");
        case 3:
            post(10, false);
            post(11, true);
            break;
        case 4: controller()->beginOXModalSessionForWindow(modal.get()); break;
        case 5: controller()->endOXModalSessionForWindow(modal.get()); break;
        case 6: thread.Resume(); break;
        case 7: {
            // Due at once, so that it fires before the next event is taken.
            platform::appkit::Timer* timer = platform::appkit::Timer::scheduledTimerWithTimeInterval(
                1.0, timerTarget.get(), platform::objc::SelectorFromString("set"), nullptr, false);
            timer->setFireDate(platform::appkit::MonotonicSeconds());
            break;
        }
        case 10: TerminateCocoa(); break;
        }
    };
    for (long n = 1; n <= 9; ++n) post(n, false);
    RunCocoaEventLoop();
    EXPECT_EQ(Log(), (std::vector<std::string>{
                         "w:event 1", "poll",                        //
                         "w:event 2", "unhandled raised",            // no idle step after a raise
                         "w:event 3", "poll",                        //
                         "w:event 11", "poll",                       // posted at the start
                         "w:event 4",                                // its session's pass:
                         "w:event 5", "poll",                        //   the events queued then
                         "poll",                                     //   the session's own idle step
                         "w:event 6", "poll", "yield",               // the thread's turn
                         "w:event 7", "poll",                        //
                         "t:set",                                    // the timer, before the next event
                         "w:event 8", "poll",                        //
                         "w:event 9", "poll",                        //
                         "w:event 10", "poll",                       // stops after its idle step
                     }));
}

INSTANTIATE_TEST_SUITE_P(ShortAndGeneral, DispatchPaths,
                         testing::Values(platform::appkit::kApplicationDefined, platform::appkit::kKeyDown));

} // namespace
