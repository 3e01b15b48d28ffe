// Styled text over the attributed-string store against a std::map keyed by
// run start, on texts of 10^4 and 10^6 runs: Bold(i) at random positions
// (the map's upper_bound), SetBoldRange on one character in the middle and
// back (the same split and merge in the map), and reading every StyleRun(i)
// in order (walking the map, making the same small record per run).
#include <benchmark/benchmark.h>

#include <ombrix/exceptions.h>
#include <ombrix/styledtext.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "graphics/fonts/CocoaFont.h"
#include "platform/appkit/AttributedString.h"
#include "textedit/CocoaStyledText.h"
#include "textedit/StyledTextClasses.h"

namespace {

namespace appkit = platform::appkit;

constexpr long kRunLength = 4;  // runs of four characters, plain and bold in turn

void MakeClasses()
{
    // The initializer of a static local runs once, so later calls do nothing and the classes are
    // not set up a second time.
    static const bool sDone = [] {
        RuntimeClass* root = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        root->name = StringFromCString("RuntimeException");
        root->instanceSize = sizeof(RuntimeExceptionObject);
        root->initializer = RuntimeExceptionInitializer;
        root->finalizer = RuntimeExceptionFinalizer;
        SetExceptionClass(root);
        for (ObjectDefinition* d : {ObjectClass(), StyleRunClass(), RangeClass()}) {
            addIntrinsicClass(d);
            // A definition that can already be looked up is left alone; the others are registered
            // here.
            if (!LookupObjectDefinition(d)) PluginLookupObjectDefinition(d);
        }
        return true;
    }();
    (void)sDone;
}

// The object holds a plain pointer to the store that the unique_ptr owns, so the two are kept
// together and live equally long.
struct Styled {
    std::unique_ptr<CocoaStyledText> store;
    StyledTextObject object{};
};

// A StyledText of n alternating runs, built once per size.
Styled& OurText(long runs)
{
    static std::map<long, std::unique_ptr<Styled>> built;
    // A size asked for the first time gets an empty slot, which is filled below. References into a
    // std::map stay valid when other sizes are added, so the one returned can be kept. The
    // benchmarks share this text, so one that changes it has to put it back.
    auto& slot = built[runs];
    if (!slot) {
        MakeClasses();
        auto plain = AttributesDictionaryFromFont(nullptr, FontStructure{.name = "System", .size = 12});
        auto bold = AttributesDictionaryFromFont(nullptr, FontStructure{.name = "System", .bold = 1, .size = 12});
        auto text = appkit::MutableAttributedString::Make();
        // Each piece has four characters, which must agree with kRunLength: the positions and the
        // reference map are worked out from that constant.
        auto piecePlain = appkit::MutableAttributedString::Make(u"abcd", plain);
        auto pieceBold = appkit::MutableAttributedString::Make(u"efgh", bold);
        // Even runs are plain and odd runs are bold. Neighbours thus differ in style, and the text
        // has as many style runs as pieces.
        for (long i = 0; i < runs; ++i) text->appendAttributedString(i % 2 ? *pieceBold : *piecePlain);
        slot = std::make_unique<Styled>();
        slot->store = std::make_unique<CocoaStyledText>(text.get(), nullptr);
        slot->object.store = slot->store.get();
    }
    return *slot;
}

using RefRuns = std::map<long, bool>;  // run start -> bold

const RefRuns& RefText(long runs)
{
    static std::map<long, std::unique_ptr<RefRuns>> built;
    auto& slot = built[runs];
    if (!slot) {
        slot = std::make_unique<RefRuns>();
        // The keys come in rising order, so the hint at the end makes each insertion constant
        // time. The map starts 0 plain, 4 bold, 8 plain.
        for (long i = 0; i < runs; ++i) slot->emplace_hint(slot->end(), i * kRunLength, i % 2 != 0);
    }
    return *slot;
}

std::vector<int32_t> Positions(long runs)
{
    // The fixed seed gives both sides the same positions, in the same order, on every run.
    std::mt19937 random(11);
    std::vector<int32_t> positions(4096);
    // Positions count from 0 and stay below the text length, which is 40,000 for 10,000 runs.
    for (auto& p : positions) p = int32_t(random() % uint32_t(runs * kRunLength));
    return positions;
}

void BM_StyledBold_Ours(benchmark::State& state)
{
    Styled& text = OurText(state.range(0));
    const std::vector<int32_t> positions = Positions(state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(StyledTextGetBold(&text.object.header, positions[i], 1));
        i = (i + 1) % positions.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// A non-inlined lookup, as the library's entry point is one call.
[[gnu::noinline]] bool RefBold(const RefRuns& runs, long position)
{
    // upper_bound finds the first run that starts after the position, and the one before it holds
    // the position: for 5 it finds 8, and the run at 4 is bold. The map must have a run at 0 and
    // the position must not be negative, or there would be nothing before.
    auto it = runs.upper_bound(position);
    return std::prev(it)->second;
}

void BM_StyledBold_Ref(benchmark::State& state)
{
    const RefRuns& runs = RefText(state.range(0));
    const std::vector<int32_t> positions = Positions(state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RefBold(runs, positions[i]));
        i = (i + 1) % positions.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_StyledSetBoldMiddle_Ours(benchmark::State& state)
{
    Styled& text = OurText(state.range(0));
    // The second character of a plain run in the middle: one split into three, then merged back.
    const int32_t middle = int32_t((state.range(0) / 2 & ~1L) * kRunLength + 1);
    for (auto _ : state) {
        // The second call undoes the first, so each iteration starts from the same runs and the
        // shared text is left as it was.
        StyledTextSetBold(&text.object.header, middle, 1, true);
        StyledTextSetBold(&text.object.header, middle, 1, false);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_StyledSetBoldMiddle_Ref(benchmark::State& state)
{
    // A copy, since the loop changes the map and RefText's own is shared with the other
    // benchmarks.
    RefRuns runs = RefText(state.range(0));
    // Clearing the lowest bit makes the run number even, which is a plain run. With 10,000 runs
    // that is run 5000, and middle is 20,001.
    const long middle = (state.range(0) / 2 & ~1L) * kRunLength + 1;
    for (auto _ : state) {
        // The plain run at 20,000 becomes three: 20,000 plain, 20,001 bold, 20,002 plain. The hint
        // is the next run, at 20,004, just before which the new key belongs.
        auto at = runs.emplace_hint(runs.upper_bound(middle), middle, true);
        runs.emplace_hint(std::next(at), middle + 1, false);
        benchmark::DoNotOptimize(runs);
        // Removing both keys merges the three back into one, as the run at 20,000 then reaches to
        // 20,004 again.
        runs.erase(runs.find(middle + 1));
        runs.erase(runs.find(middle));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_StyledReadRuns_Ours(benchmark::State& state)
{
    Styled& text = OurText(state.range(0));
    const int32_t count = StyledTextRunCountGetter(&text.object.header, 0);
    for (auto _ : state) {
        for (int32_t i = 0; i < count; ++i) {
            RuntimeObject* run = StyledTextRunGetter(&text.object.header, i);
            benchmark::DoNotOptimize(run);
            // Each run object is given back before the next is read, so the loop does not hold a
            // million of them at once.
            RuntimeUnlockObject(run);
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// What a copy of a run holds: its style, font name and text.
struct RefRunCopy {
    bool bold;
    uint32_t color;
    float size;
    std::string font;
    std::u16string text;
};

void BM_StyledReadRuns_Ref(benchmark::State& state)
{
    const RefRuns& runs = RefText(state.range(0));
    const std::u16string source(size_t(state.range(0) * kRunLength), u'x');
    for (auto _ : state) {
        for (auto it = runs.begin(); it != runs.end(); ++it) {
            const auto next = std::next(it);
            // A run ends where the next one starts. The last has no successor and ends with the
            // text, whose length is runs times kRunLength.
            const long end = next == runs.end() ? long(source.size()) : next->first;
            // The copy gets a heap block of its own and is freed at the end of each step, so
            // allocation and release are timed for every run.
            auto copy = std::make_unique<RefRunCopy>(
                RefRunCopy{it->second, 0, 12, "System", source.substr(size_t(it->first), size_t(end - it->first))});
            benchmark::DoNotOptimize(copy);
        }
    }
    state.SetItemsProcessed(state.iterations() * long(runs.size()));
}

// Ends without a semicolon, so that a use can chain further settings, as the two ReadRuns lines do
// with Unit.
#define STYLED_BENCH(name) BENCHMARK(name)->Arg(10000)->Arg(1000000)

STYLED_BENCH(BM_StyledBold_Ours);
STYLED_BENCH(BM_StyledBold_Ref);
STYLED_BENCH(BM_StyledSetBoldMiddle_Ours);
STYLED_BENCH(BM_StyledSetBoldMiddle_Ref);
STYLED_BENCH(BM_StyledReadRuns_Ours)->Unit(benchmark::kMillisecond);
STYLED_BENCH(BM_StyledReadRuns_Ref)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
