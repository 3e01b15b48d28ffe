// What the binders and the data-aware panes reach in parts built after
// them: the data control a pane binds to by name (the narrow bound-control
// interface a check box, static text, popup menu, listbox or edit field
// uses), and the edit field's own binding to a string binder's source.
// Entries stay null until their part installs them; callers do without.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

#include "text/String.h"

struct RuntimeControl;
struct RuntimeDataControl;

// The kind under which a control is bound to a data control.
enum class DataAwareKind : int32_t {
    kEditField = 0,
    kStaticText = 1,
    kListbox = 2,
    kPopupMenu = 3,  // popup menu or combo box
    kCheckBox = 4,
};

struct DataBindingServices {
    // ---- The data control (controls)
    // The data control the control is, nil when it is none.
    RuntimeDataControl* (*asDataControl)(RuntimeControl* control) = nullptr;
    // Binds the control to the data control under the kind, holding it; a
    // pair bound already stays bound once.
    void (*addBindControl)(RuntimeDataControl* dataControl, RuntimeControl* control, DataAwareKind kind) = nullptr;
    // Removes the binding of the pair, releasing the control; nothing when
    // there is none.
    void (*delBindControl)(RuntimeDataControl* dataControl, RuntimeControl* control, DataAwareKind kind) = nullptr;
    // Refills every bound control from the data control's current row.
    void (*repopulateData)(RuntimeDataControl* dataControl) = nullptr;

    // ---- Listbox (11): a listbox bound to a data control
    // Its DataField, the text of its selected row, its row count, the
    // text of a cell, and the selection set to a row (-1: none).
    string (*listboxDataField)(RuntimeControl* listbox) = nullptr;
    string (*listboxText)(RuntimeControl* listbox) = nullptr;
    int32_t (*listboxRowCount)(RuntimeControl* listbox) = nullptr;
    string (*listboxCell)(RuntimeControl* listbox, int32_t row, int32_t column) = nullptr;
    void (*listboxSetListIndex)(RuntimeControl* listbox, int32_t row) = nullptr;

    // ---- Text editing (12)
    // Binds an edit field that a string binder fills to the binder's source.
    void (*editBindValue)(RuntimeObject* field, RuntimeObject* source) = nullptr;
    // An edit field bound to a data control: its DataField, its Text and
    // ReadOnly, read and set.
    string (*editFieldDataField)(RuntimeControl* field) = nullptr;
    string (*editFieldText)(RuntimeControl* field) = nullptr;
    void (*editFieldSetText)(RuntimeControl* field, const string& text) = nullptr;
    bool (*editFieldReadOnly)(RuntimeControl* field) = nullptr;
    void (*editFieldSetReadOnly)(RuntimeControl* field, bool readOnly) = nullptr;
};

DataBindingServices& GetDataBindingServices();
