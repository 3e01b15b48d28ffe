#include "app/ActionNotifier.h"

#include "app/AppClasses.h"
#include "app/CompiledMembers.h"

void ActionNotifierHandler::PerformAction()
{
    Walk([](RuntimeObject* receiver) {
        RuntimeCode* vtable = FindInterfaceVtable(receiver, ActionNotificationReceiverClass());
        if (vtable && vtable[0]) reinterpret_cast<void (*)(RuntimeObject*)>(vtable[0])(receiver);
    });
}
