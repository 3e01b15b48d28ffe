// The event loop against a bare epoll + eventfd/timerfd loop doing the same
// work: posted events dispatched through the loop, run-loop timers started
// and stopped, the CPU an idle loop uses over two seconds, and the same with
// one language thread asleep (waking once a second) beside it.
#include <benchmark/benchmark.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <pthread.h>

#include <atomic>
#include <deque>
#include <mutex>

#include <ombrix/application.h>
#include <ombrix/objects.h>
#include <ombrix/threads.h>

#include "app/ApplicationObject.h"
#include "app/threads/ThreadObject.h"
#include "app/Timer.h"
#include "cocoa/CocoaApplication.h"
#include "cocoa/OXNSApplication.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/RunLoop.h"
#include "platform/appkit/Timer.h"
#include "platform/objc/AutoreleasePool.h"

namespace {

using namespace platform::appkit;
using platform::objc::Object;
using platform::objc::SelectorFromString;

// ---- the library's loop ----

RuntimeObject* gAppObject = nullptr;

// Runs the function with nothing around it, so an exception thrown inside goes straight through to
// the caller.
void CallDirectly(RuntimeObject*, void (*function)()) { function(); }

// Both sides count with this pair, and each iteration resets them before posting. The stop test is
// an equality, so the count must begin at 0 and the batch must be at least 1; with a batch of 10
// the tenth event stops the loop.
long gHandled = 0;
long gStopAt = 0;

// A window that counts its events and stops the loop at the last one.
class CountingWindow final : public Object {
    OX_OBJC_CLASS(CountingWindow, Object)
public:
    void sendEvent(Event*)
    {
        if (++gHandled == gStopAt) TerminateCocoaLoopOnly();
    }
    // The qualified name calls Application's own stop, passing over any override in a derived
    // application class.
    static void TerminateCocoaLoopOnly() { Application::Shared()->Application::stop(nullptr); }
    // Does nothing; it only gives the repeating timers below a selector to be aimed at.
    void tick(Object*) {}
};
OX_OBJC_DEFINE_CLASS(CountingWindow, "BenchCountingWindow");
OX_OBJC_METHOD(CountingWindow, "sendEvent:", &CountingWindow::sendEvent);
// This string must match the one given to SelectorFromString in the timer benchmark, colon
// included.
OX_OBJC_METHOD(CountingWindow, "tick:", &CountingWindow::tick);

// Gives the application that the benchmarks run. The object behind it is made on the first call
// and kept for the whole process, while the services hook is set again on each call. Each
// benchmark that calls this ends with DestroySharedApplication, so the next call starts over.
OXNSApplication* LibraryApplication()
{
    if (!gAppObject) {
        RuntimeClass* appClass = RuntimeNewClass(nullptr, 1, 0, 0, 0, 0, 0);
        appClass->instanceSize = sizeof(RuntimeObject);
        // The loop's callbacks are reached by this method name; the class has this one entry, and
        // it leads to CallDirectly.
        appClass->methods.entries[0].name = StringFromCString("_CallFunctionWithExceptionHandling");
        appClass->methods.entries[0].function = reinterpret_cast<RuntimeCode>(&CallDirectly);
        gAppObject = RuntimeNewObject(appClass);
    }
    GetApplicationObjectServices().applicationObject = [] { return gAppObject; };
    InitCocoa();
    return OXNSApplication::sharedApplication();
}

void BM_PostedEvents_Ours(benchmark::State& state)
{
    OXNSApplication* app = LibraryApplication();
    auto window = platform::objc::MakeRef<CountingWindow>();
    const long batch = state.range(0);
    // The events are made once and posted again in every iteration, so making them is not timed.
    // The references held here keep them alive between runs.
    std::vector<platform::objc::Ref<Event>> events;
    for (long i = 0; i < batch; ++i) {
        EventRecord record;
        // The record takes a plain pointer; the window is declared before the events, so it is
        // destroyed after them.
        record.window = window.get();
        record.data1 = i;
        events.push_back(Event::Make(record));
    }
    for (auto _ : state) {
        gHandled = 0;
        gStopAt = batch;
        // With atStart false each event joins the end of the queue, so all of the batch is handled
        // before the last one stops the loop.
        for (auto& e : events) app->postEvent_atStart(e.get(), false);
        app->run();
    }
    // Turns the time into a rate per event, so that batches of 10 and 1000 can be compared.
    state.SetItemsProcessed(state.iterations() * batch);
    Application::DestroySharedApplication();
}
BENCHMARK(BM_PostedEvents_Ours)->Arg(10)->Arg(1000);

// ---- the bare loop: a locked queue, an eventfd to wake epoll_wait ----
// Its events are made beforehand and counted, as ours are: the queue holds
// a reference from the post until the event has been handled, so a poster
// may let its own go at once.

struct BareEvent {
    // The count starts at 1 for whoever made the event; each post adds one, which Run gives back.
    std::atomic<int> refs{1};
    long data1 = 0;
    void (*handler)(long) = nullptr;
};

// Relaxed order is enough, as the caller already holds a reference and nothing is published by the
// increment.
void Retain(BareEvent* event) { event->refs.fetch_add(1, std::memory_order_relaxed); }
// fetch_sub returns the count before the subtraction, so 1 means this was the last reference. The
// acquire-release order makes what other holders wrote visible before the delete.
void Release(BareEvent* event)
{
    if (event->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete event;
}

// Events pass from Post to Run through a queue under one mutex. The eventfd is written only while
// the loop has declared itself asleep, so posting to a busy loop costs no system call.
class BareLoop {
public:
    // The eventfd is non-blocking so that a read after a wake-up without a count returns at once
    // rather than hanging the loop.
    BareLoop() : epoll_(epoll_create1(EPOLL_CLOEXEC)), wake_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    {
        epoll_event ev{EPOLLIN, {.fd = wake_}};
        epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &ev);
    }
    ~BareLoop()
    {
        close(wake_);
        close(epoll_);
    }
    void Post(BareEvent* event)
    {
        // The queue's reference is taken before the event can be seen there; otherwise the loop
        // could handle and release it first.
        Retain(event);
        std::lock_guard lock(mutex_);
        queue_.push_back(event);
        // The flag is read under the same mutex Run sets it under. A post that comes after Run has
        // unlocked but before it waits still leaves the eventfd readable, so epoll_wait returns at
        // once and the wake-up is not lost.
        if (sleeping_) {
            uint64_t one = 1;
            [[maybe_unused]] ssize_t n = write(wake_, &one, sizeof one);
        }
    }
    // Handles events in the order posted until a handler calls Stop, and sleeps while the queue is
    // empty. Events left behind by a stop stay queued for the next Run.
    void Run()
    {
        // Clears any earlier stop, so a Stop made before Run begins has no effect.
        stop_ = false;
        while (!stop_) {
            BareEvent* event;
            {
                std::unique_lock lock(mutex_);
                if (queue_.empty()) {
                    sleeping_ = true;
                    lock.unlock();
                    epoll_event ev;
                    epoll_wait(epoll_, &ev, 1, -1);
                    uint64_t count;
                    // One read takes the whole count and sets it to zero: three posts during a
                    // sleep cost three writes but one read.
                    [[maybe_unused]] ssize_t n = read(wake_, &count, sizeof count);
                    lock.lock();
                    sleeping_ = false;
                    // Goes back to test the queue again, since epoll_wait may also return early,
                    // for example on a signal.
                    continue;
                }
                event = queue_.front();
                queue_.pop_front();
            }
            // The handler runs after the mutex is released, so it may itself call Post.
            event->handler(event->data1);
            Release(event);
        }
    }
    void Stop() { stop_ = true; }
    // Lets the idle benchmarks add a timerfd and wait on the set themselves; they never call Run.
    int EpollFd() const { return epoll_; }

private:
    int epoll_;
    int wake_;
    std::mutex mutex_;
    std::deque<BareEvent*> queue_;
    bool sleeping_ = false;
    bool stop_ = false;
};

// The handler is a plain function pointer and its lambda can capture nothing, so it finds the loop
// to stop here.
BareLoop* gBare = nullptr;

void BM_PostedEvents_Ref(benchmark::State& state)
{
    BareLoop loop;
    gBare = &loop;
    const long batch = state.range(0);
    std::vector<BareEvent*> events;
    for (long i = 0; i < batch; ++i) {
        events.push_back(new BareEvent);
        events.back()->data1 = i;
        events.back()->handler = [](long) {
            if (++gHandled == gStopAt) gBare->Stop();
        };
    }
    for (auto _ : state) {
        gHandled = 0;
        gStopAt = batch;
        // Everything is posted before Run starts, so the loop is never asleep here and the eventfd
        // is not written.
        for (BareEvent* event : events) loop.Post(event);
        loop.Run();
    }
    // Each Run has emptied the queue, so only the maker's reference is left and this release
    // deletes the event.
    for (BareEvent* event : events) Release(event);
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_PostedEvents_Ref)->Arg(10)->Arg(1000);

// ---- run-loop timers started and stopped ----

void BM_RunLoopTimerStartStop_Ours(benchmark::State& state)
{
    auto target = platform::objc::MakeRef<CountingWindow>();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // A pool for each turn lets autoreleased objects go at once instead of piling up over
            // 10000 timers.
            platform::objc::AutoreleaseScope pool;
            // The run loop is not run here, so the timer never fires; only scheduling and
            // invalidating are measured.
            Timer* timer = Timer::scheduledTimerWithTimeInterval(0.25, target.get(), SelectorFromString("tick:"),
                                                                 nullptr, true);
            timer->invalidate();
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_RunLoopTimerStartStop_Ours);

// The bare form of a start and a stop: arming and disarming a timerfd.
void TimerfdStartStop(benchmark::State& state)
{
    int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            // The interval comes first, then the first expiry: 250000000 ns each, the 0.25 s of
            // the run-loop timers.
            itimerspec arm{{0, 250000000}, {0, 250000000}};
            timerfd_settime(fd, 0, &arm, nullptr);
            // A zero first expiry disarms the timer.
            itimerspec disarm{};
            timerfd_settime(fd, 0, &disarm, nullptr);
        }
    }
    close(fd);
    state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_RunLoopTimerStartStop_Ref(benchmark::State& state) { TimerfdStartStop(state); }
