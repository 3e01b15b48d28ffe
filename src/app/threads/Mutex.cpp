// The language class Mutex: a CriticalSection that also holds a lock file,
// so that Mutex objects of one name exclude each other across processes.
#include <ombrix/exceptions.h>
#include <ombrix/threads.h>

#include "app/threads/LockObjects.h"
#include "app/threads/MutexLockFile.h"
#include "app/threads/RuntimeThread.h"
#include "core/WhileHolding.h"
#include "core/util/Assert.h"
#include "core/exceptions/ExceptionClasses.h"
#include "text/String.h"

#include <string_view>

namespace {

// How long a thread waits before it tries again for a file that another
// process holds: no release in this process will resume it.
constexpr int32_t kRetryMilliseconds = 20;

MutexObject* AsMutex(RuntimeObject* object)
{
    if (!object) RaiseNilObjectException();
    return reinterpret_cast<MutexObject*>(object);
}

bool DoLockFile(MutexObject* mutex) { return mutex->lockFile && mutex->lockFile->TryLock(); }

void DoUnlockFile(MutexObject* mutex)
{
    if (mutex->lockFile) mutex->lockFile->Unlock();
}

// The last Leave: a waiter of this process takes over the Mutex with the
// file lock still held; without one the file lock goes. Answers the waiter.
RuntimeThreadImp* HandOverMutex(MutexObject* mutex)
{
    CriticalSectionObject& section = mutex->section;
    section.owner = nullptr;
    RuntimeThreadImp* waiter = ResumeFirstWaiter(section.queue);
    if (waiter) {
        section.owner = waiter;
        section.entryCount = 1;
    } else {
        DoUnlockFile(mutex);
    }
    return waiter;
}

void AbandonLock(RuntimeObject* object, bool handedOver)
{
    if (!handedOver) return;
    auto* mutex = reinterpret_cast<MutexObject*>(object);
    mutex->section.entryCount = 0;
    HandOverMutex(mutex);
}

// Sleeps before the next attempt, holding a reference to the Mutex.
void WaitBeforeRetry(RuntimeObject* object)
{
    WhileHolding(object, [] { PutThreadToSleep(GetCurrentRuntimeThread(), kRetryMilliseconds, false); });
}

} // namespace

extern "C" OMBRIX_API void MutexInitializer(RuntimeObject* object)
{
    auto* mutex = reinterpret_cast<MutexObject*>(object);
    mutex->section.entryCount = 0;
    mutex->section.owner = nullptr;
    mutex->lockFile = nullptr;
}

extern "C" OMBRIX_API void MutexFinalizer(RuntimeObject* object)
{
    auto* mutex = reinterpret_cast<MutexObject*>(object);
    delete mutex->lockFile;
    mutex->lockFile = nullptr;
}

extern "C" OMBRIX_API void MutexContructor(RuntimeObject* object, stringStorage* name)
{
    MutexObject* mutex = AsMutex(object);
    if (!mutex) return;
    const string utf8 = string(name).GetUTF8String();
    const std::string_view text(utf8.CString(), static_cast<size_t>(utf8.Length()));
    if (!text.empty() && !MutexLockFile::IsValidName(text)) {
        RaiseExceptionClassWMessage(IllegalLockingException(),
                                    string("A Mutex name must not contain a path separator or \"..\"."), 4);
        return;
    }
    delete mutex->lockFile;
    mutex->lockFile = text.empty() ? MutexLockFile::Unique() : MutexLockFile::ForName(text);
    // Without a lock file the Mutex could never be entered: every Enter
    // would wait forever. Refuse it now instead (a name too long for a file,
    // no private folder to hold it).
    if (!mutex->lockFile)
        RaiseExceptionClassWMessage(IllegalLockingException(), string("The lock file of the Mutex could not be created."),
                                    5);
}

extern "C" OMBRIX_API void MutexLock(RuntimeObject* object)
{
    MutexObject* mutex = AsMutex(object);
    if (!mutex) return;
    CriticalSectionObject& section = mutex->section;
    RuntimeThreadImp* self = GetCurrentRuntimeThread();
    while (section.owner != self && !DoLockFile(mutex)) {
        if (section.owner) {
            // Another thread of this process holds it; its Leave hands it over.
            WaitForRelease(object, section.queue, AbandonLock);
            return;
        }
        // Another process holds the file (or there is none to lock).
        WaitBeforeRetry(object);
    }
    section.owner = self;
    ++section.entryCount;
}

extern "C" OMBRIX_API bool MutexTryLock(RuntimeObject* object)
{
    MutexObject* mutex = AsMutex(object);
    if (!mutex) return false;
    CriticalSectionObject& section = mutex->section;
    RuntimeThreadImp* self = GetCurrentRuntimeThread();
    if (section.owner != self && !DoLockFile(mutex)) return false;
    section.owner = self;
    ++section.entryCount;
    return true;
}

extern "C" OMBRIX_API void MutexUnlock(RuntimeObject* object)
{
    MutexObject* mutex = AsMutex(object);
    if (!mutex) return;
    CriticalSectionObject& section = mutex->section;
    if (section.owner != GetCurrentRuntimeThread()) {
        RaiseExceptionClassWMessage(
            IllegalLockingException(),
            string("The thread which Signaled the Mutex must be the thread to Release the Mutex"), 3);
        return;
    }
    --section.entryCount;
    if (!OX_CHECK_TEXT(section.entryCount >= 0, "0")) section.entryCount = 0;
    if (section.entryCount != 0) return;
    RuntimeThreadImp* waiter = HandOverMutex(mutex);
    if (waiter && waiter->mSuspendCount == 0) RoundRobin();
}
