// The instances of the language classes Semaphore, CriticalSection and Mutex,
// and the wait that all three share.
//
// A thread that cannot go on joins the object's queue, raises its suspend
// count and yields; a release takes the first waiter off the queue, hands it
// what it waited for (a unit, or ownership) and lowers its suspend count.
// The waiter therefore holds what it waited for the moment it is resumed, and
// no other thread can take it in between.
#pragma once

#include <ombrix/objects.h>

#include "core/util/SimpleVector.h"

class RuntimeThreadImp;
class MutexLockFile;

using WaitQueue = SimpleVector<RuntimeThreadImp*>;  // first in, first out

struct SemaphoreObject {
    RuntimeObject header;
    int32_t initialCount;
    int32_t available;  // minus the number of waiters when below 0
    WaitQueue* queue;
};

struct CriticalSectionObject {
    RuntimeObject header;
    int32_t entryCount;
    RuntimeThreadImp* owner;
    WaitQueue* queue;
};

struct MutexObject {
    CriticalSectionObject section;
    MutexLockFile* lockFile;  // nil when none could be made
};

// Takes the first waiter off the queue and lowers its suspend count; nil
// when the queue is empty.
RuntimeThreadImp* ResumeFirstWaiter(WaitQueue* queue);

// What a waiter does when it is killed while it waits. It is handed whether
// a release had already taken it off the queue (and so handed it what it
// waited for, which it must pass on); it must not yield.
using AbandonWait = void (*)(RuntimeObject* lock, bool handedOver);

// Joins the queue, yields until a release resumes this thread and returns
// then. Holds a reference to the lock object meanwhile. When the thread is
// killed while it waits, it leaves the queue, abandon runs, and the
// ThreadEndException goes on.
void WaitForRelease(RuntimeObject* lock, WaitQueue* queue, AbandonWait abandon);
