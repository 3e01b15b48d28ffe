// The platform half of a background task: a repeating run-loop timer of
// the task's period (ticks / 60 seconds) whose every firing runs the task's
// PerformTask in a fresh autorelease pool, without a due test. The timer
// is kept in the task's timer field.
#pragma once

#include "app/BackgroundTask.h"
#include "app/PlatformTimerDelegate.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

// The target of a background task's timer.
class OXBackgroundTaskInvocer final : public platform::objc::Object {
    OX_OBJC_CLASS(OXBackgroundTaskInvocer, platform::objc::Object)
public:
    explicit OXBackgroundTaskInvocer(BackgroundTask* task) : mTask(task) {}
    void timerFireMethod(platform::objc::Object* timer);

private:
    BackgroundTask* mTask;
};

class CocoaBackgroundTaskDelegate final : public PlatformTimerDelegate {
public:
    explicit CocoaBackgroundTaskDelegate(BackgroundTask* task) : mTask(task) {}
    ~CocoaBackgroundTaskDelegate() override;

    void CreateAsTimer() override;
    void DestroyTimer() override;
    void ScheduleNextFiring(double seconds) override;

private:
    BackgroundTask* mTask;
    OXBackgroundTaskInvocer* mInvocer = nullptr;  // owned
};
