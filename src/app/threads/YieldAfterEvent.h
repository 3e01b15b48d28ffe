// The yield that follows every event, with its usual case inline: the main
// thread alone and awake, with nothing to finish, would choose itself again,
// so it keeps the lock and only notes where it entered the scheduler.
#pragma once

#include "app/threads/RuntimeThread.h"
#include "app/threads/SchedulerState.h"

// Whether a turn of the scheduler from this record would only hand the lock
// back to it, with nothing to finish on the way.
inline bool MainThreadKeepsLock(const RuntimeThreadImp* self)
{
    return self && self == sMainThread && sThreadList == self && !self->mNext && self->mSuspendCount == 0 &&
           self->mState == 0 && !self->mKillRequested && !sDeadThreadList && !sDispatcherTaskExists &&
           tOnMainThread;
}

// RoundRobin, without a call when the main thread keeps the lock.
[[gnu::always_inline]] inline void YieldAfterEvent()
{
    RuntimeThreadImp* self = sCurrentThread;
    if (MainThreadKeepsLock(self)) {
        self->mSavedStackPosition = CurrentStackAddress();
        return;
    }
    RoundRobin();
}
