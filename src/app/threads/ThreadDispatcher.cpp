// The thread dispatcher: a background task of period 0 that gives the
// scheduler a turn whenever background tasks run, so that other threads run
// even while the main thread is busy in a loop of compiled code.
#include "app/BackgroundTask.h"
#include "app/threads/SchedulerState.h"

#include <limits>

namespace {

uint64_t sTurns = 0;

class ThreadBackgroundTask final : public BackgroundTask {
public:
    ThreadBackgroundTask() : BackgroundTask(0) {}

    // The task may be deleted during the turn (the last other thread ended),
    // so nothing here touches it afterwards. The turn re-arms the timer when
    // the lock comes back to the main thread.
    void PerformTask() override
    {
        ++sTurns;
        if (sDisableThreadDispatcher)
            ArmDispatcherTask();
        else
            RoundRobin();
    }
};

ThreadBackgroundTask* sDispatcherTask = nullptr;

} // namespace

bool sDispatcherTaskExists = false;

void EnsureDispatcherTask()
{
    if (sDispatcherTask) return;
    sDispatcherTask = new ThreadBackgroundTask;
    sDispatcherTaskExists = true;
    ArmDispatcherTask();
}

void ArmDispatcherTask()
{
    ThreadBackgroundTask* task = sDispatcherTask;
    if (!task) return;
    const int32_t ms = sDisableThreadDispatcher ? -1 : MillisecondsUntilAThreadCanRun();
    if (ms < 0) {
        task->ScheduleNextFiring(std::numeric_limits<double>::infinity());
    } else if (ms == 0) {
        task->ScheduleNextFiring(0);
    } else {
        // The scheduler's clock moves in ticks: one tick more, so that the
        // firing finds the sleeper's time up.
        task->ScheduleNextFiring(ms / 1000.0 + 1.0 / 60.0);
    }
}

uint64_t DispatcherTurnCount() { return sTurns; }

void DropDispatcherTask()
{
    ThreadBackgroundTask* task = sDispatcherTask;
    sDispatcherTask = nullptr;
    sDispatcherTaskExists = false;
    delete task;
}
