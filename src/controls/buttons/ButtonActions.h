// What the two action classes of the two-state buttons share: making an
// action object for a bound-part name and reaching its button.
#pragma once

#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include "controls/buttons/ButtonControls.h"

// A new action object of the class (the caller owns it) for the button:
// "getCheckedAction" gives the checked half, "getUncheckedAction" the
// unchecked one (letter case ignored); any other name nil.
RuntimeObject* NewButtonAction(ObjectDefinition* actionClass, RuntimeObject* button, stringStorage* name);

ButtonActionObject* AsButtonAction(RuntimeObject* action);
// The action's button; raises NilObjectException for a nil action and
// answers nil for one whose button is gone.
RuntimeObject* ButtonOfAction(RuntimeObject* action);
// The finalizer's work: lets go of the button.
void ReleaseActionButton(RuntimeObject* action);
