// The Listbox's methods over rows, cells, columns and headings, the
// exported extras and the debugger's getters. While a list data provider
// is bound, the accessors of row and cell records answer their empty value
// and change nothing.
#include <algorithm>

#include "listbox/ListboxSupport.h"

using listbox::CheckCell;
using listbox::CheckColumnThroughCount;
using listbox::CheckRow;
using listbox::ColumnCountOf;

namespace {

bool GetStyleBit(RuntimeObject* o, int32_t row, int32_t column, uint32_t bit)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!CheckCell(pane, row, column) || pane->IsBound()) return false;
    CellEntry* cell = pane->GetItemCell(row, column, false);
    return cell && (cell->style & bit);
}

void SetStyleBit(RuntimeObject* o, int32_t row, int32_t column, uint32_t bit, bool on)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!CheckCell(pane, row, column) || pane->IsBound()) return;
    const bool existed = pane->GetItemCell(row, column, false) != nullptr;
    CellEntry* cell = pane->GetItemCell(row, column, true);
    const uint32_t style = on ? cell->style | bit : cell->style & ~bit;
    if (style == cell->style && existed) return;
    cell->style = style;
    pane->InvalidateCell(row, column);
}

// A cell record's int32 field through a cell accessor's checks.
template <class Field>
int32_t GetCellField(RuntimeObject* o, int32_t row, int32_t column, Field field)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!CheckCell(pane, row, column) || pane->IsBound()) return 0;
    CellEntry* cell = pane->GetItemCell(row, column, false);
    return cell ? int32_t(field(*cell)) : 0;
}

template <class Store>
void SetCellField(RuntimeObject* o, int32_t row, int32_t column, Store store)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!CheckCell(pane, row, column) || pane->IsBound()) return;
    store(*pane->GetItemCell(row, column, true));
    pane->InvalidateCell(row, column);
}

int32_t GetBorder(RuntimeObject* o, int32_t row, int32_t column, ListboxBorderSide side)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!pane) return -1;
    if (!CheckRow(pane, row) || !CheckColumnThroughCount(column, 0, pane->mColumnCount)) return -1;
    return int32_t(pane->GetCellBorderStyle(side, row, column, false));
}

void SetBorder(RuntimeObject* o, int32_t row, int32_t column, ListboxBorderSide side, int32_t style)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!pane) return;
    if (!CheckRow(pane, row) || !CheckColumnThroughCount(column, 0, pane->mColumnCount)) return;
    pane->SetCellBorderStyle(side, row, column, style);
}

} // namespace

extern "C" {

// ---- Rows

OMBRIX_API void RuntimeListEmpty(RuntimeObject* o)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!pane) return;
    pane->ResetContent();
    AsListboxObject(o)->lastIndex = int32_t(pane->GetCount() - 1);
}

OMBRIX_API void RuntimeListAddRow(RuntimeObject* o, stringStorage* text)
{
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->AddRowOrParent(string(text), kRowPlain);
}

OMBRIX_API void RuntimeListAddParent(RuntimeObject* o, stringStorage* text)
{
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->AddRowOrParent(string(text), kFolderCollapsed);
}

OMBRIX_API void RuntimeListInsertRow(RuntimeObject* o, int32_t row, stringStorage* text, int32_t indent)
{
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->InsertRowOrParent(row, string(text), indent, kRowPlain);
}

OMBRIX_API void RuntimeListInsertParent(RuntimeObject* o, int32_t row, stringStorage* text, int32_t indent)
{
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->InsertRowOrParent(row, string(text), indent, kFolderCollapsed);
}

OMBRIX_API void RuntimeRemoveRow(RuntimeObject* o, int32_t row)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!CheckRow(pane, row) || pane->IsBound()) return;
    ListboxControl* list = AsListboxObject(o);
    RuntimeLockObject(o);
    pane->RemoveItem(row);
    // The handlers may have closed the pane.
    if (RuntimeListbox* still = ListboxPaneOf(list)) list->lastIndex = int32_t(still->GetCount() - 1);
    RuntimeUnlockObject(o);
}

OMBRIX_API stringStorage* RuntimeGetRow(RuntimeObject* o, int32_t row)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    return pane ? pane->GetText(1, row, 0).ExtractStringStorage() : nullptr;
}

