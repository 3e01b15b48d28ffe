// The control core against the same work done plainly: one mass-property
// record of 20 properties against 20 direct setter calls; a control looked
// up by name among 10^2 and 10^4 controls against an unordered_map with
// case-folded keys; a container of 10^2 and 10^4 controls hidden, shown
// and closed against a loop over the same panes.
#include <benchmark/benchmark.h>

#include <ombrix/classes.h>
#include <ombrix/controls.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>
#include <ombrix/windows.h>

#include <cctype>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/EventQueue.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "tests/values/CompiledClasses.h"
#include "tests/windows/WindowBackends.h"
#include "text/String.h"
#include "windows/controls/RectControl.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeView.h"

namespace {

// ---- The mass property setter

int32_t gSink = 0;
// Adding to a global gives each call an effect the compiler has to keep. The object and the middle
// argument are ignored, so the cost measured is that of reaching the setter.
void CountSetter(RuntimeObject*, intptr_t, int32_t v) { gSink += v; }

// The class is built on the first call and kept for the rest of the run. RuntimeNewClass is asked
// for 20 property entries, and the loop must fill exactly that many. They differ only in name, and
// all share one type code and one setter.
RuntimeClass* TwentyProperties()
{
    static RuntimeClass* cls = [] {
        RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 0, 0, 20, 0);
        c->name = StringFromCString("Twenty");
        // Instances are the bare object header with no fields of their own, which is enough
        // because CountSetter never touches the object.
        c->instanceSize = int32_t(sizeof(RuntimeObject));
        for (int32_t i = 0; i < 20; ++i) {
            c->properties.entries[i].name = StringFromCString(("Property" + std::to_string(i)).c_str());
            c->properties.entries[i].typeCode = StringFromCString("i4");
            c->properties.entries[i].setter = RuntimeCode(&CountSetter);
        }
        return c;
    }();
    return cls;
}

void BM_MassSetter20_Ours(benchmark::State& state)
{
    RuntimeObject* o = RuntimeNewObject(TwentyProperties());
    std::string bytes;
    // Each entry is the name, a space and four value bytes. The explicit length of 4 is needed
    // because the value starts with zero bytes, which would end a C string at once. Entries 0 to 9
    // take 14 bytes and 10 to 19 take 15, so the record is 290 bytes long.
    for (int i = 0; i < 20; ++i) bytes += "Property" + std::to_string(i) + " " + std::string("\0\0\0\1", 4);
    // The size is passed along for the same reason: the record has zero bytes inside. The
    // extracted storage is held by this function until the unlock after the loop.
    stringStorage* data = string::FromBytes(bytes.data(), bytes.size(), kEncodingUTF8).ExtractStringStorage();
    for (auto _ : state) RuntimeMassPropertySetter(o, data);
    benchmark::DoNotOptimize(gSink);
    RuntimeUnlockString(data);
    RuntimeUnlockObject(o);
}

void BM_MassSetter20_Ref(benchmark::State& state)
{
    RuntimeObject* o = RuntimeNewObject(TwentyProperties());
    // The cast restores the signature of CountSetter, which the call below must match. Entry 0 can
    // stand for all 20, since they share the setter.
    auto setter = reinterpret_cast<void (*)(RuntimeObject*, intptr_t, int32_t)>(TwentyProperties()->properties.entries[0].setter);
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            // This makes the compiler treat the pointer as possibly changed, so each of the 20
            // calls stays an indirect call and is not inlined or merged.
            benchmark::DoNotOptimize(setter);
            setter(o, 0, 1);
        }
    }
    benchmark::DoNotOptimize(gSink);
    RuntimeUnlockObject(o);
}

// ---- Windows of controls

int gCount = 0;
// The CreateControls handler receives nothing but the view, so OpenForm hands it the count and the
// nesting through these globals.
bool gNested = false;
RuntimeClass *gCell, *gForm;

// Stands in the CreatePane event of gCell. It builds the control's pane from the window pane,
// panel index and bounds already stored in the control, and keeps it in mImp. The pane is moved
// under the initial parent's pane only if that parent exists and has a pane by then.
void CellCreatePane(RuntimeObject* o)
{
    auto* c = reinterpret_cast<RuntimeControl*>(o);
    c->mImp = new SubPane(c->mWindowPane, c->mPanelIndex, c->mBounds);
    if (c->mInitialParent && c->mInitialParent->mImp) c->mImp->ReassignParent(c->mInitialParent->mImp);
}

