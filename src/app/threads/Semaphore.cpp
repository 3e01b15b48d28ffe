// The language class Semaphore: a count of units that threads take with
// Signal and give back with Release.
#include <ombrix/exceptions.h>
#include <ombrix/threads.h>

#include "app/threads/LockObjects.h"
#include "app/threads/RuntimeThread.h"
#include "core/exceptions/ExceptionClasses.h"

namespace {

SemaphoreObject* AsSemaphore(RuntimeObject* object)
{
    // Callers test the result as well, so they stop even if the raise returns.
    if (!object) RaiseNilObjectException();
    return reinterpret_cast<SemaphoreObject*>(object);
}

// A killed waiter gives up its place, or the unit a release handed it.
void AbandonSignal(RuntimeObject* object, bool handedOver)
{
    auto* semaphore = reinterpret_cast<SemaphoreObject*>(object);
    // Undoes the decrement the waiter made in Semaphore_Signal. If a release had already picked
    // this waiter, its unit must go on to the next in the queue, or that thread would sleep on
    // although a unit is free.
    ++semaphore->available;
    if (handedOver) ResumeFirstWaiter(semaphore->queue);
}

} // namespace

extern "C" OMBRIX_API void SemaphoreInitializer(RuntimeObject* object)
{
    auto* semaphore = reinterpret_cast<SemaphoreObject*>(object);
    semaphore->initialCount = 1;
    semaphore->available = 1;
    semaphore->queue = new WaitQueue;
}

extern "C" OMBRIX_API void SemaphoreFinalizer(RuntimeObject* object)
{
    auto* semaphore = reinterpret_cast<SemaphoreObject*>(object);
    delete semaphore->queue;
    semaphore->queue = nullptr;
}

extern "C" OMBRIX_API void Semaphore_Constructor(RuntimeObject* object, int32_t initialCount)
{
    SemaphoreObject* semaphore = AsSemaphore(object);
    if (!semaphore) return;
    // A rejected count leaves both fields as they were.
    if (initialCount <= 0) {
        RaiseExceptionClassWMessage(IllegalLockingException(), string("Illegal initialCount for the Semaphore."), 1);
        return;
    }
    semaphore->initialCount = initialCount;
    semaphore->available = initialCount;
}

extern "C" OMBRIX_API void Semaphore_Signal(RuntimeObject* object)
{
    SemaphoreObject* semaphore = AsSemaphore(object);
    if (!semaphore) return;
    // Decrements before testing, so a negative count is the number of waiters. From 1, the first
    // caller leaves 0 and goes on; the second leaves -1 and waits.
    if (--semaphore->available >= 0) return;
    // The release that resumes this thread has counted the unit for it.
    WaitForRelease(object, semaphore->queue, AbandonSignal);
}

extern "C" OMBRIX_API bool Semaphore_TrySignal(RuntimeObject* object)
{
    SemaphoreObject* semaphore = AsSemaphore(object);
    // Tests before decrementing, because a failed try must not be counted as a waiter.
    if (!semaphore || semaphore->available - 1 < 0) return false;
    --semaphore->available;
    return true;
}

extern "C" OMBRIX_API void semaphore_release(RuntimeObject* object)
{
    SemaphoreObject* semaphore = AsSemaphore(object);
    if (!semaphore) return;
    // No owner is recorded, so a surplus release shows only as a count above the initial one. It
    // is clamped back before the raise, which keeps the semaphore usable.
    if (++semaphore->available > semaphore->initialCount) {
        semaphore->available = semaphore->initialCount;
        RaiseExceptionClassWMessage(IllegalLockingException(), string("Called Semaphore.Release too many times."), 0);
        return;
    }
    // Yields only when a waiter was resumed.
    if (ResumeFirstWaiter(semaphore->queue)) RoundRobin();
}
