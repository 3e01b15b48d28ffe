/* The Listbox and ListColumn classes: the accessors their class rows name,
   the exported extras compiled code reaches by name, the debugger's
   getters, and the methods of the Listbox's binding parts. Rows and columns
   count from 0; a bad index raises OutOfBoundsException and the accessor
   returns its empty value. */
#ifndef OMBRIX_LISTBOX_H
#define OMBRIX_LISTBOX_H

#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* The instance sizes of the Listbox and the ListColumn. */
OMBRIX_API extern const int32_t kListboxInstanceSize;
OMBRIX_API extern const int32_t kListColumnInstanceSize;

/* ---- Life of a Listbox */
/* Sets column count 1, last index -1 and the border. */
OMBRIX_API void listboxConstructor(RuntimeObject* list);
/* Clears the action notifiers and lets go of the strings. */
OMBRIX_API void listboxDestructor(RuntimeObject* list);
/* Builds the pane from the stored properties. */
OMBRIX_API void ListboxCreatePane(RuntimeObject* list);

/* ---- Properties */
/* TextFont: the font name. */
OMBRIX_API stringStorage* listTextFontGetter(RuntimeObject* list, intptr_t param);
/* Sets TextFont, with the header font, and redraws. */
OMBRIX_API void listTextFontSetter(RuntimeObject* list, intptr_t param, stringStorage* name);
/* TextSize, a Single. */
OMBRIX_API float listTextSizeGetter(RuntimeObject* list, intptr_t param);
/* Sets TextSize. */
OMBRIX_API void listTextSizeSetter(RuntimeObject* list, intptr_t param, float size);
/* Bold. */
OMBRIX_API bool listBoldGetter(RuntimeObject* list, intptr_t param);
/* Sets Bold. */
OMBRIX_API void listBoldSetter(RuntimeObject* list, intptr_t param, bool value);
/* Italic. */
OMBRIX_API bool listItalicGetter(RuntimeObject* list, intptr_t param);
/* Sets Italic. */
OMBRIX_API void listItalicSetter(RuntimeObject* list, intptr_t param, bool value);
/* Underline. */
OMBRIX_API bool listUnderlineGetter(RuntimeObject* list, intptr_t param);
/* Sets Underline. */
OMBRIX_API void listUnderlineSetter(RuntimeObject* list, intptr_t param, bool value);
/* ListCount: the rows; 0 without a pane. */
OMBRIX_API int32_t listCountGetter(RuntimeObject* list, intptr_t param);
/* ListIndex: the edited row while a cell is edited, else the lowest selected row or -1. */
OMBRIX_API int32_t listSelectionGetter(RuntimeObject* list, intptr_t param);
/* Sets ListIndex: selects that one row and scrolls it into view. */
OMBRIX_API void listSelectionSetter(RuntimeObject* list, intptr_t param, int32_t row);
/* Text: column 0 of the ListIndex row. */
OMBRIX_API stringStorage* listTextGetter(RuntimeObject* list, intptr_t param);
/* Sets Text: column 0 of the ListIndex row. */
OMBRIX_API void listTextSetter(RuntimeObject* list, intptr_t param, stringStorage* text);
/* ColumnCount. */
OMBRIX_API int32_t listColumnCountGetter(RuntimeObject* list, intptr_t param);
/* Sets ColumnCount: 0 gives 1, above 64 (as unsigned) gives 64. */
OMBRIX_API void listColumnCountSetter(RuntimeObject* list, intptr_t param, int32_t count);
/* ColumnWidths: the width expressions joined with ", ". */
OMBRIX_API stringStorage* listColumnWidthsGetter(RuntimeObject* list, intptr_t param);
/* Sets ColumnWidths from comma-separated expressions; later columns get "1*". */
OMBRIX_API void listColumnWidthsSetter(RuntimeObject* list, intptr_t param, stringStorage* text);
/* Sets Hierarchical. */
OMBRIX_API void listHierarchicalSetter(RuntimeObject* list, intptr_t param, int32_t value);
/* LastIndex: the row last added or inserted. */
OMBRIX_API int32_t listLastIndexGetter(RuntimeObject* list, intptr_t param);
/* Sets EnableDrag. */
OMBRIX_API void listEnableDragSetter(RuntimeObject* list, intptr_t param, int32_t value);
/* Sets EnableDragReorder, registering the reorder drop type. */
OMBRIX_API void ListEnableDragReorderSetter(RuntimeObject* list, intptr_t param, int32_t value);
/* Sets SelectionType (0 single, 1 multiple). */
OMBRIX_API void listSelectionTypeSetter(RuntimeObject* list, intptr_t param, int32_t value);
/* SelCount: the selected rows. */
OMBRIX_API int32_t listSelCountGetter(RuntimeObject* list, intptr_t param);
/* Sets InitialValue; with a pane the rows are built again from it. */
OMBRIX_API void RuntimeListInitialValueSetter(RuntimeObject* list, intptr_t param, stringStorage* text);
/* Sets HasHeading. */
OMBRIX_API void listHasHeadingSetter(RuntimeObject* list, intptr_t param, int32_t value);
/* UseFocusRing. */
OMBRIX_API bool listboxUseFocusRingGetter(RuntimeObject* list, intptr_t param);
/* Sets UseFocusRing. */
OMBRIX_API void listboxUseFocusRingSetter(RuntimeObject* list, intptr_t param, bool value);
/* HeadingIndex and SortedColumn: the sorted column. */
OMBRIX_API int32_t listSortedColumnGetter(RuntimeObject* list, intptr_t param);
/* Sets HeadingIndex: presses that header (-1 to ColumnCount - 1). */
OMBRIX_API void listHeadingIndexSetter(RuntimeObject* list, intptr_t param, int32_t column);
/* Sets SortedColumn without sorting. */
OMBRIX_API void listSortedColumnSetter(RuntimeObject* list, intptr_t param, int32_t column);
/* ScrollPosition: the top visible row. */
OMBRIX_API int32_t listScrollPositionGetter(RuntimeObject* list, intptr_t param);
/* Sets ScrollPosition (negative gives 0). */
OMBRIX_API void listScrollPositionSetter(RuntimeObject* list, intptr_t param, int32_t row);
/* ScrollPositionX in pixels. */
OMBRIX_API int32_t listScrollPositionXGetter(RuntimeObject* list, intptr_t param);
/* Sets ScrollPositionX. */
OMBRIX_API void listScrollPositionXSetter(RuntimeObject* list, intptr_t param, int32_t x);
/* Sets ScrollBarHorizontal. */
OMBRIX_API void listHScrollBarSetter(RuntimeObject* list, intptr_t param, int32_t value);
/* Sets ScrollBarVertical. */
OMBRIX_API void listVScrollBarSetter(RuntimeObject* list, intptr_t param, int32_t value);
/* DataSource: the data control's name. */
OMBRIX_API stringStorage* ListboxDataSourceGetter(RuntimeObject* list, intptr_t param);
/* Sets DataSource and binds again. */
OMBRIX_API void ListboxDataSourceSetter(RuntimeObject* list, intptr_t param, stringStorage* name);
/* Sets DataField and binds again. */
OMBRIX_API void ListboxDataFieldSetter(RuntimeObject* list, intptr_t param, stringStorage* name);
/* Sets GridLinesHorizontal (a border style). */
OMBRIX_API void listHGridLinesSetter(RuntimeObject* list, intptr_t param, int32_t style);
/* Sets GridLinesVertical (a border style). */
OMBRIX_API void listVGridLinesSetter(RuntimeObject* list, intptr_t param, int32_t style);
/* Sets DefaultRowHeight (negative: from the font). */
OMBRIX_API void listDefaultRowHeightSetter(RuntimeObject* list, intptr_t param, int32_t height);
/* ActiveCell: the cell editor's TextField, nil without one. */
OMBRIX_API RuntimeObject* listActiveCellGetter(RuntimeObject* list, intptr_t param);
/* Sets RequiresSelection; True with no selection selects row 0. */
OMBRIX_API void listRequiresSelectionSetter(RuntimeObject* list, intptr_t param, int32_t value);
/* Sets AutoHideScrollbars. */
OMBRIX_API void listAutoHideScrollbarSetter(RuntimeObject* list, intptr_t param, int32_t value);
/* Sets _ScrollWidth. */
OMBRIX_API void listScrollbarWidthSetter(RuntimeObject* list, intptr_t param, int32_t width);
/* Sets _ScrollOffset. */
OMBRIX_API void listScrollbarOffsetSetter(RuntimeObject* list, intptr_t param, int32_t offset);