void FormCreateControls(RuntimeObject* view)
{
    stringStorage* box = StringFromCString("Box");
    RuntimeControl* parent = nullptr;
    if (gNested) {
        // The group is added before any cell, so it can serve as their initial parent. The
        // reference from RuntimeNewObject is given back right after the add while parent still
        // points at the group, so the window has to keep it alive.
        auto* group = reinterpret_cast<RuntimeControl*>(RuntimeNewObject(gCell));
        group->mBounds = Rect{0, 0, 500, 500};
        group->mVisible = group->mEnabled = 1;
        WindowAddControl(view, box, &group->header);
        RuntimeUnlockObject(&group->header);
        parent = group;
    }
    for (int i = 0; i < gCount; ++i) {
        auto* cell = reinterpret_cast<RuntimeControl*>(RuntimeNewObject(gCell));
        // The remainders keep coordinates small enough for int16_t at any count: cell 9999 starts
        // at 399 and 99 and ends at 409 and 109. Every cell is 10 by 10 and lies inside the
        // group's 0 to 500 square.
        cell->mBounds = Rect{int16_t(i % 400), int16_t(i % 300), int16_t(i % 400 + 10), int16_t(i % 300 + 10)};
        cell->mVisible = cell->mEnabled = 1;
        cell->mInitialParent = parent;
        stringStorage* name = StringFromCString(("Cell" + std::to_string(i)).c_str());
        WindowAddControl(view, name, &cell->header);
        RuntimeUnlockString(name);
        RuntimeUnlockObject(&cell->header);
    }
    RuntimeUnlockString(box);
}

