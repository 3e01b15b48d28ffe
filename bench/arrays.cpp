// Array sorting, appending, element access and search beside the standard
// library doing the same work on the same inputs.
#include <benchmark/benchmark.h>

#include <ombrix/arrays.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "values/arrays/ArrayModel.h"
#include "values/arrays/StringElementOrder.h"

namespace {

// Benchmarks come in pairs: an Ours function drives a runtime array through its method table or a
// library call, and a Ref function does the same job on a std::vector. The Random functions build
// their inputs on first use from fixed seeds and then keep them, so both halves of a pair work on
// the same data. Sorting copies its input in afresh for each pass, while reading and searching
// fill the array once before the loop. Item counts are reported so that times can be compared per
// element.
constexpr int32_t kCount = 1000000;

// ubound is the index of the last element, not the count: a million elements are asked for with
// 999999, and -1 gives the empty array that the append benchmark starts from. The caller ends with
// RuntimeUnlockArray.
RuntimeArray* NewArray(int32_t type, int32_t ubound) { return reinterpret_cast<RuntimeArray*>(CreateArray(1, type, ubound)); }

const std::vector<int32_t>& RandomInts()
{
    // Built by the first caller, before its timed loop starts, and shared from then on.
    static const std::vector<int32_t> values = [] {
        std::mt19937 engine(1);
        std::vector<int32_t> v(kCount);
        // The engine yields 32 unsigned bits, and the cast turns the upper half of them into
        // negative numbers, so the sort sees both signs.
        for (int32_t& x : v) x = int32_t(engine());
        return v;
    }();
    return values;
}

const std::vector<double>& RandomDoubles()
{
    static const std::vector<double> values = [] {
        std::mt19937_64 engine(2);
        std::uniform_real_distribution<double> d(-1e6, 1e6);
        std::vector<double> v(kCount);
        for (double& x : v) x = d(engine);
        return v;
    }();
    return values;
}

// Words of mixed case, with repeats, as stored strings (held for the run).
const std::vector<stringStorage*>& RandomStrings()
{
    static const std::vector<stringStorage*> values = [] {
        std::mt19937 engine(3);
        std::vector<stringStorage*> v(kCount);
        for (auto& s : v) {
            std::string word;
            // Gives 3 to 12 letters, since the remainder runs from 0 to 9.
            const int length = 3 + int(engine() % 10);
            for (int k = 0; k < length; ++k) {
                const char c = char('a' + engine() % 26);
                // About half of the letters go to upper case, which lies 32 lower in ASCII: 'q' is
                // 113 and 'Q' is 81.
                word += engine() % 2 ? c : char(c - 32);
            }
            s = StringFromCString(word.c_str());
        }
        return v;
    }();
    return values;
}

// T must be the element type that the type code stands for, because the input is copied over the
// array's data as raw bytes, sizeof(T) for each element.
template <typename T>
void SortOurs(benchmark::State& state, int32_t type, const std::vector<T>& input)
{
    RuntimeArray* a = NewArray(type, int32_t(input.size()) - 1);
    for (auto _ : state) {
        // The sort works in place, so without this copy the second pass would be given sorted
        // data. The copy is timed here and in SortRef alike.
        std::memcpy(a->data, input.data(), input.size() * sizeof(T));
        SlotAs<ArrayFn>(a->methods->Sort)(a);
        benchmark::DoNotOptimize(a->data);
    }
    RuntimeUnlockArray(a);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(input.size()));
}

template <typename T, typename Less>
void SortRef(benchmark::State& state, const std::vector<T>& input, Less less)
{
    std::vector<T> v(input.size());
    for (auto _ : state) {
        std::memcpy(v.data(), input.data(), input.size() * sizeof(T));
        std::sort(v.begin(), v.end(), less);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(input.size()));
}

void BM_SortInt32_Ours(benchmark::State& state) { SortOurs(state, kArrayInt32, RandomInts()); }
void BM_SortInt32_Ref(benchmark::State& state) { SortRef(state, RandomInts(), std::less<int32_t>()); }
void BM_SortDouble_Ours(benchmark::State& state) { SortOurs(state, kArrayDouble, RandomDoubles()); }
void BM_SortDouble_Ref(benchmark::State& state) { SortRef(state, RandomDoubles(), std::less<double>()); }

// The reference sorts the same storages with the same case-insensitive order.
void BM_SortString_Ours(benchmark::State& state)
{
    const auto& input = RandomStrings();
    RuntimeArray* a = NewArray(kArrayString, int32_t(input.size()) - 1);
    for (auto _ : state) {
        std::memcpy(a->data, input.data(), input.size() * sizeof(stringStorage*));
        SlotAs<ArrayFn>(a->methods->Sort)(a);
        benchmark::DoNotOptimize(a->data);
    }
    // The array never took references to the copied-in pointers.
    std::memset(a->data, 0, input.size() * sizeof(stringStorage*));
    // With the slots set to null, the array has no words to let go of, and the storages of
    // RandomStrings stay usable for the reference benchmark.
    RuntimeUnlockArray(a);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(input.size()));
}

