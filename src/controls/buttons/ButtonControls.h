// The language's PushButton, CheckBox and RadioButton controls: their
// object records (after the control record), their classes, and the
// internal action classes "Sys$CheckBoxAction" and "Sys$RadioButtonAction"
// through which a binding acts on the checked or the unchecked half of a
// two-state button. The routers between panes and objects are in
// ButtonRouters.h; the exported accessors in include/ombrix/buttons.h.
#pragma once

#include <ombrix/buttons.h>

#include <cstdint>

#include "app/ActionNotifier.h"
#include "controls/DataNotifierHandler.h"
#include "core/classes/ObjectDefinition.h"
#include "windows/controls/ControlTextStyle.h"
#include "windows/controls/RuntimeControl.h"

class RuntimeButtonRouter;
class RuntimeRadioRouter;
class RuntimeCheckBoxRouter;

struct PushButtonControl {
    RuntimeControl control;
    stringStorage* caption;             // held
    RuntimeButtonRouter* router;        // made by CreatePane, owned
    uint8_t isDefault;
    uint8_t isCancel;
    ObjFontStructure style;
    ActionNotifierHandler actionReceivers;
    int32_t buttonType;                 // the frame style the pane is built with
};

struct RadioControl {
    RuntimeControl control;
    stringStorage* caption;
    RuntimeRadioRouter* router;
    ObjFontStructure style;
    uint8_t value;
    uint8_t inEvent;                    // 1 while the router fires this button's events
    ActionNotifierHandler checkedActions;
    ActionNotifierHandler uncheckedActions;
};

struct CheckBoxControl {
    RuntimeControl control;
    stringStorage* dataSource;          // the data control's name
    stringStorage* dataField;
    stringStorage* caption;
    RuntimeCheckBoxRouter* router;
    ObjFontStructure style;
    uint8_t value;                      // checked or mixed
    uint8_t inEvent;
    DataNotifierHandler dataReceivers;
    ActionNotifierHandler checkedActions;
    ActionNotifierHandler uncheckedActions;
    int32_t state;                      // CheckedState
};

// "Sys$CheckBoxAction" and "Sys$RadioButtonAction": the button (held) and
// which half they stand for.
struct ButtonActionObject {
    RuntimeObject header;
    RuntimeObject* button;
    int32_t checked;                    // 1 the checked half, 0 the unchecked one
};

ObjectDefinition* PushButtonClass();
ObjectDefinition* CheckBoxClass();
ObjectDefinition* RadioButtonClass();
ObjectDefinition* CheckBoxActionClass();
ObjectDefinition* RadioButtonActionClass();

// The events of the three, in their order (each class has the same five).
enum ButtonHookRow { kButtonAction = 0, kButtonMouseDown, kButtonMouseUp, kButtonGotFocus, kButtonLostFocus };
const ObjectHook* PushButtonHook(ButtonHookRow row);
const ObjectHook* CheckBoxHook(ButtonHookRow row);
const ObjectHook* RadioButtonHook(ButtonHookRow row);

// The control's object when it is one of these classes, else nil.
PushButtonControl* AsPushButton(RuntimeObject* object);
CheckBoxControl* AsCheckBox(RuntimeObject* object);
RadioControl* AsRadioButton(RuntimeObject* object);
