// The conversions of the typed property accessors: integers cut to width
// keeping the low bits and extended by the source's signedness; floating
// point truncated toward zero and clamped (NaN to the least value); Currency
// always its raw count of 1/10000 units.
#include <cmath>
#include <cstdint>
#include <limits>

#include "plugins/PropertyAccess.h"

namespace {

// The default covers I32 and U32 and also forms that are no integers. Currency counts as 64 bits
// because it travels as its raw count.
int WidthOf(ValueForm form)
{
    switch (form) {
    case ValueForm::I8:
    case ValueForm::U8:
        return 8;
    case ValueForm::I16:
    case ValueForm::U16:
        return 16;
    case ValueForm::I64:
    case ValueForm::U64:
    case ValueForm::Currency:
        return 64;
    default:
        return 32;
    }
}

bool IsSigned(ValueForm form)
{
    return form == ValueForm::I32 || form == ValueForm::I16 || form == ValueForm::I8 || form == ValueForm::I64 ||
           form == ValueForm::Currency;
}

// The range tests come before the cast, because casting a double outside the range of int32_t is
// undefined in C++. NaN needs its own test, since it fails both comparisons.
int32_t ToSigned32(double v)
{
    if (std::isnan(v)) return INT32_MIN;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// A shift by 64 would be undefined, so full width returns early. Cut(0x1FF, 8) gives 0xFF.
uint64_t Cut(uint64_t bits, int width)
{
    return width >= 64 ? bits : bits & ((uint64_t(1) << width) - 1);
}

} // namespace

// Only one of bits and real is read, chosen by form: real for F32 and F64, bits for the rest.
PropertyNumber NumberOf(ValueForm form, uint64_t bits, double real)
{
    PropertyNumber n;
    if (form == ValueForm::F32 || form == ValueForm::F64) {
        n.isFloat = true;
        n.real = real;
        return n;
    }
    n.width = WidthOf(form);
    n.isSigned = IsSigned(form);
    bits = Cut(bits, n.width);
    // Copies the sign bit upward: I8 bits 0xFF become 64 ones, which is -1, while U8 0xFF stays
    // 255.
    if (n.isSigned && n.width < 64 && (bits >> (n.width - 1)) & 1) bits |= ~uint64_t(0) << n.width;
    n.bits = bits;
    return n;
}

uint64_t IntegerOf(const PropertyNumber& n, ValueForm target, bool uint32Rule)
{
    const int width = WidthOf(target);
    // The bits were extended in NumberOf, so widening keeps the value and narrowing keeps the low
    // bits: 70000 as I16 gives 4464.
    if (!n.isFloat) return Cut(n.bits, width);
    const double v = n.real;
    if (width <= 32) {
        // Moves the upper half of the unsigned range into signed range, converts, then adds the
        // offset back: 3000000000 becomes 852516352 and then 3000000000 again. Smaller values and
        // NaN take the signed path below.
        if (uint32Rule && v >= 2147483648.0)
            return Cut(uint64_t(uint32_t(ToSigned32(v - 2147483648.0)) + 0x80000000u), width);
        // Clamping is to 32 bits even for narrower targets, and the cut follows, so 300.0 as U8
        // gives 44.
        return Cut(uint64_t(int64_t(ToSigned32(v))), width);
    }
    if (target == ValueForm::U64) {
        if (std::isnan(v)) return 0;
        // Goes through int64_t, as a negative value below the unsigned range cannot be cast
        // directly: -1.0 gives 64 ones.
        if (v < 0) {
            if (v <= -9223372036854775808.0) return uint64_t(INT64_MIN);
            return uint64_t(static_cast<int64_t>(v));
        }
        if (v >= 18446744073709551616.0) return UINT64_MAX;
        return static_cast<uint64_t>(v);
    }
    if (std::isnan(v) || v <= -9223372036854775808.0) return uint64_t(INT64_MIN);
    // The bound is 2^63 because a double cannot hold INT64_MAX exactly.
    if (v >= 9223372036854775808.0) return uint64_t(INT64_MAX);
    return uint64_t(static_cast<int64_t>(v));
}

double DoubleOf(const PropertyNumber& n)
{
    if (n.isFloat) return n.real;
    if (n.isSigned) return static_cast<double>(static_cast<int64_t>(n.bits));
    if (n.bits >> 63) {
        // Halved with the lowest bit kept, so the one rounding is the right one.
        const uint64_t half = (n.bits >> 1) | (n.bits & 1);
        return static_cast<double>(half) * 2.0;
    }
    return static_cast<double>(n.bits);
}

float SingleOf(const PropertyNumber& n)
{
    if (n.isFloat) return static_cast<float>(n.real);
    if (n.isSigned) return static_cast<float>(static_cast<int64_t>(n.bits));
    // Same halving as in DoubleOf. With all 64 bits set, half rounds to 2^63 and the doubling,
    // which is exact, gives 2^64.
    if (n.bits >> 63) {
        const uint64_t half = (n.bits >> 1) | (n.bits & 1);
        return static_cast<float>(half) * 2.0f;
    }
    return static_cast<float>(n.bits);
}
