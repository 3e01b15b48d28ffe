// The members of the language class Thread.
#include <ombrix/exceptions.h>
#include <ombrix/threads.h>

#include "app/threads/RuntimeThread.h"
#include "app/threads/SchedulerState.h"
#include "app/threads/ThreadObject.h"
#include "core/exceptions/ExceptionClasses.h"

namespace {

// The Thread behind a member call; a nil object raises NilObjectException.
ThreadObject* AsThread(RuntimeObject* object)
{
    if (!object) RaiseNilObjectException();
    return reinterpret_cast<ThreadObject*>(object);
}

} // namespace

extern "C" OMBRIX_API void ThreadInitializer(RuntimeObject* object)
{
    // The same value as the NormalPriority constant in the class table.
    if (ThreadObject* thread = AsThread(object)) thread->priority = 5;
}

extern "C" OMBRIX_API void threadRun(RuntimeObject* object)
{
    ThreadObject* thread = AsThread(object);
    if (!thread) return;
    // A record exists from the start of the thread until it has ended, so it serves as the running
    // flag throughout these members.
    if (thread->record) {
        RaiseExceptionClassWMessage(ThreadRunningExceptionClass(),
                                    string("You cannot call Run on a thread that is already running."), 0);
        return;
    }
    StartRuntimeThread(thread);
}

extern "C" OMBRIX_API void ThreadSuspend(RuntimeObject* object)
{
    ThreadObject* thread = AsThread(object);
    if (!thread || !thread->record) return;
    RuntimeThreadImp* record = thread->record;
    // Suspends nest: the scheduler skips the record until the count is back at 0.
    ++record->mSuspendCount;
    record->mState |= kThreadSuspended;
    // Another thread does not hold the lock now, so marking it is enough. The current thread has
    // to give the lock up, and this call comes back only after a Resume.
    if (record == sCurrentThread) RoundRobin();
}

extern "C" OMBRIX_API void ThreadResume(RuntimeObject* object)
{
    ThreadObject* thread = AsThread(object);
    if (!thread || !thread->record) return;
    RuntimeThreadImp* record = thread->record;
    // Stops at 0, so a surplus Resume does not cancel a later Suspend.
    if (record->mSuspendCount > 0) --record->mSuspendCount;
    // The two times set below lie one millisecond in the past, which satisfies IsReady at once: at
    // clock 1000 both become 999. At clock 0 both wrap to the highest value, and the test against
    // mSleepStart makes the record ready.
    record->mState &= ~(kThreadSuspended | kThreadSleeping);
    // A sleeping thread wakes too.
    record->mWakeTime = record->mSleepStart = RuntimeThreadImp::CurrentTimeInMsec() - 1;
    ArmDispatcherTask();
}

extern "C" OMBRIX_API void ThreadSleep(RuntimeObject* object, int32_t milliseconds, bool wakeEarly)
{
    ThreadObject* thread = AsThread(object);
    if (!thread || !thread->record) return;
    // Works on the Thread it is called on, which need not be the calling one.
    PutThreadToSleep(thread->record, milliseconds, wakeEarly);
}

extern "C" OMBRIX_API void ThreadKill(RuntimeObject* object)
{
    ThreadObject* thread = AsThread(object);
    if (!thread || !thread->record) return;
    KillRuntimeThread(thread);
}

extern "C" OMBRIX_API int32_t ThreadGetStackSize(RuntimeObject* object)
{
    ThreadObject* thread = AsThread(object);
    if (!thread) return 0;
    // Zero or less stands for the default, so a size that was never set reads as the default too.
    return thread->stackSize > 0 ? thread->stackSize : kDefaultThreadStackSize;
}

extern "C" OMBRIX_API void ThreadSetStackSize(RuntimeObject* object, intptr_t, int32_t size)
{
    ThreadObject* thread = AsThread(object);
    if (!thread) return;
    // The stack of a running thread is already in use, so its size can't change until the thread
    // has ended.
    if (thread->record) {
        RaiseExceptionClass(ThreadRunningExceptionClass());
        return;
    }
    thread->stackSize = size > 0 ? size : kDefaultThreadStackSize;
}

extern "C" OMBRIX_API intptr_t ThreadGetID(RuntimeObject* object)
{
    ThreadObject* thread = AsThread(object);
    // The ID is the record's address: 0 while not running, and possibly reused by a later thread
    // once the record is deleted.
    return thread ? reinterpret_cast<intptr_t>(thread->record) : 0;
}

extern "C" OMBRIX_API int32_t ThreadGetPriority(RuntimeObject* object)
{
    ThreadObject* thread = AsThread(object);
    return thread ? thread->priority : 0;
}

extern "C" OMBRIX_API void ThreadSetPriority(RuntimeObject* object, intptr_t, int32_t priority)
{
    ThreadObject* thread = AsThread(object);
    // Zero and negative priorities are ignored without an exception; a running thread would
    // otherwise lose its slots.
    if (!thread || priority <= 0) return;
    thread->priority = priority;
    if (thread->record) ThreadSetTruePriority(thread->record, 0, priority);
}

extern "C" OMBRIX_API int32_t ThreadGetState(RuntimeObject* object)
{
    ThreadObject* thread = AsThread(object);
    // The results are the State constants of the class table, so the two must change together.
    // Several bits can be set at once and the order of the tests decides: a thread that is both
    // suspended and sleeping (1 | 2 = 3) reports 2, Suspended. 0 means ready to run, not
    // necessarily holding the lock.
    if (!thread || !thread->record) return 4;
    const uint32_t state = thread->record->mState;
    if (state == 0) return 0;
    if (state & kThreadWaiting) return 1;
    if (state & kThreadSuspended) return 2;
    if (state & kThreadSleeping) return 3;
    return 4;
}
