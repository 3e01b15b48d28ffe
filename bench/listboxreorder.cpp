// The Listbox's own move at the end of a reorder drag against a plain
// stable partition doing the same job: 10^3 rows spread through 10^5 (every
// hundredth) moved as one block to the end, the moved rows selected. And the
// drag-over of a reorder drag (the marker's place and indent from the
// pointer, and whether the rows may land there) at 100 pointer places in
// the middle of an outline of 10^4 and 10^6 rows (a folder every hundredth
// row, dragged with its first ten children), against the same walk over a
// plain vector of indents.
#include <benchmark/benchmark.h>

#include <ombrix/listbox.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "listbox/ListboxCellDrawing.h"
#include "listbox/RuntimeListbox.h"

namespace {

constexpr Rect kBounds{0, 0, 400, 300};
// Every hundredth of 100000 rows makes 1000 moved rows, the item count both reorder benchmarks
// report per round.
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
        // Puts the rows back in their first order, outside the timing. Without it the next round
        // would start from the moved order, and the indexes in moved would name other rows. The
        // pointers in initial are used in every round, so the rows must outlive each move.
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
        // Rows that pass the test go to the front, so the selected ones end up last in their old
        // order: row 0 lands at 99000 and row 100 at 99001.
        std::stable_partition(order.begin(), order.end(), [](const Row* r) { return !r->selected; });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * (kRows / kStride));
}
BENCHMARK(BM_ListboxReorderRows_Ref)->Unit(benchmark::kMicrosecond);

constexpr long kFolderEvery = 100, kDraggedChildren = 10;

// The outline's indents and the dragged rows (ascending).
void Outline(long rows, std::vector<int32_t>& indents, std::vector<long>& dragged)
{
    // Rows 0 to 10, 100 to 110 and so on are dragged, 1100 of 10000. Going through the rows
    // upwards keeps them ascending, which the reference's binary searches need.
    for (long r = 0; r < rows; ++r) {
        indents.push_back(r % kFolderEvery == 0 ? 0 : 1);
        if (r % kFolderEvery <= kDraggedChildren) dragged.push_back(r);
    }
}

void BM_ListboxDragOver_Ours(benchmark::State& state)
{
    const long rows = state.range(0);
    std::vector<int32_t> indents;
    std::vector<long> dragged;
    Outline(rows, indents, dragged);
    auto* list = new RuntimeListbox(nullptr, nullptr, 0, kBounds);
    list->mHierarchical = 1;
    for (long r = 0; r < rows; ++r)
        list->InsertRowOrParent(r, string("a row"), indents[size_t(r)], indents[size_t(r)] ? kRowPlain : kFolderExpanded);
    list->SetScrollRow(int(rows / 2));
    list->mDragReorderActive = 1;
    // The list is given the address of a local vector, so the pointer is cleared before Close and
    // before the vector goes away.
    list->mDraggedRows = &dragged;
    long valid = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            list->HandleDragOver(20 + (i % 4) * 15, i * 3, nullptr);
            valid += list->IsDragReorderValid();
        }
    }
    benchmark::DoNotOptimize(valid);
    list->mDraggedRows = nullptr;
    list->mDragReorderActive = 0;
    list->Close();
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ListboxDragOver_Ours)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_ListboxDragOver_Ref(benchmark::State& state)
{
    const long rows = state.range(0);
    std::vector<int32_t> indents;
    std::vector<long> dragged;
    Outline(rows, indents, dragged);
    // The same list's geometry, measured as the pane does.
    auto* list = new RuntimeListbox(nullptr, nullptr, 0, kBounds);
    // The geometry is read from a list without rows, which is closed before the timing starts.
    const long height = list->GetRowHeight(-1), top = list->GetContentRect().top;
    const long left = list->GetColLeft(0);
    list->Close();
    const long topRow = rows / 2, count = rows;
    auto indentedX = [&](long indent) { return listbox_drawing::IndentedX(int(left), int(indent), true); };
    long valid = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            const long x = 20 + (i % 4) * 15, y = i * 3;
            // With a height of 16 and a top of 0, y = 27 gives row topRow + 1 and 11 inside it;
            // that is the lower half, so the position is topRow + 2. A pointer above the top
            // counts as past the last row.
            const long r = topRow + (y - top) / height, inRow = (y - top) % height;
            const long position = y < top ? count : std::min(count, inRow >= height / 2 ? r + 1 : r);
            // The row above sets the deepest indent, one more when it is a folder, which here
            // means indent 0; the row below sets the shallowest. Between two children both are 1,
            // and only before a folder or at the end does x have a choice.
            const long max = position > 0 ? indents[size_t(position - 1)] + (indents[size_t(position - 1)] == 0) : 0;
            const long min = position < count ? indents[size_t(position)] : 0;
            long indent = min;
            if (max > min) {
                // Half a step is added to round to the nearest indent. If indents 0 and 1 sit at
                // 10 and 26, the step is 16: x = 20 gives 18 / 16 = 1 and x = 15 gives 13 / 16 =
                // 0.
                const long step = (indentedX(max) - indentedX(min)) / (max - min);
                indent = std::clamp(min + (x - indentedX(min) + step / 2) / step, min, max);
            }
            long parent = -1;
            // The parent is the nearest row above with a smaller indent; at indent 0 there is none
            // and the drop is accepted. The walk ends at the folder, at most 100 rows up, whatever
            // the row count.
            for (long p = position - 1; indent > 0 && p >= 0; --p)
                if (indents[size_t(p)] < indent) {
                    parent = p;
                    break;
                }
            bool ok = true;
            if (parent >= 0) {
                // Rows may not land under a dragged row, so the parent and its ancestors are
                // looked up. Outline drags every folder, so a drop at indent 1 is refused:
                // position 5002 has parent 5000, which is in dragged.
                ok = !std::binary_search(dragged.begin(), dragged.end(), parent);
                long depth = indents[size_t(parent)];
                for (long p = parent - 1; ok && p >= 0 && depth > 0; --p) {
                    if (indents[size_t(p)] >= depth) continue;
                    ok = !std::binary_search(dragged.begin(), dragged.end(), p);
                    depth = indents[size_t(p)];
                }
            }
            valid += ok;
        }
    }
    benchmark::DoNotOptimize(valid);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_ListboxDragOver_Ref)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
