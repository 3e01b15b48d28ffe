/*
 * Checks the numeric built-ins: math functions at the edges of their domains, the folding Max and
 * Min, the bitwise functions and the rnd generator. MaxOf and MinOf take the further values as a
 * pointer and a count, while RuntimeMax and RuntimeMin read them from a runtime array, which
 * Doubles builds here. The rnd tests work on a generator state that lives outside them, so each
 * keeps the value its first srnd call returns and puts it back before it ends.
 */
#include <ombrix/numbers.h>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "values/arrays/ArrayTestSupport.h"
#include "values/numbers/MaxMin.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(MathBuiltins, InverseTrigonometryOutsideItsDomainIsTheCanonicalNaN)
{
    // A NaN is unequal even to itself, so the results are compared as bits. That also pins the
    // sign and payload, which isnan would not look at.
    for (double v : {1.0000001, -2.0, kNaN, double(INFINITY)}) {
        EXPECT_EQ(std::bit_cast<uint64_t>(RuntimeACos(v)), 0x7FF8000000000000u) << v;
        EXPECT_EQ(std::bit_cast<uint64_t>(RuntimeASin(v)), 0x7FF8000000000000u) << v;
    }
    EXPECT_EQ(RuntimeACos(1), 0.0);
    EXPECT_DOUBLE_EQ(RuntimeASin(1), M_PI / 2);
}

TEST(MathBuiltins, RoundingAndSpecialValues)
{
    // Ties go away from zero: 2.5 gives 3 and -2.5 gives -3, where ties to even would give 2 and
    // -2.
    EXPECT_EQ(RuntimeRound(2.5), 3);
    EXPECT_EQ(RuntimeRound(-2.5), -3);
    EXPECT_EQ(RuntimeRound(0.49999), 0);
    EXPECT_EQ(RuntimeCeil(-0.5), -0.0);
    EXPECT_EQ(RuntimeFloor(-0.5), -1);
    EXPECT_TRUE(std::isnan(RuntimeSqrt(-1)));
    EXPECT_EQ(RuntimeLog(0), -INFINITY);
    EXPECT_EQ(RuntimePow(2, 10), 1024);
    EXPECT_DOUBLE_EQ(RuntimeATan2(1, -1), 3 * M_PI / 4);
}

TEST(MathBuiltins, AbsNegatesAndSignIgnoresZerosAndNaN)
{
    // The results fit a rule that negates whatever is not >= 0: -0.0 passes that comparison and
    // keeps its sign, while a NaN fails it and has its sign flipped. Only signbit can show this,
    // because -0.0 == 0.0 holds.
    EXPECT_TRUE(std::signbit(RuntimeAbs(-0.0)));
    EXPECT_EQ(RuntimeAbs(-3.5), 3.5);
    EXPECT_TRUE(std::signbit(RuntimeAbs(kNaN)));
    EXPECT_EQ(RuntimeSign(-0.0), 0);
    EXPECT_EQ(RuntimeSign(kNaN), 0);
    EXPECT_EQ(RuntimeSign(-3), -1);
    EXPECT_EQ(RuntimeSign(1e-300), 1);
}

TEST(MathBuiltins, MaxAndMinFoldFurtherValues)
{
    const double more[] = {7, 2};
    EXPECT_EQ(MaxOf(1, 2, nullptr, 0), 2);
    EXPECT_EQ(MaxOf(3, 1, more, 2), 7);
    EXPECT_EQ(MinOf(3, 1, more, 2), 1);
    // A NaN in value2 or later wins; one in value1 loses to value2.
    EXPECT_TRUE(std::isnan(MaxOf(1, kNaN, nullptr, 0)));
    EXPECT_EQ(MaxOf(kNaN, 1, nullptr, 0), 1);
    // The fold runs left to right. MinOf takes 5 from 5 and 9, the NaN then replaces it, and the 0
    // after it replaces the NaN. With a count of 1 the fold stops at the NaN.
    const double nan[] = {kNaN, 0};
    EXPECT_EQ(MinOf(5, 9, nan, 2), 0);
    EXPECT_TRUE(std::isnan(MinOf(5, 9, nan, 1)));
}

using MaxMinParamArray = arraytest::ArrayTest;

