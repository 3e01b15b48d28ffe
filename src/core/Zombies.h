// Zombie mode 1: destroyed objects stay in memory, and any later call
// through their vtable or event table ends the process.
#pragma once

#include <ombrix/objects.h>

// Points every vtable slot and event handler of the object at the zombie traps.
void MakeZombie(RuntimeObject* object);
