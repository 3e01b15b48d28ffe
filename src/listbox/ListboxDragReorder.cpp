// The drop side of a Listbox's reorder drag: where the dragged rows would
// land (a position between rows and an indent chosen by the pointer's x),
// whether that is allowed (a folder never into itself or its descendants),
// and the drop: the application's DragReorderRows, or in a plain list the
// list's own move, which moves the rows as one block in place.
#include <algorithm>

#include "core/WhileHolding.h"
#include "listbox/ListboxEvents.h"
#include "listbox/RuntimeListbox.h"

bool RuntimeListbox::ListboxDragReorderRows(NuListbox*, long newPosition, long parentRow)
{
    RuntimeCode code = mOwner ? Event(kListDragReorderRows) : nullptr;
    if (!code) return false;
    RuntimeObject* owner = &mOwner->control.header;
    bool moved = false;
    WhileHolding(owner, [&] {
        moved = reinterpret_cast<bool (*)(RuntimeObject*, int32_t, int32_t)>(code)(owner, int32_t(newPosition),
                                                                                   int32_t(parentRow));
    });
    return moved;
}

long RuntimeListbox::DropParentRow() const
{
    // No row is shallower than the top level: nothing to look for.
    if (mDropIndent <= 0) return -1;
    for (long r = std::min<long>(mDropPosition, GetCount()) - 1; r >= 0; --r)
        if (GetItemIndent(r) < mDropIndent) return r;
    return -1;
}

bool RuntimeListbox::IsDragReorderValid() const
{
    const long parent = DropParentRow();
    if (parent < 0 || !mDraggedRows) return true;
    // The parent lies inside a dragged row exactly when it or one of its
    // ancestors is dragged. The ancestors are found walking up from the
    // parent (each the nearest row above shallower than the last), so the
    // walk ends at the parent's top-level row, however long the list.
    const std::vector<long>& dragged = *mDraggedRows;
    auto isDragged = [&](long row) { return std::binary_search(dragged.begin(), dragged.end(), row); };
    if (isDragged(parent)) return false;
    long indent = GetItemIndent(parent);
    for (long r = parent - 1; r >= 0 && indent > 0; --r) {
        const long above = GetItemIndent(r);
        if (above >= indent) continue;
        if (isDragged(r)) return false;
        indent = above;
    }
    return true;
}

void RuntimeListbox::SetDropTarget(long position, long x)
{
    position = std::clamp(position, 0L, GetCount());
    long max = 0;
    if (position > 0) {
        RowEntry* above = GetItemRow(position - 1);
        max = GetItemIndent(position - 1) + (above && above->state != kRowPlain ? 1 : 0);
    }
    const long min = position < GetCount() ? GetItemIndent(position) : 0;
    long indent = min;
    if (max > min) {
        const long step = (GetIndentedX(max) - GetIndentedX(min)) / (max - min);
        if (step != 0) indent = std::clamp(min + (x - GetIndentedX(min) + step / 2) / step, min, max);
    }
    mDropPosition = int32_t(position);
    mDropIndent = int32_t(indent);
}

bool RuntimeListbox::DropDraggedRows()
{
    if (!mDragReorderActive || !mDraggedRows || !IsDragReorderValid()) return false;
    mDragReorderActive = 0;
    long parentRow = DropParentRow();
    const long parentBefore = parentRow;
    long removedAbove = 0;
    for (long dragged : *mDraggedRows) {
        if (dragged < mDropPosition) ++removedAbove;
        if (dragged < parentBefore) --parentRow;
    }
    const long position = mDropPosition;
    const std::vector<long> rows = *mDraggedRows;
    if (ListboxDragReorderRows(this, position - removedAbove, parentRow)) return true;
    if (!mHierarchical && position >= 0 && !IsBound()) MoveRowsTo(rows, position);
    return true;
}

void RuntimeListbox::MoveRowsTo(const std::vector<long>& rows, long position)
{
    const long count = GetCount();
    std::vector<long> moving;
    for (long r : rows)
        if (r >= 0 && r < count && (moving.empty() || r > moving.back())) moving.push_back(r);
    if (moving.empty()) return;
    position = std::clamp(position, 0L, count);
    // The moved rows become the selection, one run, with one change report.
    TellSelChanging();
    ClearSelection();
    const long insertAt = mRows.MoveAsBlock(moving, position);
    mSelection.SetOnly(int32_t(insertAt), int32_t(moving.size()));
    InvalidateRowAndAllAfter(std::min(moving.front(), position));
    TellSelChange();
}