BENCHMARK(BM_RunLoopTimerStartStop_Ref);

// ---- the language's Timer started (Mode 2) and stopped (Mode 0) ----

void BM_TimerStartStop_Ours(benchmark::State& state)
{
    RuntimeClass* timerClass = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
    timerClass->instanceSize = sizeof(TimerControl);
    timerClass->initializer = RuntimeTimerConstructor;
    timerClass->finalizer = RuntimeTimerDestructor;
    RuntimeObject* timer = RuntimeNewObject(timerClass);
    // Set once outside the timed loop, so that the loop changes nothing but the mode.
    timerPeriodSetter(timer, 0, 250);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            timerModeSetter(timer, 0, kTimerModeMultiple);
            timerModeSetter(timer, 0, kTimerModeOff);
        }
    }
    // The object goes before its class, which holds the finalizer.
    RuntimeUnlockObject(timer);
    RuntimeDestroyClass(timerClass);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TimerStartStop_Ours);

void BM_TimerStartStop_Ref(benchmark::State& state) { TimerfdStartStop(state); }
BENCHMARK(BM_TimerStartStop_Ref);

// ---- the CPU of an idle loop over two seconds ----

double CpuSeconds()
{
    // RUSAGE_SELF covers all threads of the process, so a sleeping thread's wake-ups are counted
    // as well. User and system time are added: 3000 µs and 2000 µs give 0.005 s, shown as 5 in
    // cpu_ms.
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

class Stopper final : public Object {
    OX_OBJC_CLASS(Stopper, Object)
public:
    void stopNow(Object*) { Application::Shared()->Application::stop(nullptr); }
};
OX_OBJC_DEFINE_CLASS(Stopper, "BenchStopper");
OX_OBJC_METHOD(Stopper, "stopNow:", &Stopper::stopNow);

// The time reported is the CPU time the loop used while idle for 2 s.
void BM_IdleCpuTwoSeconds_Ours(benchmark::State& state)
{
    OXNSApplication* app = LibraryApplication();
    auto stopper = platform::objc::MakeRef<Stopper>();
    for (auto _ : state) {
        platform::objc::AutoreleaseScope pool;
        // Without this timer nothing would end the run below. It does not repeat, so each
        // iteration schedules its own.
        Timer::scheduledTimerWithTimeInterval(2.0, stopper.get(), SelectorFromString("stopNow:"), nullptr, false);
        double before = CpuSeconds();
        app->run();
        double used = CpuSeconds() - before;
        state.SetIterationTime(used);
        state.counters["cpu_ms"] = used * 1000;
    }
    Application::DestroySharedApplication();
}
// With manual time the library counts only the CPU seconds, which are tiny; left to choose, it
// would repeat the two-second wait many times to gather enough of them. Hence the single
// iteration.
BENCHMARK(BM_IdleCpuTwoSeconds_Ours)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_IdleCpuTwoSeconds_Ref(benchmark::State& state)
{
    BareLoop loop;
    int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    epoll_event ev{EPOLLIN, {.fd = fd}};
    epoll_ctl(loop.EpollFd(), EPOLL_CTL_ADD, fd, &ev);
    for (auto _ : state) {
        // A zero interval makes it fire once, two seconds after it is set.
        itimerspec twoSeconds{{0, 0}, {2, 0}};
        // Setting the timer also discards an expiry nobody has read, so the timerfd needs no read
        // after the wait.
        timerfd_settime(fd, 0, &twoSeconds, nullptr);
        double before = CpuSeconds();
        epoll_event out;
        // The loop's eventfd is in the same set, but nothing is posted here, so it is the timer
        // that ends the wait.
        epoll_wait(loop.EpollFd(), &out, 1, -1);
        double used = CpuSeconds() - before;
        state.SetIterationTime(used);
        state.counters["cpu_ms"] = used * 1000;
    }
    close(fd);
}
BENCHMARK(BM_IdleCpuTwoSeconds_Ref)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- the same with one thread asleep, waking every second ----

bool gSleeperStop = false;

void SleepInASecondLoop(RuntimeObject*)
{
    while (!gSleeperStop) ThreadSleepCurrent(1000);
}

RuntimeObject* StartSleeper()
{
    // The class is built on the first call and shared by later threads; its Run event leads to
    // SleepInASecondLoop.
    static RuntimeClass* cls = [] {
        RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 1, 0, 0, 0);
        c->name = StringFromCString("Thread");
        c->instanceSize = sizeof(ThreadObject);
        c->initializer = ThreadInitializer;
        c->events.entries[0].name = StringFromCString("Run");
        c->events.entries[0].vector = reinterpret_cast<RuntimeCode>(&SleepInASecondLoop);
        return c;
    }();
    // An earlier StopSleeper leaves the flag true, and a new thread would then end without
    // sleeping.
    gSleeperStop = false;
    RuntimeObject* thread = RuntimeNewObject(cls);
    threadRun(thread);
    return thread;
}

