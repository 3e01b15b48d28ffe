/* The PopupMenu and ComboBox controls and the row-tag provider
   "sys$popupRowTag": the methods, accessors, pane creation and finalizers
   their class rows name, and the row entry points without a row. */
#pragma once

#include <ombrix/arrays.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>
#include <ombrix/variants.h>

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The instance size of both classes, for compiled code that declares their subclasses. */
OMBRIX_API extern const int32_t kPopupMenuInstanceSize;

/* ---- Rows */
/* DeleteAllRows: removes every row (and releases their tags). */
OMBRIX_API void RuntimeComboBoxEmpty(RuntimeObject* control);
/* AddRow: a row at the end; before the pane, the text joins InitialValue after a carriage return. */
OMBRIX_API void RuntimeComboBoxAddRow(RuntimeObject* control, stringStorage* text);
/* AddRows: the strings of the array, in index order; before the pane they join InitialValue as AddRow does. */
OMBRIX_API void RuntimeComboBoxAddRows(RuntimeObject* control, RuntimeArray* items);
/* AddSeparator: a separator row (a combo box has none). */
OMBRIX_API void RuntimeComboBoxAddSeparator(RuntimeObject* control);
/* RemoveRow: OutOfBoundsException outside 0 .. ListCount - 1. */
OMBRIX_API void RuntimeComboBoxRemoveRow(RuntimeObject* control, int32_t index);
/* List(index): the row's text, one reference; OutOfBoundsException outside the rows. */
OMBRIX_API stringStorage* RuntimeComboBoxGetRow(RuntimeObject* control, int32_t index);
/* InsertRow: OutOfBoundsException outside 0 .. ListCount. */
OMBRIX_API void RuntimeComboBoxInsertRow(RuntimeObject* control, int32_t row, stringStorage* text);
/* getString: the control's Text, one reference. */
OMBRIX_API stringStorage* RuntimeComboBoxGetString(RuntimeObject* control);
/* Renames a row; OutOfBoundsException outside the rows, nothing without a pane. */
OMBRIX_API void RuntimeComboBoxSetRow(stringStorage* text, RuntimeObject* control, int32_t index);
/* The row's tag without a reference; OutOfBoundsException outside the rows, nil without a pane. */
OMBRIX_API RuntimeObject* RuntimeComboBoxGetRowTag(RuntimeObject* control, int32_t index);
/* Sets the row's tag; OutOfBoundsException outside the rows, nothing without a pane. */
OMBRIX_API void RuntimeComboBoxSetRowTag(RuntimeObject* value, RuntimeObject* control, int32_t index);
/* RowTag(index): the row's tag with one reference (nil stays nil); OutOfBoundsException outside the rows. */
OMBRIX_API RuntimeObject* getPopupRowTag(RuntimeObject* control, int32_t index);
/* RowTag(index) = value: the row holds the value with one reference. */
OMBRIX_API void setPopupRowTag(RuntimeObject* control, int32_t index, RuntimeObject* value);

/* ---- Data binding */
/* addDataNotificationReceiver: told after every Change. */
OMBRIX_API void popupAddDNR(RuntimeObject* control, RuntimeObject* receiver);
/* removeDataNotificationReceiver. */
OMBRIX_API void popupRemoveDNR(RuntimeObject* control, RuntimeObject* receiver);
/* dataAvailable: a pane with a selected row. */
OMBRIX_API bool popupDataAvailable(RuntimeObject* control);
/* BindList: the rows become the provider's (field 1 the text, field 2 the tag as a String). */
OMBRIX_API void popupBindList(RuntimeObject* control, RuntimeObject* provider);
/* getBoundPart("RowTagProvider"): a new row-tag provider with one reference; nil for other names. */
OMBRIX_API RuntimeObject* popupGetBoundPart(RuntimeObject* control, stringStorage* name);
/* DataSource: the name, one reference. */
OMBRIX_API stringStorage* PopupDataSourceGetter(RuntimeObject* control, intptr_t param);
/* DataSource: stored; with a pane the binding is made again under the new name. */
OMBRIX_API void PopupDataSourceSetter(RuntimeObject* control, intptr_t param, stringStorage* name);
/* DataField: stored; with a pane the binding is made again. */
OMBRIX_API void PopupDataFieldSetter(RuntimeObject* control, intptr_t param, stringStorage* name);

