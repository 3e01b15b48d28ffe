// The network layer's start-up, the polling pass of the idle step (over the
// sockets that have work, ReadySockets.h), the shared polling task and the
// debugger's hold on socket events.
#include <ombrix/exceptions.h>

#include "app/BackgroundTask.h"
#include "app/IdleWork.h"
#include "app/Pollable.h"
#include "core/classes/Resolver.h"
#include "net/SocketCore.h"
#include "net/NetLoopWake.h"
#include "net/NetPollSet.h"
#include "net/ReadySockets.h"
#include "net/SocketFunctions.h"

namespace {

bool gNetConnected = false;
bool sHasPendingData = false;
int32_t sNumUsers = 0;
int32_t sDebuggerSuspends = 0;
SimpleVector<RuntimeObject*> sReleaseAfterPass;

void ReleaseDeferred()
{
    while (sReleaseAfterPass.size() > 0) RuntimeUnlockObject(sReleaseAfterPass.pop_back());
}

class PollingTask final : public BackgroundTask {
public:
    PollingTask() : BackgroundTask(1) {}
    void PerformTask() override { PollPollableList(); }
};

PollingTask* sPollingTask = nullptr;

constexpr int32_t kNeverDue = 0x7FFFFFFF;

bool DoNetIdle(bool internalOnly)
{
    if (gSocketList().size() == 0) {
        // Lowered before the looks below: a signal or a wake-up after them
        // raises it again.
        LowerIdleWork(kIdleWorkNet);
        // A lookup that finished for nobody leaves the set's signal up.
        ClearNetPollingSignal();
        sHasPendingData = false;
        RearmNetLoopWake();
        return false;
    }
    // One question to the kernel for every socket of the pass; the ready
    // ones join the sockets that have work. due is set when a socket is left
    // with events that only a further pass delivers (a send complete follows
    // its last progress), which no descriptor's readiness would bring about.
    // While the loop's wake-up runs, the bit stays up only while sockets
    // have work: it is lowered before the pass looks and raised again when
    // the set is left non-empty. Otherwise it stays up while sockets are listed.
    const bool woken = NetLoopWakeRunning();
    if (woken) LowerIdleWork(kIdleWorkNet);
    BeginPollingPass();
    bool pending = false;
    bool due = false;
    OMBRIX_TRY { pending = StepReadySockets(internalOnly, due); }
    OMBRIX_CATCH(exception)
    {
        RaiseIdleWork(kIdleWorkNet);
        EndPollingPass();
        if (!InPollingPass()) ReleaseDeferred();
        RuntimeReraiseException(exception);
        return false;
    }
    EndPollingPass();
    sHasPendingData = pending;
    if (!InPollingPass()) ReleaseDeferred();
    if (woken && ReadySocketCount() > 0) RaiseIdleWork(kIdleWorkNet);
    // The set's signal brings the next pass as a ready socket would.
    if (due) SignalNetPollingSet();
    RearmNetLoopWake();
    return pending;
}

} // namespace

int32_t NetInit()
{
    if (gNetConnected) return 0;
    if (!BindSocketFunctions()) return kOpenDriverError;
    gNetConnected = true;
    return 0;
}

int32_t NetTerm()
{
    // Nothing to release: the functions are linked directly.
    return 0;
}

bool IsNetInitialized() { return gNetConnected; }

extern "C" OMBRIX_API bool NetIdle(bool internalOnly)
{
    if (!gNetConnected) return false;
    return DoNetIdle(internalOnly);
}

bool SocketsHavePendingData() { return sHasPendingData; }

void ReleaseAfterPollingPass(RuntimeObject* object)
{
    if (InPollingPass()) sReleaseAfterPass.push_back(object);
    else RuntimeUnlockObject(object);
}

void SetupPolling()
{
    ++sNumUsers;
    if (!sPollingTask) {
        sPollingTask = new PollingTask;
    } else if (sPollingTask->mPeriod == kNeverDue) {
        sPollingTask->mPeriod = 1;
        sPollingTask->CreateAsTimer();
    }
}

void DestroyPolling()
{
    --sNumUsers;
    if (!sPollingTask || sNumUsers > 0) return;
    // Asleep: its platform timer goes too, or it would still wake the
    // loop 60 times a second with no socket left.
    sPollingTask->mPeriod = kNeverDue;
    sPollingTask->DestroyTimer();
}

int32_t SocketPollingUsers() { return sNumUsers; }
bool SocketPollingTaskActive() { return sPollingTask && sPollingTask->mPeriod == 1; }

void DebuggerSuspendSocketDispatcher() { ++sDebuggerSuspends; }
void DebuggerResumeSocketDispatcher() { --sDebuggerSuspends; }
bool IsSuspendedForDebugger() { return sDebuggerSuspends > 0; }

int32_t DebuggerSocketCount(RuntimeObject*, int32_t)
{
    int32_t count = 0;
    SimpleVector<SocketCore*>& list = gSocketList();
    for (uint32_t i = 0; i < list.size(); ++i)
        if (list[i]->mControl) ++count;
    return count;
}

RuntimeObject* DebuggerSocketLookup(RuntimeObject*, int32_t index)
{
    if (index < 0) return nullptr;
    SimpleVector<SocketCore*>& list = gSocketList();
    int32_t seen = 0;
    for (uint32_t i = 0; i < list.size(); ++i) {
        if (!list[i]->mControl) continue;
        if (seen++ == index) {
            RuntimeLockObject(list[i]->ControlObject());
            return list[i]->ControlObject();
        }
    }
    return nullptr;
}

void RegisterSocketDebuggerEntries()
{
    static const bool registered = [] {
        AddRelocEntry("DebuggerSocketCount", reinterpret_cast<RuntimeCode>(&DebuggerSocketCount));
        AddRelocEntry("DebuggerSocketLookup", reinterpret_cast<RuntimeCode>(&DebuggerSocketLookup));
        return true;
    }();
    (void)registered;
}
