/*
 * Lets language objects be polled on idle steps by wrapping each in a C++ Pollable. A wrapper
 * stands in two lists, the general one that drives Poll and one that lets removal find wrappers by
 * their object, so both must change together. Each wrapper holds one reference to its object,
 * which removal takes back before it deletes the wrapper.
 */
#include "app/RuntimeObjectPoll.h"

#include <utility>

#include <ombrix/exceptions.h>

#include "app/AppClasses.h"
#include "app/CompiledMembers.h"
#include "core/CompiledCalls.h"
#include "core/WhileHolding.h"

RuntimeObjectPoll::RuntimeObjectPoll(RuntimeObject* object) : mObject(object)
{
    RuntimeLockObject(mObject);
    if (RuntimeCode* vtable = FindInterfaceVtable(mObject, PollableInterface())) mPollFunction = vtable[0];
}

RuntimeObjectPoll::~RuntimeObjectPoll()
{
    // RemoveWrappers takes the object before it deletes a wrapper and
    // releases it in ordinary code; nothing is normally left here.
    RuntimeObject* object = TakeObject();
    RuntimeUnlockObject(object);
}

RuntimeObject* RuntimeObjectPoll::TakeObject()
{
    mPollFunction = nullptr;
    return std::exchange(mObject, nullptr);
}

void RuntimeObjectPoll::Poll()
{
    if (!mPollFunction) return;
    // The object's _Poll may remove this wrapper; the object stays alive
    // until its call returns.
    RuntimeCode poll = mPollFunction;
    RuntimeObject* object = mObject;
    WhileHolding(object, [poll, object] { reinterpret_cast<void (*)(RuntimeObject*)>(poll)(object); });
}

SimpleVector<RuntimeObjectPoll*>& RuntimePollableList()
{
    static SimpleVector<RuntimeObjectPoll*> list;
    return list;
}

extern "C" OMBRIX_API void ApplicationAddPollableObject(RuntimeObject*, RuntimeObject* object)
{
    if (!object) {
        RaiseNilObjectException();
        return;
    }
    auto* wrapper = new RuntimeObjectPoll(object);
    AddToPollableList(wrapper);
    RuntimePollableList().push_back(wrapper);
}

namespace {

template <typename Matches>
void RemoveWrappers(Matches&& matches)
{
    SimpleVector<RuntimeObjectPoll*>& wrappers = RuntimePollableList();
    DeferredRaise deferred;
    // Going backwards keeps the entries still to be visited in place when entry i is erased. An
    // object added twice loses both wrappers here, whereas RemoveFromPollableList drops a single
    // listing.
    for (uint32_t i = wrappers.size(); i-- > 0;) {
        if (i >= wrappers.size()) continue;  // a destructor removed entries meanwhile
        RuntimeObjectPoll* wrapper = wrappers[i];
        if (!matches(wrapper)) continue;
        // The wrapper leaves both lists before its object is released, because the release may run
        // compiled code that comes back to these lists.
        RemoveFromPollableList(wrapper);
        wrappers.erase(i);
        RuntimeObject* object = wrapper->TakeObject();
        delete wrapper;
        ReleaseKeepingRaise(object, deferred);
    }
    // An exception kept from a release goes on only here, so it does not cut the walk short.
    deferred.Resume();
}

} // namespace

extern "C" OMBRIX_API void ApplicationRemovePollableObject(RuntimeObject*, RuntimeObject* object)
{
    RemoveWrappers([object](RuntimeObjectPoll* wrapper) { return wrapper->Object() == object; });
}

void ApplicationRemoveAllPollableObjects()
{
    RemoveWrappers([](RuntimeObjectPoll*) { return true; });
}
