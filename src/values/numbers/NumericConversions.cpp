// Conversions that involve 64-bit integers, unsigned 32-bit integers or
// Currency, called by compiled code instead of doing them inline.
#include <ombrix/numbers.h>

#include "values/numbers/FloatToInteger.h"

namespace {

// A Currency is a 64-bit count of ten-thousandths, so 1.5 is held as 15000. Integer conversions
// scale with this constant, conversions from or to a real with the one below.
constexpr int64_t kCurrencyScale = 10000;
constexpr double kCurrencyScaleReal = 10000.0;

// A value of 2^63 or more is halved with its lowest bit kept as a sticky bit,
// converted as signed and doubled, which keeps round-to-nearest exact.
template <typename Real>
Real UnsignedToReal(uint64_t value)
{
    if (value < (uint64_t(1) << 63)) return static_cast<Real>(static_cast<int64_t>(value));
    // Example for float: 2^63 + 2^39 + 1 lies just above the midpoint between two floats. A plain
    // shift would lose the final 1 and leave a tie, rounding down to 2^63; the kept bit makes it
    // round up to 2^63 + 2^40.
    uint64_t half = (value >> 1) | (value & 1);
    Real r = static_cast<Real>(static_cast<int64_t>(half));
    // Doubling only raises the exponent, so the cast above is the single rounding step.
    return r + r;
}

} // namespace

double RuntimeCvtSInt32ToReal64(int32_t value) { return value; }
double RuntimeCvtUInt32ToReal64(uint32_t value) { return value; }
float RuntimeCvtUInt32ToReal32(uint32_t value) { return static_cast<float>(static_cast<double>(value)); }
float RuntimeCvtInt64ToReal32(int64_t value) { return static_cast<float>(value); }
float RuntimeCvtUInt64ToReal32(uint64_t value) { return UnsignedToReal<float>(value); }
double RuntimeCvtSInt64ToReal64(int64_t value) { return static_cast<double>(value); }
double RuntimeCvtUInt64ToReal64(uint64_t value) { return UnsignedToReal<double>(value); }

Currency RuntimeCvtSInt32ToCurrency(int32_t value) { return int64_t(value) * kCurrencyScale; }
Currency RuntimeCvtUInt32ToCurrency(uint32_t value)
{
    // The largest product, about 4.3 x 10^13, is far below 2^63, so this cannot overflow.
    return static_cast<Currency>(uint64_t(value) * uint64_t(kCurrencyScale));
}
Currency RuntimeCvtSInt64ToCurrency(int64_t value)
{
    // Multiplied as unsigned because signed overflow is undefined. Whole values up to
    // 922337203685477 in magnitude convert exactly; beyond that the product wraps modulo 2^64.
    return static_cast<Currency>(static_cast<uint64_t>(value) * uint64_t(kCurrencyScale));
}
Currency RuntimeCvtUInt64ToCurrency(uint64_t value)
{
    return static_cast<Currency>(value * uint64_t(kCurrencyScale));
}

int32_t RuntimeCvtReal32ToSInt32(float value) { return TruncateToInt32(value); }
int32_t RuntimeCvtReal64ToSInt32(double value) { return TruncateToInt32(value); }
// Goes through 64 bits because values from 2^31 to 2^32 - 1 do not fit an int32_t; the cast then
// keeps the low 32 bits.
uint32_t RuntimeCvtReal32ToUInt32(float value) { return static_cast<uint32_t>(TruncateToInt64(value)); }
uint32_t RuntimeCvtReal64ToUInt32(double value) { return static_cast<uint32_t>(TruncateToInt64(value)); }
int64_t RuntimeCvtReal32ToSInt64(float value) { return TruncateToInt64(value); }
uint64_t RuntimeCvtReal32ToUInt64(float value) { return TruncateToUInt64(value); }
int64_t RuntimeCvtReal64ToSInt64(double value) { return TruncateToInt64(value); }
uint64_t RuntimeCvtReal64ToUInt64(double value) { return TruncateToUInt64(value); }

Currency RuntimeCvtReal32ToCurrency(float value)
{
    // Rounding matters here: 0.7f is slightly below 0.7 and scales to about 6999.9999, which
    // truncation would turn into 0.6999.
    return RoundToInt64(static_cast<double>(value) * kCurrencyScaleReal);
}
Currency RuntimeCvtReal64ToCurrency(double value) { return RoundToInt64(value * kCurrencyScaleReal); }

int32_t RuntimeCvtCurrencyToSInt32(Currency value)
{
    // Integer division drops the fraction toward zero, so 19999 gives 1 and -19999 gives -1. A
    // quotient too wide for 32 bits keeps its low 32 bits.
    return static_cast<int32_t>(static_cast<uint32_t>(value / kCurrencyScale));
}
uint32_t RuntimeCvtCurrencyToUInt32(Currency value) { return static_cast<uint32_t>(value / kCurrencyScale); }
int64_t RuntimeCvtCurrencyToSInt64(Currency value) { return value / kCurrencyScale; }
uint64_t RuntimeCvtCurrencyToUInt64(Currency value) { return static_cast<uint64_t>(value / kCurrencyScale); }
double RuntimeCvtCurrencyToReal64(Currency value) { return static_cast<double>(value) / kCurrencyScaleReal; }