/* ---- Rows */
/* DeleteAllRows. */
OMBRIX_API void RuntimeListEmpty(RuntimeObject* list);
/* AddRow(text): appends a row (inside ExpandRow, after the folder's children). */
OMBRIX_API void RuntimeListAddRow(RuntimeObject* list, stringStorage* text);
/* InsertRow(row, text, indent): the position is clamped to 0..ListCount. */
OMBRIX_API void RuntimeListInsertRow(RuntimeObject* list, int32_t row, stringStorage* text, int32_t indent);
/* AddFolder(text): appends a collapsed folder. */
OMBRIX_API void RuntimeListAddParent(RuntimeObject* list, stringStorage* text);
/* InsertFolder(row, text, indent). */
OMBRIX_API void RuntimeListInsertParent(RuntimeObject* list, int32_t row, stringStorage* text, int32_t indent);
/* RemoveRow(row). */
OMBRIX_API void RuntimeRemoveRow(RuntimeObject* list, int32_t row);
/* List(row): column 0's text. */
OMBRIX_API stringStorage* RuntimeGetRow(RuntimeObject* list, int32_t row);
/* List(row) = text. */
OMBRIX_API void RuntimeSetRow(RuntimeObject* list, int32_t row, stringStorage* text);
/* Expanded(row): True for an expanded folder. */
OMBRIX_API bool listGetExpanded(RuntimeObject* list, int32_t row);
/* Expanded(row) = value: expands or collapses a folder. */
OMBRIX_API void listSetExpanded(RuntimeObject* list, int32_t row, bool value);
/* Selected(row). */
OMBRIX_API bool listGetSelected(RuntimeObject* list, int32_t row);
/* Selected(row) = value. */
OMBRIX_API void listSetSelected(RuntimeObject* list, int32_t row, bool value);
/* RowPicture(row): column 0's picture. */
OMBRIX_API RuntimeObject* listGetRowPicture(RuntimeObject* list, int32_t row);
/* RowPicture(row) = picture. */
OMBRIX_API void listSetRowPicture(RuntimeObject* list, int32_t row, RuntimeObject* picture);
/* The row tag of a row. */
OMBRIX_API RuntimeObject* ListGetRowTag(RuntimeObject* list, int32_t row);
/* Sets the row tag of a row. */
OMBRIX_API void ListSetRowTag(RuntimeObject* list, int32_t row, RuntimeObject* tag);
/* Sort: sorts by the sorted column. */
OMBRIX_API void RuntimeListResort(RuntimeObject* list);

