#include "app/ActionNotifier.h"

#include <utility>

#include "app/AppClasses.h"
#include "app/CompiledMembers.h"
#include "core/CompiledCalls.h"

void ActionNotifierHandler::AddHandler(RuntimeObject* receiver)
{
    if (!receiver) return;
    RuntimeLockObject(receiver);
    mReceivers.push_back(receiver);
}

void ActionNotifierHandler::RemoveHandler(RuntimeObject* receiver)
{
    for (uint32_t i = mReceivers.size(); i-- > 0;) {
        if (mReceivers[i] != receiver) continue;
        mReceivers.erase(i);
        RuntimeUnlockObject(receiver);
        return;
    }
}

void ActionNotifierHandler::Clear()
{
    SimpleVector<RuntimeObject*> receivers(std::move(mReceivers));
    DeferredRaise deferred;
    for (uint32_t i = receivers.size(); i-- > 0;) ReleaseKeepingRaise(receivers[i], deferred);
    deferred.Resume();
}

void ActionNotifierHandler::PerformAction()
{
    // The walk works on a copy that holds every receiver until the walk is
    // done, so that receivers may change the list under it.
    SimpleVector<RuntimeObject*> receivers(mReceivers);
    for (uint32_t i = 0; i < receivers.size(); ++i) RuntimeLockObject(receivers[i]);
    DeferredRaise deferred;
    try {
        for (uint32_t i = receivers.size(); i-- > 0;) {
            RuntimeObject* receiver = receivers[i];
            RuntimeCode* vtable = FindInterfaceVtable(receiver, ActionNotificationReceiverClass());
            if (vtable && vtable[0]) reinterpret_cast<void (*)(RuntimeObject*)>(vtable[0])(receiver);
        }
    } catch (...) {
        deferred.Catch();
    }
    for (uint32_t i = receivers.size(); i-- > 0;) ReleaseKeepingRaise(receivers[i], deferred);
    deferred.Resume();
}
