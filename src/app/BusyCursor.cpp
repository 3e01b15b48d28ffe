#include "app/BusyCursor.h"

#include "platform/carbon/Clock.h"
#include "platform/carbon/UserCancel.h"

int32_t gDisableAutoWaitCursor = 0;
bool gBusyCursorUp = false;
uint32_t gLastBusyStave = 0;
bool bCommandStopHit = false;

void RaiseBusyCursorWhenDue(uint32_t now)
{
    if (!BusyCursorMayRise()) return;
    // As a signed distance, so that the flag still rises after the tick
    // count wraps; a stave-off that never happened is long past.
    if (gLastBusyStave == 0 || static_cast<int32_t>(now - gLastBusyStave) > 15) gBusyCursorUp = true;
}

// The counter is not clamped; it wraps rather than overflowing.
void DisableAutoWaitCursor() { gDisableAutoWaitCursor = static_cast<int32_t>(static_cast<uint32_t>(gDisableAutoWaitCursor) + 1); }

void EnableAutoWaitCursor() { gDisableAutoWaitCursor = static_cast<int32_t>(static_cast<uint32_t>(gDisableAutoWaitCursor) - 1); }

bool StaveOffBusyCursor()
{
    gLastBusyStave = platform::carbon::TickCount();
    if (!gBusyCursorUp) return false;
    gBusyCursorUp = false;
    return true;
}

bool CheckCommandStop()
{
    bool hit = platform::carbon::CheckEventQueueForUserCancel();
    if (hit) bCommandStopHit = true;
    return hit;
}

bool HasCommandStop() { return bCommandStopHit; }

void ClearCommandStop() { bCommandStopHit = false; }
