/*
 * Turns the system's monotonic clocks into seconds, unless a replacement source is set; both
 * readers load the same atomic pointer, so one replacement drives the two alike.
 */
#include "platform/appkit/Clock.h"

#include <atomic>
#include <ctime>

namespace platform::appkit {

namespace {

double SystemSeconds(clockid_t clock)
{
    timespec now;
    clock_gettime(clock, &now);
    // For example, 2 s and 500,000,000 ns give 2.5.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::atomic<ClockSource> gSource{nullptr};

} // namespace

double MonotonicSeconds()
{
    ClockSource source = gSource.load(std::memory_order_relaxed);
    return source ? source() : SystemSeconds(CLOCK_MONOTONIC);
}

double CoarseMonotonicSeconds()
{
    ClockSource source = gSource.load(std::memory_order_relaxed);
    return source ? source() : SystemSeconds(CLOCK_MONOTONIC_COARSE);
}

ClockSource SetClockSourceForTesting(ClockSource source) { return gSource.exchange(source); }

} // namespace platform::appkit
