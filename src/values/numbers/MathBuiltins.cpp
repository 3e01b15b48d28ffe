// The language's mathematical global functions. The libm functions are
// called unchanged, with their own results for special values.
#include <ombrix/numbers.h>

#include <bit>
#include <cmath>

uint64_t BitwiseAnd(uint64_t value, uint64_t value2) { return value & value2; }
uint64_t BitwiseOr(uint64_t value, uint64_t value2) { return value | value2; }
uint64_t BitwiseXor(uint64_t value, uint64_t value2) { return value ^ value2; }

double NaN(void) { return std::bit_cast<double>(uint64_t(0x7FF8000000000000)); }

double RuntimeACos(double value)
{
    if (!(value >= -1.0 && value <= 1.0)) return NaN();
    return std::acos(value);
}

double RuntimeASin(double value)
{
    if (!(value >= -1.0 && value <= 1.0)) return NaN();
    return std::asin(value);
}

double RuntimeATan(double value) { return std::atan(value); }
double RuntimeATan2(double y, double x) { return std::atan2(y, x); }
double RuntimeCos(double value) { return std::cos(value); }
double RuntimeExp(double value) { return std::exp(value); }
double RuntimeLog(double value) { return std::log(value); }
double RuntimePow(double base, double exponent) { return std::pow(base, exponent); }
double RuntimeSin(double value) { return std::sin(value); }
double RuntimeSqrt(double value) { return std::sqrt(value); }
double RuntimeTan(double value) { return std::tan(value); }
double RuntimeCeil(double value) { return std::ceil(value); }
double RuntimeFloor(double value) { return std::floor(value); }
double RuntimeRound(double value) { return std::round(value); }

// Negation rather than fabs: Abs(-0.0) stays -0.0 and a NaN has its sign
// bit flipped, as callers of the original function saw.
double RuntimeAbs(double value) { return value >= 0.0 ? value : -value; }

int32_t RuntimeSign(double value)
{
    if (value < 0.0) return -1;
    if (value > 0.0) return 1;
    return 0;
}