/* ---- Cells (-1 as row or column: all of them, for Cell) */
/* Cell(row, column): the text. */
OMBRIX_API stringStorage* listGetCell(RuntimeObject* list, int32_t row, int32_t column);
/* Cell(row, column) = text. */
OMBRIX_API void listSetCell(RuntimeObject* list, int32_t row, int32_t column, stringStorage* text);
/* CellBold(row, column). */
OMBRIX_API bool listGetCellBold(RuntimeObject* list, int32_t row, int32_t column);
/* CellBold(row, column) = value. */
OMBRIX_API void listSetCellBold(RuntimeObject* list, int32_t row, int32_t column, bool value);
/* CellItalic(row, column). */
OMBRIX_API bool listGetCellItalic(RuntimeObject* list, int32_t row, int32_t column);
/* CellItalic(row, column) = value. */
OMBRIX_API void listSetCellItalic(RuntimeObject* list, int32_t row, int32_t column, bool value);
/* CellUnderline(row, column). */
OMBRIX_API bool listGetCellUnderline(RuntimeObject* list, int32_t row, int32_t column);
/* CellUnderline(row, column) = value. */
OMBRIX_API void listSetCellUnderline(RuntimeObject* list, int32_t row, int32_t column, bool value);
/* InvalidateCell(row, column): redraws the cell (-1: all). */
OMBRIX_API void listInvalidateCell(RuntimeObject* list, int32_t row, int32_t column);
/* CellCheck(row, column): checked or mixed. */
OMBRIX_API bool listCellCheckGetter(RuntimeObject* list, int32_t row, int32_t column);
/* CellCheck(row, column) = value. */
OMBRIX_API void listCellCheckSetter(RuntimeObject* list, int32_t row, int32_t column, bool value);
/* The check state 0, 1 or 2 of a cell. */
OMBRIX_API int32_t ListCellStateGetter(RuntimeObject* list, int32_t row, int32_t column);
/* Sets the check state of a cell. */
OMBRIX_API void ListCellStateSetter(RuntimeObject* list, int32_t row, int32_t column, int32_t state);
/* CellType(row, column): the cell's own type. */
OMBRIX_API int32_t listCellTypeGetter(RuntimeObject* list, int32_t row, int32_t column);
/* CellType(row, column) = type. */
OMBRIX_API void listCellTypeSetter(RuntimeObject* list, int32_t row, int32_t column, int32_t type);
/* CellAlignment(row, column). */
OMBRIX_API int32_t listCellAlignmentGetter(RuntimeObject* list, int32_t row, int32_t column);
/* CellAlignment(row, column) = alignment. */
OMBRIX_API void listCellAlignmentSetter(RuntimeObject* list, int32_t row, int32_t column, int32_t alignment);
/* CellAlignmentOffset(row, column). */
OMBRIX_API int32_t listCellAlignmentOffsetGetter(RuntimeObject* list, int32_t row, int32_t column);
/* CellAlignmentOffset(row, column) = offset. */
OMBRIX_API void listCellAlignmentOffsetSetter(RuntimeObject* list, int32_t row, int32_t column, int32_t offset);
/* CellTag(row, column). */
OMBRIX_API RuntimeObject* listGetCellTag(RuntimeObject* list, int32_t row, int32_t column);
/* CellTag(row, column) = tag. */
OMBRIX_API void listSetCellTag(RuntimeObject* list, int32_t row, int32_t column, RuntimeObject* tag);
/* The help tag of a cell. */
OMBRIX_API stringStorage* ListGetCellHelpTag(RuntimeObject* list, int32_t row, int32_t column);
/* Sets the help tag of a cell. */
OMBRIX_API void ListSetCellHelpTag(RuntimeObject* list, int32_t row, int32_t column, stringStorage* tag);
/* CellBorderTop(row, column): the cell's own style. */
OMBRIX_API int32_t listGetCellBorderTop(RuntimeObject* list, int32_t row, int32_t column);
/* CellBorderTop(row, column) = style. */
OMBRIX_API void listSetCellBorderTop(RuntimeObject* list, int32_t row, int32_t column, int32_t style);
/* CellBorderLeft(row, column). */
OMBRIX_API int32_t listGetCellBorderLeft(RuntimeObject* list, int32_t row, int32_t column);
/* CellBorderLeft(row, column) = style. */
OMBRIX_API void listSetCellBorderLeft(RuntimeObject* list, int32_t row, int32_t column, int32_t style);
/* CellBorderBottom(row, column). */
OMBRIX_API int32_t listGetCellBorderBottom(RuntimeObject* list, int32_t row, int32_t column);
/* CellBorderBottom(row, column) = style. */
OMBRIX_API void listSetCellBorderBottom(RuntimeObject* list, int32_t row, int32_t column, int32_t style);
/* CellBorderRight(row, column). */
OMBRIX_API int32_t listGetCellBorderRight(RuntimeObject* list, int32_t row, int32_t column);
/* CellBorderRight(row, column) = style. */
OMBRIX_API void listSetCellBorderRight(RuntimeObject* list, int32_t row, int32_t column, int32_t style);
/* EditCell(row, column): starts editing the cell. */
OMBRIX_API void listEditCell(RuntimeObject* list, int32_t row, int32_t column);

