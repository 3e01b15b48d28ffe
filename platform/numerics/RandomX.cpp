/*
 * Brings the caller's seed into range, steps it once and stores it back: -2.7 becomes 2, then
 * 33614.
 */
#include "platform/numerics/RandomX.h"

#include <cmath>

namespace platform::numerics {

double randomx(double* seed)
{
    constexpr double kModulus = 2147483647.0;
    constexpr double kMultiplier = 16807.0;
    double s = std::isfinite(*seed) ? std::fmod(std::trunc(std::fabs(*seed)), kModulus) : 0.0;
    // Multiples of the modulus also arrive here as 0.
    if (s == 0.0) s = 1.0;
    s = std::fmod(kMultiplier * s, kModulus); // exact: the product stays below 2^53
    *seed = s;
    return s;
}

} // namespace platform::numerics
