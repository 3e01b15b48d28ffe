// Weak references: each target with weak references has one chain of them,
// found through a map keyed by the target's address.
#pragma once

#include <ombrix/objects.h>

// Clears every weak reference to the object and forgets its chain (final
// phase of the object's destruction).
void ClearWeakRefsTo(RuntimeObject* object);
