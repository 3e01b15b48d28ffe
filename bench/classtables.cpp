// Finding a library function by its link name, and an event handler on an
// object, against plain hash maps doing the same work.
#include <benchmark/benchmark.h>

#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

#include <ombrix/objects.h>

#include "core/classes/ClassDefinition.h"
#include "core/entrypoints/EntryPointTable.h"
#include "core/classes/Resolver.h"

namespace {

// Every name of the fixed table, spelled in another case than the table's.
std::vector<std::string> RecasedNames()
{
    std::vector<std::string> names;
    for (const RelocEntry& row : HardCodedRelocTable()) {
        std::string name = row.name;
        // Swaps the case of each letter and leaves digits and signs alone: "Abc1" becomes "aBC1".
        // Only a lookup that ignores case can find such a key.
        for (char& c : name) c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(c) : std::tolower(c));
        names.push_back(name);
    }
    return names;
}

// The resolver's map filled with all 846 rows, bound or not.
const ResolverMap& FullResolver()
{
    // Held through a pointer that is not deleted, so the map stays valid until the program ends.
    static ResolverMap* map = [] {
        auto* m = new ResolverMap;
        for (const RelocEntry& row : HardCodedRelocTable()) {
            string name(row.name);
            // The first row of a name wins. The emplace in BM_ResolveName_Ref also keeps the
            // first, so both maps treat a repeated name alike.
            if (!m->HasEntry(name)) m->AddEntry(name, const_cast<RelocEntry*>(&row));
        }
        return m;
    }();
    return *map;
}

// Must fold case just as FoldedEqual does, or names that compare equal could land in different
// buckets. "ab" and "AB" both give 65 * 31 + 66 = 2081.
struct FoldedHash {
    size_t operator()(const std::string& s) const
    {
        size_t h = 0;
        for (unsigned char c : s) h = h * 31 + static_cast<size_t>(std::toupper(c));
        return h;
    }
};

struct FoldedEqual {
    bool operator()(const std::string& a, const std::string& b) const
    {
        // Names of different length cannot be equal, and the loop below relies on both having the
        // same size.
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
};

void BM_ResolveName_Ours(benchmark::State& state)
{
    const ResolverMap& map = FullResolver();
    std::vector<string> keys;
    // The keys are turned into library strings before the loop, so only the lookup is timed.
    for (const std::string& name : RecasedNames()) keys.emplace_back(name.c_str());
    size_t i = 0;
    for (auto _ : state) {
        RelocEntry* entry = nullptr;
        benchmark::DoNotOptimize(map.GetEntry(keys[i], entry));
        benchmark::DoNotOptimize(entry);
        // Walks through the whole table and starts over, so the time is an average over the names
        // rather than that of one key.
        if (++i == keys.size()) i = 0;
    }
}
BENCHMARK(BM_ResolveName_Ours);

void BM_ResolveName_Ref(benchmark::State& state)
{
    std::unordered_map<std::string, void*, FoldedHash, FoldedEqual> map;
    for (const RelocEntry& row : HardCodedRelocTable()) map.emplace(row.name, row.code);
    std::vector<std::string> keys = RecasedNames();
    size_t i = 0;
    for (auto _ : state) {
        auto it = map.find(keys[i]);
        benchmark::DoNotOptimize(it);
        if (++i == keys.size()) i = 0;
    }
}
BENCHMARK(BM_ResolveName_Ref);

// A class with 32 events, each handled, and an object of it.
constexpr int kEvents = 32;
// Only its address matters here: it is what both handler tables store.
void Handler(RuntimeObject*) {}

// hooks and names run in parallel: position i in each stands for event i of the class, one for the
// lookup by hook and the other for the map keyed by name.
struct EventFixture {
    RuntimeClass* cls;
    RuntimeObject* object;
    std::vector<ObjectHook> hooks;
    std::vector<std::string> names;

    EventFixture() : hooks(kEvents)
    {
        // No base class and no methods, interfaces or properties, just the event slots.
        cls = RuntimeNewClass(nullptr, 0, 0, kEvents, 0, 0, 0);
        cls->name = StringFromCString("BenchEvents");
        cls->instanceSize = sizeof(RuntimeObject);
        for (int i = 0; i < kEvents; ++i) {
            names.push_back("Event" + std::to_string(i));
            cls->events.entries[i].name = StringFromCString(names.back().c_str());
            cls->events.entries[i].vector = reinterpret_cast<RuntimeCode>(&Handler);
            hooks[i].index = i;
        }
        // The object is made last, once the class has its name, instance size and handlers.
        object = RuntimeNewObject(cls);
    }
};

EventFixture& Events()
{
    static EventFixture* fixture = new EventFixture;
    return *fixture;
}

void BM_FindEventHandler_Ours(benchmark::State& state)
{
    EventFixture& f = Events();
    int i = 0;
    for (auto _ : state) {
        // The hook carries the event's index, while the reference has to hash and compare the
        // event's name in each lookup.
        benchmark::DoNotOptimize(FindObjectCode(f.object, &f.hooks[i]));
        if (++i == kEvents) i = 0;
    }
}
BENCHMARK(BM_FindEventHandler_Ours);

// A handler table keyed by event name.
void BM_FindEventHandler_Ref(benchmark::State& state)
{
    EventFixture& f = Events();
    std::unordered_map<std::string, RuntimeCode> handlers;
    for (int i = 0; i < kEvents; ++i) handlers.emplace(f.names[i], reinterpret_cast<RuntimeCode>(&Handler));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(handlers.find(f.names[i]));
        if (++i == kEvents) i = 0;
    }
}
BENCHMARK(BM_FindEventHandler_Ref);

} // namespace

BENCHMARK_MAIN();