OMBRIX_API void RuntimeSetRow(RuntimeObject* o, int32_t row, stringStorage* text)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!pane || pane->IsBound() || !CheckRow(pane, row)) return;
    if (CellEntry* cell = pane->GetItemData(row)) {
        cell->text = string(text);
        pane->InvalidateCell(row, 0);
    }
}

OMBRIX_API bool listGetExpanded(RuntimeObject* o, int32_t row)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    return CheckRow(pane, row) && pane->GetItemExpanded(row);
}

OMBRIX_API void listSetExpanded(RuntimeObject* o, int32_t row, bool value)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!CheckRow(pane, row)) return;
    if (value) pane->ExpandItem(row, true);
    else pane->CollapseItem(row, true);
}

OMBRIX_API bool listGetSelected(RuntimeObject* o, int32_t row)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    return pane && pane->getSelected(row);
}

OMBRIX_API void listSetSelected(RuntimeObject* o, int32_t row, bool value)
{
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->setSelected(row, value);
}

OMBRIX_API RuntimeObject* listGetRowPicture(RuntimeObject* o, int32_t row)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (pane && pane->IsBound()) return nullptr;
    if (!CheckRow(pane, row)) return nullptr;
    RuntimeObject* picture = pane->GetItemImage(row);
    RuntimeLockObject(picture);
    return picture;
}

OMBRIX_API void listSetRowPicture(RuntimeObject* o, int32_t row, RuntimeObject* picture)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (pane && pane->IsBound()) return;
    if (CheckRow(pane, row)) pane->SetItemImage(row, picture);
}

OMBRIX_API RuntimeObject* ListGetRowTag(RuntimeObject* o, int32_t row)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!CheckRow(pane, row) || pane->IsBound()) return nullptr;
    RuntimeObject* tag = pane->GetItemRow(row)->tag;
    RuntimeLockObject(tag);
    return tag;
}

OMBRIX_API void ListSetRowTag(RuntimeObject* o, int32_t row, RuntimeObject* tag)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!CheckRow(pane, row) || pane->IsBound()) return;
    RuntimeLockObject(tag);
    RuntimeUnlockObject(std::exchange(pane->GetItemRow(row)->tag, tag));
}

OMBRIX_API void RuntimeListResort(RuntimeObject* o)
{
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->ListboxResort(pane->mSortColumn);
}

// ---- Cells

OMBRIX_API stringStorage* listGetCell(RuntimeObject* o, int32_t row, int32_t column)
{
    if (RuntimeListbox* pane = ListboxPaneOf(o)) return pane->GetText(1, row, column).ExtractStringStorage();
    // Without a pane the list has no rows.
    if (row != -1 || column < -1 || column > 255) RaiseOutOfBoundsException();
    return nullptr;
}

OMBRIX_API void listSetCell(RuntimeObject* o, int32_t row, int32_t column, stringStorage* text)
{
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->SetText(row, column, string(text), false);
}

OMBRIX_API bool listGetCellBold(RuntimeObject* o, int32_t r, int32_t c) { return GetStyleBit(o, r, c, kCellBold); }
OMBRIX_API void listSetCellBold(RuntimeObject* o, int32_t r, int32_t c, bool v) { SetStyleBit(o, r, c, kCellBold, v); }
OMBRIX_API bool listGetCellItalic(RuntimeObject* o, int32_t r, int32_t c) { return GetStyleBit(o, r, c, kCellItalic); }
OMBRIX_API void listSetCellItalic(RuntimeObject* o, int32_t r, int32_t c, bool v)
{
    SetStyleBit(o, r, c, kCellItalic, v);
}
OMBRIX_API bool listGetCellUnderline(RuntimeObject* o, int32_t r, int32_t c)
{
    return GetStyleBit(o, r, c, kCellUnderline);
}
OMBRIX_API void listSetCellUnderline(RuntimeObject* o, int32_t r, int32_t c, bool v)
{
    SetStyleBit(o, r, c, kCellUnderline, v);
}

OMBRIX_API void listInvalidateCell(RuntimeObject* o, int32_t row, int32_t column)
{
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->InvalidateCell(row, column);
}

OMBRIX_API bool listCellCheckGetter(RuntimeObject* o, int32_t row, int32_t column)
{
    const int32_t state = GetCellField(o, row, column, [](CellEntry& c) { return c.checkState; });
    return state == 1 || state == 2;
}

