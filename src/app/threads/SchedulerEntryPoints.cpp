// The scheduler's entry points for compiled code, plug-ins and the debugger.
#include <ombrix/threads.h>

#include "app/threads/RuntimeThread.h"
#include "app/threads/SchedulerState.h"
#include "core/util/Assert.h"
#include "core/exceptions/ExceptionClasses.h"

// Returns only when the scheduler picks the calling thread again; a thread being killed leaves
// through ThreadEndException instead.
extern "C" OMBRIX_API void YieldToNextThread(void) { RoundRobin(); }

extern "C" OMBRIX_API void ThreadSleepCurrent(int32_t milliseconds)
{
    PutThreadToSleep(sCurrentThread, milliseconds, false);
}

extern "C" OMBRIX_API RuntimeObject* OMBRGetCurrentThread(void)
{
    // Nil on the main thread, whose record has no Thread object.
    RuntimeObject* thread = sCurrentThread->mThreadObject;
    RuntimeLockObject(thread);
    return thread;
}

extern "C" OMBRIX_API void RuntimeStackCheck(void)
{
    RuntimeThreadImp* current = sCurrentThread;
    const uintptr_t base = current->mStackBase;
    const uintptr_t size = current->mStackSize;
    const uintptr_t p = CurrentStackAddress();
    // Raises once the frame lies in the last tenth of the stack, while there is still room to
    // raise in. With base 10000 and size 1000 the stack ends at 9000, and 9000 > p - 100 holds for
    // p below 9100.
    if (base - size > p - size / 10) RaiseExceptionClass(StackOverflowExceptionClass());
}

extern "C" OMBRIX_API int32_t DebuggerThreadCount(void)
{
    int32_t count = 0;
    for (RuntimeThreadImp* r = sThreadList; r; r = r->mNext)
        if (!r->mDead && r->mThreadObject) ++count;
    return count;
}

extern "C" OMBRIX_API RuntimeObject* DebuggerThreadLookup(int32_t index)
{
    for (RuntimeThreadImp* r = sThreadList; r; r = r->mNext) {
        // The same filter as in DebuggerThreadCount, so indexes 0 to count - 1 each find a Thread;
        // any other index ends in nil.
        if (r->mDead || !r->mThreadObject) continue;
        if (index-- == 0) {
            RuntimeLockObject(r->mThreadObject);
            return r->mThreadObject;
        }
    }
    return nullptr;
}

// Counts the main thread's record too, so its range fits DebuggerInspectThreadStack and not
// DebuggerThreadLookup.
int32_t DebuggerThreadStackCount()
{
    int32_t count = 0;
    for (RuntimeThreadImp* r = sThreadList; r; r = r->mNext) ++count;
    return count;
}

void DebuggerInspectThreadStack(int32_t index, RuntimeThreadImp** record, RuntimeObject** object, uint32_t* state)
{
    RuntimeThreadImp* r = sThreadList;
    for (; r && index > 0; --index) r = r->mNext;
    OX_CLASSIC_ASSERT_TEXT(r && index == 0, "false");
    if (record) *record = r;
    if (object) *object = r->mThreadObject;
    if (state) *state = r->mState;
}

void DebuggerRegisterCurrentThreadBreak(uintptr_t position)
{
    OX_CLASSIC_ASSERT_TEXT(sCurrentThread, "sCurrentThread");
    sCurrentThread->mSavedStackPosition = position;
}
