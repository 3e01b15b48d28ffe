// Per-object event tables: an object that gets a handler of its own gets a
// private copy of its class's event entries.
#pragma once

#include <ombrix/objects.h>

// Whether the object's event table is a private copy rather than its class's.
bool HasPrivateEventTable(const RuntimeObject* object);

// Frees a private event table with the names it holds (final phase).
void ReleasePrivateEventTable(RuntimeObject* object);
