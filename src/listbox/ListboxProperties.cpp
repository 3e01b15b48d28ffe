// The Listbox's properties. Each setter stores the value in the object;
// once the pane exists it also forwards it there. Getters read the pane
// when there is one, else what was stored.
#include <ombrix/classes.h>
#include <ombrix/exceptions.h>

#include <algorithm>
#include <string>

#include "listbox/ListboxSupport.h"
#include "windows/controls/ControlTextStyle.h"

namespace {

// Pushes a whole font to the pane; without a pane it does nothing, and the object's style stays
// the only record. The name, size and style go in before the row height is dropped, so that the
// height is worked out again from the new font. The final -1, -1 stands for the whole list instead
// of one cell, as it does in the setters below.
void SetPaneFont(ListboxControl* list, const FontStructure& font)
{
    RuntimeListbox* pane = ListboxPaneOf(list);
    if (!pane) return;
    pane->mFontName = font.name;
    pane->SetFontSize(font.size);
    pane->mTextStyle = font.getMacStyle();
    pane->InvalidateRowHeight();
    pane->setHeadingFont();
    pane->InvalidateCell(-1, -1);
}

using Style = ControlTextStyle<ListboxControl, &ListboxControl::style, &SetPaneFont>;

// Swaps the string a field holds. The reference exchange has to run while the field still holds
// the old string: assigning first would pass the new one twice and leave the old one's reference
// behind.
void StoreString(stringStorage*& field, stringStorage* value)
{
    RuntimeLockUnlockStrings(value, field);
    field = value;
}

} // namespace

extern "C" {

// The text style accessors are thin wrappers over Style, which is bound to ListboxControl::style
// and to SetPaneFont. A change to what the pane is told about its font belongs in SetPaneFont, not
// here.
OMBRIX_API stringStorage* listTextFontGetter(RuntimeObject* o, intptr_t p) { return Style::FontGetter(o, p); }
OMBRIX_API void listTextFontSetter(RuntimeObject* o, intptr_t p, stringStorage* v) { Style::FontSetter(o, p, v); }
OMBRIX_API float listTextSizeGetter(RuntimeObject* o, intptr_t p) { return Style::SizeGetter(o, p); }
OMBRIX_API void listTextSizeSetter(RuntimeObject* o, intptr_t p, float v) { Style::SizeSetter(o, p, v); }
// Bold, italic and underline share one flag accessor; just the member pointer given to the
// template tells them apart.
OMBRIX_API bool listBoldGetter(RuntimeObject* o, intptr_t p) { return Style::FlagGetter<&ObjFontStructure::bold>(o, p); }
OMBRIX_API void listBoldSetter(RuntimeObject* o, intptr_t p, bool v) { Style::FlagSetter<&ObjFontStructure::bold>(o, p, v); }
OMBRIX_API bool listItalicGetter(RuntimeObject* o, intptr_t p)
{
    return Style::FlagGetter<&ObjFontStructure::italic>(o, p);
}
OMBRIX_API void listItalicSetter(RuntimeObject* o, intptr_t p, bool v)
{
    Style::FlagSetter<&ObjFontStructure::italic>(o, p, v);
}
OMBRIX_API bool listUnderlineGetter(RuntimeObject* o, intptr_t p)
{
    return Style::FlagGetter<&ObjFontStructure::underline>(o, p);
}
OMBRIX_API void listUnderlineSetter(RuntimeObject* o, intptr_t p, bool v)
{
    Style::FlagSetter<&ObjFontStructure::underline>(o, p, v);
}

OMBRIX_API int32_t ListTextUnitGetter(RuntimeObject* o, intptr_t) { return o ? AsListboxObject(o)->style.unit : 0; }

OMBRIX_API void ListTextUnitSetter(RuntimeObject* o, intptr_t, int32_t unit)
{
    if (!o) return RaiseNilObjectException();
    // The unit is kept in one byte, in the object and in the pane alike, so 257 would be stored as
    // 1.
    AsListboxObject(o)->style.unit = uint8_t(unit);
    if (RuntimeListbox* pane = ListboxPaneOf(o)) {
        pane->SetFontUnit(uint8_t(unit));
        pane->setHeadingFont();
        pane->InvalidateCell(-1, -1);
    }
}

OMBRIX_API int32_t listCountGetter(RuntimeObject* o, intptr_t)
{
    // Rows are counted by the pane alone, so the count is 0 until there is one.
    RuntimeListbox* pane = ListboxPaneOf(o);
    return pane ? int32_t(pane->GetCount()) : 0;
}

OMBRIX_API int32_t listSelectionGetter(RuntimeObject* o, intptr_t)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!pane) return -1;
    // While a cell is being edited its row counts as the selection. Once the commit has begun, the
    // pane's own selection is answered again.
    if (pane->mEditRow >= 0 && !pane->mCommitting) return pane->mEditRow;
    return pane->Selection();
}

