// The walk of the registries whose entries may add or remove entries while
// they run: from the last entry to the first, reading the count again
// before every step. An entry may remove itself (or others) while it runs;
// entries appended during the walk are first seen on the next walk.
#pragma once

#include <cstdint>

#include "core/util/SimpleVector.h"

template <typename T, typename Visit>
void WalkNewestFirst(SimpleVector<T>& list, Visit&& visit)
{
    // At index 0 the decrement wraps and the test against the count ends the walk.
    for (uint32_t i = list.size() - 1; i < list.size(); --i) {
        T entry = list[i];
        visit(entry);
    }
}
