// The language objects of the message dialog and its buttons.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

#include "core/classes/ObjectDefinition.h"

class MessageDialog;

struct MessageDialogObject {
    RuntimeObject header;
    MessageDialog* imp;         // owned
    RuntimeObject* buttons[3];  // by index: 0 cancel, 1 action, 2 alternate; one reference each
};

struct MessageDialogButtonObject {
    RuntimeObject header;
    MessageDialogObject* dialog;  // no reference; nil once the dialog is gone
    int32_t index;                // 0 cancel, 1 action, 2 alternate
};

ObjectDefinition* MessageDialogClass();
ObjectDefinition* MessageDialogButtonClass();
ObjectDefinition* ActionButtonClass();
ObjectDefinition* CancelButtonClass();
ObjectDefinition* AlternateActionButtonClass();
// Registers the five classes as built-in classes.
void InitMessageDialogClasses();
