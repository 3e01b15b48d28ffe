// Weak references: each target with weak references has one chain of them,
// found through a map keyed by the target's address.
#pragma once

#include <ombrix/objects.h>

#include <cstddef>

// Targets that have a chain, so that destroying an object costs no lookup
// while no weak references exist.
extern size_t gWeakRefTargets;

// Clears every weak reference to the object and forgets its chain (final
// phase of the object's destruction).
void ClearWeakRefsToSlow(RuntimeObject* object);
inline void ClearWeakRefsTo(RuntimeObject* object)
{
    if (gWeakRefTargets != 0) ClearWeakRefsToSlow(object);
}
