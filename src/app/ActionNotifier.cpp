/*
 * Tells each registered receiver of an action through CallEach, by method name.
 */
#include "app/ActionNotifier.h"

#include "app/AppClasses.h"
#include "app/InterfaceMethods.h"

void ActionNotifierHandler::PerformAction()
{
    static const MethodName kPerformAction("PerformAction");
    CallEach(ActionNotificationReceiverClass(), kPerformAction);
}
