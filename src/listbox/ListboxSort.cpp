// Sorting the Listbox's rows by a column: the header press, the resort,
// and the ordering of sibling groups (a row with all its descendants)
// level by level, a folder's own level first, so a folder moves with its
// children and a child never leaves its folder. Each level is ordered by a
// stable merge sort of its groups (which stays within bounds whatever the
// application's CompareRows answers) and then placed in one pass, so a
// sort is n log n comparisons and a linear number of moves. The state of a
// sort belongs to that sort, so sorts of other lists may nest in a handler;
// a sort asked for the list that is sorting is refused. A list changed by
// a handler while a level is ordered keeps the order it was given.
#include <ombrix/stringfunctions.h>

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "listbox/ListboxEvents.h"
#include "listbox/RuntimeListbox.h"

namespace {

struct Group {
    long first;
    long count;
    // The first row's cell of the column, read once when no handler can
    // change the rows meanwhile; else looked up at each comparison.
    CellEntry* cell;
};

struct SortState {
    RuntimeListbox* list;
    long column;
    long direction;
    RuntimeCode compareRows;  // the CompareRows handler, nil when none
};

int Sign(long v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// The order of the rows: the application's CompareRows when it answers
// True (a 0 result falls back to the text when descending, as the header's
// own order does), else the case-insensitive text of the column's cells.
int CompareRows(SortState& sort, const Group& i, const Group& j)
{
    const long rowI = i.first, rowJ = j.first;
    const bool ascending = sort.direction == kSortAscending;
    if (sort.compareRows) {
        int32_t result = 0;
        RuntimeObject* owner = &sort.list->Owner()->control.header;
        const bool handled = reinterpret_cast<bool (*)(RuntimeObject*, int32_t, int32_t, int32_t, int32_t*)>(
            sort.compareRows)(owner, int32_t(rowI), int32_t(rowJ), int32_t(sort.column), &result);
        if (handled) {
            if (ascending) return Sign(result);
            if (result != 0) return -Sign(result);
        }
    }
    CellEntry* a = sort.compareRows ? sort.list->GetItemCell(rowI, sort.column, false) : i.cell;
    CellEntry* b = sort.compareRows ? sort.list->GetItemCell(rowJ, sort.column, false) : j.cell;
    const int compared = Sign(RuntimeStringCompare(a ? a->text.Storage() : nullptr, b ? b->text.Storage() : nullptr));
    return ascending ? compared : -compared;
}

// Orders the groups stably: bottom-up merges through one scratch buffer.
// Each merge step moves one element, so any answers end in a permutation.
void MergeSortGroups(SortState& sort, std::vector<Group>& groups)
{
    const size_t n = groups.size();
    std::vector<Group> scratch(n);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
            size_t i = lo, j = mid, out = lo;
            while (i < mid && j < hi)
                scratch[out++] = CompareRows(sort, groups[j], groups[i]) < 0 ? groups[j++] : groups[i++];
            while (i < mid) scratch[out++] = groups[i++];
            while (j < hi) scratch[out++] = groups[j++];
        }
        groups.swap(scratch);
    }
}

// Sorts the sibling groups of [first, end), then each group's children.
void SortRows(SortState& sort, long first, long end)
{
    RuntimeListbox* list = sort.list;
    std::vector<std::pair<long, long>> pending{{first, end}};
    std::vector<Group> groups;
    std::vector<RowEntry*> before, placed;
    while (!pending.empty()) {
        auto [lo, hi] = pending.back();
        pending.pop_back();
        hi = std::min(hi, list->GetCount());
        if (hi - lo < 2) continue;
        // The level is the shallowest indent of the range: an outline may
        // jump more than one level under a row. Rows deeper than the level
        // before its first row belong to the range's parent as a nested
        // level of their own: they stay first (any row of the level moved
        // in front of them would become their parent) and are sorted among
        // themselves. Each group is a row of the level with every deeper
        // row below it.
        long base = list->GetItemIndent(lo);
        for (long r = lo + 1; r < hi; ++r) base = std::min(base, list->GetItemIndent(r));
        const long leading = lo;
        while (lo < hi && list->GetItemIndent(lo) > base) ++lo;
        if (lo - leading > 1) pending.emplace_back(leading, lo);
        if (hi - lo < 2) continue;
        groups.clear();
        before.clear();
        for (long r = lo; r < hi;) {
            long size = 1;
            while (r + size < hi && list->GetItemIndent(r + size) > base) ++size;
            groups.push_back({r, size, sort.compareRows ? nullptr : list->GetItemCell(r, sort.column, false)});
            r += size;
        }
        for (long r = lo; r < hi; ++r) before.push_back(list->GetItemRow(r));
        if (groups.size() > 1) MergeSortGroups(sort, groups);
        // A handler that added or removed rows leaves this level as it is.
        if (list->GetCount() < hi) return;
        for (long r = lo; r < hi; ++r)
            if (list->GetItemRow(r) != before[size_t(r - lo)]) return;
        placed.clear();
        long at = lo;
        for (Group& g : groups) {
            for (long k = 0; k < g.count; ++k) placed.push_back(before[size_t(g.first - lo + k)]);
            if (g.count > 2) pending.emplace_back(at + 1, at + g.count);
            at += g.count;
        }
        list->Rows().Place(lo, placed);
    }
}

} // namespace

void RuntimeListbox::ListboxHeaderPress(int column)
{
    if (Event(kListHeaderPressed) && FireListboxEvent(this, kListHeaderPressed, column)) return;
    ListboxResort(column);
}

void RuntimeListbox::ListboxResort(int column)
{
    if (column < 0 || column >= kListboxMaxColumns) return;
    if (GetSortDirection(column) == kSortNone || IsBound()) return InvalidateColumn(column);
    if (mSorting) return;
    std::unordered_set<const RowEntry*> selected;
    for (int r = -1; nextSelectedRow(r);)
        if (RowEntry* record = GetItemRow(r)) selected.insert(record);
    CommitEdit();
    mSortColumn = column;
    if (GetCount() == 0) return;
    mSorting = 1;
    bool sortedByHandler = false;
    const bool alive = RunLocked(
        this,
        [&] {
            if (Event(kListSortColumn)) sortedByHandler = FireListboxEvent(this, kListSortColumn, column);
            if (sortedByHandler) return;
            SortState sort{this, column, GetSortDirection(column), mOwner ? Event(kListCompareRows) : nullptr};
            SortRows(sort, 0, GetCount());
        },
        [&] { mSorting = 0; });
    if (!alive) return;
    if (!selected.empty()) {
        // The same rows stay selected wherever they moved; nothing changed for
        // the application, so no selection events.
        ++mSelectionEventLock;
        ClearSelection();
        for (long r = GetCount() - 1; r >= 0; --r)
            if (selected.count(GetItemRow(r))) setSelected(int(r), 1);
        LowerLock();
    }
    InvalidateCell(-1, -1);
}
