/*
 * Tracks which weak references point at which object, so that they can be set to null when it is
 * destroyed. A map leads from the target's address to the first reference of a chain, and the rest
 * hang on mNextWeakRef. Registering and unregistering edit the chain, while the final phase of
 * destruction clears it whole. The count of targets moves only with the adding or removing of a
 * whole chain, since ClearWeakRefsTo skips the lookup when it is zero.
 */
#include "core/WeakRefs.h"

#include "core/util/Assert.h"
#include "core/util/IntMap.h"

namespace {

// Target address -> the first weak reference of the target's chain.
using WeakRefMap = IntMap<WeakRefObject*, IntMapCheck::Classic>;

WeakRefMap& WeakRefList()
{
    static auto* map = new WeakRefMap;
    return *map;
}

IntMapKey KeyOf(const RuntimeObject* target) { return reinterpret_cast<IntMapKey>(target); }

void AddChain(WeakRefMap& map, IntMapKey key, WeakRefObject* first)
{
    map.AddEntry(key, first);
    ++gWeakRefTargets;
}

void RemoveChain(WeakRefMap& map, IntMapKey key)
{
    map.RemoveEntry(key);
    --gWeakRefTargets;
}

} // namespace

size_t gWeakRefTargets = 0;

extern "C" OMBRIX_API void RegisterWeakRef(WeakRefObject* weakRef, RuntimeObject* target)
{
    if (!weakRef || !target) return;
    weakRef->target = target;
    WeakRefMap& map = WeakRefList();
    WeakRefObject* first = nullptr;
    // A further reference goes in second place, so the map entry stays as it is: A, B becomes A,
    // C, B.
    if (map.GetEntry(KeyOf(target), first) && first) {
        weakRef->mNextWeakRef = first->mNextWeakRef;
        first->mNextWeakRef = weakRef;
    } else {
        weakRef->mNextWeakRef = nullptr;
        AddChain(map, KeyOf(target), weakRef);
    }
}

extern "C" OMBRIX_API void UnregisterWeakRef(WeakRefObject* weakRef)
{
    if (!weakRef || !weakRef->target) return;
    WeakRefMap& map = WeakRefList();
    const IntMapKey key = KeyOf(weakRef->target);
    WeakRefObject* first = nullptr;
    OX_CLASSIC_ASSERT_TEXT(map.GetEntry(key, first) && first, "false");
    if (first == weakRef) {
        // When the first reference leaves, the next one takes over the map entry; the target still
        // has a chain, so gWeakRefTargets does not change.
        if (weakRef->mNextWeakRef)
            map.AddEntry(key, weakRef->mNextWeakRef);
        else
            RemoveChain(map, key);
    } else {
        WeakRefObject* temp = first;
        while (temp->mNextWeakRef != weakRef) {
            OX_CLASSIC_ASSERT_TEXT(temp->mNextWeakRef, "temp->mNextWeakRef");
            temp = temp->mNextWeakRef;
        }
        temp->mNextWeakRef = weakRef->mNextWeakRef;
    }
    weakRef->target = nullptr;
}

extern "C" OMBRIX_API RuntimeObject* ResolveWeakRef(WeakRefObject* weakRef)
{
    if (!weakRef || !weakRef->target) return nullptr;
    // The caller receives a reference of its own and has to release it.
    RuntimeLockObject(weakRef->target);
    return weakRef->target;
}

void ClearWeakRefsToSlow(RuntimeObject* object)
{
    WeakRefMap& map = WeakRefList();
    WeakRefObject* weakRef = nullptr;
    if (!map.GetEntry(KeyOf(object), weakRef)) return;
    while (weakRef) {
        // Read before the link is cleared, or the rest of the chain would be lost.
        WeakRefObject* next = weakRef->mNextWeakRef;
        weakRef->target = nullptr;
        weakRef->mNextWeakRef = nullptr;
        weakRef = next;
    }
    RemoveChain(map, KeyOf(object));
}
