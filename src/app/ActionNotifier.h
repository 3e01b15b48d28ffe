// The receivers an action source tells before its own Action event: objects
// of the interface ActionNotificationReceiver, whose PerformAction is the
// first entry of their method table for it. The list holds a reference on
// each receiver per registration: one registered twice is listed twice. New
// registrations go to the front, so the receiver registered last is told
// first.
#pragma once

#include <ombrix/objects.h>

#include "core/util/SimpleVector.h"

class ActionNotifierHandler {
public:
    ActionNotifierHandler() = default;
    // Clear must have emptied the list: releasing runs compiled code, which
    // a C++ destructor must not.
    ~ActionNotifierHandler() = default;
    ActionNotifierHandler(const ActionNotifierHandler&) = delete;
    ActionNotifierHandler& operator=(const ActionNotifierHandler&) = delete;

    // Adds a registration of the receiver at the front (nil is ignored).
    void AddHandler(RuntimeObject* receiver);
    // Removes the registration of the receiver nearest the front; one not
    // listed is ignored.
    void RemoveHandler(RuntimeObject* receiver);
    // Removes every registration, releasing each receiver once per
    // registration; a raise from a release goes on when all are gone.
    void Clear();
    // Tells every registration's receiver, front first. A receiver may
    // change the list meanwhile; the walk tells those listed when it began.
    // A raise from a receiver ends the walk and goes on.
    void PerformAction();

    uint32_t Count() const { return mReceivers.size(); }

private:
    SimpleVector<RuntimeObject*> mReceivers;  // the front is the last element
};
