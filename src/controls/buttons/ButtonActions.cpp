/*
 * Makes, reads and empties the small objects that stand for one half of a two-state button.
 * Creation locks the button and stores it with 1 or 0; the finalizer's path gives that lock back.
 */
#include "controls/buttons/ButtonActions.h"

#include <ombrix/exceptions.h>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "text/String.h"

RuntimeObject* NewButtonAction(ObjectDefinition* actionClass, RuntimeObject* button, stringStorage* name)
{
    const string text(name);
    // Stays -1 when the name matches neither part, and is tested before any object is created.
    int32_t checked = -1;
    if (text.Compare(string("getCheckedAction")) == 0) checked = 1;  // letter case ignored
    if (text.Compare(string("getUncheckedAction")) == 0) checked = 0;
    if (checked < 0) return nullptr;
    RuntimeObject* action = CreateInstance(actionClass);
    if (!action) return nullptr;
    ButtonActionObject* a = AsButtonAction(action);
    RuntimeLockObject(button);
    a->button = button;
    a->checked = checked;
    return action;
}

ButtonActionObject* AsButtonAction(RuntimeObject* action) { return reinterpret_cast<ButtonActionObject*>(action); }

RuntimeObject* ButtonOfAction(RuntimeObject* action)
{
    if (!action) return RaiseNilObjectException(), nullptr;
    return AsButtonAction(action)->button;
}

void ReleaseActionButton(RuntimeObject* action)
{
    if (!action) return;
    ButtonActionObject* a = AsButtonAction(action);
    if (RuntimeObject* button = a->button) {
        // Cleared before the unlock, so a repeated call finds nil and cannot unlock the button
        // twice.
        a->button = nullptr;
        RuntimeUnlockObject(button);
    }
}
