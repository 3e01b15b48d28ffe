// The Listbox's own move at the end of a reorder drag against a plain
// stable partition doing the same job: 10^3 rows spread through 10^5 (every
// hundredth) moved as one block to the end, the moved rows selected.
#include <benchmark/benchmark.h>

#include <ombrix/listbox.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "listbox/RuntimeListbox.h"

namespace {

constexpr Rect kBounds{0, 0, 400, 300};
constexpr long kRows = 100000, kStride = 100;

void BM_ListboxReorderRows_Ours(benchmark::State& state)
{
    auto* list = new RuntimeListbox(nullptr, nullptr, 0, kBounds);
    for (long i = 0; i < kRows; ++i) list->AddRowOrParent(string("a row"), kRowPlain);
    std::vector<RowEntry*> initial;
    for (long r = 0; r < kRows; ++r) initial.push_back(list->GetItemRow(r));
    std::vector<long> moved;
    for (long r = 0; r < kRows; r += kStride) moved.push_back(r);
    for (auto _ : state) {
        state.PauseTiming();
        list->Rows().Place(0, initial);
        state.ResumeTiming();
        list->MoveRowsTo(moved, kRows);
        benchmark::DoNotOptimize(list->GetItemRow(kRows - 1));
    }
    list->Close();
    state.SetItemsProcessed(state.iterations() * long(moved.size()));
}
BENCHMARK(BM_ListboxReorderRows_Ours)->Unit(benchmark::kMicrosecond);

void BM_ListboxReorderRows_Ref(benchmark::State& state)
{
    struct Row {
        bool selected = false;
        long index = 0;
    };
    std::vector<std::unique_ptr<Row>> rows;
    std::vector<Row*> initial;
    for (long r = 0; r < kRows; ++r) {
        rows.push_back(std::make_unique<Row>(Row{r % kStride == 0, r}));
        initial.push_back(rows.back().get());
    }
    std::vector<Row*> order;
    for (auto _ : state) {
        state.PauseTiming();
        order = initial;
        state.ResumeTiming();
        std::stable_partition(order.begin(), order.end(), [](const Row* r) { return !r->selected; });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * (kRows / kStride));
}
BENCHMARK(BM_ListboxReorderRows_Ref)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
