/*
 * Keeps a shared list of live tasks and runs the due ones. The constructor asks the platform's
 * factory for a delegate, arms the timer and lists the task; the destructor undoes this.
 * TriggerBackgroundTasks reads the tick count, lets the busy cursor rise, then walks the list
 * comparing that count with each task's last run. The idle-work flag is raised with each new task
 * and lowered when the list empties.
 */
#include "app/BackgroundTask.h"

#include "app/BusyCursor.h"
#include "app/IdleWork.h"
#include "app/PlatformTimerDelegate.h"
#include "app/threads/SchedulerState.h"
#include "app/Walk.h"
#include "platform/carbon/Clock.h"

bool sDisableThreadDispatcher = false;

SimpleVector<BackgroundTask*>& BackgroundTaskList()
{
    static SimpleVector<BackgroundTask*> list;
    return list;
}

BackgroundTask::BackgroundTask(int32_t period) : mPeriod(period)
{
    if (BackgroundTaskDelegateFactory factory = GetPlatformTimerFactories().backgroundTask) mDelegate = factory(this);
    // In a constructor this virtual call reaches BackgroundTask's own version, not an override. It
    // needs mDelegate, so it follows the factory call.
    CreateAsTimer();
    BackgroundTaskList().push_back(this);
    RaiseIdleWork(kIdleWorkBackgroundTasks);
}

BackgroundTask::~BackgroundTask()
{
    // The timer is cancelled while the delegate still exists, since DestroyTimer works through it.
    DestroyTimer();
    SimpleVector<BackgroundTask*>& list = BackgroundTaskList();
    for (uint32_t i = list.size(); i-- > 0;)
        if (list[i] == this) list.erase(i);
    if (list.size() == 0) LowerIdleWork(kIdleWorkBackgroundTasks);
    delete mDelegate;
    mDelegate = nullptr;
}

void BackgroundTask::CreateAsTimer()
{
    DestroyTimer();
    if (mDelegate) mDelegate->CreateAsTimer();
}

void BackgroundTask::DestroyTimer()
{
    if (!mTimer) return;
    if (mDelegate) mDelegate->DestroyTimer();
    mTimer = nullptr;
}

void BackgroundTask::ScheduleNextFiring(double seconds)
{
    if (mTimer && mDelegate) mDelegate->ScheduleNextFiring(seconds);
}

namespace {

// Tick counts wrap; a distance taken as a signed difference stays right
// across the wrap, where comparing the counts themselves would not.
int32_t TicksSince(uint32_t now, int32_t then) { return static_cast<int32_t>(now - static_cast<uint32_t>(then)); }

} // namespace

void TriggerBackgroundTasks(unsigned char onlyWithTimer)
{
    // The clock is read only when something can use it: this runs after
    // every event.
    if (BackgroundTaskList().size() == 0 && !BusyCursorMayRise()) return;
    uint32_t now = platform::carbon::TickCount();
    RaiseBusyCursorWhenDue(now);
    // With a period of 60 and a last run at tick 1000, a task is skipped at 1059 and run at 1060.
    WalkNewestFirst(BackgroundTaskList(), [&](BackgroundTask* task) {
        if (onlyWithTimer && !task->mTimer) return;
        // A task that never ran is due at once.
        if (task->mLastRun != 0 && TicksSince(now, task->mLastRun) < task->mPeriod) return;
        // The clock is read again because earlier tasks may have used up time. Storing it before
        // PerformTask measures the period from start to start.
        task->mLastRun = static_cast<int32_t>(platform::carbon::TickCount());
        task->PerformTask();
    });
}

bool HasBackgroundTask() { return BackgroundTaskList().size() != 0; }

bool HasNonEventDrivenBackgroundTasks()
{
    SimpleVector<BackgroundTask*>& list = BackgroundTaskList();
    for (uint32_t i = list.size(); i-- > 0;)
        if (!list[i]->mTimer) return true;
    return false;
}

void DebuggerSuspendThreadDispatcher() { sDisableThreadDispatcher = true; }

void DebuggerResumeThreadDispatcher()
{
    sDisableThreadDispatcher = false;
    ArmDispatcherTask();
}
