// Tray items: icons of the system's notification area. On this platform the
// class and the list exist so that code binds and runs, but adding an item
// shows and keeps nothing, so the list stays empty.
#pragma once

#include <ombrix/application.h>

#include "core/classes/ObjectDefinition.h"
#include "core/util/SimpleVector.h"

ObjectDefinition* TrayItemClass();

// The items in the list, each held with one reference.
SimpleVector<RuntimeObject*>& TrayItemList();
// Removes every item, the last first, as RemoveTrayItem does.
void KillAllTrayItems();
// The first item with that ID, or nil.
RuntimeObject* FindTrayItemByID(int32_t id);
// Fires the item's Action event with the cause when its class implements it.
void FireTrayItemActionEvent(RuntimeObject* item, int32_t cause);
