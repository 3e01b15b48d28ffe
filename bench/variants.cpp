// Dictionary against std::unordered_map, and variant conversion and
// arithmetic against plain C++, on the same keys and values held the same
// way: in counted heap boxes.
#include <benchmark/benchmark.h>

#include <ombrix/dictionary.h>
#include <ombrix/variants.h>

#include <strings.h>

#include <bit>
#include <cctype>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "text/String.h"
#include "values/dictionary/Dictionary.h"
#include "values/VariantBoxes.h"
#include "tests/values/CompiledClasses.h"

namespace {

// Times the runtime's Dictionary and variant entry points (_Ours) against the same work on
// PlainVariant boxes (_Ref). Insert, Lookup and Remove each hold both sides and pick one by a
// flag, so a pair differs only in the table it drives. Keys and values are built once in
// function-local statics, before the timed loops, and shared by later runs; the tables take
// further references to those boxes and give back just their own. The builders of runtime boxes
// call RegisterClasses first.
void RegisterClasses()
{
    static const bool registered = [] {
        valuetest::RegisterValueClasses();
        return true;
    }();
    (void)registered;
}

// The plain form of a variant in C++: a counted heap box holding an Int32, a
// Double or a text, dispatched by its kind. Every operation that yields a
// value makes a new box (as a variant's operators do) and releasing the last
// reference frees it. The plain operations are out-of-line calls, as the
// entry points that compiled code calls are.
struct PlainVariant {
    // Starts at 1 for whoever made the box. The count is a plain integer, so a box belongs to one
    // thread at a time.
    int32_t refCount;
    std::variant<int32_t, double, std::string> value;
};

PlainVariant* NewPlain(std::variant<int32_t, double, std::string> value) { return new PlainVariant{1, std::move(value)}; }

void Retain(PlainVariant* v) { ++v->refCount; }

[[gnu::noinline]] void Release(PlainVariant* v)
{
    if (--v->refCount == 0) delete v;
}

// The hash and equality a Dictionary keys by: Integers by value, texts
// without regard to ASCII letter case.
struct PlainHash {
    // Keys must be Integers or texts: a Double falls through to std::get<std::string>, which
    // throws std::bad_variant_access.
    size_t operator()(const PlainVariant* v) const
    {
        // Swapping all four bytes and then rotating by 16 swaps the bytes inside each half:
        // 0x11223344 becomes 0x44332211, then 0x22114433. No two Integers share a hash, though
        // they may still share a bucket.
        if (const auto* i = std::get_if<int32_t>(&v->value)) return std::rotl(__builtin_bswap32(uint32_t(*i)), 16);
        uint32_t h = 0;
        // Upper-casing first gives "ab" and "AB" one hash: 65 * 31 + 66 = 2081. Reading bytes as
        // unsigned keeps toupper's argument in its valid range; the int8_t cast then sign-extends,
        // so a byte of 0xFF adds -1, modulo 2^32.
        for (unsigned char c : std::get<std::string>(v->value)) h = h * 31 + uint32_t(int8_t(std::toupper(c)));
        return h;
    }
};

struct PlainEqual {
    bool operator()(const PlainVariant* a, const PlainVariant* b) const
    {
        // Integer 1 and text "1" are different keys. Past this line both sides hold the same kind,
        // so testing a alone is enough.
        if (a->value.index() != b->value.index()) return false;
        if (const auto* i = std::get_if<int32_t>(&a->value)) return *i == std::get<int32_t>(b->value);
        const std::string& x = std::get<std::string>(a->value);
        const std::string& y = std::get<std::string>(b->value);
        return x.size() == y.size() && strncasecmp(x.data(), y.data(), x.size()) == 0;
    }
};

using PlainMap = std::unordered_map<PlainVariant*, PlainVariant*, PlainHash, PlainEqual>;

// Keys boxed once, outside the timing, both ways: the benchmarks measure the tables.
struct Keys {
    // Entry i of both vectors holds the same value. Each box keeps the reference it was made with,
    // so it outlives the tables filled from it.
    std::vector<RuntimeObject*> boxes;
    std::vector<PlainVariant*> plain;
};

const Keys& IntKeys(int64_t n)
{
    // Growing an unordered_map does not move its elements, so references returned for one size
    // stay valid when another is added.
    static std::unordered_map<int64_t, Keys> made;
    Keys& keys = made[n];
    if (keys.boxes.empty()) {
        RegisterClasses();
        for (int64_t i = 0; i < n; ++i) {
            // The product is cut to its low 32 bits. The multiplier is odd, so indexes below 2^32
            // give distinct keys, scattered and of both signs: 1 gives -1640531535, 2 gives
            // 1013904226.
            const int32_t v = int32_t(i * 2654435761u);
            keys.plain.push_back(NewPlain(v));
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
            const std::string text = "key" + std::to_string(i * 7919);
            keys.plain.push_back(NewPlain(text));
            stringStorage* s = StringFromCString(text.c_str());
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

// The map holds a reference to each key and value, as a Dictionary does.
// Each operation is a call, as the Dictionary's entry points are.
[[gnu::noinline]] void Put(PlainMap& map, PlainVariant* key, PlainVariant* value)
{
    // try_emplace leaves an existing entry as it is and returns it, so one search covers both the
    // insert and the replace.
    auto [it, added] = map.try_emplace(key, value);
    if (added) {
        // Only a new entry stores the key pointer; on a replace the map keeps the key it already
        // holds a reference to.
        Retain(key);
    } else {
        Release(it->second);
        it->second = value;
    }
    // With key and value the same box, as FilledMap passes, a new entry takes its count from 1 to
    // 3.
    Retain(value);
}

// Free the result with DeleteMap: the map stores raw pointers and its destructor releases no box.
PlainMap* FilledMap(const Keys& keys)
{
    auto* map = new PlainMap;
    for (PlainVariant* key : keys.plain) Put(*map, key, key);
    return map;
}

[[gnu::noinline]] bool HasKey(const PlainMap& map, PlainVariant* key) { return map.count(key) != 0; }

[[gnu::noinline]] void Take(PlainMap& map, PlainVariant* key)
{
    auto it = map.find(key);
    if (it == map.end()) return;
    // Copied out because erase invalidates the iterator, and released after it because erase may
    // still need to hash the key.
    PlainVariant* k = it->first;
    PlainVariant* v = it->second;
    map.erase(it);
    Release(k);
    Release(v);
}

void DeleteMap(PlainMap* map)
{
    for (auto& [key, value] : *map) {
        Release(key);
        Release(value);
    }
    delete map;
}

void Insert(benchmark::State& state, const Keys& keys, bool ours)
{
    for (auto _ : state) {
        if (ours) {
            RuntimeObject* dict = FilledDictionary(keys);
            benchmark::DoNotOptimize(dict);
            // Giving the table back is timed on both sides, so an insert figure includes teardown.
            RuntimeUnlockObject(dict);
        } else {
            PlainMap* map = FilledMap(keys);
            benchmark::DoNotOptimize(map);
            DeleteMap(map);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Lookup(benchmark::State& state, const Keys& keys, bool ours)
{
    // Only the chosen side's table is built, before the loop and so untimed. The same keys are
    // then looked up in the order they went in, so every lookup is a hit.
    RuntimeObject* dict = ours ? FilledDictionary(keys) : nullptr;
    PlainMap* map = ours ? nullptr : FilledMap(keys);
    for (auto _ : state) {
        if (ours)
            for (RuntimeObject* key : keys.boxes) benchmark::DoNotOptimize(dictionaryHasKey(dict, key));
        else
            for (PlainVariant* key : keys.plain) benchmark::DoNotOptimize(HasKey(*map, key));
    }
    RuntimeUnlockObject(dict);
    if (map) DeleteMap(map);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Remove(benchmark::State& state, const Keys& keys, bool ours)
{
    for (auto _ : state) {
        // Removing empties the table, so each pass needs a full one; filling it and freeing it
        // stay outside the timing.
        state.PauseTiming();
        RuntimeObject* dict = ours ? FilledDictionary(keys) : nullptr;
        PlainMap* map = ours ? nullptr : FilledMap(keys);
        state.ResumeTiming();
        if (ours) {
            for (RuntimeObject* key : keys.boxes) dictionaryRemove(dict, key);
        } else {
            for (PlainVariant* key : keys.plain) Take(*map, key);
        }
        state.PauseTiming();
        RuntimeUnlockObject(dict);
        if (map) DeleteMap(map);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DictIntInsert_Ours(benchmark::State& state) { Insert(state, IntKeys(state.range(0)), true); }
void BM_DictIntInsert_Ref(benchmark::State& state) { Insert(state, IntKeys(state.range(0)), false); }
void BM_DictIntLookup_Ours(benchmark::State& state) { Lookup(state, IntKeys(state.range(0)), true); }
void BM_DictIntLookup_Ref(benchmark::State& state) { Lookup(state, IntKeys(state.range(0)), false); }
void BM_DictIntRemove_Ours(benchmark::State& state) { Remove(state, IntKeys(state.range(0)), true); }
void BM_DictIntRemove_Ref(benchmark::State& state) { Remove(state, IntKeys(state.range(0)), false); }
void BM_DictStringInsert_Ours(benchmark::State& state) { Insert(state, StringKeys(state.range(0)), true); }
void BM_DictStringInsert_Ref(benchmark::State& state) { Insert(state, StringKeys(state.range(0)), false); }
void BM_DictStringLookup_Ours(benchmark::State& state) { Lookup(state, StringKeys(state.range(0)), true); }
void BM_DictStringLookup_Ref(benchmark::State& state) { Lookup(state, StringKeys(state.range(0)), false); }
void BM_DictStringRemove_Ours(benchmark::State& state) { Remove(state, StringKeys(state.range(0)), true); }
void BM_DictStringRemove_Ref(benchmark::State& state) { Remove(state, StringKeys(state.range(0)), false); }

#define OX_SIZES ->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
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

// Conversion and arithmetic: variants of mixed kinds against plain boxes of
// the same values.
constexpr int kValues = 4096;

[[gnu::noinline]] double PlainAsDouble(const PlainVariant* v)
{
    if (const auto* i = std::get_if<int32_t>(&v->value)) return *i;
    return std::get<double>(v->value);
}

// Integer + Integer wraps in 32 bits; any other pair adds as Doubles.
[[gnu::noinline]] PlainVariant* PlainAdd(const PlainVariant* a, const PlainVariant* b)
{
    // Adding as unsigned makes overflow defined: 2147483647 + 1 gives -2147483648. If either box
    // is not an Integer, control falls through to the Double sum.
    if (const auto* x = std::get_if<int32_t>(&a->value))
        if (const auto* y = std::get_if<int32_t>(&b->value)) return NewPlain(int32_t(uint32_t(*x) + uint32_t(*y)));
    return NewPlain(PlainAsDouble(a) + PlainAsDouble(b));
}

[[gnu::noinline]] int32_t PlainCompare(const PlainVariant* a, const PlainVariant* b)
{
    if (const auto* x = std::get_if<int32_t>(&a->value))
        if (const auto* y = std::get_if<int32_t>(&b->value)) return *x < *y ? -1 : *x > *y ? 1 : 0;
    const double x = PlainAsDouble(a), y = PlainAsDouble(b);
    // Gives -1, 0 or 1. A NaN fails both tests and so compares as 0.
    return x < y ? -1 : x > y ? 1 : 0;
}

const std::vector<RuntimeObject*>& MixedVariants()
{
    static const std::vector<RuntimeObject*> values = [] {
        RegisterClasses();
        std::vector<RuntimeObject*> v;
        // Even indexes are Integers and odd ones Doubles of half the index: 0, 0.5, 2, 1.5. Every
        // neighbouring pair is therefore mixed, which sends PlainAdd and PlainCompare down their
        // Double path.
        for (int i = 0; i < kValues; ++i)
            v.push_back(i % 2 ? DoubleToVariant(i * 0.5) : Int32ToVariant(i));
        return v;
    }();
    return values;
}

// Must follow the same rule as MixedVariants, index by index, or the pairs would time different
// values.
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
            // PlainAsDouble is visible to the compiler even though it is not inlined; hiding the
            // pointer keeps it from reusing or hoisting the calls.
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
        // Starts at 1 because each step takes the neighbour before it: 4096 values make 4095
        // pairs.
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
            // The sum has a count of 1, so this frees it; allocation and release are both timed,
            // as in the runtime's loop.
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
