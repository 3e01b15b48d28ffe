/*
 * Pins down the results of number conversions and of 64-bit and Currency arithmetic, above all
 * where plain C++ leaves them undefined: NaN, values out of range, zero divisors and oversized
 * shift counts. Currency is an int64 count of ten-thousandths, so 15000 means 1.5 and 10000 means
 * one whole unit. The tests are independent of one another, except that the zero divisor test uses
 * the process-wide rand state and therefore seeds it itself.
 */
#include <ombrix/numbers.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

TEST(NumericConversions, RealToSInt32TruncatesAndSaturates)
{
    // The lowest int32 is spelled -2147483647 - 1 because C++ reads -2147483648 as a minus applied
    // to a literal that does not fit an int. NaN gives this same lowest value.
    struct Case {
        double in;
        int32_t out;
    } cases[] = {
        {2.9, 2},          {-2.9, -2},          {3.0e9, 2147483647}, {-3.0e9, -2147483647 - 1},
        {kNaN, -2147483647 - 1}, {kInf, 2147483647}, {-kInf, -2147483647 - 1}, {-0.0, 0},
        {2147483647.9, 2147483647}, {-2147483648.9, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RuntimeCvtReal64ToSInt32(c.in), c.out) << c.in;
        // A float has 24 significant bits, so large finite inputs may change in the cast and are
        // left out: 2147483647.9 would become 2147483648. The second condition lets NaN and the
        // infinities back in.
        if (std::fabs(c.in) < 1e7 || !std::isfinite(c.in)) {
            EXPECT_EQ(RuntimeCvtReal32ToSInt32(static_cast<float>(c.in)), c.out) << c.in;
        }
    }
    EXPECT_EQ(RuntimeCvtReal32ToSInt32(3.0e9f), 2147483647);
}

TEST(NumericConversions, RealToUnsignedKeepsLowBitsOfTheSignedTruncation)
{
    // -1.0 truncates to -1, whose low 32 bits are all ones. 4294967296.0 is 2^32, whose low 32
    // bits are zero, and one more than that leaves 1.
    EXPECT_EQ(RuntimeCvtReal64ToUInt32(-1.0), 4294967295u);
    EXPECT_EQ(RuntimeCvtReal64ToUInt32(4294967296.0), 0u);
    EXPECT_EQ(RuntimeCvtReal64ToUInt32(4294967297.5), 1u);
    EXPECT_EQ(RuntimeCvtReal32ToUInt32(-1.0f), 4294967295u);
    EXPECT_EQ(RuntimeCvtReal64ToUInt64(-1.0), 18446744073709551615ull);
    EXPECT_EQ(RuntimeCvtReal32ToUInt64(-2.5f), 18446744073709551614ull);
    // Beyond the signed range the unsigned result is the value itself.
    EXPECT_EQ(RuntimeCvtReal64ToUInt64(1e19), 10000000000000000000ull);
    EXPECT_EQ(RuntimeCvtReal64ToUInt64(1e20), 18446744073709551615ull);
}

TEST(NumericConversions, OutOfRangeAndNaNHaveOneDefinedResult)
{
    EXPECT_EQ(RuntimeCvtReal64ToSInt64(kNaN), kInt64Min);
    EXPECT_EQ(RuntimeCvtReal64ToSInt64(1e300), kInt64Max);
    EXPECT_EQ(RuntimeCvtReal64ToSInt64(-1e300), kInt64Min);
    // -2^63 is exact as a Double and is the lowest value in range, so this result is a true
    // conversion and not a saturated one.
    EXPECT_EQ(RuntimeCvtReal64ToSInt64(-9223372036854775808.0), kInt64Min);
    EXPECT_EQ(RuntimeCvtReal32ToSInt64(1e30f), kInt64Max);
    // NaN first becomes the lowest int64, with just the top bit set. As UInt64 that is 2^63, but
    // its low 32 bits are zero, hence the 0 for UInt32 on the next line.
    EXPECT_EQ(RuntimeCvtReal64ToUInt64(kNaN), static_cast<uint64_t>(kInt64Min));
    EXPECT_EQ(RuntimeCvtReal64ToUInt32(kNaN), 0u);
    EXPECT_EQ(RuntimeCvtReal64ToCurrency(kNaN), kInt64Min);
    EXPECT_EQ(RuntimeCvtReal64ToCurrency(1e300), kInt64Max);
    EXPECT_EQ(RuntimeCvtReal64ToCurrency(-kInf), kInt64Min);
}

TEST(NumericConversions, RealToCurrencyRoundsHalvesAwayFromZero)
{
    // 0.00025 scaled by 10000 is 2.5, a half, and goes to 3; the negative goes to -3. Likewise
    // -1.23456 becomes -12345.6 and then -12346.
    EXPECT_EQ(RuntimeCvtReal64ToCurrency(0.00025), 3);
    EXPECT_EQ(RuntimeCvtReal64ToCurrency(-0.00025), -3);
    EXPECT_EQ(RuntimeCvtReal64ToCurrency(1.0), 10000);
    EXPECT_EQ(RuntimeCvtReal64ToCurrency(-1.23456), -12346);
    EXPECT_EQ(RuntimeCvtReal32ToCurrency(1.5f), 15000);
}

