// The object model's hot paths beside plain C++ references: an object's whole
// life (create, lock, unlock, destroy), IsA on a deep hierarchy, and a weak
// reference's creation and clearing.
#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_map>

#include <ombrix/objects.h>

namespace {

RuntimeClass* MakeClass(const char* name, RuntimeClass* base, int32_t fields)
{
    RuntimeClass* cls = RuntimeNewClass(base, 0, 0, 0, 0, 0, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = (base ? base->instanceSize : int32_t(sizeof(RuntimeObject))) + fields;
    return cls;
}

// The plain form of a language object: of the same size, with an intrusive
// count, its fields zeroed when it is made, and kept on a list of live
// objects (which the library keeps too) from its making to its destruction.
struct Counted {
    virtual ~Counted() = default;
    void Lock() { ++count; }
    void Unlock();
    Counted* previous = nullptr;
    Counted* next = nullptr;
    int32_t count = 1;
    char fields[16] = {};
};

struct LiveList {
    Counted* head = nullptr;
    int32_t count = 0;
} gLive;

Counted* NewCounted()
{
    auto* o = new Counted;
    o->next = gLive.head;
    if (gLive.head) gLive.head->previous = o;
    gLive.head = o;
    ++gLive.count;
    return o;
}

void Counted::Unlock()
{
    if (--count != 0) return;
    if (previous)
        previous->next = next;
    else
        gLive.head = next;
    if (next) next->previous = previous;
    --gLive.count;
    delete this;
}

void BM_ObjectLifecycle_Ours(benchmark::State& state)
{
    static RuntimeClass* cls = MakeClass("Bench", nullptr, 16);
    for (auto _ : state) {
        RuntimeObject* o = RuntimeNewObject(cls);
        RuntimeLockObject(o);
        RuntimeUnlockObject(o);
        RuntimeUnlockObject(o);
        benchmark::DoNotOptimize(o);
    }
}
BENCHMARK(BM_ObjectLifecycle_Ours);

void BM_ObjectLifecycle_Ref(benchmark::State& state)
{
    for (auto _ : state) {
        Counted* o = NewCounted();
        benchmark::DoNotOptimize(o);
        o->Lock();
        o->Unlock();
        o->Unlock();
    }
}
BENCHMARK(BM_ObjectLifecycle_Ref);

void BM_ObjectLifecycleVsShared_Ours(benchmark::State& state) { BM_ObjectLifecycle_Ours(state); }
BENCHMARK(BM_ObjectLifecycleVsShared_Ours);

void BM_ObjectLifecycleVsShared_Ref(benchmark::State& state)
{
    struct Payload {
        char fields[sizeof(RuntimeObject) + 16];
    };
    for (auto _ : state) {
        auto o = std::make_shared<Payload>();
        benchmark::DoNotOptimize(o.get());
        auto copy = o;
        copy.reset();
        o.reset();
    }
}
BENCHMARK(BM_ObjectLifecycleVsShared_Ref);

struct Level0 {
    virtual ~Level0() = default;
};
struct Level1 : Level0 {};
struct Level2 : Level1 {};
struct Level3 : Level2 {};
struct Level4 : Level3 {};

void BM_IsaFiveDeep_Ours(benchmark::State& state)
{
    static RuntimeClass* levels[5];
    if (!levels[0]) {
        levels[0] = MakeClass("L0", nullptr, 0);
        for (int i = 1; i < 5; ++i) levels[i] = MakeClass("L", levels[i - 1], 0);
    }
    RuntimeObject* o = RuntimeNewObject(levels[4]);
    for (auto _ : state) {
        bool isa = RuntimeObjectIsa(o, levels[0]);
        benchmark::DoNotOptimize(isa);
    }
    RuntimeUnlockObject(o);
}
BENCHMARK(BM_IsaFiveDeep_Ours);

void BM_IsaFiveDeep_Ref(benchmark::State& state)
{
    std::unique_ptr<Level0> o(new Level4);
    Level0* p = o.get();
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        bool isa = dynamic_cast<Level4*>(p) != nullptr;
        benchmark::DoNotOptimize(isa);
    }
}
BENCHMARK(BM_IsaFiveDeep_Ref);

void BM_WeakRefCreateAndClear_Ours(benchmark::State& state)
{
    static RuntimeClass* target = MakeClass("Target", nullptr, 16);
    static RuntimeClass* weak = MakeClass("WeakRef", nullptr, 2 * int32_t(sizeof(void*)));
    for (auto _ : state) {
        RuntimeObject* t = RuntimeNewObject(target);
        auto* w = reinterpret_cast<WeakRefObject*>(RuntimeNewObject(weak));
        RegisterWeakRef(w, t);
        RuntimeUnlockObject(t);  // clears w
        benchmark::DoNotOptimize(w->target);
        RuntimeUnlockObject(&w->header);
    }
}
BENCHMARK(BM_WeakRefCreateAndClear_Ours);

// The same done plainly: a target and a weak reference object, each a plain
// object as above, and a registry from each target to its weak reference
// that the target's destruction consults, as the library's weak references
// are kept.
struct PlainWeak : Counted {
    Counted* target = nullptr;
};

std::unordered_map<Counted*, PlainWeak*> gWeakRefs;

void BM_WeakRefCreateAndClear_Ref(benchmark::State& state)
{
    for (auto _ : state) {
        Counted* t = NewCounted();
        auto* w = new PlainWeak;
        w->next = gLive.head;
        if (gLive.head) gLive.head->previous = w;
        gLive.head = w;
        ++gLive.count;
        w->target = t;
        gWeakRefs[t] = w;
        // The target's destruction clears its weak references.
        if (auto it = gWeakRefs.find(t); it != gWeakRefs.end()) {
            it->second->target = nullptr;
            gWeakRefs.erase(it);
        }
        t->Unlock();
        benchmark::DoNotOptimize(w->target);
        w->Unlock();
    }
}
BENCHMARK(BM_WeakRefCreateAndClear_Ref);

} // namespace

BENCHMARK_MAIN();
