#include "app/NotifierHandler.h"

#include <utility>

#include "app/InterfaceMethods.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassServices.h"

void NotifierHandler::AddHandler(RuntimeObject* receiver)
{
    if (!receiver) return;
    RuntimeLockObject(receiver);
    mReceivers.push_back(receiver);
}

void NotifierHandler::RemoveHandler(RuntimeObject* receiver)
{
    for (uint32_t i = mReceivers.size(); i-- > 0;) {
        if (mReceivers[i] != receiver) continue;
        mReceivers.erase(i);
        RuntimeUnlockObject(receiver);
        return;
    }
}

void NotifierHandler::Clear()
{
    SimpleVector<RuntimeObject*> receivers(std::move(mReceivers));
    DeferredRaise deferred;
    for (uint32_t i = receivers.size(); i-- > 0;) ReleaseKeepingRaise(receivers[i], deferred);
    deferred.Resume();
}

void NotifierHandler::CallEach(const ObjectDefinition* interface, const char* name)
{
    if (mReceivers.size() == 0 || !interface) return;
    // The interface and the name are the same for every receiver: found and
    // folded once per walk.
    const RuntimeClass* wanted = LookupObjectDefinition(interface);
    if (!wanted) return;
    const MethodName method(name);
    Walk([&](RuntimeObject* receiver) {
        if (RuntimeCode code = InterfaceMethod(receiver, wanted, method))
            reinterpret_cast<void (*)(RuntimeObject*)>(code)(receiver);
    });
}

void ListDataNotifierHandler::DataReload()
{
    CallEach(DefinitionOf(GetClassServices().listDataNotificationReceiverInterface), "listDataReload");
}
