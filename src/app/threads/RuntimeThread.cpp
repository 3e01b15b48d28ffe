// Thread records, the round-robin slot list, the stack limits and the
// queries about the live threads.
#include "app/threads/RuntimeThread.h"

#include "app/threads/SchedulerState.h"
#include "core/util/Assert.h"
#include "core/exceptions/StackBounds.h"

#include <algorithm>

pthread_mutex_t sSchedulerLock = PTHREAD_MUTEX_INITIALIZER;
RuntimeThreadImp* sThreadList = nullptr;
RuntimeThreadImp* sDeadThreadList = nullptr;
RuntimeThreadImp* sCurrentThread = nullptr;
RuntimeThreadImp* sMainThread = nullptr;
constinit thread_local bool tOnMainThread [[gnu::tls_model("initial-exec")]] = false;

uintptr_t RunningThreadStackBase()
{
    RuntimeThreadImp* current = sCurrentThread;
    uintptr_t base = current ? current->StackBase() : 0;
    return base ? base : CallingThreadStackBase();
}

namespace {

// The main thread's record, built while the library loads (or earlier, by
// whatever static initializer asks first); it lives as long as the process.
RuntimeThreadImp* BuildMainThread()
{
    static RuntimeThreadImp* main = new RuntimeThreadImp;
    return main;
}

[[maybe_unused]] RuntimeThreadImp* const sMainThreadBuilt = BuildMainThread();

} // namespace

SimpleVector<PrioritySlot*>& PrioritySlots()
{
    static auto* slots = new SimpleVector<PrioritySlot*>;
    return *slots;
}

RuntimeThreadImp::RuntimeThreadImp()
{
    pthread_cond_init(&mWake, nullptr);
    mNext = sThreadList;
    sThreadList = this;
    if (!sCurrentThread) {
        // The first record is the main thread's: it holds the lock from now on.
        sMainThread = this;
        sCurrentThread = this;
        mThreadID = pthread_self();
        tOnMainThread = true;
        pthread_mutex_lock(&sSchedulerLock);
        // Start-up gives the main thread its priority again when it records
        // the main stack; until then a thread started early still finds the
        // main thread in the round.
        ThreadSetTruePriority(this, 0, 5);
    }
}

RuntimeThreadImp::~RuntimeThreadImp()
{
    if (this != sMainThread) RemoveSlots(this, mPriority);
    pthread_cond_destroy(&mWake);
}

RuntimeThreadImp* GetMainThread() { return sMainThread; }

RuntimeThreadImp* GetCurrentRuntimeThread() { return sCurrentThread; }

bool CurrentThreadHandlesEvents() { return sCurrentThread == sMainThread; }

void ThreadSetTruePriority(RuntimeThreadImp* record, int32_t, int32_t n)
{
    if (!record) record = sMainThread;
    OX_CLASSIC_ASSERT_TEXT(record, "runThread");
    SimpleVector<PrioritySlot*>& slots = PrioritySlots();
    int32_t d = n - record->mPriority;
    for (; d > 0; --d) {
        // A new slot goes to the front of the round, so it runs first.
        slots.push_back(nullptr);
        for (uint32_t i = slots.size() - 1; i > 0; --i) slots[i] = slots[i - 1];
        slots[0] = new PrioritySlot{record, 0};
    }
    if (d < 0) RemoveSlots(record, -d);
    record->mPriority = n;
}

void RemoveSlots(RuntimeThreadImp* record, int32_t k)
{
    SimpleVector<PrioritySlot*>& slots = PrioritySlots();
    for (uint32_t i = slots.size(); k > 0 && i > 0; --i) {
        PrioritySlot* slot = slots[i - 1];
        if (slot->thread != record) continue;
        delete slot;
        slots.erase(i - 1);
        --k;
    }
}

void InitStackChecker(uint32_t size, uintptr_t base)
{
    RuntimeThreadImp* current = sCurrentThread;
    current->mStackBase = base;
    current->mStackSize = size;
    if (current == sMainThread) ThreadSetTruePriority(sMainThread, 0, 5);
}

bool HasMultipleThreads()
{
    int live = 0;
    for (RuntimeThreadImp* r = sThreadList; r; r = r->mNext)
        if (!r->mDead && ++live > 1) return true;
    return false;
}

bool AllThreadsButNAreSuspended(int32_t n)
{
    int32_t free = 0;
    for (RuntimeThreadImp* r = sThreadList; r; r = r->mNext)
        if (!r->mDead && r->mSuspendCount == 0) ++free;
    return free == n;
}

int32_t MillisecondsUntilAThreadCanRun()
{
    const uint32_t now = RuntimeThreadImp::CurrentTimeInMsec();
    int64_t earliest = -1;
    for (RuntimeThreadImp* r = sThreadList; r; r = r->mNext) {
        if (r->mDead || r == sMainThread || r->mSuspendCount != 0) continue;
        if (!(r->mState & kThreadSleeping) || r->mWakeEarly || IsReady(r, now)) return 0;
        const int64_t remaining = r->mWakeTime - now;
        if (earliest < 0 || remaining < earliest) earliest = remaining;
    }
    return static_cast<int32_t>(std::min<int64_t>(earliest, 0x7FFFFFFF));
}

int32_t ThreadsMinSleepTime(bool skipMain)
{
    // The clock is read only once a sleeping thread needs it: this runs at
    // every yield, mostly with no thread asleep.
    uint32_t now = 0;
    bool haveNow = false;
    int32_t minimum = 0x7FFFFFFF;
    for (RuntimeThreadImp* r = sThreadList; r; r = r->mNext) {
        if (r->mDead || (skipMain && r == sMainThread)) continue;
        // A suspended or waiting thread cannot run however long the process
        // sleeps, so it neither shortens the sleep nor cuts it to nothing.
        if (r->mSuspendCount != 0) continue;
        if (r->mState & kThreadSleeping) {
            if (!haveNow) now = RuntimeThreadImp::CurrentTimeInMsec(), haveNow = true;
            if (IsReady(r, now)) return 0;
            uint32_t remaining = r->mWakeTime - now;
            if (remaining < static_cast<uint32_t>(minimum)) minimum = static_cast<int32_t>(remaining);
        } else if (r->mState == 0) {
            return 0;
        }
    }
    return minimum == 0x7FFFFFFF ? 0 : minimum;
}

int32_t RunningThreadCount()
{
    const uint32_t now = RuntimeThreadImp::CurrentTimeInMsec();
    int32_t count = 0;
    for (RuntimeThreadImp* r = sThreadList; r; r = r->mNext) {
        if (r->mDead) continue;
        if (r->mState & kThreadSleeping) {
            if (now > r->mWakeTime || r->mWakeEarly) ++count;
        } else if (r->mSuspendCount == 0 && !(r->mState & (kThreadSuspended | kThreadWaiting))) {
            ++count;
        }
    }
    return count;
}