/* ---- Columns and headings */
/* ColumnType(column). */
OMBRIX_API int32_t listColumnTypeGetter(RuntimeObject* list, int32_t column);
/* ColumnType(column) = type. */
OMBRIX_API void listColumnTypeSetter(RuntimeObject* list, int32_t column, int32_t type);
/* ColumnAlignment(column). */
OMBRIX_API int32_t listColumnAlignmentGetter(RuntimeObject* list, int32_t column);
/* ColumnAlignment(column) = alignment. */
OMBRIX_API void listColumnAlignmentSetter(RuntimeObject* list, int32_t column, int32_t alignment);
/* ColumnAlignmentOffset(column). */
OMBRIX_API int32_t listColumnAlignmentOffsetGetter(RuntimeObject* list, int32_t column);
/* ColumnAlignmentOffset(column) = offset. */
OMBRIX_API void listColumnAlignmentOffsetSetter(RuntimeObject* list, int32_t column, int32_t offset);
/* ColumnSortDirection(column); 1 without a pane. */
OMBRIX_API int32_t listColumnSortDirectionGetter(RuntimeObject* list, int32_t column);
/* ColumnSortDirection(column) = direction (-1: every column). */
OMBRIX_API void listColumnSortDirectionSetter(RuntimeObject* list, int32_t column, int32_t direction);
/* Heading(column); -1: all headings, tab-separated. */
OMBRIX_API stringStorage* listGetHeading(RuntimeObject* list, int32_t column);
/* Heading(column) = name. */
OMBRIX_API void listSetHeading(RuntimeObject* list, int32_t column, stringStorage* name);
/* PressHeader(column): as a click on the header. */
OMBRIX_API void listColumnPressHeader(RuntimeObject* list, int32_t column);
/* Column(column): a new ListColumn; nil without a pane. */
OMBRIX_API RuntimeObject* listColumnGetter(RuntimeObject* list, int32_t column);
/* Column(column) = value: applies a ListColumn's settings (-1: every column). */
OMBRIX_API void listColumnSetter(RuntimeObject* list, int32_t column, RuntimeObject* value);
/* The header type of a column (0 sortable). */
OMBRIX_API int32_t ListGetHeaderType(RuntimeObject* list, int32_t column);
/* Sets the header type of a column. */
OMBRIX_API void ListSetHeaderType(RuntimeObject* list, int32_t column, int32_t type);
/* The row height; 0 without a pane. */
OMBRIX_API int32_t ListGetRowHeight(RuntimeObject* list);
/* The header height; 0 without a pane. */
OMBRIX_API int32_t ListGetHeaderHeight(RuntimeObject* list);
/* The header height; 0 without a pane or heading. */
OMBRIX_API int32_t listGetHeadingHeight(RuntimeObject* list);
/* Sets the border. */
OMBRIX_API void ListBorderSetter(RuntimeObject* list, intptr_t param, int32_t value);
/* The text unit. */
OMBRIX_API int32_t ListTextUnitGetter(RuntimeObject* list, intptr_t param);
/* Sets the text unit. */
OMBRIX_API void ListTextUnitSetter(RuntimeObject* list, intptr_t param, int32_t unit);
/* Recalculates the column widths. */
OMBRIX_API void listRecalculateColumns(RuntimeObject* list);
/* RowFromXY(x, y): the row under a point of the control; -1 when none. */
OMBRIX_API int32_t listRowFromXY(RuntimeObject* list, int32_t x, int32_t y);
/* ColumnFromXY(x, y): the column under a point of the control; -1 when none. */
OMBRIX_API int32_t listColFromXY(RuntimeObject* list, int32_t x, int32_t y);

