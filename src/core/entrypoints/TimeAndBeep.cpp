// The clock of compiled code in ticks and microseconds, and the beep.
#include <ombrix/globals.h>

#include "platform/carbon/Clock.h"
#include "platform/carbon/SysBeep.h"

extern "C" OMBRIX_API uint32_t RuntimeTicks(void) { return platform::carbon::TickCount(); }

extern "C" OMBRIX_API double RuntimeMicroseconds(void)
{
    const uint64_t micro = platform::carbon::Microseconds();
    return double(uint32_t(micro >> 32)) * 65536.0 * 65536.0 + double(uint32_t(micro));
}

extern "C" OMBRIX_API void RuntimeBeep(void) { platform::carbon::SysBeep(0); }
