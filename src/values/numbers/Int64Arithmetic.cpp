// 64-bit multiplication, division, remainder and shifts. Nothing here traps:
// a zero divisor gives a pseudo-random value from rand(), and the one signed
// overflow of division (the most negative value divided by -1) wraps.
#include <ombrix/numbers.h>

#include <cstdlib>
#include <limits>

#include "values/numbers/FloatToInteger.h"
#include "values/numbers/ZeroDivisor.h"

uint64_t ZeroDivisorResult(double factor)
{
    double r = static_cast<double>(std::rand());
    return TruncateToUInt64(r / 2147483647.0 * factor);
}

int64_t RuntimeMulSInt64(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

uint64_t RuntimeMulUInt64(uint64_t a, uint64_t b) { return a * b; }

int64_t RuntimeDivSInt64(int64_t a, int64_t b)
{
    if (b == 0) return static_cast<int64_t>(ZeroDivisorResult(kZeroDivisorSignedFactor));
    if (b == -1) return static_cast<int64_t>(0 - static_cast<uint64_t>(a));
    return a / b;
}

uint64_t RuntimeDivUInt64(uint64_t a, uint64_t b)
{
    if (b == 0) return ZeroDivisorResult(kZeroDivisorUnsignedFactor);
    return a / b;
}

int64_t RuntimeModSInt64(int64_t a, int64_t b)
{
    if (b == 0) return static_cast<int64_t>(ZeroDivisorResult(kZeroDivisorSignedFactor));
    if (b == -1) return 0;
    return a % b;
}

uint64_t RuntimeModUInt64(uint64_t a, uint64_t b)
{
    if (b == 0) return ZeroDivisorResult(kZeroDivisorUnsignedFactor);
    return a % b;
}

// Only the low 32 bits of the count are read; a count of 64 or more (a
// negative low word included) shifts every bit out.
int64_t RuntimeShiftLeftInt64(int64_t value, int64_t count)
{
    uint32_t n = static_cast<uint32_t>(count);
    if (n >= 64) return 0;
    return static_cast<int64_t>(static_cast<uint64_t>(value) << n);
}

int64_t RuntimeShiftRightInt64(int64_t value, int64_t count)
{
    uint32_t n = static_cast<uint32_t>(count);
    if (n >= 64) return value < 0 ? -1 : 0;
    return value >> n;
}
