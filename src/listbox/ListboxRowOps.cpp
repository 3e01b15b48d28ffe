// The Listbox pane's rows: lookups, adding, inserting, removing (with the
// condemned list that keeps a removal re-entered from an event handler
// from destroying a record twice), emptying, swapping, and the folders
// that expand and collapse through the ExpandRow and CollapseRow events.
#include <algorithm>
#include <climits>

#include "listbox/ListboxEvents.h"
#include "listbox/RuntimeListbox.h"

namespace {

// The row records whose removal is under way, shared by every listbox.
std::vector<RowEntry*>& Condemned()
{
    // A local static is built on the first call, so a removal never depends on the order in which
    // files are initialised.
    static std::vector<RowEntry*> sRows;
    return sRows;
}

// Compares addresses only, so the record itself is not read.
bool IsCondemned(const RowEntry* row)
{
    const auto& rows = Condemned();
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// An indent of 40000 becomes 32767 and -3 becomes 0. A bare cast to int16_t would turn 40000 into
// -25536 and break the depth comparisons.
int16_t ClampIndent(long indent) { return int16_t(std::clamp<long>(indent, 0, SHRT_MAX)); }

} // namespace

// ---- Lookups

RowEntry* RuntimeListbox::GetItemRow(long row) const { return IsBound() ? nullptr : mRows.At(row); }

CellEntry* RuntimeListbox::GetItemData(long row) const
{
    RowEntry* r = GetItemRow(row);
    return r ? r->cells : nullptr;
}

CellEntry* RuntimeListbox::GetItemCell(long row, long column, bool create)
{
    RowEntry* r = GetItemRow(row);
    // CellEntry keeps its column in a uint8_t, so a column of 256 would be stored as 0 and pass
    // for the first cell.
    if (!r || column < 0 || column > 255) return nullptr;
    return create ? r->FindOrAppend(column) : r->Find(column);
}

long RuntimeListbox::GetItemIndent(long row) const
{
    RowEntry* r = GetItemRow(row);
    return r ? r->indent : 0;
}

bool RuntimeListbox::GetItemExpanded(long row) const
{
    RowEntry* r = GetItemRow(row);
    return r && r->state == kFolderExpanded;
}

// Answers the index just past the row's last descendant. With indents 0, 1, 2, 1, 0 and row 0, the
// scan passes rows 1 to 3 and answers 4.
long RuntimeListbox::ParentInsertRow(long row) const
{
    const long indent = GetItemIndent(row);
    const long count = mRows.Count();
    long r = row + 1;
    while (r < count && mRows.At(r)->indent > indent) ++r;
    // A row equal to the count starts the scan one past the end; the minimum brings that back to
    // the count.
    return std::min(r, count);
}

// ---- Row changes

long RuntimeListbox::AddItem(CellEntry* cell, int indent, int state)
{
    CommitEdit();
    const long index = mRows.Count();
    mRows.Append(new RowEntry(cell, ClampIndent(indent), int16_t(state)));
    InsertRows(int(index), 1);
    return index;
}

long RuntimeListbox::InsertItem(long row, CellEntry* cell, int indent, int state)
{
    CommitEdit();
    // Clamped after the commit, so the range is that of the rows as they stand when the record
    // goes in.
    row = std::clamp(row, 0L, mRows.Count());
    mRows.Insert(row, new RowEntry(cell, ClampIndent(indent), int16_t(state)));
    InsertRows(int(row), 1);
    return row;
}

long RuntimeListbox::AddRowOrParent(const string& text, int state)
{
    if (IsBound()) return -1;
    LockListbox();
    auto* cell = new CellEntry;
    cell->text = text;
    long index;
    // While an expand event runs, new rows become the last children of the expanding folder. If
    // row 2 has indent 0 and no children, the first add lands at row 3 with indent 1 and the next
    // at row 4, so they keep the order of the calls.
    if (mExpandNesting > 0 && mExpandingRow >= 0 && mExpandingRow < mRows.Count())
        index = InsertItem(ParentInsertRow(mExpandingRow), cell, int(GetItemIndent(mExpandingRow) + 1), state);
    else
        index = AddItem(cell, 0, state);
    if (mOwner) mOwner->lastIndex = int32_t(index);
    UnlockListbox();
    return index;
}

void RuntimeListbox::InsertRowOrParent(long row, const string& text, long indent, int state)
{
    if (IsBound()) return;
    LockListbox();
    const long at = std::clamp(row, 0L, mRows.Count());
    auto* cell = new CellEntry;
    cell->text = text;
    InsertItem(at, cell, int(std::clamp<long>(indent, 0, SHRT_MAX)), state);
    if (mOwner) mOwner->lastIndex = int32_t(at);
    UnlockListbox();
}

void RuntimeListbox::RemoveItem(long row)
{
    if (IsBound()) return;
    RowEntry* record = mRows.At(row);
    if (!record || IsCondemned(record)) return;
    Condemned().push_back(record);
    // Selection events may run here, and may close the pane.
    RunLocked(
        this, [&] { RemoveRows(int(row), 1); },
        [&] {
            // A handler may have shifted the rows, so the record is found again by address with
            // the old index as a hint. It is absent when a nested ResetContent emptied the list;
            // that call leaves condemned records for this one to destroy.
            const long at = mRows.IndexOf(record, row);
            if (at >= 0) mRows.Take(at);
            mRowCount = int32_t(mRows.Count());
            auto& condemned = Condemned();
            // The address must leave the list before the record is freed, or a later record
            // allocated at the same address would count as condemned and could not be removed.
            condemned.erase(std::find(condemned.begin(), condemned.end(), record));
            ForgetRecord(record);
            DisposeListboxEntry(record);
        });
}

void RuntimeListbox::RemoveRows(int at, int n)
{
    // With at 3 and n 3, an edit in row 5 is cancelled (2 < 3) and one in row 6 is committed.
    // Subtracting avoids an overflow of at + n.
    if (mEditRow >= 0 && mEditRow >= at && mEditRow - at < n) CancelEdit(true);
    else CommitEdit();
    NuListbox::RemoveRows(at, n);
}

void RuntimeListbox::ResetContent()
{
    // Must come before RemoveRows, which cancels an edit inside the range it removes, and here the
    // range is the whole list.
    CommitEdit();
    RunLocked(
        this, [&] { RemoveRows(0, int(std::min<long>(GetCount(), INT_MAX))); },
        [&] {
            mRows.Clear([this](RowEntry* r) {
                ForgetRecord(r);
                return IsCondemned(r);
            });
            mRowCount = 0;
        });
}

void RuntimeListbox::SwapRows(long first1, long count1, long first2, long count2)
{
    mRows.SwapRanges(first1, count1, first2, count2);
}

// Must run before the record is destroyed, as it walks the cells. Each watcher is the address of a
// caller's local pointer, set to nil so that the caller can tell its row is gone.
void RuntimeListbox::ForgetRecord(RowEntry* record)
{
    if (mHelpTagCell)
        for (CellEntry* c = record->cells; c; c = c->next)
            if (c == mHelpTagCell) mHelpTagCell = nullptr;
    for (RowEntry** watched : mRecordWatchers)
        if (*watched == record) *watched = nullptr;
}

// ---- Folders

bool RuntimeListbox::ExpandItem(long row, bool notify)
{
    RowEntry* record = GetItemRow(row);
    if (!record || record->state != kFolderCollapsed) return false;
    // Set before the event, so a handler that expands the same row again gets false instead of a
    // second event.
    record->state = kFolderExpanded;
    if (notify && !RunLocked(this, [&] { ListboxExpand(this, row); })) return true;
    InvalidateRowAndAllAfter(row);
    return true;
}

bool RuntimeListbox::CollapseItem(long row, bool notify)
{
    RowEntry* record = GetItemRow(row);
    if (!record || record->state != kFolderExpanded) return false;
    // The local pointer is registered for the length of the event, and ForgetRecord clears it if
    // the handler removes the row.
    mRecordWatchers.push_back(&record);
    const bool alive = RunLocked(
        this, [&] { if (notify) ListboxCollapse(this, row); }, [&] { mRecordWatchers.pop_back(); });
    if (!alive) return true;
    // The handler may have moved the folder, or removed it.
    const long at = record ? mRows.IndexOf(record, row) : -1;
    if (at < 0) {
        InvalidateCell(-1, -1);
        return true;
    }
    record->state = kFolderCollapsed;
    DeleteChildren(at);
    InvalidateRowAndAllAfter(at);
    return true;
}

void RuntimeListbox::DeleteChildren(long row)
{
    if (IsBound() || !mHierarchical) return;
    const long indent = GetItemIndent(row);
    // Each removal brings the next descendant up to row + 1, so the index stays put. The first row
    // at the folder's indent or shallower ends the loop.
    while (row + 1 < mRows.Count() && mRows.At(row + 1)->indent > indent) {
        const long before = mRows.Count();
        RemoveItem(row + 1);
        if (mRows.Count() >= before) break;  // that removal is under way further up
    }
}

void RuntimeListbox::ListboxExpand(RuntimeListbox*, long row)
{
    ++mExpandNesting;
    // Saved and restored, so an expansion nested in the handler gives the outer folder back its
    // role as parent.
    const int32_t previous = mExpandingRow;
    mExpandingRow = int32_t(row);
    RunLocked(
        this, [&] { FireListboxEvent(this, kListExpandRow, row); },
        [&] {
            mExpandingRow = previous;
            --mExpandNesting;
        });
}

void RuntimeListbox::ListboxCollapse(RuntimeListbox*, long row) { FireListboxEvent(this, kListCollapseRow, row); }
