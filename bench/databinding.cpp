// Data binding: telling an action source's receivers (each method found by
// name through the interface) against a walk of function pointers, and
// finding an interface's method by name against a cached hash map.
#include <benchmark/benchmark.h>

#include <ombrix/objects.h>

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/ActionNotifier.h"
#include "app/AppClasses.h"
#include "app/CompiledMembers.h"
#include "core/classes/BuiltinRuntimeClasses.h"

namespace {

int64_t gActions = 0;

void PerformActionA(RuntimeObject*) { ++gActions; }
void PerformActionB(RuntimeObject*) { gActions += 2; }

RuntimeClass* NewClass(const char* name, RuntimeClass* interface,
                       std::vector<std::pair<const char*, RuntimeCode>> methods)
{
    RuntimeClass* cls = RuntimeNewClass(nullptr, int32_t(methods.size()), interface ? 1 : 0, 0, 0, 0, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = sizeof(RuntimeObject);
    for (size_t i = 0; i < methods.size(); ++i) {
        cls->methods.entries[i].name = StringFromCString(methods[i].first);
        cls->methods.entries[i].function = methods[i].second;
    }
    if (interface) cls->interfaces[0].interface = interface;
    return cls;
}

// The receiver interface and two receiver classes of the compiled
// application, with a few methods before PerformAction as a class has.
struct Classes {
    RuntimeClass* interface;
    RuntimeClass* receivers[2];
};

const Classes& TheClasses()
{
    static const Classes classes = [] {
        Classes made{};
        made.interface = NewClass("actionNotificationReceiver", nullptr, {{"PerformAction", nullptr}});
        made.interface->isAnInterface = 1;
        const RuntimeCode a = reinterpret_cast<RuntimeCode>(&PerformActionA);
        const RuntimeCode b = reinterpret_cast<RuntimeCode>(&PerformActionB);
        made.receivers[0] = NewClass("ReceiverA", made.interface,
                                     {{"Open", a}, {"Close", a}, {"Refresh", a}, {"PerformAction", a}});
        made.receivers[1] = NewClass("ReceiverB", made.interface,
                                     {{"Open", b}, {"Close", b}, {"Refresh", b}, {"performAction", b}});
        return made;
    }();
    return classes;
}

// n receivers of the two classes, one after the other.
std::vector<RuntimeObject*> Receivers(int64_t n)
{
    std::vector<RuntimeObject*> objects;
    for (int64_t i = 0; i < n; ++i) objects.push_back(RuntimeNewObject(TheClasses().receivers[i % 2]));
    return objects;
}

void BM_PerformAction_Ours(benchmark::State& state)
{
    std::vector<RuntimeObject*> objects = Receivers(state.range(0));
    ActionNotifierHandler handler;
    for (RuntimeObject* o : objects) handler.AddHandler(o);
    for (auto _ : state) handler.PerformAction();
    benchmark::DoNotOptimize(gActions);
    handler.Clear();
    for (RuntimeObject* o : objects) RuntimeUnlockObject(o);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PerformAction_Ours)->Arg(10)->Arg(1000);

// The same job with the functions known beforehand: a snapshot of the
// list, each receiver's count raised while it runs, each function called.
// Ours also finds each receiver class's PerformAction by name through the
// interface, as the binding's calls are defined: for a short list that
// lookup (once per class per walk) is most of the difference.
void BM_PerformAction_Ref(benchmark::State& state)
{
    std::vector<RuntimeObject*> objects = Receivers(state.range(0));
    std::vector<std::pair<void (*)(RuntimeObject*), RuntimeObject*>> list;
    for (RuntimeObject* o : objects)
        list.emplace_back(o->classPtr == TheClasses().receivers[0] ? &PerformActionA : &PerformActionB, o);
    for (auto _ : state) {
        std::vector<std::pair<void (*)(RuntimeObject*), RuntimeObject*>> snapshot(list);
        for (auto& [function, o] : snapshot) ++o->refCount;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) it->first(it->second);
        for (auto& [function, o] : snapshot) --o->refCount;
    }
    benchmark::DoNotOptimize(gActions);
    for (RuntimeObject* o : objects) RuntimeUnlockObject(o);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PerformAction_Ref)->Arg(10)->Arg(1000);

// The names asked: hits in the letter case of the declaration or not, and
// misses.
const char* const kHits[] = {"PerformAction", "performaction", "Refresh", "OPEN"};
const char* const kMisses[] = {"DataChanged", "getString", "listDataReload", "Reopen"};

void InterfaceMethodOurs(benchmark::State& state, const char* const (&names)[4])
{
    TheClasses();
    RuntimeObject* objects[2] = {RuntimeNewObject(TheClasses().receivers[0]),
                                 RuntimeNewObject(TheClasses().receivers[1])};
    std::vector<string> keys;
    for (const char* name : names) keys.emplace_back(name);
    ObjectDefinition* interface = ActionNotificationReceiverClass();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(interfaceMethodProc(objects[i & 1], interface, keys[i & 3]));
        ++i;
    }
    for (RuntimeObject* o : objects) RuntimeUnlockObject(o);
}

