// A data notifier's receivers (interface dataNotificationReceiver): the
// objects a check box or a data source tells when its value changes.
#pragma once

#include "app/NotifierHandler.h"

class DataNotifierHandler : public NotifierHandler {
public:
    // Calls DataChanged on every registration's receiver, front first; a
    // receiver without the method is skipped.
    void DataChanged();
};