// A one-dimensional Double array holding the values.
RuntimeArray* Doubles(std::initializer_list<double> values)
{
    // CreateArray takes the upper bound, not the size, so an empty list passes -1 and gives an
    // array without elements.
    RuntimeArray* array = arraytest::A(CreateArray(1, kArrayDouble, int32_t(values.size()) - 1));
    std::copy(values.begin(), values.end(), static_cast<double*>(array->data));
    return array;
}

TEST_F(MaxMinParamArray, FurtherValuesComeFromTheArray)
{
    struct Case {
        double value1, value2;
        std::initializer_list<double> more;
        double max, min;
    };
    const Case cases[] = {
        {3, 1, {7, 2}, 7, 1},
        {3, 1, {}, 3, 1},
        {-1, -2, {-5, 9, 0}, 9, -5},
        {4, 4, {4}, 4, 4},
    };
    for (const Case& c : cases) {
        arraytest::Owned more(Doubles(c.more));
        EXPECT_EQ(RuntimeMax(c.value1, c.value2, more), c.max);
        EXPECT_EQ(RuntimeMin(c.value1, c.value2, more), c.min);
    }
    EXPECT_EQ(RuntimeMax(1, 2, nullptr), 2);
    EXPECT_EQ(RuntimeMin(1, 2, nullptr), 1);
    arraytest::Owned nan(Doubles({kNaN}));
    EXPECT_TRUE(std::isnan(RuntimeMax(1, 2, nan)));
    EXPECT_TRUE(std::isnan(RuntimeMin(1, 2, nan)));
}

TEST_F(MaxMinParamArray, AnArrayOfAnotherTypeIsATypeMismatch)
{
    // Each array is wrong in one way only: the first has the wrong element type, the second has
    // Double elements but two dimensions.
    arraytest::Owned integers(CreateArray(1, kArrayInt32, 2));
    arraytest::Owned planar(CreateArray(2, kArrayDouble, 1, 1));
    for (RuntimeArray* more : {integers.get(), planar.get()}) {
        double result = 0;
        EXPECT_EQ(arraytest::RaisedUnhandled([&] { result = RuntimeMax(5, 6, more); }),
                  std::vector<std::string>{"TypeMismatchException"});
        // The call returns after raising: result started at 0 and now holds 6, the larger of the
        // two plain values, so the array was left out of the fold.
        EXPECT_EQ(result, 6);
        EXPECT_EQ(arraytest::Raised([&] { result = RuntimeMin(5, 6, more); }), "TypeMismatchException");
    }
}

TEST(MathBuiltins, Bitwise)
{
    EXPECT_EQ(BitwiseXor(0xFFFFFFFF00000000u, 0x00000000FFFFFFFFu), 0xFFFFFFFFFFFFFFFFu);
    EXPECT_EQ(BitwiseAnd(0xFFFFFFFF00000000u, 0x00000000FFFFFFFFu), 0u);
    EXPECT_EQ(BitwiseOr(0xF0u, 0x0Fu), 0xFFu);
}

TEST(Rnd, SameSeedGivesSameSequenceBelowOne)
{
    double saved = srnd(42);
    double first[20];
    for (double& v : first) v = rnd();
    // srnd returns the state it replaces, here the one left by the twentieth draw. A draw is that
    // state divided by 2^31, so multiplying the last draw by 2^31 gives it back exactly. The same
    // call seeds 42 again, which lets the loop below replay the sequence.
    EXPECT_EQ(srnd(42), static_cast<double>(first[19] * 2147483648.0));
    for (double v : first) {
        EXPECT_EQ(rnd(), v);
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
    }
    srnd(saved);
}

TEST(Rnd, OddSeedsStayInRange)
{
    double saved = srnd(0);
    for (double seed : {0.0, -1.0, 2147483647.0, 1e300, kNaN, 0.5}) {
        srnd(seed);
        for (int i = 0; i < 1000; ++i) {
            double v = rnd();
            ASSERT_GE(v, 0.0) << seed;
            ASSERT_LT(v, 1.0) << seed;
        }
    }
    // After a seed of 0 the clock seeds the generator, so it is no longer 0.
    srnd(0);
    rnd();
    // One call both reads the state left by the draw and restores the saved one.
    EXPECT_NE(srnd(saved), 0.0);
}

} // namespace
