// The language side of the Listbox: the Listbox and ListColumn object
// records (after the control record), their classes, the events in row
// order, and how the other listbox files reach the pane and the events.
// The exported accessors are in include/ombrix/listbox.h.
#pragma once

#include <ombrix/listbox.h>

#include <cstdint>

#include "app/ActionNotifier.h"
#include "core/classes/ObjectDefinition.h"
#include "windows/controls/ControlTextStyle.h"
#include "windows/controls/RuntimeControl.h"

struct RuntimeListbox;

constexpr int kListboxColumnRecords = 64;

struct ListboxControl {
    RuntimeControl control;
    stringStorage* dataSource;       // held
    stringStorage* dataField;        // held
    uint8_t hierarchical;
    uint8_t enableDrag;
    uint8_t enableDragReorder;
    uint8_t hasHeading;
    uint8_t useFocusRing;
    uint8_t hScrollBar;
    uint8_t vScrollBar;
    uint8_t border;                  // 1 at creation
    int32_t selectionType;           // 0 single, 1 multiple
    int32_t sortedColumn;            // while there is no pane
    int32_t columnCount;             // while there is no pane; 1 at creation
    int32_t scrollPosition;          // while there is no pane
    int32_t scrollPositionX;         // while there is no pane
    int32_t hGridLines;              // a border style
    int32_t vGridLines;
    uint8_t requiresSelection;
    uint8_t autoHideScrollbars;
    stringStorage* initialValue;     // held
    stringStorage* columnWidths;     // held
    uint8_t columnsResizable;
    int32_t defaultRowHeight;        // negative: from the font
    int32_t scrollWidth;
    int32_t scrollOffset;
    ObjFontStructure style;
    uint8_t inChangeEvent;           // set while the Change event runs
    uint8_t columnTypes[kListboxColumnRecords];
    uint8_t columnAlignments[kListboxColumnRecords];
    int16_t columnAlignmentOffsets[kListboxColumnRecords];
    int32_t lastIndex;               // -1 at creation
    RuntimeObject* boundProvider;    // the list data provider, held; nil when unbound
    ActionNotifierHandler gotFocusActions;
    ActionNotifierHandler lostFocusActions;
    uint8_t paneMade;
};

struct ListColumnObject {
    RuntimeObject header;
    RuntimeObject* listbox;          // held
    int32_t column;                  // -1: every column
    int32_t userResizable;
    stringStorage* widthExpression;  // held
    stringStorage* minWidthExpression;
    stringStorage* maxWidthExpression;
    int32_t widthActual;
    int32_t minWidthActual;
    int32_t maxWidthActual;
};

ObjectDefinition* ListboxClass();
ObjectDefinition* ListColumnClass();
// The hidden binding classes: "Sys$ListboxAction", "listSelectionProvider"
// and "listColumnValueProvider".
ObjectDefinition* ListboxActionClass();
ObjectDefinition* ListSelectionProviderClass();
ObjectDefinition* ListColumnValueProviderClass();

// The events of the Listbox, in row order.
enum ListboxEventRow {
    kListChange = 0,
    kListDoubleClick,
    kListEnableMenuItems,
    kListExpandRow,
    kListCollapseRow,
    kListDragRow,
    kListSortColumn,
    kListCellAction,
    kListGotFocus,
    kListLostFocus,
    kListCellBackgroundPaint,
    kListCellTextPaint,
    kListCellClick,
    kListCellKeyDown,
    kListCellTextChange,
    kListCellGotFocus,
    kListCellLostFocus,
    kListMouseDown,
    kListMouseDrag,
    kListMouseUp,
    kListCompareRows,
    kListDragReorderRows,
    kListHeaderPressed,
    kListEventCount
};

// The compiled handler of the event on the Listbox, nil when it has none.
RuntimeCode ListboxEventCode(ListboxControl* list, ListboxEventRow row);

inline ListboxControl* AsListboxObject(RuntimeObject* o) { return reinterpret_cast<ListboxControl*>(o); }
// The Listbox's pane, nil before CreatePane and after Close.
RuntimeListbox* ListboxPaneOf(ListboxControl* list);
inline RuntimeListbox* ListboxPaneOf(RuntimeObject* o) { return o ? ListboxPaneOf(AsListboxObject(o)) : nullptr; }
