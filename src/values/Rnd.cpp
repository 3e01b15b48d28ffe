// Rnd: one Double seed for the process, advanced by a multiplicative
// congruential generator modulo 2^31 - 1 (multiplier 16807). Every value it
// returns is a whole number from 1 to 2^31 - 2, so Rnd lies in [0, 1).
#include <ombrix/numbers.h>

#include <cmath>
#include <ctime>

#include "values/Rnd.h"

namespace {

double sRndSeed = 0;

constexpr double kModulus = 2147483647.0;
constexpr double kMultiplier = 16807.0;

// Seconds since 1 January 1904 in local wall-clock time.
uint64_t LocalSecondsSince1904()
{
    time_t now = std::time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    return static_cast<uint64_t>(static_cast<int64_t>(now) + local.tm_gmtoff + 2082844800LL);
}

} // namespace

double AdvanceRandomSeed(double* seed)
{
    // Any seed (fractional, negative, huge, NaN) is first brought into the
    // generator's range; 0 would be a fixed point, so it becomes 1.
    double s = std::isfinite(*seed) ? std::fmod(std::trunc(std::fabs(*seed)), kModulus) : 0.0;
    if (s == 0.0) s = 1.0;
    s = std::fmod(kMultiplier * s, kModulus); // exact: the product stays below 2^53
    *seed = s;
    return s;
}

double rnd(void)
{
    if (sRndSeed == 0) {
        uint64_t seconds = LocalSecondsSince1904() & 0x7FFFFFFF;
        sRndSeed = seconds == 0 ? 1 : static_cast<double>(seconds);
        for (int i = 0; i < 7; ++i) rnd();
    }
    double r = AdvanceRandomSeed(&sRndSeed);
    return r / std::scalbn(1.0, 31);
}

double srnd(double seed)
{
    double previous = sRndSeed;
    sRndSeed = seed;
    return previous;
}