// The name with its letters upper-cased, as the key of a lookup that
// ignores their case.
std::string Folded(const char* text, size_t length)
{
    std::string key(text, length);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

// A cache of the answers: per class, a map from the name with its letters
// folded to the function (misses included), after a check that the class
// implements the interface.
void InterfaceMethodRef(benchmark::State& state, const char* const (&names)[4])
{
    RuntimeObject* objects[2] = {RuntimeNewObject(TheClasses().receivers[0]),
                                 RuntimeNewObject(TheClasses().receivers[1])};
    std::unordered_map<const RuntimeClass*, std::unordered_map<std::string, RuntimeCode>> cache;
    for (RuntimeObject* o : objects)
        for (const char* name : names) {
            RuntimeCode found = nullptr;
            for (int32_t m = 0; m < o->classPtr->methods.count && !found; ++m)
                if (string(o->classPtr->methods.entries[m].name) == string(name))
                    found = o->classPtr->methods.entries[m].function;
            cache[o->classPtr][Folded(name, std::strlen(name))] = found;
        }
    std::vector<string> keys;
    for (const char* name : names) keys.emplace_back(name);
    const RuntimeClass* interface = TheClasses().interface;
    size_t i = 0;
    for (auto _ : state) {
        RuntimeObject* o = objects[i & 1];
        const string& key = keys[i & 3];
        RuntimeCode found = nullptr;
        const RuntimeClass* cls = o->classPtr;
        bool implements = false;
        for (int32_t k = 0; k < cls->interfaceCount && !implements; ++k)
            implements = cls->interfaces[k].interface == interface;
        if (implements) {
            auto& names = cache.find(cls)->second;
            auto it = names.find(Folded(key.CString(), size_t(key.Length())));
            if (it != names.end()) found = it->second;
        }
        benchmark::DoNotOptimize(found);
        ++i;
    }
    for (RuntimeObject* o : objects) RuntimeUnlockObject(o);
}

void BM_InterfaceMethodHit_Ours(benchmark::State& state) { InterfaceMethodOurs(state, kHits); }
void BM_InterfaceMethodHit_Ref(benchmark::State& state) { InterfaceMethodRef(state, kHits); }
void BM_InterfaceMethodMiss_Ours(benchmark::State& state) { InterfaceMethodOurs(state, kMisses); }
void BM_InterfaceMethodMiss_Ref(benchmark::State& state) { InterfaceMethodRef(state, kMisses); }
BENCHMARK(BM_InterfaceMethodHit_Ours);
BENCHMARK(BM_InterfaceMethodHit_Ref);
BENCHMARK(BM_InterfaceMethodMiss_Ours);
BENCHMARK(BM_InterfaceMethodMiss_Ref);

} // namespace

BENCHMARK_MAIN();