TEST(NumericConversions, CurrencyToIntegersTruncateTowardZero)
{
    // -15000 is -1.5 and gives -1, where rounding down would give -2. The unsigned forms below
    // return the bit pattern of that -1.
    EXPECT_EQ(RuntimeCvtCurrencyToSInt64(-15000), -1);
    EXPECT_EQ(RuntimeCvtCurrencyToSInt64(15000), 1);
    EXPECT_EQ(RuntimeCvtCurrencyToSInt32(-15000), -1);
    EXPECT_EQ(RuntimeCvtCurrencyToUInt32(-15000), 4294967295u);
    EXPECT_EQ(RuntimeCvtCurrencyToUInt64(-15000), 18446744073709551615ull);
    // 2^32 + 5 whole units keep only their low 32 bits.
    EXPECT_EQ(RuntimeCvtCurrencyToSInt32((int64_t(1) << 32 | 5) * 10000), 5);
    EXPECT_DOUBLE_EQ(RuntimeCvtCurrencyToReal64(15000), 1.5);
    EXPECT_DOUBLE_EQ(RuntimeCvtCurrencyToReal64(-1), -0.0001);
}

TEST(NumericConversions, IntegersToCurrency)
{
    // Each 32-bit value times 10000 fits in an int64, so these two conversions are exact. The
    // 64-bit ones can wrap.
    EXPECT_EQ(RuntimeCvtSInt32ToCurrency(-2147483647 - 1), -21474836480000LL);
    EXPECT_EQ(RuntimeCvtUInt32ToCurrency(4294967295u), 42949672950000LL);
    EXPECT_EQ(RuntimeCvtSInt64ToCurrency(-3), -30000);
    // value x 10000 modulo 2^64.
    EXPECT_EQ(RuntimeCvtSInt64ToCurrency(kInt64Max), static_cast<int64_t>(uint64_t(kInt64Max) * 10000u));
    // The largest uint64 equals -1 modulo 2^64, so scaling it gives -10000.
    EXPECT_EQ(RuntimeCvtUInt64ToCurrency(18446744073709551615ull), -10000);
}

TEST(NumericConversions, IntegersToReals)
{
    EXPECT_EQ(RuntimeCvtUInt64ToReal64(18446744073709551615ull), 18446744073709551616.0);
    EXPECT_EQ(RuntimeCvtUInt64ToReal64(uint64_t(1) << 63), 9223372036854775808.0);
    // The sticky bit keeps ties rounding correctly: 2^63 + 2^11 + 1 is just
    // above a halfway point and must round up.
    EXPECT_EQ(RuntimeCvtUInt64ToReal64((uint64_t(1) << 63) + 2049), 9223372036854777856.0);
    EXPECT_EQ(RuntimeCvtUInt64ToReal32(18446744073709551615ull), 18446744073709551616.0f);
    // Singles near 2^63 lie 2^40 apart, so 2^63 + 2^39 is a tie and the extra 1 pushes it up to
    // 2^63 + 2^40. A detour through Double would lose that 1, and the tie would then fall to 2^63.
    EXPECT_EQ(RuntimeCvtUInt64ToReal32((uint64_t(1) << 63) + (uint64_t(1) << 39) + 1),
              static_cast<float>(9223372036854775808.0 + 1099511627776.0));
    EXPECT_EQ(RuntimeCvtUInt32ToReal32(4294967295u), 4294967296.0f);
    EXPECT_EQ(RuntimeCvtUInt32ToReal64(4294967295u), 4294967295.0);
    EXPECT_EQ(RuntimeCvtSInt32ToReal64(-7), -7.0);
    // 16777217 is 2^24 + 1, halfway between two Singles, and goes to the even one.
    EXPECT_EQ(RuntimeCvtInt64ToReal32(-16777217), -16777216.0f);
    EXPECT_EQ(RuntimeCvtSInt64ToReal64(kInt64Min), -9223372036854775808.0);
}

TEST(Int64Arithmetic, ProductsWrap)
{
    EXPECT_EQ(RuntimeMulSInt64(kInt64Max, 2), -2);
    EXPECT_EQ(RuntimeMulSInt64(-3, 7), -21);
    EXPECT_EQ(RuntimeMulUInt64(uint64_t(1) << 63, 2), 0u);
}