OMBRIX_API void listCellCheckSetter(RuntimeObject* o, int32_t row, int32_t column, bool value)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!CheckCell(pane, row, column) || pane->IsBound()) return;
    pane->SetCellCheck(row, column, value ? 1 : 0);
}

OMBRIX_API int32_t ListCellStateGetter(RuntimeObject* o, int32_t row, int32_t column)
{
    return GetCellField(o, row, column, [](CellEntry& c) { return c.checkState; });
}

OMBRIX_API void ListCellStateSetter(RuntimeObject* o, int32_t row, int32_t column, int32_t state)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!CheckCell(pane, row, column) || pane->IsBound()) return;
    pane->SetCellCheck(row, column, state);
}

OMBRIX_API int32_t listCellTypeGetter(RuntimeObject* o, int32_t row, int32_t column)
{
    return GetCellField(o, row, column, [](CellEntry& c) { return c.type; });
}

OMBRIX_API void listCellTypeSetter(RuntimeObject* o, int32_t row, int32_t column, int32_t type)
{
    SetCellField(o, row, column, [&](CellEntry& c) { c.type = uint8_t(type); });
}

OMBRIX_API int32_t listCellAlignmentGetter(RuntimeObject* o, int32_t row, int32_t column)
{
    return GetCellField(o, row, column, [](CellEntry& c) { return c.alignment; });
}

OMBRIX_API void listCellAlignmentSetter(RuntimeObject* o, int32_t row, int32_t column, int32_t alignment)
{
    SetCellField(o, row, column, [&](CellEntry& c) { c.alignment = alignment; });
}

OMBRIX_API int32_t listCellAlignmentOffsetGetter(RuntimeObject* o, int32_t row, int32_t column)
{
    return GetCellField(o, row, column, [](CellEntry& c) { return c.alignmentOffset; });
}

OMBRIX_API void listCellAlignmentOffsetSetter(RuntimeObject* o, int32_t row, int32_t column, int32_t offset)
{
    SetCellField(o, row, column, [&](CellEntry& c) { c.alignmentOffset = offset; });
}

OMBRIX_API RuntimeObject* listGetCellTag(RuntimeObject* o, int32_t row, int32_t column)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!pane || !CheckCell(pane, row, column) || pane->IsBound()) return nullptr;
    CellEntry* cell = pane->GetItemCell(row, column, false);
    RuntimeObject* tag = cell ? cell->tag : nullptr;
    RuntimeLockObject(tag);
    return tag;
}

OMBRIX_API void listSetCellTag(RuntimeObject* o, int32_t row, int32_t column, RuntimeObject* tag)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!pane || !CheckCell(pane, row, column) || pane->IsBound()) return;
    RuntimeLockObject(tag);
    CellEntry* cell = pane->GetItemCell(row, column, true);
    RuntimeObject* old = std::exchange(cell->tag, tag);
    pane->InvalidateCell(row, column);
    RuntimeUnlockObject(old);
}

OMBRIX_API stringStorage* ListGetCellHelpTag(RuntimeObject* o, int32_t row, int32_t column)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!CheckCell(pane, row, column) || pane->IsBound()) return nullptr;
    CellEntry* cell = pane->GetItemCell(row, column, false);
    return cell ? string(cell->helpTag).ExtractStringStorage() : nullptr;
}

OMBRIX_API void ListSetCellHelpTag(RuntimeObject* o, int32_t row, int32_t column, stringStorage* tag)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!CheckCell(pane, row, column) || pane->IsBound()) return;
    pane->GetItemCell(row, column, true)->helpTag = string(tag);
}

