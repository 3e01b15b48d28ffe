// The choice of the next thread, the hand-off of the scheduler lock and
// sleeping.
#include "app/threads/RuntimeThread.h"

#include "app/threads/RuntimeThreadImpCocoa.h"
#include "app/threads/SchedulerState.h"
#include "app/threads/YieldAfterEvent.h"
#include "core/util/Assert.h"
#include "core/exceptions/ExceptionClasses.h"
#include "platform/carbon/Clock.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

void NanoSleep(uint32_t ms)
{
    timespec delay{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&delay, &delay) != 0) {
    }
}

SystemSleeper sSystemSleeper = NanoSleep;
bool sDeadlockReported = false;

void ReportDeadlock()
{
    if (sDeadlockReported) return;
    sDeadlockReported = true;
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/ClassLib/RuntimeThread", __LINE__, "false",
                             "Infinite loop detected in the thread scheduler.  This is likely caused by "
                             "incorrectly locking resources with semaphores or critical sections.");
}

} // namespace

uint32_t RuntimeThreadImp::CurrentTimeInMsec()
{
    double ms = std::fmod(static_cast<double>(platform::carbon::TickCount()) * 50.0 / 3.0, 4294967296.0);
    return static_cast<uint32_t>(ms);
}

void SleepToSystem(uint32_t ms) { sSystemSleeper(ms); }

SystemSleeper SetSystemSleeperForTesting(SystemSleeper sleeper)
{
    SystemSleeper previous = sSystemSleeper;
    sSystemSleeper = sleeper ? sleeper : NanoSleep;
    return previous == NanoSleep ? nullptr : previous;
}

void ResetDeadlockReportForTesting() { sDeadlockReported = false; }

RuntimeThreadImp* DetermineNextThreadToRun(bool canSleep)
{
    SimpleVector<PrioritySlot*>& slots = PrioritySlots();
    for (;;) {
        if (!HasMultipleThreads()) {
            // A lone thread that waits for a lock waits for ever: nobody is
            // left to release it.
            if (sMainThread->mSuspendCount != 0) {
                ReportDeadlock();
                return nullptr;
            }
            if (canSleep) {
                int32_t t = ThreadsMinSleepTime(false);
                if (t > 0) SleepToSystem(static_cast<uint32_t>(t));
            }
            sMainThread->mState = 0;
            return sMainThread;
        }
        if (AllThreadsButNAreSuspended(0)) {
            ReportDeadlock();
            return nullptr;
        }

        const uint32_t now = RuntimeThreadImp::CurrentTimeInMsec();
        PrioritySlot* chosen = nullptr;
        PrioritySlot* firstReadyThatRan = nullptr;
        PrioritySlot* wakeEarly = nullptr;
        for (uint32_t i = 0; i < slots.size(); ++i) {
            PrioritySlot* slot = slots[i];
            RuntimeThreadImp* record = slot->thread;
            if (record->mSuspendCount != 0) continue;
            if (IsReady(record, now)) {
                if (!slot->ranThisRound) {
                    chosen = slot;
                    break;
                }
                if (!firstReadyThatRan) firstReadyThatRan = slot;
            } else if (!wakeEarly && record->mWakeEarly && !slot->ranThisRound) {
                wakeEarly = slot;
            }
        }

        PrioritySlot* used = wakeEarly ? wakeEarly : chosen;
        if (!used) {
            for (uint32_t i = slots.size(); i > 0; --i) slots[i - 1]->ranThisRound = 0;
            used = firstReadyThatRan;
        }
        if (!used) {
            if (!canSleep) return nullptr;
            int32_t t = ThreadsMinSleepTime(false);
            if (t != 0) SleepToSystem(static_cast<uint32_t>(t));
            continue;
        }

        used->ranThisRound = 1;
        RuntimeThreadImp* record = used->thread;
        OX_CLASSIC_ASSERT_TEXT(record, "possibleThread");
        record->mState = 0;
        if (!IsReady(record, now)) {
            // Woken early: the sleep is over, so later choices see the thread
            // as ready rather than as asleep until its old wake time.
            record->mWakeTime = record->mSleepStart = now - 1;
        }
        return record;
    }
}

RuntimeThreadImp* ChooseNextThread()
{
    RuntimeThreadImp* next = DetermineNextThreadToRun(true);
    if (next) return next;
    // Every thread waits for another: none can ever run again, and the lock
    // must not be given to nobody. The report has been shown; end the run.
    std::exit(EXIT_FAILURE);
}

void HandOff(RuntimeThreadImp* self, RuntimeThreadImp* next)
{
    sCurrentThread = next;
    if (next == self) return;
    pthread_cond_signal(&next->mWake);
    do {
        pthread_cond_wait(&self->mWake, &sSchedulerLock);
    } while (sCurrentThread != self);
}

void FinishHandOff(RuntimeThreadImp* record)
{
    if (record != sMainThread) record->Drain();
    if (record->mKillRequested) {
        RaiseExceptionClass(ThreadEndExceptionClass());
        return;
    }
    while (RuntimeThreadImp* dead = sDeadThreadList) {
        OX_CLASSIC_ASSERT_TEXT(dead != sCurrentThread, "sDeadThreadList != sCurrentThread");
        sDeadThreadList = dead->mNext;
        delete dead;
    }
    if (!HasMultipleThreads()) DropDispatcherTask();
}

namespace {

// A turn of the scheduler with other threads to consider (or something to
// finish for the main thread).
[[gnu::noinline]] void RoundRobinTurn(RuntimeThreadImp* self)
{
    OX_CLASSIC_ASSERT_TEXT(self, "sCurrentThread");
    self->mSavedStackPosition = CurrentStackAddress();
    OX_CLASSIC_ASSERT_TEXT(pthread_equal(pthread_self(), self->mThreadID),
                           "pthread_equal( current, sCurrentThread->mThreadID )");
    if (self == sMainThread && sThreadList == self && !self->mNext && self->mSuspendCount == 0 &&
        self->mState == 0) {
        // The main thread alone and awake: it would choose itself without
        // a look at the clock, and the dispatcher has nobody to serve.
        FinishHandOff(self);
        return;
    }
    HandOff(self, ChooseNextThread());
    // Back on the main thread, which returns to its run loop: the other
    // threads' state is settled until it gives the lock away again.
    if (self == sMainThread) ArmDispatcherTask();
    FinishHandOff(self);
}

} // namespace

void RoundRobin()
{
    RuntimeThreadImp* self = sCurrentThread;
    // The yield after every event nearly always finds the main thread alone
    // and awake with nothing to finish: it chooses itself again.
    if (MainThreadKeepsLock(self)) {
        self->mSavedStackPosition = CurrentStackAddress();
        return;
    }
    RoundRobinTurn(self);
}

void ThreadYieldAsNeeded() {}

void PutThreadToSleep(RuntimeThreadImp* record, int32_t ms, bool wakeEarly)
{
    OX_CLASSIC_ASSERT_TEXT(record, "thread");
    const uint32_t now = RuntimeThreadImp::CurrentTimeInMsec();
    record->mWakeTime = now + static_cast<uint32_t>(ms);
    record->mSleepStart = now;
    record->mWakeEarly = wakeEarly;
    record->mState |= kThreadSleeping;
    if (record == sCurrentThread) RoundRobin();
}
