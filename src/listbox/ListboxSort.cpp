// Sorting the Listbox's rows by a column: the header press, the resort,
// and the ordering of sibling groups (a row with all its descendants)
// level by level, children first, so a folder moves with its children and
// a child never leaves its folder. The state of a sort belongs to that
// sort (handed to the ordering routine as its context), so sorts of other
// lists may nest in a handler; a sort asked for the list that is sorting
// is refused.
#include <ombrix/stringfunctions.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "core/util/Sorting.h"
#include "listbox/ListboxEvents.h"
#include "listbox/RuntimeListbox.h"

namespace {

struct Group {
    long first;
    long count;
};

struct SortState {
    RuntimeListbox* list;
    long column;
    long direction;
    RuntimeCode compareRows;  // the CompareRows handler, nil when none
};

// One level being ordered: its groups and the sort they belong to.
struct LevelContext {
    SortState* sort;
    std::vector<Group>* groups;
};

LevelContext* Context(sortDirection d) { return reinterpret_cast<LevelContext*>(d); }

int Sign(long v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

int ResortCompare(long i, long j, sortDirection d)
{
    LevelContext* level = Context(d);
    SortState* sort = level->sort;
    const long rowI = (*level->groups)[size_t(i)].first;
    const long rowJ = (*level->groups)[size_t(j)].first;
    const bool ascending = sort->direction == kSortAscending;
    if (sort->compareRows) {
        int32_t result = 0;
        RuntimeObject* owner = &sort->list->Owner()->control.header;
        const bool handled = reinterpret_cast<bool (*)(RuntimeObject*, int32_t, int32_t, int32_t, int32_t*)>(
            sort->compareRows)(owner, int32_t(rowI), int32_t(rowJ), int32_t(sort->column), &result);
        if (handled) {
            if (ascending) return Sign(result);
            if (result != 0) return -Sign(result);
        }
    }
    CellEntry* a = sort->list->GetItemCell(rowI, sort->column, false);
    CellEntry* b = sort->list->GetItemCell(rowJ, sort->column, false);
    const int compared = Sign(RuntimeStringCompare(a ? a->text.Storage() : nullptr, b ? b->text.Storage() : nullptr));
    return ascending ? compared : -compared;
}

void ResortSwap(long i, long j, sortDirection d)
{
    LevelContext* level = Context(d);
    std::vector<Group>& groups = *level->groups;
    if (i == j) return;
    if (i > j) std::swap(i, j);
    level->sort->list->SwapRows(groups[size_t(i)].first, groups[size_t(i)].count, groups[size_t(j)].first,
                                groups[size_t(j)].count);
    if (groups[size_t(i)].count == groups[size_t(j)].count) return;
    std::swap(groups[size_t(i)].count, groups[size_t(j)].count);
    for (long k = i + 1; k <= j; ++k)
        groups[size_t(k)].first = groups[size_t(k - 1)].first + groups[size_t(k - 1)].count;
}

void SortRows(SortState& sort, long first, long count)
{
    RuntimeListbox* list = sort.list;
    const long end = std::min(first + count, list->GetCount());
    if (first >= end) return;
    const long base = list->GetItemIndent(first);
    std::vector<Group> groups;
    for (long r = first; r < end;) {
        long size = 1;
        while (r + size < end && list->GetItemIndent(r + size) > base) ++size;
        if (size > 1) SortRows(sort, r + 1, size - 1);
        groups.push_back({r, size});
        r += size;
    }
    LevelContext level{&sort, &groups};
    orderSorter(0, long(groups.size()), &ResortCompare, &ResortSwap, reinterpret_cast<sortDirection>(&level));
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
            SortState sort{this, column, GetSortDirection(column), Event(kListCompareRows)};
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
