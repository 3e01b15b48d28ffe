/*
 * Parks a thread on a lock's queue and wakes it again. Being in the queue means still waiting,
 * while the suspend count only keeps the thread from running. A releaser erases the waiter first,
 * and the waiter's loop ends when it no longer finds itself queued.
 */
#include <ombrix/exceptions.h>

#include "app/threads/LockObjects.h"
#include "app/threads/RuntimeThread.h"
#include "app/threads/SchedulerState.h"

namespace {

bool Contains(const WaitQueue* queue, const RuntimeThreadImp* record)
{
    for (uint32_t i = 0; i < queue->size(); ++i)
        if ((*queue)[i] == record) return true;
    return false;
}

bool Remove(WaitQueue* queue, const RuntimeThreadImp* record)
{
    for (uint32_t i = 0; i < queue->size(); ++i) {
        if ((*queue)[i] == record) {
            queue->erase(i);
            return true;
        }
    }
    return false;
}

} // namespace

RuntimeThreadImp* ResumeFirstWaiter(WaitQueue* queue)
{
    if (!queue || queue->size() == 0) return nullptr;
    RuntimeThreadImp* waiter = (*queue)[0];
    queue->erase(0);
    // Resume may already have brought the count down; it never goes below 0.
    if (waiter->mSuspendCount > 0) --waiter->mSuspendCount;
    ArmDispatcherTask();
    return waiter;
}

void WaitForRelease(RuntimeObject* lock, WaitQueue* queue, AbandonWait abandon)
{
    RuntimeThreadImp* self = sCurrentThread;
    // The reference keeps the lock object alive while other threads run during the yields below.
    RuntimeLockObject(lock);
    queue->push_back(self);
    ++self->mSuspendCount;
    self->mState |= kThreadWaiting;
    OMBRIX_TRY
    {
        for (;;) {
            RoundRobin();
            // Tests the queue and not the suspend count, since Thread.Resume can lower the count
            // without handing anything over.
            if (!Contains(queue, self)) break;
            // Running again without a release (Thread.Resume): wait on.
            if (self->mSuspendCount == 0) ++self->mSuspendCount;
            self->mState |= kThreadWaiting;
        }
    }
    OMBRIX_CATCH(exception)
    {
        self->mState &= ~kThreadWaiting;
        // Nothing left to remove means a release already chose this thread, so abandon must pass
        // the lock on. It runs before the unlock because it still uses the object.
        const bool handedOver = !Remove(queue, self);
        abandon(lock, handedOver);
        RuntimeUnlockObject(lock);
        RuntimeReraiseException(exception);
        return;
    }
    self->mState &= ~kThreadWaiting;
    RuntimeUnlockObject(lock);
}
