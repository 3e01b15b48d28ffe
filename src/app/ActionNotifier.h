// The receivers an action source tells before its own Action event: objects
// of the interface ActionNotificationReceiver, whose PerformAction is the
// first entry of their method table for it.
#pragma once

#include "app/NotifierHandler.h"

class ActionNotifierHandler : public NotifierHandler {
public:
    // Tells every registration's receiver, front first.
    void PerformAction();
};
