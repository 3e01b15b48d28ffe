// Dictionary against std::unordered_map, and variant conversion and
// arithmetic against plain C++ arithmetic, on the same keys and values.
#include <benchmark/benchmark.h>

#include <ombrix/dictionary.h>
#include <ombrix/variants.h>

#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/BuiltinRuntimeClasses.h"
#include "text/String.h"
#include "values/Dictionary.h"
#include "values/VariantBoxes.h"
#include "tests/values/CompiledClasses.h"

namespace {

void RegisterClasses()
{
    static const bool registered = [] {
        valuetest::RegisterValueClasses();
        return true;
    }();
    (void)registered;
}

// Keys boxed once, outside the timing: the benchmarks measure the tables.
struct Keys {
    std::vector<RuntimeObject*> boxes;
    std::vector<int32_t> ints;
    std::vector<std::string> texts;
};

const Keys& IntKeys(int64_t n)
{
    static std::unordered_map<int64_t, Keys> made;
    Keys& keys = made[n];
    if (keys.boxes.empty()) {
        RegisterClasses();
        for (int64_t i = 0; i < n; ++i) {
            const int32_t v = int32_t(i * 2654435761u);
            keys.ints.push_back(v);
            keys.boxes.push_back(Int32ToVariant(v));
        }
    }
    return keys;
}

const Keys& StringKeys(int64_t n)
{
    static std::unordered_map<int64_t, Keys> made;
    Keys& keys = made[n];
    if (keys.boxes.empty()) {
        RegisterClasses();
        for (int64_t i = 0; i < n; ++i) {
            keys.texts.push_back("key" + std::to_string(i * 7919));
            stringStorage* s = StringFromCString(keys.texts.back().c_str());
            keys.boxes.push_back(StringToVariant(s));
            RuntimeUnlockString(s);
        }
    }
    return keys;
}

RuntimeObject* NewDictionary() { return CreateInstance(DictionaryClass()); }

RuntimeObject* FilledDictionary(const Keys& keys)
{
    RuntimeObject* dict = NewDictionary();
    for (RuntimeObject* key : keys.boxes) dictionaryValueSetter(dict, key, key);
    return dict;
}

void BM_DictIntInsert_Ours(benchmark::State& state)
{
    const Keys& keys = IntKeys(state.range(0));
    for (auto _ : state) {
        RuntimeObject* dict = FilledDictionary(keys);
        benchmark::DoNotOptimize(dict);
        RuntimeUnlockObject(dict);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DictIntInsert_Ref(benchmark::State& state)
{
    const Keys& keys = IntKeys(state.range(0));
    for (auto _ : state) {
        std::unordered_map<int32_t, RuntimeObject*> map;
        for (size_t i = 0; i < keys.ints.size(); ++i) map[keys.ints[i]] = keys.boxes[i];
        benchmark::DoNotOptimize(map);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DictIntLookup_Ours(benchmark::State& state)
{
    const Keys& keys = IntKeys(state.range(0));
    RuntimeObject* dict = FilledDictionary(keys);
    for (auto _ : state)
        for (RuntimeObject* key : keys.boxes) benchmark::DoNotOptimize(dictionaryHasKey(dict, key));
    RuntimeUnlockObject(dict);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DictIntLookup_Ref(benchmark::State& state)
{
    const Keys& keys = IntKeys(state.range(0));
    std::unordered_map<int32_t, RuntimeObject*> map;
    for (size_t i = 0; i < keys.ints.size(); ++i) map[keys.ints[i]] = keys.boxes[i];
    for (auto _ : state)
        for (int32_t key : keys.ints) benchmark::DoNotOptimize(map.count(key));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DictIntRemove_Ours(benchmark::State& state)
{
    const Keys& keys = IntKeys(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        RuntimeObject* dict = FilledDictionary(keys);
        state.ResumeTiming();
        for (RuntimeObject* key : keys.boxes) dictionaryRemove(dict, key);
        state.PauseTiming();
        RuntimeUnlockObject(dict);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DictIntRemove_Ref(benchmark::State& state)
{
    const Keys& keys = IntKeys(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unordered_map<int32_t, RuntimeObject*> map;
        for (size_t i = 0; i < keys.ints.size(); ++i) map[keys.ints[i]] = keys.boxes[i];
        state.ResumeTiming();
        for (int32_t key : keys.ints) map.erase(key);
        benchmark::DoNotOptimize(map);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DictStringInsert_Ours(benchmark::State& state)
{
    const Keys& keys = StringKeys(state.range(0));
    for (auto _ : state) {
        RuntimeObject* dict = FilledDictionary(keys);
        benchmark::DoNotOptimize(dict);
        RuntimeUnlockObject(dict);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DictStringInsert_Ref(benchmark::State& state)
{
    const Keys& keys = StringKeys(state.range(0));
    for (auto _ : state) {
        std::unordered_map<std::string, RuntimeObject*> map;
        for (size_t i = 0; i < keys.texts.size(); ++i) map[keys.texts[i]] = keys.boxes[i];
        benchmark::DoNotOptimize(map);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DictStringLookup_Ours(benchmark::State& state)
{
    const Keys& keys = StringKeys(state.range(0));
    RuntimeObject* dict = FilledDictionary(keys);
    for (auto _ : state)
        for (RuntimeObject* key : keys.boxes) benchmark::DoNotOptimize(dictionaryHasKey(dict, key));
    RuntimeUnlockObject(dict);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DictStringLookup_Ref(benchmark::State& state)
{
    const Keys& keys = StringKeys(state.range(0));
    std::unordered_map<std::string, RuntimeObject*> map;
    for (size_t i = 0; i < keys.texts.size(); ++i) map[keys.texts[i]] = keys.boxes[i];
    for (auto _ : state)
        for (const std::string& key : keys.texts) benchmark::DoNotOptimize(map.count(key));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DictStringRemove_Ours(benchmark::State& state)
{
    const Keys& keys = StringKeys(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        RuntimeObject* dict = FilledDictionary(keys);
        state.ResumeTiming();
        for (RuntimeObject* key : keys.boxes) dictionaryRemove(dict, key);
        state.PauseTiming();
        RuntimeUnlockObject(dict);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DictStringRemove_Ref(benchmark::State& state)
{
    const Keys& keys = StringKeys(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unordered_map<std::string, RuntimeObject*> map;
        for (size_t i = 0; i < keys.texts.size(); ++i) map[keys.texts[i]] = keys.boxes[i];
        state.ResumeTiming();
        for (const std::string& key : keys.texts) map.erase(key);
        benchmark::DoNotOptimize(map);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

#define OX_SIZES ->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_DictIntInsert_Ours) OX_SIZES;
BENCHMARK(BM_DictIntInsert_Ref) OX_SIZES;
BENCHMARK(BM_DictIntLookup_Ours) OX_SIZES;
BENCHMARK(BM_DictIntLookup_Ref) OX_SIZES;
BENCHMARK(BM_DictIntRemove_Ours) OX_SIZES;
BENCHMARK(BM_DictIntRemove_Ref) OX_SIZES;
BENCHMARK(BM_DictStringInsert_Ours) OX_SIZES;
BENCHMARK(BM_DictStringInsert_Ref) OX_SIZES;
BENCHMARK(BM_DictStringLookup_Ours) OX_SIZES;
BENCHMARK(BM_DictStringLookup_Ref) OX_SIZES;
BENCHMARK(BM_DictStringRemove_Ours) OX_SIZES;
BENCHMARK(BM_DictStringRemove_Ref) OX_SIZES;
#undef OX_SIZES

// Conversion and arithmetic: variants of mixed kinds against the plain form
// of a variant in C++: a counted heap box holding an Int32 or a Double,
// dispatched by its kind, where every operation that yields a value makes a
// new box (as a variant's operators do) and releasing the last reference
// frees it. The plain operations are out-of-line calls, as the entry points
// that compiled code calls are.
constexpr int kValues = 4096;

struct PlainVariant {
    int32_t refCount;
    std::variant<int32_t, double> value;
};

PlainVariant* NewPlain(std::variant<int32_t, double> value) { return new PlainVariant{1, value}; }

[[gnu::noinline]] void Release(PlainVariant* v)
{
    if (--v->refCount == 0) delete v;
}

[[gnu::noinline]] double PlainAsDouble(const PlainVariant* v)
{
    return std::visit([](auto x) { return double(x); }, v->value);
}

// Integer + Integer wraps in 32 bits; any other pair adds as Doubles.
[[gnu::noinline]] PlainVariant* PlainAdd(const PlainVariant* a, const PlainVariant* b)
{
    if (const auto* x = std::get_if<int32_t>(&a->value))
        if (const auto* y = std::get_if<int32_t>(&b->value)) return NewPlain(int32_t(uint32_t(*x) + uint32_t(*y)));
    return NewPlain(PlainAsDouble(a) + PlainAsDouble(b));
}

[[gnu::noinline]] int32_t PlainCompare(const PlainVariant* a, const PlainVariant* b)
{
    if (const auto* x = std::get_if<int32_t>(&a->value))
        if (const auto* y = std::get_if<int32_t>(&b->value)) return *x < *y ? -1 : *x > *y ? 1 : 0;
    const double x = PlainAsDouble(a), y = PlainAsDouble(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

const std::vector<RuntimeObject*>& MixedVariants()
{
    static const std::vector<RuntimeObject*> values = [] {
        RegisterClasses();
        std::vector<RuntimeObject*> v;
        for (int i = 0; i < kValues; ++i)
            v.push_back(i % 2 ? DoubleToVariant(i * 0.5) : Int32ToVariant(i));
        return v;
    }();
    return values;
}

const std::vector<PlainVariant*>& PlainValues()
{
    static const std::vector<PlainVariant*> values = [] {
        std::vector<PlainVariant*> v;
        for (int i = 0; i < kValues; ++i)
            v.push_back(i % 2 ? NewPlain(i * 0.5) : NewPlain(int32_t(i)));
        return v;
    }();
    return values;
}

void BM_VariantToDouble_Ours(benchmark::State& state)
{
    const auto& values = MixedVariants();
    for (auto _ : state) {
        double sum = 0;
        for (RuntimeObject* v : values) sum += VariantToDouble(v);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_VariantToDouble_Ref(benchmark::State& state)
{
    const auto& values = PlainValues();
    for (auto _ : state) {
        double sum = 0;
        for (const PlainVariant* v : values) {
            benchmark::DoNotOptimize(v);
            sum += PlainAsDouble(v);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_VariantAdd_Ours(benchmark::State& state)
{
    const auto& values = MixedVariants();
    for (auto _ : state) {
        for (size_t i = 1; i < values.size(); ++i) {
            RuntimeObject* sum = VariantAdd(values[i - 1], values[i]);
            benchmark::DoNotOptimize(sum);
            RuntimeUnlockObject(sum);
        }
    }
    state.SetItemsProcessed(state.iterations() * (kValues - 1));
}

void BM_VariantAdd_Ref(benchmark::State& state)
{
    const auto& values = PlainValues();
    for (auto _ : state) {
        for (size_t i = 1; i < values.size(); ++i) {
            PlainVariant* sum = PlainAdd(values[i - 1], values[i]);
            benchmark::DoNotOptimize(sum);
            Release(sum);
        }
    }
    state.SetItemsProcessed(state.iterations() * (kValues - 1));
}

void BM_VariantCompare_Ours(benchmark::State& state)
{
    const auto& values = MixedVariants();
    for (auto _ : state)
        for (size_t i = 1; i < values.size(); ++i) benchmark::DoNotOptimize(VariantCompare(values[i - 1], values[i]));
    state.SetItemsProcessed(state.iterations() * (kValues - 1));
}

void BM_VariantCompare_Ref(benchmark::State& state)
{
    const auto& values = PlainValues();
    for (auto _ : state)
        for (size_t i = 1; i < values.size(); ++i) {
            benchmark::DoNotOptimize(values[i]);
            benchmark::DoNotOptimize(PlainCompare(values[i - 1], values[i]));
        }
    state.SetItemsProcessed(state.iterations() * (kValues - 1));
}

BENCHMARK(BM_VariantToDouble_Ours);
BENCHMARK(BM_VariantToDouble_Ref);
BENCHMARK(BM_VariantAdd_Ours);
BENCHMARK(BM_VariantAdd_Ref);
BENCHMARK(BM_VariantCompare_Ours);
BENCHMARK(BM_VariantCompare_Ref);

} // namespace

BENCHMARK_MAIN();