OMBRIX_API void listSelectionSetter(RuntimeObject* o, intptr_t, int32_t row)
{
    // Without a pane the row is dropped; unlike most setters here, nothing is stored for later.
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->SetSelection(row, 1);
}

OMBRIX_API stringStorage* listTextGetter(RuntimeObject* o, intptr_t)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!pane) return nullptr;
    // Asking listSelectionGetter, not the pane, makes a row under edit give its text even when
    // another row is selected.
    const int32_t row = listSelectionGetter(o, 0);
    // Covers both no selection (-1) and a row at or past the end, such as an edit row left over
    // after rows were removed.
    if (row < 0 || row >= pane->GetCount()) return nullptr;
    return pane->GetText(1, row, 0).ExtractStringStorage();
}

OMBRIX_API void listTextSetter(RuntimeObject* o, intptr_t, stringStorage* text)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    // A bound list ignores the assignment.
    if (!pane || pane->IsBound()) return;
    const int32_t row = pane->Selection();
    // With no cell data for the selected row the text is dropped without an exception. Only column
    // 0 is written and redrawn.
    if (CellEntry* cell = pane->GetItemData(row)) {
        cell->text = string(text);
        pane->InvalidateCell(row, 0);
    }
}

OMBRIX_API int32_t listColumnCountGetter(RuntimeObject* o, intptr_t)
{
    if (!o) return 0;
    RuntimeListbox* pane = ListboxPaneOf(o);
    // The pane's count wins, because the setter no longer updates the object's copy once a pane
    // exists. Read the count through here, not from the object.
    return pane ? pane->mColumnCount : AsListboxObject(o)->columnCount;
}

OMBRIX_API void listColumnCountSetter(RuntimeObject* o, intptr_t, int32_t count)
{
    if (!o) return RaiseNilObjectException();
    // The unsigned conversion lets one upper check serve both ends: 0 becomes 1, while -1 turns
    // into 4294967295 and so ends up as kListboxMaxColumns.
    uint32_t n = uint32_t(count);
    if (n == 0) n = 1;
    if (n > kListboxMaxColumns) n = kListboxMaxColumns;
    if (RuntimeListbox* pane = ListboxPaneOf(o)) {
        pane->mColumnCount = int32_t(n);
        pane->ReCalculateColumnWidths();
        pane->InvalidateCell(-1, -1);
    } else {
        AsListboxObject(o)->columnCount = int32_t(n);
    }
}

// With a pane, the text is rebuilt on each read from the column expressions, so it shows what the
// pane uses and not what was typed. Columns of "100" and "2*" read back as "100, 2*". Without a
// pane the stored text comes back unchanged.
OMBRIX_API stringStorage* listColumnWidthsGetter(RuntimeObject* o, intptr_t)
{
    if (!o) return nullptr;
    ListboxControl* list = AsListboxObject(o);
    RuntimeListbox* pane = ListboxPaneOf(list);
    if (pane) {
        std::string joined;
        for (long c = 0; c < pane->mColumnCount; ++c) {
            if (c) joined += ", ";
            const string e = pane->GetColWidthExpression(c);
            joined.append(e.CString(), size_t(e.Length()));
        }
        string text = string::FromBytes(joined.data(), joined.size(), kEncodingUTF8);
        // The rebuilt text replaces the stored one, so the object holds its own reference after
        // the local string is gone.
        StoreString(list->columnWidths, text.Storage());
    }
    // The caller receives a reference of its own, apart from the one the object keeps.
    RuntimeLockString(list->columnWidths);
    return list->columnWidths;
}

