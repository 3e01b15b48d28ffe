// Number-to-text and text-to-number engines and the Random generator,
// beside the standard library doing the same work on the same inputs.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "values/numbers/FormatNumber.h"
#include "values/numbers/NumberToText.h"
#include "values/numbers/RandomGenerator.h"
#include "values/numbers/TextToNumber.h"

namespace {

// Two lazily built tables feed the conversions: Doubles holds the numbers, and DoubleTexts holds
// the same numbers as text for the parsing pair. Every iteration goes over all kCount values, or
// draws that many random numbers, and reports them as items, so the rates read as conversions or
// draws per second. The random benchmarks use no table; they keep one seeded generator running
// across iterations.
constexpr size_t kCount = 1000000;

// Values across the ranges Str writes in fixed and in floating notation.
const std::vector<double>& Doubles()
{
    static const std::vector<double> values = [] {
        // The fixed seed gives both sides of a pair, and repeated runs of the same build, the same
        // values.
        std::mt19937_64 engine(12345);
        std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
        std::uniform_int_distribution<int> exponent(-12, 12);
        std::vector<double> v(kCount);
        // A number in [-1, 1) is scaled by a power of ten from 10^-12 to 10^12, so small and large
        // magnitudes are equally common. Drawing evenly from the whole range would give almost
        // nothing but huge values.
        for (double& d : v) d = mantissa(engine) * std::pow(10.0, exponent(engine));
        return v;
    }();
    return values;
}

const std::vector<std::string>& DoubleTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        t.reserve(kCount);
        // Without a precision to_chars writes the shortest text that reads back as the same
        // double, at most 24 characters, so 32 are enough.
        char buffer[32];
        for (double d : Doubles()) {
            auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
            // to_chars writes no terminator; the end comes from r.ptr.
            t.emplace_back(buffer, r.ptr);
        }
        return t;
    }();
    return texts;
}

void BM_StrDouble_Ours(benchmark::State& state)
{
    // Automatic style with 7 digits, the counterpart of the reference's general format at
    // precision 7.
    for (auto _ : state)
        for (double d : Doubles()) benchmark::DoNotOptimize(DoubleToString(d, kAutomaticStyle, 7));
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

void BM_StrDouble_Ref(benchmark::State& state)
{
    char buffer[64];
    for (auto _ : state)
        for (double d : Doubles()) {
            // Precision 7 counts significant digits: 1234567.8 becomes 1234568, while 12345678
            // needs more than seven and becomes 1.234568e+07.
            auto r = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, 7);
            // Copied into a string so that the reference, too, ends up with a string object.
            benchmark::DoNotOptimize(std::string(buffer, r.ptr));
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

// Runs the same loop under a second name, so that the results list it beside the snprintf
// reference as well as beside to_chars.
void BM_StrDoubleAgainstPrintf_Ours(benchmark::State& state) { BM_StrDouble_Ours(state); }

void BM_StrDoubleAgainstPrintf_Ref(benchmark::State& state)
{
    char buffer[64];
    for (auto _ : state)
        for (double d : Doubles()) {
            // Follows the same rule as the general format at precision 7, but has to interpret a
            // format string on every call.
            int n = std::snprintf(buffer, sizeof buffer, "%.7g", d);
            benchmark::DoNotOptimize(std::string(buffer, static_cast<size_t>(n)));
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

void BM_FormatGrouped_Ours(benchmark::State& state)
{
    for (auto _ : state)
        for (double d : Doubles()) benchmark::DoNotOptimize(FormatNumber(d, "#,##0.00", false, ",", "."));
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

void BM_FormatGrouped_Ref(benchmark::State& state)
{
    // Fixed notation writes out every digit before the point. The largest double has 309 of them,
    // which fits here with sign, point and two decimals.
    char buffer[512];
    for (auto _ : state)
        for (double d : Doubles()) {
            // Rounds to two decimals and writes no group separators: 1234567.891 gives 1234567.89.
            // The time spent on grouping is therefore on the other side only.
            int n = std::snprintf(buffer, sizeof buffer, "%.2f", d);
            benchmark::DoNotOptimize(std::string(buffer, static_cast<size_t>(n)));
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

void BM_FormatScientific_Ours(benchmark::State& state)
{
    for (auto _ : state)
        for (double d : Doubles()) benchmark::DoNotOptimize(FormatNumber(d, "0.000E+", false, ",", "."));
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

void BM_FormatScientific_Ref(benchmark::State& state)
{
    char buffer[64];
    for (auto _ : state)
        for (double d : Doubles()) {
            // Three decimals and an exponent of at least two digits: 1500 gives 1.500E+03.
            int n = std::snprintf(buffer, sizeof buffer, "%.3E", d);
            benchmark::DoNotOptimize(std::string(buffer, static_cast<size_t>(n)));
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

void BM_Val_Ours(benchmark::State& state)
{
    // The texts are the shortest round-trip forms, so they vary in length and some carry an
    // exponent.
    for (auto _ : state)
        for (const std::string& t : DoubleTexts()) benchmark::DoNotOptimize(ValOfText(t, nullptr));
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

void BM_Val_Ref(benchmark::State& state)
{
    // strtod reads up to a terminator, which c_str() guarantees.
    for (auto _ : state)
        for (const std::string& t : DoubleTexts()) benchmark::DoNotOptimize(std::strtod(t.c_str(), nullptr));
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

void BM_RandomNumber_Ours(benchmark::State& state)
{
    RandomState random;
    // Seeding comes before the first draw and stays outside the loop, so each iteration continues
    // the sequence and the cost of seeding is left out.
    SetRandomSeed(&random, 42);
    for (auto _ : state)
        for (size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(NextRandomNumber(&random));
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

void BM_RandomNumber_Ref(benchmark::State& state)
{
    std::mt19937 engine(42);
    // A double needs 53 random bits and this engine yields 32 per step, so each number takes two
    // steps.
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (auto _ : state)
        for (size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(uniform(engine));
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

void BM_RandomGaussian_Ours(benchmark::State& state)
{
    // A state of its own, seeded afresh, so the result does not depend on whether the uniform
    // benchmark ran before.
    RandomState random;
    SetRandomSeed(&random, 42);
    for (auto _ : state)
        for (size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(NextRandomGaussian(&random));
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

void BM_RandomGaussian_Ref(benchmark::State& state)
{
    std::mt19937 engine(42);
    // Made once, outside the loop, because a distribution may carry state from one call to the
    // next; a new one per draw could throw work away.
    std::normal_distribution<double> normal(0.0, 1.0);
    for (auto _ : state)
        for (size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(normal(engine));
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

} // namespace

// Results appear in the order of registration, so each reference is listed directly below its
// partner. One iteration covers a million values, hence milliseconds.
BENCHMARK(BM_StrDouble_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrDouble_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrDoubleAgainstPrintf_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrDoubleAgainstPrintf_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatGrouped_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatGrouped_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatScientific_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatScientific_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Val_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Val_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomNumber_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomNumber_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomGaussian_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomGaussian_Ref)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
