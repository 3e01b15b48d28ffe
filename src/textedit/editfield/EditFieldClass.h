// The EditField class: its table, its events by row, and the glue the
// string binder and the router call. The accessors that compiled code
// calls are in include/ombrix/editfield.h.
#pragma once

#include <ombrix/editfield.h>

#include "core/classes/ObjectDefinition.h"
#include "textedit/editfield/EditFieldObject.h"

ObjectDefinition* EditFieldClass();

// The EditField's events, in their order.
enum EditHookRow {
    kEditGotFocus = 0,
    kEditLostFocus,
    kEditMouseDown,
    kEditMouseUp,
    kEditSelChange,
    kEditTextChange,
    kEditEnableMenuItems,
    kEditValidationError,
};
const ObjectHook* EditFieldHook(EditHookRow row);

// The field's pane, nil before CreatePane and after Close.
struct EditControl;
EditControl* EditPaneOf(EditControlObject* field);