// Splits the text at commas, one expression for each column of the pane. With three columns, "100,
// 50%" gives "100" and "50%", and the last column gets "1*". Entries beyond the column count are
// ignored.
OMBRIX_API void listColumnWidthsSetter(RuntimeObject* o, intptr_t, stringStorage* text)
{
    if (!o) return RaiseNilObjectException();
    ListboxControl* list = AsListboxObject(o);
    RuntimeListbox* pane = ListboxPaneOf(list);
    // Without a pane the text is kept unparsed. With one, the stored text is left alone here, and
    // listColumnWidthsGetter refreshes it on its next read.
    if (!pane) return StoreString(list->columnWidths, text);
    const string all(text);
    const std::string bytes(all.CString(), size_t(all.Length()));
    size_t pos = 0;
    // Set once the text has run out; from then on columns keep the default "1*". Empty text starts
    // out that way, so it resets every column.
    bool used = bytes.empty();
    for (long c = 0; c < pane->mColumnCount; ++c) {
        string expression("1*");
        if (!used) {
            const size_t comma = bytes.find(',', pos);
            // A trailing comma leaves pos equal to the length, which substr accepts and answers
            // with an empty part, so the split cannot run out of range.
            const std::string part = bytes.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
            expression = trim(string::FromBytes(part.data(), part.size(), all.Encoding()));
            if (comma == std::string::npos) used = true;
            else pos = comma + 1;
        }
        pane->SetColWidthExpression(c, expression);
    }
    // Widths are worked out once, after all the expressions are in place, since a column's share
    // can depend on the others.
    pane->ReCalculateColumnWidths();
    pane->InvalidateCell(-1, -1);
}

OMBRIX_API void listHierarchicalSetter(RuntimeObject* o, intptr_t, int32_t value)
{
    if (!o) return RaiseNilObjectException();
    AsListboxObject(o)->hierarchical = uint8_t(value);
    if (RuntimeListbox* pane = ListboxPaneOf(o)) {
        // Only the exact value 1 turns the pane hierarchical, while the object keeps the low byte
        // of whatever was given.
        pane->mHierarchical = value == 1;
        pane->InvalidateRowHeight();
        pane->InvalidateCell(-1, -1);
    }
}

// Read from the object whether or not there is a pane; nil gives -1.
OMBRIX_API int32_t listLastIndexGetter(RuntimeObject* o, intptr_t) { return o ? AsListboxObject(o)->lastIndex : -1; }

OMBRIX_API void listEnableDragSetter(RuntimeObject* o, intptr_t, int32_t value)
{
    if (!o) return RaiseNilObjectException();
    AsListboxObject(o)->enableDrag = uint8_t(value != 0);
    // PerformDragOperation reads this flag to size the drag item: when it is set and the pressed
    // row has visible bounds, the item takes those bounds, otherwise an empty rectangle.
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->mEnableDrag = value != 0;
}

OMBRIX_API void ListEnableDragReorderSetter(RuntimeObject* o, intptr_t, int32_t value)
{
    if (!o) return RaiseNilObjectException();
    AsListboxObject(o)->enableDragReorder = uint8_t(value != 0);
    if (RuntimeListbox* pane = ListboxPaneOf(o)) {
        // PerformDragOperation samples this flag as a drag starts, so a change made during a drag
        // affects the next one.
        pane->mEnableDragReorder = value != 0;
        pane->enableDragReordering(value != 0);
    }
}

OMBRIX_API void listSelectionTypeSetter(RuntimeObject* o, intptr_t, int32_t value)
{
    if (!o) return RaiseNilObjectException();
    // The object keeps the full value, but the pane looks at the low byte alone: 1 means multiple
    // selection, while 0 and 256 both mean single.
    AsListboxObject(o)->selectionType = value;
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->mMultipleSelection = (value & 0xFF) != 0;
}

