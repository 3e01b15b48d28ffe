// The language class CriticalSection: a lock that one thread owns at a time
// and may enter again while it owns it.
#include <ombrix/exceptions.h>
#include <ombrix/threads.h>

#include "app/threads/LockObjects.h"
#include "app/threads/RuntimeThread.h"
#include "core/util/Assert.h"
#include "core/exceptions/ExceptionClasses.h"

namespace {

CriticalSectionObject* AsSection(RuntimeObject* object)
{
    if (!object) RaiseNilObjectException();
    return reinterpret_cast<CriticalSectionObject*>(object);
}

// The last Leave: ownership goes straight to the first waiter, if any.
// Answers the waiter.
RuntimeThreadImp* HandOverSection(CriticalSectionObject* section)
{
    section->owner = nullptr;
    RuntimeThreadImp* waiter = ResumeFirstWaiter(section->queue);
    if (waiter) {
        section->owner = waiter;
        section->entryCount = 1;
    }
    return waiter;
}

// A killed waiter that had been handed the section passes it on.
void AbandonEnter(RuntimeObject* object, bool handedOver)
{
    auto* section = reinterpret_cast<CriticalSectionObject*>(object);
    if (!handedOver) return;
    section->entryCount = 0;
    HandOverSection(section);
}

} // namespace

extern "C" OMBRIX_API void CriticalSectionInitializer(RuntimeObject* object)
{
    auto* section = reinterpret_cast<CriticalSectionObject*>(object);
    section->entryCount = 0;
    section->owner = nullptr;
    section->queue = new WaitQueue;
}

extern "C" OMBRIX_API void CriticalSectionFinalizer(RuntimeObject* object)
{
    auto* section = reinterpret_cast<CriticalSectionObject*>(object);
    section->owner = nullptr;
    delete section->queue;
    section->queue = nullptr;
}

extern "C" OMBRIX_API void criticalsection_enter(RuntimeObject* object)
{
    CriticalSectionObject* section = AsSection(object);
    if (!section) return;
    RuntimeThreadImp* self = GetCurrentRuntimeThread();
    if (section->entryCount > 0 && section->owner != self) {
        // Resumed as the owner, with an entry count of 1.
        WaitForRelease(object, section->queue, AbandonEnter);
        return;
    }
    section->owner = self;
    ++section->entryCount;
}

extern "C" OMBRIX_API bool CriticalSection_TryEnter(RuntimeObject* object)
{
    CriticalSectionObject* section = AsSection(object);
    if (!section) return false;
    RuntimeThreadImp* self = GetCurrentRuntimeThread();
    if (section->entryCount > 0 && section->owner != self) return false;
    section->owner = self;
    ++section->entryCount;
    return true;
}

extern "C" OMBRIX_API void criticalsection_leave(RuntimeObject* object)
{
    CriticalSectionObject* section = AsSection(object);
    if (!section) return;
    if (section->owner != GetCurrentRuntimeThread()) {
        RaiseExceptionClassWMessage(
            IllegalLockingException(),
            string("The thread which Entered the CriticalSection must be the thread to Leave the CriticalSection"), 2);
        return;
    }
    --section->entryCount;
    if (!OX_CHECK_TEXT(section->entryCount >= 0, "0")) section->entryCount = 0;
    if (section->entryCount == 0 && HandOverSection(section)) RoundRobin();
}
