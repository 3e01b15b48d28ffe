#include "core/entrypoints/BackgroundWork.h"

#include <ombrix/globals.h>

#include "core/entrypoints/InterruptKey.h"
#include "core/entrypoints/NeighbourServices.h"
#include "core/startup/Startup.h"

namespace {

uint32_t sLastTick = 0;      // the tick of the last background-task pass
uint32_t sLastStopCheck = 0; // the tick of the last user-cancel check
bool sStopChecked = false;   // whether a user-cancel check has run yet

NeighbourServices& Services() { return GetNeighbourServices(); }

} // namespace

extern "C" OMBRIX_API void RuntimeBackgroundTask(void)
{
    const uint32_t now = RuntimeTicks();
    if (now == sLastTick) return;
    sLastTick = now;
    if (Services().triggerBackgroundTasks) Services().triggerBackgroundTasks(true);
    // At the first call, after more than 60 ticks, and when the counter went back.
    if (!sStopChecked || now < sLastStopCheck || now - sLastStopCheck > 60) {
        sStopChecked = true;
        if (Services().checkCommandStop) Services().checkCommandStop();
        sLastStopCheck = now;
    }
    if (gDebugBuild) {
        if (Services().netIdle) Services().netIdle(true);
        if (Services().pollPollableList) Services().pollPollableList();
        if (InterruptKeyPressed() && Services().debugBreakASAP) Services().debugBreakASAP();
    }
    // The tick the work ended in, so that work lasting a tick does not run
    // the tasks again at once.
    sLastTick = RuntimeTicks();
}

void ResetBackgroundTaskTimingForTesting()
{
    sLastTick = 0;
    sLastStopCheck = 0;
    sStopChecked = false;
}

extern "C" OMBRIX_API bool getUserCancelled(void)
{
    return Services().hasCommandStop && Services().hasCommandStop();
}

extern "C" OMBRIX_API void RuntimeDoEvents(int32_t milliseconds)
{
    if (Services().modalEvents) Services().modalEvents(false, false);
    if (milliseconds >= 0 && Services().threadSleepCurrent) Services().threadSleepCurrent(milliseconds);
}