OMBRIX_API int32_t listGetCellBorderTop(RuntimeObject* o, int32_t r, int32_t c) { return GetBorder(o, r, c, kBorderTop); }
OMBRIX_API int32_t listGetCellBorderLeft(RuntimeObject* o, int32_t r, int32_t c) { return GetBorder(o, r, c, kBorderLeft); }
OMBRIX_API int32_t listGetCellBorderBottom(RuntimeObject* o, int32_t r, int32_t c)
{
    return GetBorder(o, r, c, kBorderBottom);
}
OMBRIX_API int32_t listGetCellBorderRight(RuntimeObject* o, int32_t r, int32_t c)
{
    return GetBorder(o, r, c, kBorderRight);
}
OMBRIX_API void listSetCellBorderTop(RuntimeObject* o, int32_t r, int32_t c, int32_t s) { SetBorder(o, r, c, kBorderTop, s); }
OMBRIX_API void listSetCellBorderLeft(RuntimeObject* o, int32_t r, int32_t c, int32_t s)
{
    SetBorder(o, r, c, kBorderLeft, s);
}
OMBRIX_API void listSetCellBorderBottom(RuntimeObject* o, int32_t r, int32_t c, int32_t s)
{
    SetBorder(o, r, c, kBorderBottom, s);
}
OMBRIX_API void listSetCellBorderRight(RuntimeObject* o, int32_t r, int32_t c, int32_t s)
{
    SetBorder(o, r, c, kBorderRight, s);
}

OMBRIX_API void listEditCell(RuntimeObject* o, int32_t row, int32_t column)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!pane || pane->IsBound()) return;
    if (!CheckRow(pane, row) || !CheckColumnThroughCount(column, 0, pane->mColumnCount)) return;
    pane->EditCell(row, column);
}

// ---- Columns and headings

OMBRIX_API int32_t listColumnTypeGetter(RuntimeObject* o, int32_t column)
{
    if (!o) return 0;
    if (column < 0 || column >= ColumnCountOf(o)) return RaiseOutOfBoundsException(), 0;
    return AsListboxObject(o)->columnTypes[column];
}

OMBRIX_API void listColumnTypeSetter(RuntimeObject* o, int32_t column, int32_t type)
{
    if (!o) return;
    if (column < 0 || column >= ColumnCountOf(o)) return RaiseOutOfBoundsException();
    AsListboxObject(o)->columnTypes[column] = uint8_t(type);
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->InvalidateColumn(column);
}

OMBRIX_API int32_t listColumnAlignmentGetter(RuntimeObject* o, int32_t column)
{
    if (!o) return 0;
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (pane && column >= 0 && column < pane->mColumnCount) return int32_t(pane->GetColumnAlignment(column));
    if (column >= 0 && column < AsListboxObject(o)->columnCount && column < kListboxColumnRecords)
        return AsListboxObject(o)->columnAlignments[column];
    return RaiseOutOfBoundsException(), 0;
}

OMBRIX_API void listColumnAlignmentSetter(RuntimeObject* o, int32_t column, int32_t alignment)
{
    if (!o) return;
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (pane && column >= 0 && column < pane->mColumnCount) return pane->SetColumnAlignment(column, alignment);
    if (column >= 0 && column < AsListboxObject(o)->columnCount && column < kListboxColumnRecords) {
        AsListboxObject(o)->columnAlignments[column] = uint8_t(alignment);
        return;
    }
    RaiseOutOfBoundsException();
}

OMBRIX_API int32_t listColumnAlignmentOffsetGetter(RuntimeObject* o, int32_t column)
{
    if (!o) return 0;
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (pane && column >= 0 && column < pane->mColumnCount) return int32_t(pane->GetColumnAlignmentOffset(column));
    if (column >= 0 && column < AsListboxObject(o)->columnCount && column < kListboxColumnRecords)
        return AsListboxObject(o)->columnAlignmentOffsets[column];
    return RaiseOutOfBoundsException(), 0;
}

OMBRIX_API void listColumnAlignmentOffsetSetter(RuntimeObject* o, int32_t column, int32_t offset)
{
    if (!o) return;
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (pane && column >= 0 && column < pane->mColumnCount) return pane->SetColumnAlignmentOffset(column, offset);
    if (column >= 0 && column < AsListboxObject(o)->columnCount && column < kListboxColumnRecords) {
        AsListboxObject(o)->columnAlignmentOffsets[column] = int16_t(offset);
        return;
    }
    RaiseOutOfBoundsException();
}

OMBRIX_API int32_t listColumnSortDirectionGetter(RuntimeObject* o, int32_t column)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!pane) return kSortAscending;
    if (!CheckColumnThroughCount(column, 0, pane->mColumnCount)) return kSortAscending;
    return int32_t(pane->GetSortDirection(column));
}