void BM_SortString_Ref(benchmark::State& state)
{
    // std::sort wants a strict less-than, so the three-way result is tested for below zero; equal
    // words give false both ways round.
    SortRef(state, RandomStrings(), [](stringStorage* x, stringStorage* y) { return CompareStringElements(x, y) < 0; });
}

// Appending n elements one by one, at several sizes: the time per element
// must not grow with n.
void BM_Append_Ours(benchmark::State& state)
{
    const int32_t n = int32_t(state.range(0));
    for (auto _ : state) {
        RuntimeArray* a = NewArray(kArrayInt32, -1);
        for (int32_t k = 0; k < n; ++k) RuntimeIntArrayAppend(a, k);
        benchmark::DoNotOptimize(a->data);
        RuntimeUnlockArray(a);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
}

// Compiled code appends through a call of the library, as it reads through
// the array's table: the references do the same through a function of
// their own that the compiler does not inline.
[[gnu::noinline]] void PlainAppend(std::vector<int32_t>& v, int32_t value) { v.push_back(value); }

void BM_Append_Ref(benchmark::State& state)
{
    const int32_t n = int32_t(state.range(0));
    for (auto _ : state) {
        // On the heap and without a reserve, so that this side too pays for making, growing and
        // freeing its storage in each pass.
        auto* v = new std::vector<int32_t>;
        for (int32_t k = 0; k < n; ++k) PlainAppend(*v, k);
        benchmark::DoNotOptimize(v->data());
        delete v;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
}

void BM_GetFastLinear_Ours(benchmark::State& state)
{
    const auto& input = RandomInts();
    RuntimeArray* a = NewArray(kArrayInt32, kCount - 1);
    std::memcpy(a->data, input.data(), input.size() * 4);
    // The slot is read once before the loop; each element then costs one indirect call.
    const auto get = SlotAs<int32_t (*)(RuntimeArray*, int32_t)>(a->methods->GetFast);
    for (auto _ : state) {
        // 64 bits hold the sum with room to spare: a million values of at most 2^31 in size stay
        // below 2.2 * 10^15.
        int64_t sum = 0;
        for (int32_t k = 0; k < kCount; ++k) sum += get(a, k);
        benchmark::DoNotOptimize(sum);
    }
    RuntimeUnlockArray(a);
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

[[gnu::noinline]] int32_t PlainGet(const std::vector<int32_t>* v, int32_t i) { return (*v)[size_t(i)]; }

void BM_GetFastLinear_Ref(benchmark::State& state)
{
    const std::vector<int32_t>& v = RandomInts();
    int32_t (*get)(const std::vector<int32_t>*, int32_t) = PlainGet;
    // Hides from the compiler which function get points to, so the calls in the loop stay
    // indirect, like those through the array's slot.
    benchmark::DoNotOptimize(get);
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t k = 0; k < kCount; ++k) sum += get(&v, k);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCount);
}

// A search of the first n random values that finds its value at the very end.
void BM_IndexOf_Ours(benchmark::State& state)
{
    const auto n = int32_t(state.range(0));
    const auto& input = RandomInts();
    // n must not exceed kCount, as the copy below reads the first n of the million random values.
    RuntimeArray* a = NewArray(kArrayInt32, n - 1);
    std::memcpy(a->data, input.data(), size_t(n) * 4);
    static_cast<int32_t*>(a->data)[n - 1] = 12345;
    const auto indexOf = SlotAs<int32_t (*)(RuntimeArray*, int32_t, int32_t)>(a->methods->IndexOf);
    for (auto _ : state) benchmark::DoNotOptimize(indexOf(a, 12345, 0));
    RuntimeUnlockArray(a);
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
}

void BM_IndexOf_Ref(benchmark::State& state)
{
    const auto n = int32_t(state.range(0));
    std::vector<int32_t> v(RandomInts().begin(), RandomInts().begin() + n);
    v.back() = 12345;
    for (auto _ : state) benchmark::DoNotOptimize(std::find(v.begin(), v.end(), 12345));
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
}

} // namespace

BENCHMARK(BM_SortInt32_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortInt32_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortDouble_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortDouble_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortString_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortString_Ref)->Unit(benchmark::kMillisecond);
// The largest size may go beyond kCount because the append benchmarks store their loop counter and
// read no random input.
BENCHMARK(BM_Append_Ours)->Arg(1000)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Append_Ref)->Arg(1000)->Arg(100000)->Arg(1000000)->Arg(10000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetFastLinear_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetFastLinear_Ref)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexOf_Ours)->Arg(10000)->Arg(kCount)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IndexOf_Ref)->Arg(10000)->Arg(kCount)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
