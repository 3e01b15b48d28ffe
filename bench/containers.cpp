// IntMap against std::unordered_map and SimpleVector against std::vector, on
// the same keys and values.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "core/util/IntMap.h"
#include "core/util/SimpleVector.h"

namespace {

// Keys shaped like the addresses of heap objects, the common key of an IntMap.
std::vector<IntMapKey> Keys(int64_t count)
{
    // Key i is the base plus 48 * i, so key 0 is 0x555500000000 and key 1 is 0x555500000030. All
    // keys are distinct, so a map filled from them holds exactly count entries, which the item
    // counts of the walks rely on.
    std::vector<IntMapKey> keys(count);
    for (int64_t i = 0; i < count; ++i) keys[i] = static_cast<IntMapKey>(0x555500000000LL + i * 48);
    // The seed is fixed, so every call with the same count gives the same order and both
    // containers receive identical input. Shuffling keeps the keys from arriving in ascending
    // order.
    std::shuffle(keys.begin(), keys.end(), std::mt19937_64(42));
    return keys;
}

// Present keys in an order of their own, for lookups.
std::vector<IntMapKey> Probes(const std::vector<IntMapKey>& keys, size_t count)
{
    // Picks are made with replacement: a key may come up twice, but each probe is a key that was
    // inserted, so the lookups measure hits. keys must not be empty, since the modulo would then
    // divide by zero.
    std::mt19937_64 random(7);
    std::vector<IntMapKey> probes(count);
    for (auto& p : probes) p = keys[random() % keys.size()];
    return probes;
}

// The number of reads per iteration stays the same at every container size, so a change in time
// between sizes comes from the container and not from more reads.
constexpr size_t kProbes = 4096;

// One container per size, filled once: the lookups and walks below measure
// the reading, not the building (which BM_IntMapInsert measures).
template <typename Map, typename Fill>
const Map& Built(int64_t count, Fill fill)
{
    // A static inside a template belongs to one instantiation, so OurMap and RefMap each get a
    // cache of their own. The containers live until the program ends, which keeps the returned
    // references valid, and nothing locks the cache, so the calls have to come from one thread.
    static std::map<int64_t, std::unique_ptr<Map>> built;
    auto& slot = built[count];
    // fill runs only on the first request for a count. A later call with the same count gets the
    // container as it was built then, whatever its fill would have done.
    if (!slot) {
        slot = std::make_unique<Map>();
        fill(*slot);
    }
    return *slot;
}

// Each key is stored with itself as its value, as in RefMap, so equal probes give equal sums on
// both sides.
const IntMap<long>& OurMap(int64_t count)
{
    return Built<IntMap<long>>(count, [count](IntMap<long>& map) {
        for (IntMapKey k : Keys(count)) map.AddEntry(k, static_cast<long>(k));
    });
}

const std::unordered_map<IntMapKey, long>& RefMap(int64_t count)
{
    return Built<std::unordered_map<IntMapKey, long>>(count, [count](std::unordered_map<IntMapKey, long>& map) {
        for (IntMapKey k : Keys(count)) map[k] = static_cast<long>(k);
    });
}

void BM_IntMapInsert_Ours(benchmark::State& state)
{
    // The keys are made before the loop and stay out of the timing. What is timed is an empty map
    // growing to full size and its destruction at the end of each pass; the _Ref twin has the same
    // shape.
    const auto keys = Keys(state.range(0));
    for (auto _ : state) {
        IntMap<long> map;
        for (IntMapKey k : keys) map.AddEntry(k, static_cast<long>(k));
        benchmark::DoNotOptimize(map.begin());
    }
    state.SetItemsProcessed(state.iterations() * keys.size());
}

void BM_IntMapInsert_Ref(benchmark::State& state)
{
    const auto keys = Keys(state.range(0));
    for (auto _ : state) {
        std::unordered_map<IntMapKey, long> map;
        for (IntMapKey k : keys) map[k] = static_cast<long>(k);
        benchmark::DoNotOptimize(map.begin());
    }
    state.SetItemsProcessed(state.iterations() * keys.size());
}

void BM_IntMapFind_Ours(benchmark::State& state)
{
    const auto keys = Keys(state.range(0));
    const auto probes = Probes(keys, kProbes);
    const IntMap<long>& map = OurMap(state.range(0));
    for (auto _ : state) {
        long sum = 0;
        for (IntMapKey k : probes) {
            // v is set back to 0 for each probe, so a lookup that left it alone would add 0 and
            // not the previous probe's value. The _Ref loop adds 0 for a missing key too.
            long v = 0;
            map.GetEntry(k, v);
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * probes.size());
}

void BM_IntMapFind_Ref(benchmark::State& state)
{
    const auto keys = Keys(state.range(0));
    const auto probes = Probes(keys, kProbes);
    const auto& map = RefMap(state.range(0));
    for (auto _ : state) {
        long sum = 0;
        for (IntMapKey k : probes) {
            auto it = map.find(k);
            sum += it == map.end() ? 0 : it->second;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * probes.size());
}

void BM_IntMapIterate_Ours(benchmark::State& state)
{
    // A size not asked for before is built here, ahead of the timed loop. The walk needs no key
    // list, because it visits the entries in the container's own order.
    const IntMap<long>& map = OurMap(state.range(0));
    for (auto _ : state) {
        long sum = 0;
        for (const auto& entry : map) sum += entry.value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_IntMapIterate_Ref(benchmark::State& state)
{
    const auto& map = RefMap(state.range(0));
    for (auto _ : state) {
        long sum = 0;
        for (const auto& entry : map) sum += entry.second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_VectorInsert_Ours(benchmark::State& state)
{
    const int64_t n = state.range(0);
    for (auto _ : state) {
        // The vector starts empty in every pass and nothing is reserved, so the cost of growing is
        // part of the result, here and in the std::vector twin.
        SimpleVector<long> v;
        for (int64_t i = 0; i < n; ++i) v.push_back(i);
        benchmark::DoNotOptimize(v.size());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_VectorInsert_Ref(benchmark::State& state)
{
    const int64_t n = state.range(0);
    for (auto _ : state) {
        std::vector<long> v;
        for (int64_t i = 0; i < n; ++i) v.push_back(i);
        benchmark::DoNotOptimize(v.size());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Reads at random indexes: the vector's form of a lookup.
std::vector<uint32_t> Indexes(int64_t n)
{
    // With the fixed seed both VectorFind benchmarks read the same positions. The modulo keeps
    // each index in 0 to n - 1, so n must be at least 1.
    std::mt19937 random(3);
    std::vector<uint32_t> out(kProbes);
    for (auto& i : out) i = random() % n;
    return out;
}

void BM_VectorFind_Ours(benchmark::State& state)
{
    const int64_t n = state.range(0);
    const auto indexes = Indexes(n);
    SimpleVector<long> v;
    for (int64_t i = 0; i < n; ++i) v.push_back(i);
    // Going through a const reference allows only const members, so the loop below cannot pick a
    // mutable form of the index operator.
    const SimpleVector<long>& readOnly = v;
    for (auto _ : state) {
        long sum = 0;
        for (uint32_t i : indexes) sum += readOnly[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * indexes.size());
}

void BM_VectorFind_Ref(benchmark::State& state)
{
    const int64_t n = state.range(0);
    const auto indexes = Indexes(n);
    std::vector<long> v;
    for (int64_t i = 0; i < n; ++i) v.push_back(i);
    for (auto _ : state) {
        long sum = 0;
        // Checked, as SimpleVector's reads are.
        for (uint32_t i : indexes) sum += v.at(i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * indexes.size());
}

void BM_VectorIterate_Ours(benchmark::State& state)
{
    const int64_t n = state.range(0);
    SimpleVector<long> v;
    for (int64_t i = 0; i < n; ++i) v.push_back(i);
    const SimpleVector<long>& readOnly = v;
    for (auto _ : state) {
        long sum = 0;
        for (long x : readOnly) sum += x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_VectorIterate_Ref(benchmark::State& state)
{
    const int64_t n = state.range(0);
    std::vector<long> v;
    for (int64_t i = 0; i < n; ++i) v.push_back(i);
    for (auto _ : state) {
        long sum = 0;
        for (long x : v) sum += x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// Giving every benchmark the same three sizes in one place keeps each _Ours row comparable with
// its _Ref row. A size added here also adds a container to each map cache that Built keeps.
#define CONTAINER_BENCH(name) BENCHMARK(name)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond)

CONTAINER_BENCH(BM_IntMapInsert_Ours);
CONTAINER_BENCH(BM_IntMapInsert_Ref);
CONTAINER_BENCH(BM_IntMapFind_Ours);
CONTAINER_BENCH(BM_IntMapFind_Ref);
CONTAINER_BENCH(BM_IntMapIterate_Ours);
CONTAINER_BENCH(BM_IntMapIterate_Ref);
CONTAINER_BENCH(BM_VectorInsert_Ours);
CONTAINER_BENCH(BM_VectorInsert_Ref);
CONTAINER_BENCH(BM_VectorFind_Ours);
CONTAINER_BENCH(BM_VectorFind_Ref);
CONTAINER_BENCH(BM_VectorIterate_Ours);
CONTAINER_BENCH(BM_VectorIterate_Ref);

} // namespace

BENCHMARK_MAIN();
