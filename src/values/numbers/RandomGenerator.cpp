#include "values/numbers/RandomGenerator.h"

#include <ombrix/globals.h>

#include <cmath>
#include <ctime>

#include "values/numbers/FloatToInteger.h"

namespace {

constexpr uint32_t kModulus = 100000000; // m
constexpr uint32_t kHalf = 10000;        // m1: splits numbers into 4-digit halves
constexpr uint32_t kMultiplier = 31415821;

// p x q mod m without overflowing 32 bits, through the 4-digit halves.
uint32_t Mult(uint32_t p, uint32_t q)
{
    uint32_t p1 = p / kHalf, p0 = p % kHalf;
    uint32_t q1 = q / kHalf, q0 = q % kHalf;
    return (((p0 * q1 + p1 * q0) % kHalf) * kHalf + p0 * q0) % kModulus;
}

// The seed as an unsigned 32-bit number: values of 2^31 and up through the
// upper half (saturating at 2^32 - 1), smaller ones as signed Int32 bits.
uint32_t SeedWord(double seed)
{
    if (seed >= 2147483648.0) {
        double rest = std::trunc(seed - 2147483648.0);
        if (rest >= 2147483647.0) return 4294967295u;
        return 2147483648u + static_cast<uint32_t>(rest);
    }
    return static_cast<uint32_t>(TruncateToInt32(seed));
}

// The ziggurat of 128 boxes: right edges and ratios of neighbouring edges.
constexpr int kBoxes = 128;
constexpr double kTailStart = 3.442619855899;     // R
constexpr double kBoxArea = 0.00991256303526217;  // V

struct Ziggurat {
    double x[kBoxes + 1];
    double r[kBoxes];

    Ziggurat()
    {
        double f = std::exp(-0.5 * kTailStart * kTailStart);
        x[0] = kBoxArea / f;
        x[1] = kTailStart;
        x[kBoxes] = 0;
        for (int i = 2; i < kBoxes; ++i) {
            x[i] = std::sqrt(-2 * std::log(kBoxArea / x[i - 1] + f));
            f = std::exp(-0.5 * x[i] * x[i]);
        }
        for (int i = 0; i < kBoxes; ++i) r[i] = x[i + 1] / x[i];
    }
};

const Ziggurat& ZigguratTables()
{
    static const Ziggurat tables;
    return tables;
}

} // namespace

void CreateRandomTable(RandomState* state)
{
    state->mTable[0] = SeedWord(state->mSeed);
    for (int i = 1; i < 55; ++i) state->mTable[i] = (Mult(state->mTable[i - 1], kMultiplier) + 1) % kModulus;
}

void SetRandomSeed(RandomState* state, double seed)
{
    state->mSeed = seed;
    state->mIndex = 55;
    CreateRandomTable(state);
}

void RandomizeStateSeed(RandomState* state)
{
    int64_t mixed = static_cast<int64_t>(RuntimeMicroseconds()) ^ static_cast<int64_t>(std::time(nullptr));
    state->mSeed = static_cast<double>(mixed % 4294967295LL);
}

void InitRandomState(RandomState* state)
{
    state->mIndex = 55;
    RandomizeStateSeed(state);
    CreateRandomTable(state);
}

double NextRandomNumber(RandomState* state)
{
    // An index outside 0..55 can only come from a damaged record; bring it
    // back into range rather than reading outside the table.
    int index = state->mIndex;
    if (index < 0 || index > 55) index = 55;
    index = (index + 1) % 55;
    state->mIndex = static_cast<int16_t>(index);
    uint32_t sum = state->mTable[(index + 23) % 55] + state->mTable[(index + 54) % 55];
    state->mTable[index] = sum % kModulus;
    return state->mTable[index] / 100000000.0;
}

int32_t NextRandomLessThan(RandomState* state, int32_t range)
{
    return TruncateToInt32(NextRandomNumber(state) * range);
}

int32_t NextRandomInRange(RandomState* state, int32_t minRange, int32_t maxRange)
{
    if (minRange <= maxRange) {
        // The span counted in 64 bits: up to 2^32 values, more than an Int32
        // width can hold. Number is below 1, so the offset stays below it.
        const int64_t width = int64_t(maxRange) - minRange + 1;
        const auto offset = static_cast<int64_t>(NextRandomNumber(state) * double(width));
        return static_cast<int32_t>(minRange + offset);
    }
    // A reversed range keeps the wrapping 32-bit width.
    uint32_t width = static_cast<uint32_t>(maxRange) + 1u - static_cast<uint32_t>(minRange);
    int32_t offset = TruncateToInt32(NextRandomNumber(state) * static_cast<int32_t>(width));
    return static_cast<int32_t>(static_cast<uint32_t>(minRange) + static_cast<uint32_t>(offset));
}

double NextRandomGaussian(RandomState* state)
{
    const Ziggurat& zig = ZigguratTables();
    for (;;) {
        double u = 2 * NextRandomNumber(state) - 1;
        int i = static_cast<int>(NextRandomNumber(state) * kBoxes);
        if (std::fabs(u) < zig.r[i]) return u * zig.x[i];
        if (i == 0) {
            double x, y;
            do {
                x = std::log(NextRandomNumber(state)) / kTailStart;
                y = -2 * std::log(NextRandomNumber(state));
            } while (y < x * x);
            return u < 0 ? x - kTailStart : kTailStart - x;
        }
        double x = u * zig.x[i];
        double f0 = std::exp(-0.5 * (zig.x[i] * zig.x[i] - x * x));
        double f1 = std::exp(-0.5 * (zig.x[i + 1] * zig.x[i + 1] - x * x));
        if (f1 + NextRandomNumber(state) * (f0 - f1) < 1.0) return x;
    }
}
