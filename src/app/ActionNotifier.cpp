#include "app/ActionNotifier.h"

#include "app/AppClasses.h"

void ActionNotifierHandler::PerformAction() { CallEach(ActionNotificationReceiverClass(), "PerformAction"); }
