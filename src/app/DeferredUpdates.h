// Deferred updates: objects whose update is applied later in one go. The
// list does not own its entries.
#pragma once

#include "core/util/SimpleVector.h"

class DeferredUpdateDelegate {
public:
    virtual void Update() = 0;

protected:
    ~DeferredUpdateDelegate() = default;
};

SimpleVector<DeferredUpdateDelegate*>& DeferredUpdateList();

// Appends (the same delegate may be listed more than once).
void addDeferredUpdate(DeferredUpdateDelegate* delegate);
// Removes every occurrence.
void removeDeferredUpdate(DeferredUpdateDelegate* delegate);
bool HasDeferredUpdate(DeferredUpdateDelegate* delegate);
// Updates every entry, the last first, then empties the list and frees its storage.
void applyDeferredUpdates();
