/*
 * Decides whether a mouse-down completes a double click by comparing its place, time, id and click
 * kind with the previous one's, which it then replaces.
 */
#include "windows/panes/DoubleClickTester.h"

#include <cmath>
#include <cstdlib>

#include <ombrix/globals.h>

#include "app/ApplicationQuit.h"
#include "platform/appkit/InputState.h"

// An interval of 0.5 seconds gives 30 ticks.
uint32_t GetDblTime() { return uint32_t(std::lround(platform::appkit::DoubleClickInterval() * 60)); }

void DoubleClickTester::Clicked(long x, long y, long id)
{
    const long dx = std::labs(lastX - x), dy = std::labs(lastY - y);
    const bool contextual = IsCMMClick();
    const unsigned long now = GetCurrentEventTimeInTicks();
    // Unsigned subtraction survives the wrap: from 0xFFFFFFF0 to 0x10 is 32 ticks.
    const uint32_t elapsed = uint32_t(now) - uint32_t(lastTime);  // ticks wrap at 32 bits
    const bool sameId = lastId == id, sameKind = lastContextual == contextual;
    lastX = x;
    lastY = y;
    lastContextual = contextual;
    lastTime = now;
    lastId = id;
    doubleClick = sameId && elapsed < GetDblTime() && sameKind && dx <= xTolerance && dy <= yTolerance;
}
