// The language's Timer: fires its Action event after a period in
// milliseconds, once (mode 1) or repeatedly (mode 2), through a repeating
// platform timer that every arming replaces. Every Timer is also listed,
// newest first.
#pragma once

#include <ombrix/application.h>
#include <ombrix/objects.h>

#include <cstddef>
#include <cstdint>

#include "app/ActionNotifier.h"

class PlatformTimerDelegate;

enum : int32_t { kTimerModeOff = 0, kTimerModeSingle = 1, kTimerModeMultiple = 2 };

// The fields of a Timer object, after the object header.
struct TimerControl {
    RuntimeObject header;
    int32_t __oxf_mImp;        // hidden, not used by the Timer itself
    TimerControl* next;        // the next Timer in the list
    int32_t mode;              // property Mode
    int32_t period;            // property Period, in milliseconds; at least 1 once set
    uint32_t lastReset;        // Timer clock when last enabled, switched or reset
    int32_t enabled;           // property Enabled
    PlatformTimerDelegate* timerDelegate;  // owned; nil when there is no platform timer
    ActionNotifierHandler actionReceivers;
};

static_assert(offsetof(TimerControl, header) == 0 && offsetof(TimerControl, __oxf_mImp) == sizeof(RuntimeObject) &&
              offsetof(TimerControl, next) > offsetof(TimerControl, __oxf_mImp) &&
              offsetof(TimerControl, mode) > offsetof(TimerControl, next) &&
              offsetof(TimerControl, period) > offsetof(TimerControl, mode) &&
              offsetof(TimerControl, lastReset) > offsetof(TimerControl, period) &&
              offsetof(TimerControl, enabled) > offsetof(TimerControl, lastReset) &&
              offsetof(TimerControl, timerDelegate) > offsetof(TimerControl, enabled) &&
              offsetof(TimerControl, actionReceivers) > offsetof(TimerControl, timerDelegate),
              "the Timer's fields keep their order after the object header");

// The Timer clock: microseconds since start-up / 1000, wrapping at 2^32.
uint32_t CurrentTimeInMsec();

// Every live Timer, newest first.
TimerControl* TimerList();

// Runs at every firing of the Timer's platform timer (in a fresh pool).
void TimerCallBack(TimerControl* timer);
// Tells the action receivers, then runs the Action event when the Timer's class implements it.
void CallTimerAction(TimerControl* timer);

// Remains of an event pump that waited for timers itself.
uint32_t MsecTillNextTimer();
bool HasTimer();
void RunFireTimers();

void DebuggerSuspendTimerDispatcher();
void DebuggerResumeTimerDispatcher();
