// Per-object event tables: an object that gets a handler of its own gets a
// private copy of its class's event entries.
#pragma once

#include <ombrix/objects.h>

// Whether the object's event table is a private copy rather than its class's.
inline bool HasPrivateEventTable(const RuntimeObject* object)
{
    return object->eventTable && object->classPtr && object->eventTable != object->classPtr->events.entries;
}

// Frees a private event table with the names it holds (final phase).
void FreePrivateEventTable(RuntimeObject* object);
inline void ReleasePrivateEventTable(RuntimeObject* object)
{
    if (HasPrivateEventTable(object)) FreePrivateEventTable(object);
}
