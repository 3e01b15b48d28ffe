// The thread dispatcher: a background task of period 0 that gives the
// scheduler a turn whenever background tasks run, so that other threads run
// even while the main thread is busy in a loop of compiled code.
#include "app/BackgroundTask.h"
#include "app/threads/SchedulerState.h"

namespace {

class ThreadBackgroundTask final : public BackgroundTask {
public:
    ThreadBackgroundTask() : BackgroundTask(0) {}

    // The task may be deleted during the turn (the last other thread ended),
    // so nothing here touches it afterwards.
    void PerformTask() override
    {
        if (!sDisableThreadDispatcher) RoundRobin();
    }
};

ThreadBackgroundTask* sDispatcherTask = nullptr;

} // namespace

void EnsureDispatcherTask()
{
    if (!sDispatcherTask) sDispatcherTask = new ThreadBackgroundTask;
}

void DropDispatcherTask()
{
    ThreadBackgroundTask* task = sDispatcherTask;
    sDispatcherTask = nullptr;
    delete task;
}