/* ---- The debugger: the index is row | column << 24 */
/* The text of the cell of an encoded index. */
OMBRIX_API stringStorage* DebuggerCellTextGetter(RuntimeObject* list, int32_t encodedIndex);
/* The tag of the cell of an encoded index. */
OMBRIX_API RuntimeObject* DebuggerCellTagGetter(RuntimeObject* list, int32_t encodedIndex);
/* The row tag of the row of an encoded index. */
OMBRIX_API RuntimeObject* DebuggerRowTagGetter(RuntimeObject* list, int32_t encodedIndex);

/* ---- Binding */
/* BindList(provider): shows a list data provider's rows; nil unbinds. */
OMBRIX_API void listBind(RuntimeObject* list, RuntimeObject* provider);
/* The provider inserted a row. */
OMBRIX_API void listListDataInsertedRow(RuntimeObject* list, int32_t row);
/* The provider removed a row. */
OMBRIX_API void listListDataRemovedRow(RuntimeObject* list, int32_t row);
/* The provider's rows changed. */
OMBRIX_API void listListDataReload(RuntimeObject* list);
/* Adds a listSelectionNotificationReceiver. */
OMBRIX_API void listAddLSNR(RuntimeObject* list, RuntimeObject* receiver);
/* Removes a listSelectionNotificationReceiver. */
OMBRIX_API void listRemoveLSNR(RuntimeObject* list, RuntimeObject* receiver);
/* getBoundPart(name): "gotFocusAction", "lostFocusAction", "getSelectionProvider", "columnValueProvider_N". */
OMBRIX_API RuntimeObject* listGetBoundPart(RuntimeObject* list, stringStorage* name);
/* Sys$ListboxAction: adds an actionNotificationReceiver. */
OMBRIX_API void lbaAddActionNotificationReceiver(RuntimeObject* action, RuntimeObject* receiver);
/* Sys$ListboxAction: removes an actionNotificationReceiver. */
OMBRIX_API void lbaRemoveActionNotificationReceiver(RuntimeObject* action, RuntimeObject* receiver);
/* Sys$ListboxAction's finalizer. */
OMBRIX_API void listboxActionDestructor(RuntimeObject* action);
/* listSelectionProvider: adds a dataNotificationReceiver. */
OMBRIX_API void listSelectionAddDataNotificationReceiver(RuntimeObject* provider, RuntimeObject* receiver);
/* listSelectionProvider: removes a dataNotificationReceiver. */
OMBRIX_API void listSelectionRemoveDataNotificationReceiver(RuntimeObject* provider, RuntimeObject* receiver);
/* listSelectionProvider: True while a row is selected. */
OMBRIX_API bool listSelectionGetBoolean(RuntimeObject* provider);
/* listSelectionProvider: does nothing. */
OMBRIX_API void listSelectionSetBoolean(RuntimeObject* provider, bool value);
/* listSelectionProvider: the selection is about to change. */
OMBRIX_API void listSelectionChanging(RuntimeObject* provider);
/* listSelectionProvider: the selection changed; tells its receivers. */
OMBRIX_API void listSelectionChanged(RuntimeObject* provider);
/* listSelectionProvider's finalizer. */
OMBRIX_API void listSelectionProviderDestructor(RuntimeObject* provider);
/* listColumnValueProvider: the selected row's cell text. */
OMBRIX_API stringStorage* lcvpGetString(RuntimeObject* provider);
/* listColumnValueProvider: sets the selected row's cell text. */
OMBRIX_API void lcvpSetString(RuntimeObject* provider, stringStorage* text);
/* listColumnValueProvider: adds a dataNotificationReceiver. */
OMBRIX_API void lcvpAddDataNotificationReceiver(RuntimeObject* provider, RuntimeObject* receiver);
/* listColumnValueProvider: removes a dataNotificationReceiver. */
OMBRIX_API void lcvpRemoveDataNotificationReceiver(RuntimeObject* provider, RuntimeObject* receiver);
/* listColumnValueProvider: the selection is about to change. */
OMBRIX_API void lcvpSelectionChanging(RuntimeObject* provider);
/* listColumnValueProvider: the selection changed; tells its receivers. */
OMBRIX_API void lcvpSelectionChanged(RuntimeObject* provider);
/* listColumnValueProvider: True while a row is selected. */
OMBRIX_API bool lcvpDataAvailable(RuntimeObject* provider);
/* listColumnValueProvider's finalizer. */
OMBRIX_API void listColumnValueProviderDestructor(RuntimeObject* provider);