OMBRIX_API void listColumnSortDirectionSetter(RuntimeObject* o, int32_t column, int32_t direction)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!pane) return;
    if (column != -1 && !CheckColumnThroughCount(column, -1, pane->mColumnCount)) return;
    if (column == -1)
        for (long c = 0; c < kListboxMaxColumns; ++c) pane->SetSortColumnDirection(c, direction, 0);
    else
        pane->SetSortColumnDirection(column, direction, 0);
}

OMBRIX_API stringStorage* listGetHeading(RuntimeObject* o, int32_t column)
{
    if (!o) return nullptr;
    if (column != -1 && !CheckColumnThroughCount(column, -1, ColumnCountOf(o))) return nullptr;
    RuntimeListbox* pane = ListboxPaneOf(o);
    return pane ? pane->GetHeadingNames(column).ExtractStringStorage() : nullptr;
}

OMBRIX_API void listSetHeading(RuntimeObject* o, int32_t column, stringStorage* name)
{
    if (!o) return;
    if (column != -1 && !CheckColumnThroughCount(column, -1, ColumnCountOf(o))) return;
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->SetHeadingNames(column, string(name));
}

OMBRIX_API void listColumnPressHeader(RuntimeObject* o, int32_t column)
{
    if (!o) return;
    if (column < 0 || column >= ColumnCountOf(o)) return RaiseOutOfBoundsException();
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->SetSortColumn(column);
}

OMBRIX_API int32_t ListGetHeaderType(RuntimeObject* o, int32_t column)
{
    if (uint32_t(column) > 255) return RaiseOutOfBoundsException(), 0;
    RuntimeListbox* pane = ListboxPaneOf(o);
    return pane ? int32_t(pane->GetHeaderType(column)) : 0;
}

OMBRIX_API void ListSetHeaderType(RuntimeObject* o, int32_t column, int32_t type)
{
    if (uint32_t(column) > 255) return RaiseOutOfBoundsException();
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->SetHeaderType(column, type);
}

OMBRIX_API int32_t ListGetRowHeight(RuntimeObject* o)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    return pane ? int32_t(pane->GetRowHeight(-1)) : 0;
}

OMBRIX_API int32_t ListGetHeaderHeight(RuntimeObject* o)
{
    return ListboxPaneOf(o) ? int32_t(CommonListbox::HeadingHeight()) : 0;
}

OMBRIX_API int32_t listGetHeadingHeight(RuntimeObject* o)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    return pane && pane->mHasHeading ? int32_t(CommonListbox::HeadingHeight()) : 0;
}

OMBRIX_API void listRecalculateColumns(RuntimeObject* o)
{
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->ReCalculateColumnWidths();
}

// Both from the pane's hit test (ListboxInput.cpp): -1 when it finds no row;
// right of the last column the column is ColumnCount.
OMBRIX_API int32_t listRowFromXY(RuntimeObject* o, int32_t x, int32_t y)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    long row = -1, column = -1;
    return pane && pane->GetRowColFromXY(x, y, row, column) ? int32_t(row) : -1;
}

OMBRIX_API int32_t listColFromXY(RuntimeObject* o, int32_t x, int32_t y)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    long row = -1, column = -1;
    return pane && pane->GetRowColFromXY(x, y, row, column) ? int32_t(column) : -1;
}

// ---- The debugger

namespace {

// The index packs the row in its low 24 bits and the column above them.
void DecodeEncodedIndex(int32_t index, int32_t& row, int32_t& column)
{
    row = int32_t(uint32_t(index) & 0xFFFFFF);
    column = int32_t(uint32_t(index) >> 24);
}

} // namespace

OMBRIX_API stringStorage* DebuggerCellTextGetter(RuntimeObject* o, int32_t index)
{
    int32_t row, column;
    DecodeEncodedIndex(index, row, column);
    return listGetCell(o, row, column);
}

OMBRIX_API RuntimeObject* DebuggerCellTagGetter(RuntimeObject* o, int32_t index)
{
    int32_t row, column;
    DecodeEncodedIndex(index, row, column);
    return listGetCellTag(o, row, column);
}

OMBRIX_API RuntimeObject* DebuggerRowTagGetter(RuntimeObject* o, int32_t index)
{
    int32_t row, column;
    DecodeEncodedIndex(index, row, column);
    return ListGetRowTag(o, row);
}

} // extern "C"
