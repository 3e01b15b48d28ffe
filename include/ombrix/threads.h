/* Cooperative threads: the scheduler's entry points and the Thread, Semaphore, CriticalSection and Mutex classes. */
#ifndef OMBRIX_THREADS_H
#define OMBRIX_THREADS_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* ---- The scheduler ---- */

/* Gives the other threads a turn; returns when this thread is chosen again. */
OMBRIX_API void YieldToNextThread(void);
/* Puts the running thread to sleep for that many milliseconds. */
OMBRIX_API void ThreadSleepCurrent(int32_t milliseconds);
/* The running thread's Thread object with a reference for the caller; nil on the main thread. */
OMBRIX_API RuntimeObject* OMBRGetCurrentThread(void);
/* Raises StackOverflowException when less than a tenth of the running thread's stack is left. */
OMBRIX_API void RuntimeStackCheck(void);
/* The number of running Thread objects, and the one at an index (with a reference; nil past the end). */
OMBRIX_API int32_t DebuggerThreadCount(void);
OMBRIX_API RuntimeObject* DebuggerThreadLookup(int32_t index);

/* ---- Thread ---- */

/* Initializer: priority 5. */
OMBRIX_API void ThreadInitializer(RuntimeObject* thread);
/* Starts the thread, which runs its Run event; raises ThreadAlreadyRunningException when it runs. */
OMBRIX_API void threadRun(RuntimeObject* thread);
/* Suspends a running thread (yielding when it is the caller) / lets it go on. */
OMBRIX_API void ThreadSuspend(RuntimeObject* thread);
OMBRIX_API void ThreadResume(RuntimeObject* thread);
/* Puts a running thread to sleep; wakeEarly lets it be woken at its next turn. */
OMBRIX_API void ThreadSleep(RuntimeObject* thread, int32_t milliseconds, bool wakeEarly);
/* Ends a running thread; returns once it has ended, or raises ThreadEndException in the caller's own. */
OMBRIX_API void ThreadKill(RuntimeObject* thread);
/* StackSize in bytes (65536 when not set); setting it while running raises ThreadAlreadyRunningException. */
OMBRIX_API int32_t ThreadGetStackSize(RuntimeObject* thread);
OMBRIX_API void ThreadSetStackSize(RuntimeObject* thread, intptr_t ignored, int32_t size);
/* An identifier of the running thread; 0 when not running. */
OMBRIX_API intptr_t ThreadGetID(RuntimeObject* thread);
/* Priority: the thread's share of turns; values of 0 or less are ignored. */
OMBRIX_API int32_t ThreadGetPriority(RuntimeObject* thread);
OMBRIX_API void ThreadSetPriority(RuntimeObject* thread, intptr_t ignored, int32_t priority);
/* Running 0, Waiting 1, Suspended 2, Sleeping 3, NotRunning 4. */
OMBRIX_API int32_t ThreadGetState(RuntimeObject* thread);

/* ---- Semaphore ---- */

/* Initializer and finalizer: counts of 1 and an empty wait queue / frees the queue. */
OMBRIX_API void SemaphoreInitializer(RuntimeObject* semaphore);
OMBRIX_API void SemaphoreFinalizer(RuntimeObject* semaphore);
/* Sets both counts; a count below 1 raises IllegalLockingException. */
OMBRIX_API void Semaphore_Constructor(RuntimeObject* semaphore, int32_t initialCount);
/* Takes a unit, waiting for one when none is free. */
OMBRIX_API void Semaphore_Signal(RuntimeObject* semaphore);
/* Takes a unit when one is free. */
OMBRIX_API bool Semaphore_TrySignal(RuntimeObject* semaphore);
/* Gives a unit back, to the first waiter when there is one. */
OMBRIX_API void semaphore_release(RuntimeObject* semaphore);

/* ---- CriticalSection ---- */

OMBRIX_API void CriticalSectionInitializer(RuntimeObject* section);
OMBRIX_API void CriticalSectionFinalizer(RuntimeObject* section);
/* Enters, waiting while another thread is inside; the owner may enter again. */
OMBRIX_API void criticalsection_enter(RuntimeObject* section);
OMBRIX_API bool CriticalSection_TryEnter(RuntimeObject* section);
/* Leaves once; the last Leave hands the section to the first waiter. */
OMBRIX_API void criticalsection_leave(RuntimeObject* section);

/* ---- Mutex: a CriticalSection that also excludes other processes through a lock file ---- */

OMBRIX_API void MutexInitializer(RuntimeObject* mutex);
OMBRIX_API void MutexFinalizer(RuntimeObject* mutex);
/* Chooses and creates the lock file of the name (empty: a private one). */
OMBRIX_API void MutexContructor(RuntimeObject* mutex, stringStorage* name);
OMBRIX_API void MutexLock(RuntimeObject* mutex);
OMBRIX_API bool MutexTryLock(RuntimeObject* mutex);
OMBRIX_API void MutexUnlock(RuntimeObject* mutex);

OMBRIX_END_DECLS

#endif
