/*
 * Checks reading a decimal number from the start of a text, writing one in fixed or floating
 * style, and the randomx generator. ScanDecimal reports both the value and how many characters it
 * used, so a caller can go on from there. The generator keeps its state in the seed that the
 * caller passes in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/numerics/DecimalConversion.h"
#include "platform/numerics/RandomX.h"

namespace {

using platform::numerics::DecimalStyle;
using platform::numerics::DecimalToText;
using platform::numerics::ScanDecimal;

TEST(DecimalConversion, ScanTakesExactlyTheDecimalSyntax)
{
    // The scan takes the longest prefix that forms a number, and consumed is 0 if there is none.
    // Leading spaces and tabs count, so "  \t-1.5e3x" uses 3 + 6 = 9 characters, but a newline is
    // not skipped. An exponent without digits is left behind, as in "1e", and so is an unclosed
    // bracket after nan. Hexadecimal is not read: "0x1p3" stops after the 0.
    struct Case {
        const char* text;
        size_t consumed;
        double value;
    } cases[] = {
        {"12abc", 2, 12},       {"  \t-1.5e3x", 9, -1500}, {"1e", 1, 1},         {"1e+", 1, 1},
        {"1E-2", 4, 0.01},      {".5", 2, 0.5},            {"5.", 2, 5},         {".", 0, 0},
        {"+", 0, 0},            {"-.e1", 0, 0},            {"0x1p3", 1, 0},      {"inFinity", 3, INFINITY},
        {"-INF", 4, -INFINITY}, {"nan(12)x", 7, NAN},      {"nan(12", 3, NAN},   {"nan()", 5, NAN},
        {"1,5", 1, 1},          {"\n1", 0, 0},             {"", 0, 0},           {"00012", 5, 12},
        {"1e-400", 6, 0},       {"2e308", 5, INFINITY},    {"+7", 2, 7},         {"1.2.3", 3, 1.2},
    };
    for (const Case& c : cases) {
        auto scan = ScanDecimal(c.text);
        EXPECT_EQ(scan.consumed, c.consumed) << '"' << c.text << '"';
        // NaN is unequal to itself, so it needs a check of its own.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(scan.value)) << c.text;
        else
            EXPECT_EQ(scan.value, c.value) << '"' << c.text << '"';
    }
}

TEST(DecimalConversion, TextInBothStyles)
{
    // digits means significant digits in Floating, with at least one written, and decimal places
    // in Fixed, where a negative count acts as 0. Exact ties go to the even digit: 2.5 gives "2".
    struct Case {
        double value;
        DecimalStyle style;
        int digits;
        const char* text;
    } cases[] = {
        {12345, DecimalStyle::Floating, 3, "1.23e+4"},
        {12345, DecimalStyle::Floating, 1, "1e+4"},
        {12345, DecimalStyle::Floating, 0, "1e+4"},
        {-5e-7, DecimalStyle::Floating, 7, "-5.000000e-7"},
        {0, DecimalStyle::Floating, 3, "0.00e+0"},
        {1e100, DecimalStyle::Floating, 2, "1.0e+100"},
        {1234.5, DecimalStyle::Fixed, 2, "1234.50"},
        {-0.001, DecimalStyle::Fixed, 2, "-0.00"},
        {2.5, DecimalStyle::Fixed, 0, "2"},
        {0.5, DecimalStyle::Fixed, -3, "0"},
        {NAN, DecimalStyle::Fixed, 2, "NAN"},
        {-INFINITY, DecimalStyle::Floating, 2, "-INF"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecimalToText(c.value, c.style, c.digits), c.text) << c.value;
    // 1e300 has 301 digits before the point, and ".00" adds 3. The next line expects "0." and 1000
    // places, so the length has no small fixed limit.
    EXPECT_EQ(DecimalToText(1e300, DecimalStyle::Fixed, 2).size(), 301u + 3);
    EXPECT_EQ(DecimalToText(0.1, DecimalStyle::Fixed, 1000).size(), 1002u);
}

TEST(RandomX, StaysInRangeFromAnySeed)
{
    // Zero, NaN, infinity and fractions are no valid states of the generator, yet the first call
    // must already bring them into range.
    for (double start : {0.0, 1.0, 2147483647.0, -5.5, 1e300, double(NAN), double(INFINITY)}) {
        double seed = start;
        for (int i = 0; i < 100; ++i) {
            double r = platform::numerics::randomx(&seed);
            ASSERT_EQ(r, seed);
            ASSERT_GE(r, 1.0);
            ASSERT_LE(r, 2147483646.0);
            ASSERT_EQ(r, std::trunc(r));
        }
    }
    double seed = 1;
    // Each step multiplies by 16807 modulo 2147483647. From 1 this gives 16807 and then 16807 *
    // 16807 = 282475249, still below the modulus.
    EXPECT_EQ(platform::numerics::randomx(&seed), 16807);
    EXPECT_EQ(platform::numerics::randomx(&seed), 282475249);
}

} // namespace
