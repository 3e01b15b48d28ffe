#include "platform/carbon/Clock.h"

#include <cmath>

#include "platform/appkit/Clock.h"

namespace platform::carbon {

uint32_t TickCount()
{
    double ticks = std::floor(appkit::CoarseMonotonicSeconds() * 60.0);
    return static_cast<uint32_t>(static_cast<uint64_t>(ticks < 0 ? 0 : ticks));
}

uint64_t Microseconds()
{
    double micros = std::floor(appkit::MonotonicSeconds() * 1e6);
    return static_cast<uint64_t>(micros < 0 ? 0 : micros);
}

} // namespace platform::carbon
