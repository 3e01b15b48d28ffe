#include "controls/DataNotifierHandler.h"

#include "controls/DataBindClasses.h"

void DataNotifierHandler::DataChanged() { CallEach(DataNotificationReceiverClass(), "DataChanged"); }
