// The scheduler's globals, shared by the files that make up the scheduler.
// Only the holder of sSchedulerLock reads or writes them.
#pragma once

#include "app/threads/RuntimeThread.h"
#include "core/util/SimpleVector.h"

#include <pthread.h>

// One slot of the round-robin list.
struct PrioritySlot {
    RuntimeThreadImp* thread;
    uint8_t ranThisRound;
};

extern pthread_mutex_t sSchedulerLock;
extern RuntimeThreadImp* sThreadList;      // every live record, newest first
extern RuntimeThreadImp* sDeadThreadList;  // ended threads' records, waiting to be deleted
extern RuntimeThreadImp* sCurrentThread;
extern RuntimeThreadImp* sMainThread;
// Whether the calling OS thread is the one the main thread's record was made
// on (the record lives as long as the process), without a call to ask.
extern constinit thread_local bool tOnMainThread [[gnu::tls_model("initial-exec")]];

SimpleVector<PrioritySlot*>& PrioritySlots();

// Makes next current and, when it is another thread, wakes it and waits
// until this thread is chosen again. next must not be nil.
void HandOff(RuntimeThreadImp* self, RuntimeThreadImp* next);
// What a thread does each time it has been handed the lock: drains its pool,
// raises ThreadEndException when it is being killed, deletes the records of
// ended threads and drops the dispatcher task when it is alone.
void FinishHandOff(RuntimeThreadImp* record);
// DetermineNextThreadToRun for a hand-off, which must have a thread to give
// the lock to: when every thread is blocked, nothing can ever run again, and
// after the report the process ends.
RuntimeThreadImp* ChooseNextThread();

// Whether a record's sleep is over at now (a wrapped clock counts as over).
inline bool IsReady(const RuntimeThreadImp* record, uint32_t now)
{
    return now >= record->mWakeTime || now < record->mSleepStart;
}

// The thread dispatcher, the background task that gives the scheduler a turn
// from the platform's timers, lives while more than one thread does: created
// when there is none / deleted.
void EnsureDispatcherTask();
void DropDispatcherTask();
// Whether the dispatcher task exists (a look at one word, for the yield
// after every event).
extern bool sDispatcherTaskExists;
// Arms the dispatcher's platform timer for the next moment another thread
// can run: at once when one can run now, at the earliest wake time when all
// of them sleep, not at all when every one waits or is suspended (or the
// debugger holds the dispatcher). Called whenever that moment may have
// changed: when the main thread gets the lock back and when a thread is
// resumed or handed a lock.
void ArmDispatcherTask();
// The dispatcher's turns since the process started (for tests).
uint64_t DispatcherTurnCount();