OMBRIX_API int32_t listSelCountGetter(RuntimeObject* o, intptr_t)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    return pane ? pane->getSelCount() : 0;
}

OMBRIX_API void RuntimeListInitialValueSetter(RuntimeObject* o, intptr_t, stringStorage* text)
{
    if (!o) return RaiseNilObjectException();
    // ResetInitialContent takes no argument, so the new text has to be in the object before it is
    // called.
    StoreString(AsListboxObject(o)->initialValue, text);
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->ResetInitialContent();
}

OMBRIX_API void listHasHeadingSetter(RuntimeObject* o, intptr_t, int32_t value)
{
    if (!o) return RaiseNilObjectException();
    AsListboxObject(o)->hasHeading = uint8_t(value != 0);
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!pane) return;
    pane->mHasHeading = value != 0;
    if (pane->mHasHeading) {
        pane->ReCalculateColumnWidths();
        // Each column's direction is read and set again, up to kListboxMaxColumns and not just the
        // current count, so columns that appear later are covered too. This comes before
        // UpdateHeaders, so the headers are refreshed with the directions in place.
        for (long c = 0; c < kListboxMaxColumns; ++c)
            pane->SetSortColumnDirection(c, pane->GetSortDirection(c), 1);
        pane->UpdateHeaders();
    } else {
        pane->ClearHeader();
    }
    // The bounds do not change; moving the pane onto itself makes it lay out again now that the
    // heading takes up or frees space.
    pane->MovePane(pane->mBounds, true);
    pane->InvalidatePane(true);
}

// The object is enough here, since the setter stores there first whether or not a pane exists.
OMBRIX_API bool listboxUseFocusRingGetter(RuntimeObject* o, intptr_t) { return o && AsListboxObject(o)->useFocusRing; }

OMBRIX_API void listboxUseFocusRingSetter(RuntimeObject* o, intptr_t, bool value)
{
    if (!o) return RaiseNilObjectException();
    AsListboxObject(o)->useFocusRing = value;
    if (RuntimeListbox* pane = ListboxPaneOf(o)) {
        pane->mUseFocusRing = value;
        pane->InvalidatePane(true);
    }
}

OMBRIX_API int32_t listSortedColumnGetter(RuntimeObject* o, intptr_t)
{
    if (!o) return -1;
    RuntimeListbox* pane = ListboxPaneOf(o);
    return pane ? pane->mSortColumn : AsListboxObject(o)->sortedColumn;
}

// Checks the column against the pane: with three columns, -1 to 2 are accepted and 3 raises.
// Before the pane exists there is no column count to check against, so the value is stored as
// given.
OMBRIX_API void listHeadingIndexSetter(RuntimeObject* o, intptr_t, int32_t column)
{
    if (!o) return RaiseNilObjectException();
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!pane) {
        AsListboxObject(o)->sortedColumn = column;
        return;
    }
    if (column < -1 || column >= pane->mColumnCount) return RaiseOutOfBoundsException();
    // -1 means no sort column and is written directly, as there is no column for SetSortColumn to
    // work on.
    if (column == -1) pane->mSortColumn = -1;
    else pane->SetSortColumn(column);
}

// Sets the number alone, in the pane or else in the object, with no range check and no call to
// SetSortColumn. listHeadingIndexSetter is the checked route.
OMBRIX_API void listSortedColumnSetter(RuntimeObject* o, intptr_t, int32_t column)
{
    if (!o) return RaiseNilObjectException();
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->mSortColumn = column;
    else AsListboxObject(o)->sortedColumn = column;
}

OMBRIX_API int32_t listScrollPositionGetter(RuntimeObject* o, intptr_t)
{
    if (!o) return 0;
    RuntimeListbox* pane = ListboxPaneOf(o);
    return pane ? int32_t(pane->GetScrollRow()) : AsListboxObject(o)->scrollPosition;
}