// Makes a class with as many methods, interfaces, events and properties as its base, then puts
// code into the event with the given name. The names are compared with case, and if none matches,
// the class comes back with no handler replaced. The instance size is the base's, so instances can
// be cast to the base's struct.
RuntimeClass* Subclass(const char* name, RuntimeClass* base, const char* event, RuntimeCode code)
{
    RuntimeClass* cls = RuntimeNewClass(base, base->methods.count, base->interfaceCount, base->events.count, 0,
                                        base->properties.count, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = base->instanceSize;
    for (int32_t i = 0; i < cls->events.count; ++i)
        if (std::strcmp(StringToCString(cls->events.entries[i].name), event) == 0) cls->events.entries[i].vector = code;
    return cls;
}

void MakeClasses()
{
    // The static initialiser runs its steps once, however many forms are opened. gCell and gForm
    // come last because they derive from the rect control and window classes looked up just
    // before.
    static bool made = [] {
        valuetest::MakeExceptionClasses();
        PluginLookupObjectDefinition(ObjectClass());
        InstallEventQueue();
        PluginLookupObjectDefinition(ControlClass());
        RuntimeClass* rect = PluginLookupObjectDefinition(RectControlClass());
        RuntimeClass* window = PluginLookupObjectDefinition(WindowBaseClass());
        PluginLookupObjectDefinition(ContainerControlClass());
        gCell = Subclass("Cell", rect, "CreatePane", RuntimeCode(&CellCreatePane));
        gForm = Subclass("Form", window, "CreateControls", RuntimeCode(&FormCreateControls));
        return true;
    }();
    (void)made;
}

// The globals must be set before the constructor runs, since FormCreateControls reads them while
// the window's controls are made. The caller owns the returned reference and gives it back through
// CloseForm.
RuntimeView* OpenForm(int count, bool nested)
{
    MakeClasses();
    gCount = count;
    gNested = nested;
    RuntimeObject* o = RuntimeNewObject(gForm);
    WindowDefaultConstructor(o);
    return reinterpret_cast<RuntimeView*>(o);
}

void CloseForm(RuntimeView* view)
{
    RuntimeCloseWindow(&view->header);
    RuntimeUnlockObject(&view->header);
}

std::string Folded(std::string s)
{
    // The cast to unsigned char is required: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold. "Cell42" becomes "cell42".
    for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

void BM_ControlReference_Ours(benchmark::State& state)
{
    // The backend is declared before the window is opened, so it is destroyed after CloseForm has
    // run.
    window_test::ScopedBackend backend(window_test::Backend::kDetached);
    const int n = int(state.range(0));
    RuntimeView* view = OpenForm(n, false);
    std::vector<stringStorage*> names;
    // The names are in lower case while the controls were added as "Cell...", so a lookup has to
    // ignore case to succeed. Stepping by 7919 spreads the picks: for n = 100 they start 0, 19,
    // 38. The step shares no factor with 100 or 10000, so all 64 names differ.
    for (int i = 0; i < 64; ++i) names.push_back(StringFromCString(("cell" + std::to_string((i * 7919) % n)).c_str()));
    size_t k = 0;
    for (auto _ : state) {
        // The mask cycles through the names without a division and works because their number, 64,
        // is a power of two.
        RuntimeObject* found = RuntimeControlReference(&view->header, names[k++ & 63]);
        benchmark::DoNotOptimize(found);
        RuntimeUnlockObject(found);
    }
    for (stringStorage* s : names) RuntimeUnlockString(s);
    CloseForm(view);
}

void BM_ControlReference_Ref(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::unordered_map<std::string, int*> map;
    // The vector gets its full size up front, so the element addresses stored in the map stay
    // valid.
    std::vector<int> objects(size_t(n), 0);
    for (int i = 0; i < n; ++i) map.emplace(Folded("Cell" + std::to_string(i)), &objects[size_t(i)]);
    std::vector<std::string> names;
    for (int i = 0; i < 64; ++i) names.push_back("cell" + std::to_string((i * 7919) % n));
    size_t k = 0;
    for (auto _ : state) {
        // Folding the name is timed on purpose as part of a lookup that ignores case. The result
        // is used without a check, because every name was formed modulo n and is therefore in the
        // map.
        auto found = map.find(Folded(names[k++ & 63]));
        ++*found->second;  // the reference taken and given back
        --*found->second;
        benchmark::DoNotOptimize(found);
    }
}

// A container of n controls: Visible off and on, then Close.
void BM_HideShowCloseContainer_Ours(benchmark::State& state)
{
    window_test::ScopedBackend backend(window_test::Backend::kDetached);
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // ControlClose uses up the container, so each pass needs a new window, built while the
        // clock is stopped.
        RuntimeView* view = OpenForm(n, true);
        RuntimeObject* box = nullptr;
        view->mControls->GetEntry(string("Box"), box);
        // A reference of our own keeps box usable through ControlClose until the unlock below.
        RuntimeLockObject(box);
        state.ResumeTiming();
        ControlVisibleSetter(box, 0, false);
        ControlVisibleSetter(box, 0, true);
        ControlClose(box);
        state.PauseTiming();
        RuntimeUnlockObject(box);
        CloseForm(view);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

void BM_HideShowCloseContainer_Ref(benchmark::State& state)
{
    window_test::ScopedBackend backend(window_test::Backend::kDetached);
    const int n = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        RuntimeView* view = OpenForm(n, true);
        // Box sits in the same map as the cells, so its pane is collected too. The pointers are
        // borrowed and must not be used after CloseForm.
        std::vector<SubPane*> panes;
        {
            StringMapIterator<RuntimeObject*> entries(view->mControls);
            RuntimeObject* value = nullptr;
            while (entries.Next(value)) panes.push_back(reinterpret_cast<RuntimeControl*>(value)->mImp);
        }
        state.ResumeTiming();
        for (SubPane* p : panes) p->HandleAction(8);
        for (SubPane* p : panes) p->HandleAction(7);
        // Walks from last to first. The test comes before the decrement, so three panes are
        // visited as 2, 1, 0, and an empty vector ends at once without the unsigned index
        // wrapping.
        for (size_t i = panes.size(); i-- > 0;) panes[i]->ShowPane(false);
        state.PauseTiming();
        CloseForm(view);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}

} // namespace

BENCHMARK(BM_MassSetter20_Ours);
BENCHMARK(BM_MassSetter20_Ref);
BENCHMARK(BM_ControlReference_Ours)->Arg(100)->Arg(10000);
BENCHMARK(BM_ControlReference_Ref)->Arg(100)->Arg(10000);
// Every pass builds and closes a whole window outside the timing, so a run at 10000 takes much
// longer than its reported time.
BENCHMARK(BM_HideShowCloseContainer_Ours)->Arg(100)->Arg(10000);
BENCHMARK(BM_HideShowCloseContainer_Ref)->Arg(100)->Arg(10000);
BENCHMARK_MAIN();