/* ---- ListColumn */
/* Clears the listbox field. */
OMBRIX_API void RuntimeListColumnConstructor(RuntimeObject* column);
/* Lets go of the expressions and the listbox. */
OMBRIX_API void RuntimeListColumnDestructor(RuntimeObject* column);
/* UserResizable. */
OMBRIX_API bool listColUserResizableGetter(RuntimeObject* column, intptr_t param);
/* Sets UserResizable (on every column for -1). */
OMBRIX_API void listColUserResizableSetter(RuntimeObject* column, intptr_t param, bool value);
/* WidthExpression (param 0), MinWidthExpression (1), MaxWidthExpression (2). */
OMBRIX_API stringStorage* listColWidthExpressionGetter(RuntimeObject* column, intptr_t selector);
/* Sets one of the three expressions. */
OMBRIX_API void listColWidthExpressionSetter(RuntimeObject* column, intptr_t selector, stringStorage* text);
/* WidthActual (param 0), MinWidthActual (1), MaxWidthActual (2) in pixels. */
OMBRIX_API int32_t listColWidthActualGetter(RuntimeObject* column, intptr_t selector);
/* Sets one of the three widths. */
OMBRIX_API void listColWidthActualSetter(RuntimeObject* column, intptr_t selector, int32_t width);

OMBRIX_END_DECLS

#endif
