// The cooperative thread scheduler: every language thread runs on a POSIX
// thread of its own, and one lock (the scheduler lock) decides which of them
// runs library or compiled code. The lock changes hands only at yield points,
// and the next thread is chosen from a round-robin list of slots in which a
// thread owns as many slots as its priority.
//
// The hand-off wakes exactly the chosen thread through the condition variable
// of its record; the others sleep on theirs. Everything the library keeps is
// touched only by the thread that holds the lock.
#pragma once

#include <ombrix/objects.h>

#include <pthread.h>

#include <cstdint>

// State bits of a record.
enum : uint32_t {
    kThreadSuspended = 1,
    kThreadSleeping = 2,
    kThreadWaiting = 4,  // in the wait queue of a lock
    kThreadDead = 8,
};

// The scheduler's record of one language thread. The main thread's is built
// when the library loads; the others are made when a Thread starts and
// deleted by the first hand-off after their thread has ended.
class RuntimeThreadImp {
public:
    RuntimeThreadImp();
    virtual ~RuntimeThreadImp();
    RuntimeThreadImp(const RuntimeThreadImp&) = delete;
    RuntimeThreadImp& operator=(const RuntimeThreadImp&) = delete;

    // Where the thread last entered the scheduler (or broke into the debugger).
    virtual uintptr_t StackTop() const { return mSavedStackPosition; }
    // The highest address of the thread's stack as InitStackChecker recorded it.
    virtual uintptr_t StackBase() const { return mStackBase; }

    // The scheduler's clock: milliseconds from the 60 Hz tick count
    // (ticks x 50 / 3), wrapping at 2^32.
    static uint32_t CurrentTimeInMsec();

    pthread_t mThreadID{};
    uintptr_t mStackBase = 0;
    uint32_t mStackSize = 0;
    uintptr_t mSavedStackPosition = 0;
    // The frame of the routine that passed the thread's latest statement
    // hook while a debugger was attached (0 before any); the debugger's step
    // over and step out compare against its caller's frame.
    uintptr_t mStatementFrame = 0;
    RuntimeObject* mThreadObject = nullptr;  // the Thread whose Run event this runs; nil for main
    RuntimeThreadImp* mNext = nullptr;       // in the live list, or the dead list once ended
    uint32_t mWakeTime = 0;                  // milliseconds of CurrentTimeInMsec
    uint32_t mSleepStart = 0;
    int32_t mSuspendCount = 0;               // skipped by the scheduler while not 0
    int32_t mPriority = 0;                   // slots owned in the round-robin list
    uint8_t mWakeEarly = 0;
    uint8_t mDead = 0;
    uint8_t mKillRequested = 0;
    uint32_t mState = 0;

    // Signalled when the scheduler makes this record current.
    pthread_cond_t mWake;

protected:
    // Gives the autorelease pool of a thread's record a fresh start.
    virtual void Drain() {}
    friend void RoundRobin();
    friend void FinishHandOff(RuntimeThreadImp* record);
};

// ---- Records and slots ----

RuntimeThreadImp* GetMainThread();
// The record whose thread holds the scheduler lock; never nil.
RuntimeThreadImp* GetCurrentRuntimeThread();
// Whether the current record is the main thread's.
bool CurrentThreadHandlesEvents();

// Gives the record (nil: the main thread) n slots in the round-robin list:
// new slots go to the front, removed ones come off the end.
void ThreadSetTruePriority(RuntimeThreadImp* record, int32_t ignored, int32_t n);
// Deletes up to k of the record's slots, searching from the end of the list.
void RemoveSlots(RuntimeThreadImp* record, int32_t k);

// Records the current thread's stack limits; on the main thread it also gives
// the main thread its priority of 5.
void InitStackChecker(uint32_t size, uintptr_t base);

// The address of the calling function's stack frame.
#define CurrentStackAddress() (reinterpret_cast<uintptr_t>(__builtin_frame_address(0)))

// ---- Scheduling ----

// Hands the lock to the next thread and returns when this thread is chosen
// again. Raises ThreadEndException in a thread that is being killed.
void RoundRobin();
void ThreadYieldAsNeeded();
// The record to run next, or nil when every live thread is suspended or
// waiting (reported once). canSleep lets it sleep the process until a
// sleeping thread is due.
RuntimeThreadImp* DetermineNextThreadToRun(bool canSleep);

void PutThreadToSleep(RuntimeThreadImp* record, int32_t ms, bool wakeEarly);
void SleepToSystem(uint32_t ms);


// ---- Queries ----

bool HasMultipleThreads();
bool AllThreadsButNAreSuspended(int32_t n);
int32_t ThreadsMinSleepTime(bool skipMain);
// Milliseconds until a thread other than the main one can run: 0 when one
// can run now (runnable, past its wake time, or asleep with wake early),
// -1 when every other thread is suspended or waits for a lock (or there is
// none), else the time until the earliest wake.
int32_t MillisecondsUntilAThreadCanRun();
int32_t RunningThreadCount();

// ---- Threads of the language (Thread objects) ----

struct ThreadObject;

// Starts a new thread that runs the Thread's Run event, then yields.
void StartRuntimeThread(ThreadObject* thread);
// Ends a running thread: at once when it is the current one (by raising
// ThreadEndException), else at its next turn; returns when it has ended.
void KillRuntimeThread(ThreadObject* thread);
// Kills every thread that runs a Thread object, except the calling one.
void KillAllRunningThreadsExceptMain();

// ---- Debugger support ----

int32_t DebuggerThreadStackCount();
void DebuggerInspectThreadStack(int32_t index, RuntimeThreadImp** record, RuntimeObject** object, uint32_t* state);
void DebuggerRegisterCurrentThreadBreak(uintptr_t position);

// ---- For tests ----

// Replaces the process sleep of the scheduler (nil restores nanosleep), so a
// test on a manual clock can advance the clock instead of waiting.
using SystemSleeper = void (*)(uint32_t ms);
SystemSleeper SetSystemSleeperForTesting(SystemSleeper sleeper);
// Lets the next deadlock be reported again.
void ResetDeadlockReportForTesting();
