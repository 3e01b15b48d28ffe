/*
 * Collects delegates in one shared list until applyDeferredUpdates runs them and clears it, so a
 * delegate must be added again for a later pass.
 */
#include "app/DeferredUpdates.h"

#include "app/Walk.h"

SimpleVector<DeferredUpdateDelegate*>& DeferredUpdateList()
{
    static SimpleVector<DeferredUpdateDelegate*> list;
    return list;
}

void addDeferredUpdate(DeferredUpdateDelegate* delegate) { DeferredUpdateList().push_back(delegate); }

void removeDeferredUpdate(DeferredUpdateDelegate* delegate)
{
    SimpleVector<DeferredUpdateDelegate*>& list = DeferredUpdateList();
    // Going backwards keeps the remaining indexes valid after an erase, so adjacent duplicates are
    // both removed.
    for (uint32_t i = list.size(); i-- > 0;)
        if (list[i] == delegate) list.erase(i);
}

bool HasDeferredUpdate(DeferredUpdateDelegate* delegate)
{
    SimpleVector<DeferredUpdateDelegate*>& list = DeferredUpdateList();
    for (uint32_t i = 0; i < list.size(); ++i)
        if (list[i] == delegate) return true;
    return false;
}

void applyDeferredUpdates()
{
    WalkNewestFirst(DeferredUpdateList(), [](DeferredUpdateDelegate* delegate) { delegate->Update(); });
    DeferredUpdateList().deleteAll();
}
