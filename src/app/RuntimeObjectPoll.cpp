#include "app/RuntimeObjectPoll.h"

#include <ombrix/exceptions.h>

#include "app/AppClasses.h"
#include "app/CompiledMembers.h"
#include "core/HeldObject.h"

RuntimeObjectPoll::RuntimeObjectPoll(RuntimeObject* object) : mObject(object)
{
    RuntimeLockObject(mObject);
    if (RuntimeCode* vtable = FindInterfaceVtable(mObject, PollableInterface())) mPollFunction = vtable[0];
}

RuntimeObjectPoll::~RuntimeObjectPoll()
{
    RuntimeObject* object = mObject;
    mObject = nullptr;
    mPollFunction = nullptr;
    RuntimeUnlockObject(object);
}

void RuntimeObjectPoll::Poll()
{
    if (!mPollFunction) return;
    // The object's _Poll may remove this wrapper; the object stays alive
    // until its call returns.
    RuntimeCode poll = mPollFunction;
    HeldObject object(mObject);
    reinterpret_cast<void (*)(RuntimeObject*)>(poll)(object.get());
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
    for (uint32_t i = wrappers.size(); i-- > 0;) {
        if (i >= wrappers.size()) continue;  // a destructor removed entries meanwhile
        RuntimeObjectPoll* wrapper = wrappers[i];
        if (!matches(wrapper)) continue;
        RemoveFromPollableList(wrapper);
        wrappers.erase(i);
        delete wrapper;
    }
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
