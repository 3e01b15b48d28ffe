// The classic clocks: 60 Hz ticks and microseconds since the system started,
// both read from the run loop's monotonic clock.
#pragma once

#include <cstdint>

namespace platform::carbon {

// Ticks (sixtieths of a second) since start-up, wrapping modulo 2^32.
uint32_t TickCount();

// Microseconds since start-up.
uint64_t Microseconds();

} // namespace platform::carbon