/* ---- Properties */
/* TextFont: the pane's font name, or the stored one before the pane; one reference. */
OMBRIX_API stringStorage* RuntimeComboBoxTextFontGetter(RuntimeObject* control, intptr_t param);
/* TextFont: stored in the control and the pane; the pane shows it. */
OMBRIX_API void RuntimeComboBoxTextFontSetter(RuntimeObject* control, intptr_t param, stringStorage* name);
/* TextSize: the size as a double. */
OMBRIX_API double RuntimeComboBoxTextSizeGetter(RuntimeObject* control, intptr_t param);
/* TextSize: truncated toward zero to a signed 16-bit whole number, then stored and shown. */
OMBRIX_API void RuntimeComboBoxTextSizeSetter(RuntimeObject* control, intptr_t param, double size);
/* Bold, Italic, Underline: the pane's, or the stored ones before the pane. */
OMBRIX_API bool RuntimeComboBoxBoldGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void RuntimeComboBoxBoldSetter(RuntimeObject* control, intptr_t param, bool value);
OMBRIX_API bool RuntimeComboBoxItalicGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void RuntimeComboBoxItalicSetter(RuntimeObject* control, intptr_t param, bool value);
OMBRIX_API bool RuntimeComboBoxUnderlineGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void RuntimeComboBoxUnderlineSetter(RuntimeObject* control, intptr_t param, bool value);
/* The text unit byte: the pane's, or the stored one. */
OMBRIX_API int32_t RuntimeComboBoxTextUnitGetter(RuntimeObject* control);
/* The text unit: stored in the control and the pane. */
OMBRIX_API void RuntimeComboBoxTextUnitSetter(RuntimeObject* control, int32_t unit);
/* ListCount: the rows of the pane; 0 without one. */
OMBRIX_API int32_t RuntimeComboBoxCountGetter(RuntimeObject* control, intptr_t param);
/* ListIndex: the selected row, -1 for none or without a pane. */
OMBRIX_API int32_t RuntimeComboBoxSelectionGetter(RuntimeObject* control, intptr_t param);
/* ListIndex: selects the row and raises Change; before the pane it is kept for the pane. */
OMBRIX_API void RuntimeComboBoxSelectionSetter(RuntimeObject* control, intptr_t param, int32_t row);
/* Text: the selected row's text (a combo box: its edit text), one reference. */
OMBRIX_API stringStorage* RuntimeComboBoxTextGetter(RuntimeObject* control, intptr_t param);
/* ComboBox.Text: the edit text; TextChanged follows. */
OMBRIX_API void RuntimeComboBoxTextSetter(RuntimeObject* control, intptr_t param, stringStorage* text);
/* ComboBox.AutoComplete: stored, and the pane completes typing with the first matching row. */
OMBRIX_API void RuntimeComboBoxAutoCompleteSetter(RuntimeObject* control, intptr_t param, bool value);
/* ComboBox.SelStart and SelLength: the edit selection; 0 without a pane. */
OMBRIX_API int32_t RuntimeComboBoxSelStartGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void RuntimeComboBoxSelStartSetter(RuntimeObject* control, intptr_t param, int32_t start);
OMBRIX_API int32_t RuntimeComboBoxSelLengthGetter(RuntimeObject* control, intptr_t param);
OMBRIX_API void RuntimeComboBoxSelLengthSetter(RuntimeObject* control, intptr_t param, int32_t length);

/* ---- Lifecycle */
/* The CreatePane of both classes: the platform pane with the InitialValue rows and the ListIndex. */
OMBRIX_API void PopupMenuCreatePane(RuntimeObject* control);
/* The initializer of both classes: no receivers, ListIndex -1. */
OMBRIX_API void popupMenuInitializer(RuntimeObject* control);
/* The finalizer of both classes. */
OMBRIX_API void popupMenuDestructor(RuntimeObject* control);

/* ---- "sys$popupRowTag" */
/* getString: the tag of the popup's selected row as a String, one reference; nil without one. */
OMBRIX_API stringStorage* popupRowTagGetString(RuntimeObject* provider);
/* addDataNotificationReceiver and removeDataNotificationReceiver of the provider. */
OMBRIX_API void popupRowTagAddDNR(RuntimeObject* provider, RuntimeObject* receiver);
OMBRIX_API void popupRowTagRemoveDNR(RuntimeObject* provider, RuntimeObject* receiver);
/* dataAvailable: the popup's; false once the popup is gone. */
OMBRIX_API bool popupRowTagDataAvailable(RuntimeObject* provider);
/* dataChanged: tells the provider's receivers. */
OMBRIX_API void popupRowTagDataChanged(RuntimeObject* provider);
/* The provider's initializer: no receivers. */
OMBRIX_API void popupRowTagInitializer(RuntimeObject* provider);
/* The provider's finalizer. */
OMBRIX_API void popupRowTagDestructor(RuntimeObject* provider);

#ifdef __cplusplus
}
#endif
