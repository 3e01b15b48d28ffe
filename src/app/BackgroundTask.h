// Background tasks: objects with a period in 60 Hz ticks whose PerformTask
// runs when due, driven by the idle step (TriggerBackgroundTasks) and by a
// repeating platform timer of their own. Every live task is listed in
// creation order; the list is walked newest first.
#pragma once

#include <cstdint>

#include "core/util/SimpleVector.h"

class PlatformTimerDelegate;

class BackgroundTask {
public:
    explicit BackgroundTask(int32_t period);
    virtual ~BackgroundTask();
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // Replaces the platform timer with a fresh one of the task's period.
    virtual void CreateAsTimer();
    // Cancels the platform timer, when there is one.
    virtual void DestroyTimer();
    // Moves the platform timer's next firing to seconds from now (infinity:
    // none until moved again). The timer stays, so the idle step still
    // runs the task.
    void ScheduleNextFiring(double seconds);
    virtual void PerformTask() {}

    // The platform timer, written by the delegate; null when there is none.
    void* mTimer = nullptr;
    // The tick count when PerformTask last started from TriggerBackgroundTasks; 0 until then.
    int32_t mLastRun = 0;
    // The least distance in ticks between two runs from TriggerBackgroundTasks.
    int32_t mPeriod;
    PlatformTimerDelegate* mDelegate = nullptr;
};

// Every live background task, in order of creation.
SimpleVector<BackgroundTask*>& BackgroundTaskList();

// Runs the tasks that are due (and raises the busy-cursor flag when it is
// time). With onlyWithTimer set, tasks without a platform timer are skipped.
void TriggerBackgroundTasks(unsigned char onlyWithTimer);
bool HasBackgroundTask();
bool HasNonEventDrivenBackgroundTasks();

// The scheduler's switch of the thread-dispatcher task: while set, that
// task does not give the scheduler a turn.
extern bool sDisableThreadDispatcher;
void DebuggerSuspendThreadDispatcher();
void DebuggerResumeThreadDispatcher();
