// The menu classes and what the rest of the menus need of them: the event
// hooks of MenuItem (Action, EnableMenu) and of the quit and preferences
// items, and firing an item's Action.
#pragma once

#include <ombrix/objects.h>

#include "core/classes/ObjectDefinition.h"

ObjectDefinition* MenuItemClass();
ObjectDefinition* MenuBarClass();
ObjectDefinition* MenuBarInstallerInterface();
ObjectDefinition* ApplicationMenuItemClass();
ObjectDefinition* QuitMenuItemClass();
ObjectDefinition* PrefsMenuItemClass();
ObjectDefinition* AppleMenuItemClass();
ObjectDefinition* ContextualMenuClass();

const ObjectHook* MenuItemActionHook();
const ObjectHook* MenuItemEnableMenuHook();
const ObjectHook* QuitMenuItemActionHook();
const ObjectHook* PrefsMenuItemActionHook();

// Fires the event of the hook on the item: its answer, false when the item
// does not implement it (implemented tells which).
bool FireMenuItemAction(RuntimeObject* item, const ObjectHook* hook, bool* implemented);

extern "C" {
// The runtime's own Action of QuitMenuItem: the item's Action, or else the
// application quits; answers true.
OMBRIX_API bool QuitMenuAction(RuntimeObject* item);
// The runtime's own Action of PrefsMenuItem: the item's Action; answers true.
OMBRIX_API bool PrefsMenuAction(RuntimeObject* item);
}