TEST(Int64Arithmetic, QuotientsAndRemaindersTruncateTowardZero)
{
    struct Case {
        // The remainder takes the sign of the dividend, so that a = quotient * b + remainder
        // holds: -7 = -3 * 2 - 1. The lowest int64 divided by -1 has no int64 result and is
        // undefined in plain C++; here it wraps to itself with remainder 0.
        int64_t a, b, quotient, remainder;
    } cases[] = {
        {-7, 2, -3, -1}, {7, -2, -3, 1}, {7, 2, 3, 1}, {-7, -2, 3, -1}, {kInt64Min, -1, kInt64Min, 0},
        {kInt64Min, 1, kInt64Min, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RuntimeDivSInt64(c.a, c.b), c.quotient) << c.a << " / " << c.b;
        EXPECT_EQ(RuntimeModSInt64(c.a, c.b), c.remainder) << c.a << " mod " << c.b;
    }
    EXPECT_EQ(RuntimeDivUInt64(18446744073709551615ull, 2), 9223372036854775807ull);
    EXPECT_EQ(RuntimeModUInt64(18446744073709551615ull, 10), 5u);
}

TEST(Int64Arithmetic, ZeroDivisorGivesScaledRandValueAndAdvancesRand)
{
    std::srand(1234);
    // Draws two values ahead and then seeds again, so the calls below see the same sequence. Each
    // zero divisor uses up exactly one draw, which makes the order of the calls matter: the first
    // gets r1 and the second r2.
    int r1 = std::rand();
    int r2 = std::rand();
    std::srand(1234);
    EXPECT_EQ(RuntimeDivSInt64(5, 0), static_cast<int64_t>(r1 / 2147483647.0 * 9223372036854775808.0));
    EXPECT_EQ(RuntimeModUInt64(5, 0), static_cast<uint64_t>(r2 / 2147483647.0 * 18446744073709551616.0));
    std::srand(1234);
    // For Currency the draw counts as whole units, hence the factor of 10000.
    EXPECT_EQ(RuntimeDivCurrency(10000, 0), int64_t(r1) * 10000);
    // Other divisors leave rand alone.
    std::srand(1234);
    RuntimeDivSInt64(5, 3);
    RuntimeDivCurrency(5, 3);
    EXPECT_EQ(std::rand(), r1);
}

TEST(Int64Arithmetic, ShiftsCrossTheHalvesAndDefineLargeCounts)
{
    EXPECT_EQ(RuntimeShiftRightInt64(-8, 1), -4);
    EXPECT_EQ(RuntimeShiftLeftInt64(1, 63), kInt64Min);
    EXPECT_EQ(RuntimeShiftLeftInt64(1, 32), 4294967296LL);
    EXPECT_EQ(RuntimeShiftRightInt64(int64_t(1) << 40, 40), 1);
    EXPECT_EQ(RuntimeShiftLeftInt64(-1, 4), -16);
    EXPECT_EQ(RuntimeShiftLeftInt64(1, 64), 0);
    // Counts of 64 and more shift everything out and leave copies of the sign: -1 for a negative
    // value, 0 for a positive one. To the left the result is 0, and a count of -1 is treated like
    // a large one.
    EXPECT_EQ(RuntimeShiftRightInt64(-5, 64), -1);
    EXPECT_EQ(RuntimeShiftRightInt64(5, 200), 0);
    EXPECT_EQ(RuntimeShiftLeftInt64(1, -1), 0);
    // Only the low 32 bits of the count are read.
    EXPECT_EQ(RuntimeShiftLeftInt64(1, (int64_t(1) << 32) | 3), 8);
}

TEST(CurrencyArithmetic, ProductsTruncateTowardZero)
{
    // The raw product carries the scale twice and is divided by 10000 once: 15000 * 15000 / 10000
    // = 22500, or 2.25. In the next line -15001.5 is cut to -15001.
    EXPECT_EQ(RuntimeMulCurrency(15000, 15000), 22500);
    EXPECT_EQ(RuntimeMulCurrency(-15000, 10001), -15001);
    // The true product overflows 64 bits but the result fits: exact.
    EXPECT_EQ(RuntimeMulCurrency(100000000000000LL * 10000, 10000), 100000000000000LL * 10000);
    EXPECT_EQ(RuntimeMulCurrency(kInt64Max, 10000), kInt64Max);
}

TEST(CurrencyArithmetic, QuotientsTruncateTowardZero)
{
    // The dividend is scaled up before the division: 10000 * 10000 / 30000 = 3333.33, cut to 3333.
    EXPECT_EQ(RuntimeDivCurrency(10000, 30000), 3333);
    EXPECT_EQ(RuntimeDivCurrency(-10000, 30000), -3333);
    EXPECT_EQ(RuntimeDivCurrency(30000, 10000), 30000);
    // Large counts lose nothing to a Double intermediate.
    EXPECT_EQ(RuntimeDivCurrency(kInt64Max, 10000), kInt64Max);
    // Dividing by -1.0 would give 2^63, one more than an int64 holds, so the result wraps back to
    // the minimum.
    EXPECT_EQ(RuntimeDivCurrency(kInt64Min, -10000), kInt64Min);
}

} // namespace