// Ends the thread and waits for it. The flag is set before the resume, or the woken thread would
// find it false and sleep for another second. The wait yields in each turn to let the thread run
// to its end, and the object is unlocked only once its record is gone.
void StopSleeper(RuntimeObject* thread)
{
    gSleeperStop = true;
    ThreadResume(thread);
    while (reinterpret_cast<ThreadObject*>(thread)->record) YieldToNextThread();
    RuntimeUnlockObject(thread);
    YieldToNextThread();  // deletes the ended thread's record
}

// The time reported is the CPU time of 2 s with the thread asleep.
void BM_OneSleepingThreadCpuTwoSeconds_Ours(benchmark::State& state)
{
    OXNSApplication* app = LibraryApplication();
    auto stopper = platform::objc::MakeRef<Stopper>();
    RuntimeObject* thread = StartSleeper();
    for (auto _ : state) {
        platform::objc::AutoreleaseScope pool;
        Timer::scheduledTimerWithTimeInterval(2.0, stopper.get(), SelectorFromString("stopNow:"), nullptr, false);
        double before = CpuSeconds();
        app->run();
        double used = CpuSeconds() - before;
        state.SetIterationTime(used);
        state.counters["cpu_ms"] = used * 1000;
    }
    // The thread is ended while the application still exists.
    StopSleeper(thread);
    Application::DestroySharedApplication();
}
BENCHMARK(BM_OneSleepingThreadCpuTwoSeconds_Ours)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reference: a pthread that sleeps a second at a time on a condition
// variable beside an epoll loop idle for 2 s.
struct PlainSleeper {
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t stop = PTHREAD_COND_INITIALIZER;
    // Read and written with the mutex held.
    bool stopping = false;
    static void* Run(void* data)
    {
        auto* self = static_cast<PlainSleeper*>(data);
        pthread_mutex_lock(&self->mutex);
        while (!self->stopping) {
            timespec wake;
            // The wait takes an absolute time on the realtime clock, the default for a condition
            // variable: at 1000.3 s the deadline is 1001.3 s. It is worked out afresh each turn,
            // as a past deadline would make the wait return at once.
            clock_gettime(CLOCK_REALTIME, &wake);
            wake.tv_sec += 1;
            pthread_cond_timedwait(&self->stop, &self->mutex, &wake);
        }
        pthread_mutex_unlock(&self->mutex);
        return nullptr;
    }
};

