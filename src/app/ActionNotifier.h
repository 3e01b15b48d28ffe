// The receivers an action source tells (a Timer or a push button before its
// own Action event): objects of the interface actionNotificationReceiver,
// whose method "PerformAction" is found by name on their class.
#pragma once

#include "app/NotifierHandler.h"

class ActionNotifierHandler : public NotifierHandler {
public:
    // Calls PerformAction on every registration's receiver, front first; a
    // receiver without the method is skipped.
    void PerformAction();
};
