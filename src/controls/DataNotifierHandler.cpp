/*
 * Forwards one change notice to the registered receivers by method name through the inherited
 * CallEach.
 */
#include "controls/DataNotifierHandler.h"

#include "app/InterfaceMethods.h"
#include "controls/DataBindClasses.h"

void DataNotifierHandler::DataChanged()
{
    static const MethodName kDataChanged("DataChanged");
    CallEach(DataNotificationReceiverClass(), kDataChanged);
}
