// Sorting a Listbox's rows against plain sorts doing the same job: 10^4
// and 10^6 rows of shuffled text sorted by the header's order (against
// std::stable_sort of row pointers with the same case-insensitive text
// comparison), and 10^4 rows sorted through a CompareRows handler, one call
// of compiled code per comparison (against std::sort calling the same
// comparison through a function pointer). Each iteration starts from the
// same shuffled order, put back outside the timing.
#include <benchmark/benchmark.h>

#include <ombrix/listbox.h>
#include <ombrix/objects.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "listbox/ListboxControl.h"
#include "listbox/RuntimeListbox.h"
#include "windows/controls/RectControl.h"
#include "windows/controls/RuntimeControl.h"
#include "text/CaseMapping.h"

namespace {

constexpr Rect kBounds{0, 0, 400, 300};

// Words of mixed case, so the comparison has to fold case.
std::vector<std::string> Texts(long n)
{
    std::mt19937 random(42);
    std::vector<std::string> texts;
    texts.reserve(size_t(n));
    for (long i = 0; i < n; ++i) {
        std::string t;
        const int length = 4 + int(random() % 12);
        for (int k = 0; k < length; ++k) t += char((random() % 2 ? 'a' : 'A') + random() % 26);
        texts.push_back(std::move(t));
    }
    return texts;
}

struct Fixture {
    RuntimeListbox* list;
    std::vector<RowEntry*> shuffled;
};

Fixture MakeList(long n)
{
    // The classes as an application makes them, bases first.
    for (ObjectDefinition* defn : {ControlClass(), RectControlClass()}) PluginLookupObjectDefinition(defn);
    RuntimeObject* object = RuntimeNewObject(PluginLookupObjectDefinition(ListboxClass()));
    auto* list = new RuntimeListbox(AsListboxObject(object), nullptr, 0, kBounds);
    AsListboxObject(object)->control.mImp = list;
    for (const std::string& t : Texts(n)) list->AddRowOrParent(string(t.c_str()), kRowPlain);
    Fixture f{list, {}};
    for (long r = 0; r < n; ++r) f.shuffled.push_back(list->GetItemRow(r));
    return f;
}

RuntimeListbox* gList = nullptr;

// The handler: the case-insensitive order of column 0, read from the rows.
bool CompareHandler(RuntimeObject*, int32_t row1, int32_t row2, int32_t column, int32_t* result)
{
    const CellEntry* a = gList->GetItemCell(row1, column, false);
    const CellEntry* b = gList->GetItemCell(row2, column, false);
    *result = UTF8StringCompare(a->text.CString(), a->text.Length(), b->text.CString(), b->text.Length(), true);
    return true;
}

void SortList(benchmark::State& state, bool handler)
{
    const long n = long(state.range(0));
    Fixture f = MakeList(n);
    gList = f.list;
    if (handler) f.list->mEvents[kListCompareRows] = RuntimeCode(&CompareHandler);
    for (auto _ : state) {
        state.PauseTiming();
        f.list->Rows().Place(0, f.shuffled);
        state.ResumeTiming();
        f.list->ListboxResort(0);
        benchmark::DoNotOptimize(f.list->GetItemRow(0));
    }
    f.list->Close();
    state.SetItemsProcessed(state.iterations() * n);
}

struct RefRow {
    std::string text;
};

void SortReference(benchmark::State& state, bool stable)
{
    const long n = long(state.range(0));
    std::vector<std::unique_ptr<RefRow>> rows;
    std::vector<RefRow*> shuffled;
    for (std::string& t : Texts(n)) {
        rows.push_back(std::make_unique<RefRow>(RefRow{std::move(t)}));
        shuffled.push_back(rows.back().get());
    }
    std::vector<RefRow*> order;
    bool (*less)(const RefRow*, const RefRow*) = [](const RefRow* a, const RefRow* b) {
        return UTF8StringCompare(a->text.data(), long(a->text.size()), b->text.data(), long(b->text.size()), true) < 0;
    };
    benchmark::DoNotOptimize(less);
    for (auto _ : state) {
        state.PauseTiming();
        order = shuffled;
        state.ResumeTiming();
        if (stable) std::stable_sort(order.begin(), order.end(), less);
        else std::sort(order.begin(), order.end(), less);
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ListboxSortByText_Ours(benchmark::State& state) { SortList(state, false); }
BENCHMARK(BM_ListboxSortByText_Ours)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ListboxSortByText_Ref(benchmark::State& state) { SortReference(state, true); }
BENCHMARK(BM_ListboxSortByText_Ref)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ListboxSortCompareRows_Ours(benchmark::State& state) { SortList(state, true); }
BENCHMARK(BM_ListboxSortCompareRows_Ours)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ListboxSortCompareRows_Ref(benchmark::State& state) { SortReference(state, false); }
BENCHMARK(BM_ListboxSortCompareRows_Ref)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