OMBRIX_API void listScrollPositionSetter(RuntimeObject* o, intptr_t, int32_t row)
{
    if (!o) return RaiseNilObjectException();
    // Negative rows become 0 before either path, so the stored value is never negative. No upper
    // limit is applied here.
    row = std::max(row, 0);
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->SetScrollRow(row);
    else AsListboxObject(o)->scrollPosition = row;
}

OMBRIX_API int32_t listScrollPositionXGetter(RuntimeObject* o, intptr_t)
{
    if (!o) return 0;
    RuntimeListbox* pane = ListboxPaneOf(o);
    return pane ? pane->mScrollPositionX : AsListboxObject(o)->scrollPositionX;
}

OMBRIX_API void listScrollPositionXSetter(RuntimeObject* o, intptr_t, int32_t x)
{
    if (!o) return RaiseNilObjectException();
    // Unlike the row position, x is passed on as given, negative values included.
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->SetScrollPositionX(x);
    else AsListboxObject(o)->scrollPositionX = x;
}

OMBRIX_API void listHScrollBarSetter(RuntimeObject* o, intptr_t, int32_t value)
{
    if (!o) return RaiseNilObjectException();
    AsListboxObject(o)->hScrollBar = uint8_t(value != 0);
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!pane) return;
    // The wish is recorded before the scroller is added or removed, so code that runs during
    // either call already sees the new state.
    pane->mWantHScroller = value != 0;
    if (value) pane->AddHScroller();
    else pane->RemoveHScroller();
    // Lays the pane out again in the same bounds, so the rows gain or give up the scroller's
    // space.
    pane->MovePane(pane->mBounds, true);
}

OMBRIX_API void listVScrollBarSetter(RuntimeObject* o, intptr_t, int32_t value)
{
    if (!o) return RaiseNilObjectException();
    AsListboxObject(o)->vScrollBar = uint8_t(value != 0);
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!pane) return;
    pane->mWantVScroller = value != 0;
    if (value) pane->AddVScroller();
    else pane->RemoveVScroller();
    // The same layout step as for the horizontal scroller, here for the width of the rows.
    pane->MovePane(pane->mBounds, true);
}

OMBRIX_API stringStorage* ListboxDataSourceGetter(RuntimeObject* o, intptr_t)
{
    // A nil object and an unset source both answer null; otherwise the string is locked for the
    // caller.
    if (!o || !AsListboxObject(o)->dataSource) return nullptr;
    RuntimeLockString(AsListboxObject(o)->dataSource);
    return AsListboxObject(o)->dataSource;
}

OMBRIX_API void ListboxDataSourceSetter(RuntimeObject* o, intptr_t, stringStorage* name)
{
    if (!o) return RaiseNilObjectException();
    StoreString(AsListboxObject(o)->dataSource, name);
    if (RuntimeListbox* pane = ListboxPaneOf(o)) {
        // The order matters: the old binding is removed while the pane still has the old source
        // name, and the new one is made only after the name has changed.
        pane->RemoveBinding();
        pane->SetDataSourceName(string(name));
        pane->InitializeBinding();
    }
}

OMBRIX_API void ListboxDataFieldSetter(RuntimeObject* o, intptr_t, stringStorage* name)
{
    if (!o) return RaiseNilObjectException();
    StoreString(AsListboxObject(o)->dataField, name);
    // Binding again leaves the earlier binding first (InitializeBinding).
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->InitializeBinding();
}

OMBRIX_API void listHGridLinesSetter(RuntimeObject* o, intptr_t, int32_t style)
{
    if (!o) return RaiseNilObjectException();
    AsListboxObject(o)->hGridLines = style;
    if (RuntimeListbox* pane = ListboxPaneOf(o)) {
        // A new line style changes no row heights, so redrawing the cells is enough.
        pane->mHGridLines = style;
        pane->InvalidateCell(-1, -1);
    }
}

OMBRIX_API void listVGridLinesSetter(RuntimeObject* o, intptr_t, int32_t style)
{
    if (!o) return RaiseNilObjectException();
    AsListboxObject(o)->vGridLines = style;
    if (RuntimeListbox* pane = ListboxPaneOf(o)) {
        pane->mVGridLines = style;
        pane->InvalidateCell(-1, -1);
    }
}

