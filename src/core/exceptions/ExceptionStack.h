// The String array behind an exception's Stack. Arrays belong to a subsystem
// above this one, so they plug their operations in here; until they do, a
// small one-dimensional list of names of this module's own stands in.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

struct StackArrayOps {
    // A new empty one-dimensional String array (upper bound -1), one reference.
    RuntimeObject* (*create)();
    // Empties the array (upper bound -1).
    void (*clear)(RuntimeObject* array);
    // Appends the name after the last element; the array takes its own reference.
    void (*append)(RuntimeObject* array, stringStorage* name);
    // The number of elements.
    int32_t (*count)(RuntimeObject* array);
    // The element at the index, borrowed; nil past the end.
    stringStorage* (*at)(RuntimeObject* array, int32_t index);
};

// Installs the array operations exceptions use from now on (nil: the list of
// this module). Arrays made before keep working through the operations that
// made them only if both kinds stay compatible, so install once, at start-up.
void SetStackArrayOps(const StackArrayOps* ops);
const StackArrayOps& GetStackArrayOps();
