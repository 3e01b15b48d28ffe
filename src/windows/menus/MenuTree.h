// Walks over a menu tree: breadth-first iteration, the first item of a
// class, and the current menu bar.
#pragma once

#include <ombrix/objects.h>

#include "windows/menus/RunMenuItem.h"

struct ObjectDefinition;

// Calls the callback for every item below root, breadth first (the children
// of root in order, then the children of each of those in the order met),
// until it answers false. Nil root: nothing.
void IterateOverRunMenuItems(RunMenuItem* root, bool (*callback)(RunMenuItem* item, long data), long data);
// The first item below root, depth first in child order, that is of the
// class, with one more reference; nil when none or an argument is nil.
RunMenuItem* MenuItemLookupByClass(RunMenuItem* root, const ObjectDefinition* defn);
