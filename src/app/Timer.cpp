#include "app/Timer.h"

#include <ombrix/exceptions.h>

#include <new>

#include "app/AppClasses.h"
#include "app/PlatformTimerDelegate.h"
#include "core/util/Assert.h"
#include "core/CompiledCalls.h"
#include "core/WhileHolding.h"
#include "platform/carbon/Clock.h"

namespace {

TimerControl* sTimerList = nullptr;
uint32_t sNextTimerTime = 0;
bool sDisableTimerDispatcher = false;  // nothing holds the firings back while it is set

TimerControl* AsTimer(RuntimeObject* object) { return reinterpret_cast<TimerControl*>(object); }

void DropPlatformTimer(TimerControl* timer)
{
    if (!timer->timerDelegate) return;
    PlatformTimerDelegate* delegate = timer->timerDelegate;
    timer->timerDelegate = nullptr;
    delegate->DestroyTimer();
    delete delegate;
}

// The common step of the setters and Reset: the platform timer goes, and a
// new one of the current period comes when the caller's condition holds.
void Rebuild(TimerControl* timer, bool create)
{
    DropPlatformTimer(timer);
    if (!create) return;
    TimerDelegateFactory factory = GetPlatformTimerFactories().timer;
    if (!factory) return;
    timer->timerDelegate = factory(timer);
    if (timer->timerDelegate) timer->timerDelegate->CreateAsTimer();
}

} // namespace

uint32_t CurrentTimeInMsec() { return static_cast<uint32_t>(platform::carbon::Microseconds() / 1000); }

TimerControl* TimerList() { return sTimerList; }

extern "C" OMBRIX_API void RuntimeTimerConstructor(RuntimeObject* object)
{
    TimerControl* timer = AsTimer(object);
    new (&timer->actionReceivers) ActionNotifierHandler;
    timer->period = 1000;
    timer->timerDelegate = nullptr;
    timer->lastReset = CurrentTimeInMsec();
    timer->enabled = 1;
    timer->next = sTimerList;
    sTimerList = timer;
    sNextTimerTime = timer->lastReset;
}

extern "C" OMBRIX_API void RuntimeTimerDestructor(RuntimeObject* object)
{
    TimerControl* timer = AsTimer(object);
    for (TimerControl** link = &sTimerList; *link; link = &(*link)->next) {
        if (*link == timer) {
            *link = timer->next;
            break;
        }
    }
    timer->next = nullptr;
    DropPlatformTimer(timer);
    // Last, since releasing a receiver may run compiled code that raises.
    timer->actionReceivers.Clear();
    timer->actionReceivers.~ActionNotifierHandler();
}

extern "C" OMBRIX_API void TimerEnabledSetter(RuntimeObject* object, intptr_t, bool value)
{
    if (!object) return RaiseNilObjectException();
    TimerControl* timer = AsTimer(object);
    timer->enabled = value;
    timer->lastReset = CurrentTimeInMsec();
    Rebuild(timer, value && timer->mode != kTimerModeOff);
    sNextTimerTime = timer->lastReset;
}

extern "C" OMBRIX_API void timerModeSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    if (!object) return RaiseNilObjectException();
    TimerControl* timer = AsTimer(object);
    timer->mode = value;
    timer->lastReset = CurrentTimeInMsec();
    Rebuild(timer, value != kTimerModeOff);
    sNextTimerTime = timer->lastReset;
}

extern "C" OMBRIX_API void timerPeriodSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    if (!object) return RaiseNilObjectException();
    TimerControl* timer = AsTimer(object);
    timer->period = value > 0 ? value : 1;
    Rebuild(timer, timer->mode != kTimerModeOff);
}

extern "C" OMBRIX_API void RuntimeTimerReset(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException();
    TimerControl* timer = AsTimer(object);
    timer->lastReset = CurrentTimeInMsec();
    if (timer->mode == kTimerModeOff) timer->mode = kTimerModeSingle;
    Rebuild(timer, true);
    sNextTimerTime = timer->lastReset;
}

extern "C" OMBRIX_API void TimerAddActionNotificationReceiver(RuntimeObject* object, RuntimeObject* receiver)
{
    if (!object) return RaiseNilObjectException();
    AsTimer(object)->actionReceivers.AddHandler(receiver);
}

extern "C" OMBRIX_API void TimerRemoveActionNotificationReceiver(RuntimeObject* object, RuntimeObject* receiver)
{
    if (!object) return RaiseNilObjectException();
    AsTimer(object)->actionReceivers.RemoveHandler(receiver);
}

void CallTimerAction(TimerControl* timer)
{
    if (!OX_CHECK_TEXT(timer, "ctl")) return;
    WhileHolding(&timer->header, [timer] {
        timer->actionReceivers.PerformAction();
        if (RuntimeCode action = FindObjectCode(&timer->header, TimerActionHook()))
            reinterpret_cast<void (*)(RuntimeObject*)>(action)(&timer->header);
    });
}

void TimerCallBack(TimerControl* timer)
{
    if (!timer->enabled) {
        DropPlatformTimer(timer);
        return;
    }
    RuntimeLockObject(&timer->header);
    DeferredRaise deferred;
    try {
        CallTimerAction(timer);
    } catch (...) {
        deferred.Catch();
    }
    // A multiple Timer that is still enabled goes on, with the platform
    // timer it has now: the one that fired, or the one its Action armed in
    // its place. Any other Timer's platform timer, also one armed during
    // the Action, is cancelled, also when the Action raised.
    if (!(timer->mode == kTimerModeMultiple && timer->enabled)) DropPlatformTimer(timer);
    // The Timer may have been let go in its Action: this may destroy it.
    ReleaseKeepingRaise(&timer->header, deferred);
    deferred.Resume();
}

uint32_t MsecTillNextTimer() { return sNextTimerTime == 0 ? 20000 : sNextTimerTime - CurrentTimeInMsec(); }

bool HasTimer() { return sTimerList != nullptr; }

void RunFireTimers() {}

void DebuggerSuspendTimerDispatcher() { sDisableTimerDispatcher = true; }

void DebuggerResumeTimerDispatcher() { sDisableTimerDispatcher = false; }
