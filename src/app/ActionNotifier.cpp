#include "app/ActionNotifier.h"

#include <vector>

#include "app/AppClasses.h"
#include "app/CompiledMembers.h"
#include "core/HeldObject.h"

ActionNotifierHandler::~ActionNotifierHandler()
{
    while (mReceivers.size() != 0) RuntimeUnlockObject(mReceivers.pop_back());
}

void ActionNotifierHandler::AddHandler(RuntimeObject* receiver)
{
    if (!receiver) return;
    for (uint32_t i = 0; i < mReceivers.size(); ++i)
        if (mReceivers[i] == receiver) return;
    RuntimeLockObject(receiver);
    mReceivers.push_back(receiver);
}

void ActionNotifierHandler::RemoveHandler(RuntimeObject* receiver)
{
    for (uint32_t i = 0; i < mReceivers.size(); ++i) {
        if (mReceivers[i] != receiver) continue;
        mReceivers.erase(i);
        RuntimeUnlockObject(receiver);
        return;
    }
}

void ActionNotifierHandler::PerformAction()
{
    // Each receiver is told once, even when the list changes under the walk:
    // the walk works on a copy that holds every receiver until it is done.
    std::vector<HeldObject> receivers;
    receivers.reserve(mReceivers.size());
    for (uint32_t i = 0; i < mReceivers.size(); ++i) receivers.emplace_back(mReceivers[i]);
    for (const HeldObject& held : receivers) {
        RuntimeObject* receiver = held.get();
        RuntimeCode* vtable = FindInterfaceVtable(receiver, ActionNotificationReceiverClass());
        if (vtable && vtable[0]) reinterpret_cast<void (*)(RuntimeObject*)>(vtable[0])(receiver);
    }
}
