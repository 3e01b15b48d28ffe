// The start and end of language threads, and killing them.
#include <ombrix/exceptions.h>

#include "app/threads/RuntimeThread.h"
#include "app/threads/RuntimeThreadImpCocoa.h"
#include "app/threads/SchedulerState.h"
#include "app/threads/ThreadClasses.h"
#include "app/threads/ThreadObject.h"
#include "core/WhileHolding.h"
#include "core/util/Assert.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/exceptions/ExceptionClasses.h"

#include <limits.h>
#include <unistd.h>

namespace {

// The size of the POSIX stack for a Thread's stack size: the stack check
// raises StackOverflowException when a tenth of the size is left, and the
// raise itself needs room beyond that. Instrumented builds need several
// times the room for the same frames.
size_t PosixStackSize(uint32_t size)
{
    size_t bytes = size + size_t(65536);
#if defined(__SANITIZE_ADDRESS__)
    bytes *= 4;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    bytes *= 4;
#endif
#endif
    const size_t minimum = static_cast<size_t>(PTHREAD_STACK_MIN);
    if (bytes < minimum) bytes = minimum;
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

void UnlinkFromThreadList(RuntimeThreadImp* record)
{
    for (RuntimeThreadImp** link = &sThreadList; *link; link = &(*link)->mNext) {
        if (*link == record) {
            *link = record->mNext;
            record->mNext = nullptr;
            return;
        }
    }
}

// Runs the Run event once the thread has first been chosen. The thread's
// own start routine is the outermost frame, so an exception nothing in the
// Run event handles ends here: ThreadEndException ends the thread quietly,
// and any other exception is passed to the unhandled-exception path on
// purpose before the thread ends.
void RunThreadBody(RuntimeThreadImpCocoa* record)
{
    OMBRIX_TRY
    {
        FinishHandOff(record);
        RuntimeObject* thread = record->mThreadObject;
        using RunHandler = void (*)(RuntimeObject* thread);
        if (auto run = reinterpret_cast<RunHandler>(FindObjectCode(thread, ThreadRunHook()))) run(thread);
    }
    OMBRIX_CATCH(exception)
    {
        if (!ObjectIsa(exception, ThreadEndExceptionClass(), false)) RuntimeUnhandledException(exception);
    }
}

// Lets the Thread object go; its destructor may run compiled code, whose
// exceptions take the same way as those of the Run event.
void ReleaseThreadObject(RuntimeObject* thread)
{
    OMBRIX_TRY { RuntimeUnlockObject(thread); }
    OMBRIX_CATCH(exception)
    {
        if (!ObjectIsa(exception, ThreadEndExceptionClass(), false)) RuntimeUnhandledException(exception);
    }
}

// The end of a thread: the record leaves the live list for the dead list
// and the lock goes to the next thread. The next hand-off of another thread
// deletes the record, so nothing here touches it after the lock is given up.
void EndThread(RuntimeThreadImpCocoa* record)
{
    auto* thread = reinterpret_cast<ThreadObject*>(record->mThreadObject);
    thread->record = nullptr;
    ReleaseThreadObject(&thread->header);
    record->mThreadObject = nullptr;
    ThreadSetTruePriority(record, 0, 0);
    UnlinkFromThreadList(record);
    record->mDead = 1;
    record->mNext = sDeadThreadList;
    sDeadThreadList = record;
    record->mState = kThreadDead;
    record->EndPool();
    RuntimeThreadImp* next = ChooseNextThread();
    sCurrentThread = next;
    pthread_cond_signal(&next->mWake);
    pthread_mutex_unlock(&sSchedulerLock);
}

void* ThreadEntryPoint(void* argument)
{
    auto* record = static_cast<RuntimeThreadImpCocoa*>(argument);
    pthread_mutex_lock(&sSchedulerLock);
    while (sCurrentThread != record) pthread_cond_wait(&record->mWake, &sSchedulerLock);
    InitStackChecker(record->mStackSize, CurrentStackAddress());
    record->MakePool();
    RunThreadBody(record);
    EndThread(record);
    return nullptr;
}

} // namespace

void StartRuntimeThread(ThreadObject* thread)
{
    RuntimeThreadImp* self = sCurrentThread;
    self->mWakeTime = RuntimeThreadImp::CurrentTimeInMsec() - 1;

    auto* record = new RuntimeThreadImpCocoa;
    const int32_t stackSize = thread->stackSize > 0 ? thread->stackSize : kDefaultThreadStackSize;
    record->mStackSize = static_cast<uint32_t>(stackSize);
    record->mThreadID = pthread_t{};
    thread->record = record;
    record->mThreadObject = &thread->header;
    ThreadSetTruePriority(record, 0, thread->priority);
    RuntimeLockObject(&thread->header);
    EnsureDispatcherTask();

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    int err = pthread_attr_setstacksize(&attributes, PosixStackSize(record->mStackSize));
    if (err == 0) err = pthread_create(&record->mThreadID, &attributes, ThreadEntryPoint, record);
    pthread_attr_destroy(&attributes);
    if (err != 0) {
        // The system has no room for another thread: undo the start and
        // tell the caller, rather than ending the process.
        thread->record = nullptr;
        record->mThreadObject = nullptr;
        ThreadSetTruePriority(record, 0, 0);
        UnlinkFromThreadList(record);
        delete record;
        if (!HasMultipleThreads()) DropDispatcherTask();
        RuntimeUnlockObject(&thread->header);
        RaiseExceptionClass(OutOfMemoryExceptionClass());
        return;
    }
    RoundRobin();
}

void KillRuntimeThread(ThreadObject* thread)
{
    RuntimeThreadImp* record = thread->record;
    if (!record) return;
    const uint32_t now = RuntimeThreadImp::CurrentTimeInMsec();
    record->mSuspendCount = 0;
    record->mWakeTime = record->mSleepStart = now - 1;
    if (record == sCurrentThread) {
        RaiseExceptionClass(ThreadEndExceptionClass());
        return;
    }
    record->mKillRequested = 1;
    record->mState &= ~(kThreadSuspended | kThreadSleeping);
    WhileHolding(&thread->header, [&] {
        while (thread->record) RoundRobin();
    });
}

void KillAllRunningThreadsExceptMain()
{
    SimpleVector<RuntimeObject*> threads;
    for (RuntimeThreadImp* r = sThreadList; r; r = r->mNext) {
        // The caller goes on: a quit from a language thread ends the others
        // and then raises in the caller.
        if (r->mThreadObject && r != sCurrentThread) {
            RuntimeLockObject(r->mThreadObject);
            threads.push_back(r->mThreadObject);
        }
    }
    uint32_t i = 0;
    OMBRIX_TRY
    {
        for (; i < threads.size(); ++i) KillRuntimeThread(reinterpret_cast<ThreadObject*>(threads[i]));
    }
    OMBRIX_CATCH(exception)
    {
        for (uint32_t j = 0; j < threads.size(); ++j) RuntimeUnlockObject(threads[j]);
        RuntimeReraiseException(exception);
        return;
    }
    for (uint32_t j = 0; j < threads.size(); ++j) RuntimeUnlockObject(threads[j]);
}
