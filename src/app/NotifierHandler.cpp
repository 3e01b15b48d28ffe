#include "app/NotifierHandler.h"

#include <array>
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

namespace {

// The methods found during one walk, by receiver class: receivers of a
// class already seen cost a comparison or two (the method table checked
// unchanged) instead of a lookup.
class WalkMethods {
public:
    WalkMethods(const RuntimeClass* interface, const MethodName& name) : mInterface(interface), mName(name)
    {
        for (Seen& seen : mSeen) seen.cls = nullptr;
    }

    RuntimeCode For(RuntimeObject* receiver)
    {
        const RuntimeClass* cls = receiver ? receiver->classPtr : nullptr;
        if (!cls) return nullptr;
        for (const Seen& seen : mSeen)
            if (seen.cls == cls && seen.entries == cls->methods.entries && seen.count == cls->methods.count)
                return seen.code;
        RuntimeCode code = InterfaceMethod(receiver, mInterface, mName);
        mSeen[mNext] = {cls, cls->methods.entries, cls->methods.count, code};
        mNext = (mNext + 1) % kSeen;
        return code;
    }

private:
    static constexpr uint32_t kSeen = 4;
    // Only the classes start cleared: an entry is read once its class matches.
    struct Seen {
        const RuntimeClass* cls;
        const RuntimeMethod* entries;
        int32_t count;
        RuntimeCode code;
    };
    const RuntimeClass* mInterface;
    const MethodName& mName;
    std::array<Seen, kSeen> mSeen;
    uint32_t mNext = 0;
};

} // namespace

void NotifierHandler::CallEach(const ObjectDefinition* interface, const MethodName& name)
{
    if (mReceivers.size() == 0 || !interface) return;
    // The interface is the same for every receiver: found once per walk
    // (and the name prepared once by the caller).
    const RuntimeClass* wanted = InterfaceClassOf(interface);
    if (!wanted) return;
    WalkMethods methods(wanted, name);
    Walk([&](RuntimeObject* receiver) {
        if (RuntimeCode code = methods.For(receiver)) reinterpret_cast<void (*)(RuntimeObject*)>(code)(receiver);
    });
}

void ListDataNotifierHandler::DataReload()
{
    static const MethodName kListDataReload("listDataReload");
    CallEach(DefinitionOf(GetClassServices().listDataNotificationReceiverInterface), kListDataReload);
}
