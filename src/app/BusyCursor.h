// The automatic busy cursor's flag and the user-interrupt (cancel chord)
// flag, which the event loop and compiled loops consult.
#pragma once

#include <cstdint>

#include <ombrix/application.h>

// The automatic busy cursor is allowed while this is 0 or less.
extern int32_t gDisableAutoWaitCursor;
// Raised when more than 15 ticks passed since the last stave-off.
extern bool gBusyCursorUp;
extern uint32_t gLastBusyStave;
// Sticky until cleared.
extern bool bCommandStopHit;

// Called by TriggerBackgroundTasks with its tick count.
void RaiseBusyCursorWhenDue(uint32_t now);
// Whether the flag is down and allowed to rise.
inline bool BusyCursorMayRise() { return gDisableAutoWaitCursor <= 0 && !gBusyCursorUp; }
