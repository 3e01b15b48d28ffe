// Rnd: one Double seed for the process, advanced by the platform's randomx,
// whose values lie below 2^31, so Rnd lies in [0, 1).
#include <ombrix/numbers.h>

#include <cmath>
#include <ctime>

#include "platform/numerics/RandomX.h"

namespace {

double sRndSeed = 0;

// Seconds since 1 January 1904 in local wall-clock time.
uint64_t LocalSecondsSince1904()
{
    time_t now = std::time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    return static_cast<uint64_t>(static_cast<int64_t>(now) + local.tm_gmtoff + 2082844800LL);
}

} // namespace

double rnd(void)
{
    if (sRndSeed == 0) {
        uint64_t seconds = LocalSecondsSince1904() & 0x7FFFFFFF;
        sRndSeed = seconds == 0 ? 1 : static_cast<double>(seconds);
        for (int i = 0; i < 7; ++i) rnd();
    }
    double r = platform::numerics::randomx(&sRndSeed);
    return r / std::scalbn(1.0, 31);
}

double srnd(double seed)
{
    double previous = sRndSeed;
    sRndSeed = seed;
    return previous;
}
