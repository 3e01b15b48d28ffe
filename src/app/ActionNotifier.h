// The receivers an action source tells before its own Action event: objects
// of the interface ActionNotificationReceiver, whose PerformAction is the
// first entry of their method table for it. The list holds a reference on
// each receiver while it is listed.
#pragma once

#include <ombrix/objects.h>

#include "core/util/SimpleVector.h"

class ActionNotifierHandler {
public:
    ActionNotifierHandler() = default;
    ~ActionNotifierHandler();
    ActionNotifierHandler(const ActionNotifierHandler&) = delete;
    ActionNotifierHandler& operator=(const ActionNotifierHandler&) = delete;

    // Adds the receiver (nil is ignored; a receiver already listed stays listed once).
    void AddHandler(RuntimeObject* receiver);
    // Removes the receiver; one not listed is ignored.
    void RemoveHandler(RuntimeObject* receiver);
    // Tells every receiver, in the order they were added. A receiver may
    // remove itself or others meanwhile.
    void PerformAction();

    uint32_t Count() const { return mReceivers.size(); }

private:
    SimpleVector<RuntimeObject*> mReceivers;
};
