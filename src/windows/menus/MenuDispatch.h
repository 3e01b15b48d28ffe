// The enabling passes and the state of a pop-up menu that the rest of the
// menus share.
#pragma once

#include <ombrix/objects.h>

#include "windows/menus/RunMenuItem.h"

// EnableMenus(a modal window is up, no window, menu): a pass over one menu,
// or over the whole current menu bar for nil.
void EnableMenuItemsFor(RuntimeObject* menu);
// Every item with children enabled, every item without disabled, recursively.
void DisableAllMenuItems(RunMenuItem* item);
// EnableMenu of the item, then of each child in order, recursively.
void CallMenuItemEnableEvents(RunMenuItem* item);

// Set while a pop-up menu is up; a menu command chosen meanwhile is kept as
// the hit item instead of being run.
extern bool gContextualMenuFiring;
extern RunMenuItem* gContextualMenuHitItem;
