// The menu classes and what the rest of the menus need of them: the event
// hooks of MenuItem (Action, EnableMenu) and of the quit and preferences
// items, and firing an item's Action.
#pragma once

#include <ombrix/menus.h>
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

// QuitMenuAction and PrefsMenuAction, the runtime's own Action of the quit
// and preferences items, are in <ombrix/menus.h>.