void BM_OneSleepingThreadCpuTwoSeconds_Ref(benchmark::State& state)
{
    PlainSleeper sleeper;
    pthread_t thread;
    pthread_create(&thread, nullptr, PlainSleeper::Run, &sleeper);
    BareLoop loop;
    int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    epoll_event ev{EPOLLIN, {.fd = fd}};
    epoll_ctl(loop.EpollFd(), EPOLL_CTL_ADD, fd, &ev);
    for (auto _ : state) {
        itimerspec twoSeconds{{0, 0}, {2, 0}};
        timerfd_settime(fd, 0, &twoSeconds, nullptr);
        double before = CpuSeconds();
        epoll_event out;
        epoll_wait(loop.EpollFd(), &out, 1, -1);
        double used = CpuSeconds() - before;
        state.SetIterationTime(used);
        state.counters["cpu_ms"] = used * 1000;
    }
    close(fd);
    // The sleeper holds the mutex from its test of the flag until the wait lets go of it, so the
    // signal cannot fall between the two and be missed.
    pthread_mutex_lock(&sleeper.mutex);
    sleeper.stopping = true;
    pthread_cond_signal(&sleeper.stop);
    pthread_mutex_unlock(&sleeper.mutex);
    // The sleeper lives on this stack frame, so the thread must have ended before the function
    // returns.
    pthread_join(thread, nullptr);
}
BENCHMARK(BM_OneSleepingThreadCpuTwoSeconds_Ref)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