OMBRIX_API void listDefaultRowHeightSetter(RuntimeObject* o, intptr_t, int32_t height)
{
    if (!o) return RaiseNilObjectException();
    AsListboxObject(o)->defaultRowHeight = height;
    if (RuntimeListbox* pane = ListboxPaneOf(o)) {
        // The pane is given no copy of the height; dropping its current row height makes it work
        // the value out again.
        pane->InvalidateRowHeight();
        pane->InvalidateCell(-1, -1);
    }
}

OMBRIX_API RuntimeObject* listActiveCellGetter(RuntimeObject* o, intptr_t)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    RuntimeObject* editor = pane ? pane->mCellEditorObject : nullptr;
    if (!editor) return nullptr;
    // The editor's visibility is brought up to date on each read: row 0 or above means an edit is
    // under way, while -1 hides the control. The object itself is answered in both cases.
    reinterpret_cast<RuntimeControl*>(editor)->mVisible = pane->mEditRow >= 0;
    RuntimeLockObject(editor);
    return editor;
}

OMBRIX_API void listRequiresSelectionSetter(RuntimeObject* o, intptr_t, int32_t value)
{
    if (!o) return RaiseNilObjectException();
    AsListboxObject(o)->requiresSelection = uint8_t(value != 0);
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!pane) return;
    pane->mRequiresSelection = value != 0;
    // Turning the rule on selects row 0 if nothing is selected. An empty list stays without a
    // selection, and turning the rule off leaves the current one alone.
    if (value && pane->Selection() < 0 && pane->GetCount() > 0) pane->SetSelection(0, 0);
}

OMBRIX_API void listAutoHideScrollbarSetter(RuntimeObject* o, intptr_t, int32_t value)
{
    if (!o) return RaiseNilObjectException();
    AsListboxObject(o)->autoHideScrollbars = uint8_t(value != 0);
    if (RuntimeListbox* pane = ListboxPaneOf(o)) {
        pane->mAutoHideScrollbars = value != 0;
        pane->AutoHideScrollbarsIfNeeded();
    }
}

OMBRIX_API void listScrollbarWidthSetter(RuntimeObject* o, intptr_t, int32_t width)
{
    if (!o) return RaiseNilObjectException();
    AsListboxObject(o)->scrollWidth = width;
    if (RuntimeListbox* pane = ListboxPaneOf(o)) {
        // The drag code uses this width as well: HandleDragOver takes it as the bottom scroll
        // margin while the horizontal scroller shows, and DrawDragReorderWidget keeps the marker
        // clear of the vertical one by it.
        pane->mScrollerWidth = width;
        pane->AutoHideScrollbarsIfNeeded();
    }
}

OMBRIX_API void listScrollbarOffsetSetter(RuntimeObject* o, intptr_t, int32_t offset)
{
    if (!o) return RaiseNilObjectException();
    AsListboxObject(o)->scrollOffset = offset;
    RuntimeListbox* pane = ListboxPaneOf(o);
    if (!pane) return;
    pane->mScrollerOffset = offset;
    Rect r;
    // Either scroller may be absent. Those present are moved at once; r is filled afresh for each,
    // so sharing it is fine.
    if (pane->mHScroller) {
        pane->PositionHScroller(&r);
        pane->mHScroller->MovePane(r, true);
    }
    if (pane->mVScroller) {
        pane->PositionVScroller(&r);
        pane->mVScroller->MovePane(r, true);
    }
}

OMBRIX_API void ListBorderSetter(RuntimeObject* o, intptr_t, int32_t value)
{
    if (!o) return RaiseNilObjectException();
    AsListboxObject(o)->border = uint8_t(value);
    // The pane gets the same low byte that the object stores, so the two cannot disagree.
    if (RuntimeListbox* pane = ListboxPaneOf(o)) pane->SetBorder(uint8_t(value));
}

} // extern "C"
