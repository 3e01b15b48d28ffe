/*
 * Derives ticks, microseconds and a blocking delay from the run loop's clock.
 */
#include "platform/carbon/Clock.h"

#include <cmath>

#include "platform/appkit/Clock.h"
#include "platform/appkit/RunLoop.h"

namespace platform::carbon {

uint32_t TickCount()
{
    double ticks = std::floor(appkit::CoarseMonotonicSeconds() * 60.0);
    // Going through 64 bits makes the count wrap, after some 828 days; converting a double too
    // large for 32 bits directly is undefined.
    return static_cast<uint32_t>(static_cast<uint64_t>(ticks < 0 ? 0 : ticks));
}

uint64_t Microseconds()
{
    double micros = std::floor(appkit::MonotonicSeconds() * 1e6);
    return static_cast<uint64_t>(micros < 0 ? 0 : micros);
}

void Delay(uint32_t ticks, uint32_t* finalTicks)
{
    // 30 ticks end half a second from now.
    const double end = appkit::MonotonicSeconds() + ticks / 60.0;
    // No event ends the wait early; the clock is read again after each.
    while (appkit::MonotonicSeconds() < end) appkit::RunLoop::currentRunLoop()->WaitUntil(end, 0);
    if (finalTicks) *finalTicks = TickCount();
}

} // namespace platform::carbon
