// The classic clocks: 60 Hz ticks and microseconds since the system started,
// both read from the run loop's monotonic clock.
#pragma once

#include <cstdint>

namespace platform::carbon {

// Ticks (sixtieths of a second) since start-up, wrapping modulo 2^32.
uint32_t TickCount();

// Microseconds since start-up.
uint64_t Microseconds();

// Waits until the given number of ticks has passed on the run loop's clock
// (which tests may replace), handling no events meanwhile; the tick count
// at the end goes to finalTicks when given.
void Delay(uint32_t ticks, uint32_t* finalTicks);

} // namespace platform::carbon
