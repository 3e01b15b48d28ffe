// The Listbox pane's cell properties: type, alignment, offset and font size
// with their column defaults, check states, pictures and border styles
// (a cell's edge drawn as the heavier of its own style and its neighbour's
// opposite one, else the grid lines).
#include <algorithm>

#include "listbox/RuntimeListbox.h"

namespace {

// Tests against the fixed size of the column records and not against mColumnCount, so a column
// beyond the current count still gets an answer, while an index outside the records gives 0.
bool HasColumnRecord(long column) { return column >= 0 && column < kListboxMaxColumns; }

} // namespace

long RuntimeListbox::GetCellType(long row, long column)
{
    if (!HasColumnRecord(column)) return 0;
    // A stored type of 0 means that the cell has none of its own, and the column's type applies.
    // Alignment and font size fall back in the same way.
    if (CellEntry* cell = GetItemCell(row, column, false); cell && cell->type) return cell->type;
    return mOwner ? mOwner->columnTypes[column] : 0;
}

long RuntimeListbox::GetCellAlignment(long row, long column)
{
    if (!HasColumnRecord(column)) return 0;
    if (CellEntry* cell = GetItemCell(row, column, false); cell && cell->alignment) return cell->alignment;
    return GetColumnAlignment(column);
}

long RuntimeListbox::GetCellAlignmentOffset(long row, long column)
{
    if (!HasColumnRecord(column)) return 0;
    // The offset belongs to the alignment: a cell with alignment 3 and offset 0 answers 0 even if
    // its column has offset 10. The column's offset applies when both cell values are 0.
    if (CellEntry* cell = GetItemCell(row, column, false); cell && (cell->alignment || cell->alignmentOffset))
        return cell->alignmentOffset;
    return GetColumnAlignmentOffset(column);
}

float RuntimeListbox::GetCellFontSize(long row, long column)
{
    if (!HasColumnRecord(column)) return 0.0f;
    if (CellEntry* cell = GetItemCell(row, column, false); cell && cell->fontSize) return cell->fontSize;
    return mFontSize;
}

void RuntimeListbox::SetCellCheck(long row, long column, int32_t state)
{
    CellEntry* cell = GetItemCell(row, column, true);
    if (!cell) return;
    cell->checkState = state;
    InvalidateCell(row, column);
}

RuntimeObject* RuntimeListbox::GetCellImage(long row, long column)
{
    CellEntry* cell = GetItemCell(row, column, false);
    return cell ? cell->picture : nullptr;
}

void RuntimeListbox::SetCellImage(long row, long column, RuntimeObject* picture)
{
    CellEntry* cell = GetItemCell(row, column, true);
    if (!cell || cell->picture == picture) return;
    // The new picture is locked before the old one is released, and the old one is released last,
    // when the cell no longer points to it.
    RuntimeLockObject(picture);
    RuntimeObject* old = std::exchange(cell->picture, picture);
    InvalidateCell(row, column);
    RuntimeUnlockObject(old);
}

void RuntimeListbox::SetCellBorderStyle(long side, long row, long column, long style)
{
    if (IsBound() || row < 0 || column < 0 || side < 0 || side > 3) return;
    CellEntry* cell = GetItemCell(row, column, true);
    if (!cell) return;
    cell->borders[side] = int32_t(style);
    // The edge is shared, so the cell on its other side has to be redrawn too.
    switch (side) {
    case kBorderTop:
        if (row - 1 >= 0) InvalidateCell(row - 1, column);
        break;
    case kBorderLeft:
        if (column - 1 >= 0) InvalidateCell(row, column - 1);
        break;
    case kBorderBottom: InvalidateCell(row + 1, column); break;
    default: InvalidateCell(row, column + 1); break;
    }
    InvalidateCell(row, column);
}

long RuntimeListbox::GetCellBorderStyle(long side, long row, long column, bool effective)
{
    if (side < 0 || side > 3) return 0;
    long own = 0;
    if (row >= 0 && column >= 0 && row < GetRowCount() && column < kListboxMaxColumns)
        if (CellEntry* cell = GetItemCell(row, column, false)) own = cell->borders[side];
    if (!effective) return own;
    long neighbour = 0;
    // The neighbour is asked with effective false, which ends the recursion after one step; with
    // true the two cells would ask each other forever. For the top of row 0 the neighbour is row
    // -1, which fails the range test and counts as 0.
    switch (side) {
    case kBorderTop: neighbour = GetCellBorderStyle(kBorderBottom, row - 1, column, false); break;
    case kBorderLeft: neighbour = GetCellBorderStyle(kBorderRight, row, column - 1, false); break;
    case kBorderBottom: neighbour = GetCellBorderStyle(kBorderTop, row + 1, column, false); break;
    default: neighbour = GetCellBorderStyle(kBorderLeft, row, column + 1, false); break;
    }
    // A larger number is a heavier line: 3 against 4 gives 4. An own BorderNone (1) beside a
    // default (0) gives 1, which also keeps the grid line away.
    const long style = std::max(own, neighbour);
    if (style != kBorderDefault) return style;
    return side == kBorderTop || side == kBorderBottom ? mHGridLines : mVGridLines;
}

long RuntimeListbox::GetCellBorderThickness(long side, long row, long column)
{
    switch (GetCellBorderStyle(side, row, column, true)) {
    case kBorderThickSolid: return 2;
    case kBorderDoubleThinSolid: return 3;
    case kBorderThinDotted:
    case kBorderThinSolid: return 1;
    default: return 0;
    }
}
