// Reaching what compiled code supplies for a language object through an
// interface the class tables describe: its method table for that interface.
// (Its event handlers are found with FindObjectCode on the event's hook.)
#pragma once

#include <ombrix/objects.h>

#include "core/classes/ObjectDefinition.h"

// The object's method table for the interface (the application's run-time
// class of the definition), nil when its class does not implement it or
// the application has no such interface.
RuntimeCode* FindInterfaceVtable(RuntimeObject* object, const ObjectDefinition* interface);
