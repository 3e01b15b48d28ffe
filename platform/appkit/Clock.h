// Dates of the run loop: seconds on the monotonic clock, so that timers and
// event time stamps never jump with the wall clock. Every clock of the
// stand-ins (ticks, microseconds) reads this one.
#pragma once

#include <limits>

namespace platform::appkit {

// Seconds since an arbitrary fixed point (the system's start-up).
double MonotonicSeconds();

// The same clock read at a fraction of the cost, at most one system tick (a
// few milliseconds) behind: enough for clocks counted in 60ths of a second.
double CoarseMonotonicSeconds();

constexpr double kDistantFuture = std::numeric_limits<double>::infinity();
constexpr double kDistantPast = -std::numeric_limits<double>::infinity();

// Tests replace the clock with one they advance themselves, so that timers
// come due without waiting; nullptr restores the system's clock. Waits in
// the run loop still sleep in real time, so a test that uses its own clock
// polls (untilDate kDistantPast) instead of waiting.
using ClockSource = double (*)();
ClockSource SetClockSourceForTesting(ClockSource source);

} // namespace platform::appkit
