// The receivers a notifier keeps for one kind of notification: a list
// holding a reference on each receiver per registration (one registered
// twice is listed twice). New registrations go to the front, so the
// receiver registered last is told first. ActionNotifierHandler,
// ListDataNotifierHandler and the controls' DataNotifierHandler are this
// list with the walk that tells them, each calling its method by name.
#pragma once

#include <ombrix/objects.h>

#include <memory>

#include "core/CompiledCalls.h"
#include "core/ObjectModel.h"
#include "core/classes/ObjectDefinition.h"
#include "core/util/SimpleVector.h"

class MethodName;

class NotifierHandler {
public:
    NotifierHandler() = default;
    // Clear must have emptied the list: releasing runs compiled code, which
    // a C++ destructor must not.
    ~NotifierHandler() = default;
    NotifierHandler(const NotifierHandler&) = delete;
    NotifierHandler& operator=(const NotifierHandler&) = delete;

    // Adds a registration of the receiver at the front (nil is ignored).
    void AddHandler(RuntimeObject* receiver);
    // Removes the registration of the receiver nearest the front; one not
    // listed is ignored.
    void RemoveHandler(RuntimeObject* receiver);
    // Removes every registration, releasing each receiver once per
    // registration; a raise from a release goes on when all are gone.
    void Clear();

    uint32_t Count() const { return mReceivers.size(); }

protected:
    // Calls tell(receiver) for every registration, front first. A receiver
    // may change the list meanwhile; the walk tells those listed when it
    // began, each held until the walk is done. A raise from a receiver
    // ends the walk and goes on.
    template <class Tell>
    void Walk(Tell&& tell);
    // Walk calling the method of that name (looked up by name on the
    // receiver's class, which must implement the interface) with the
    // receiver alone; a receiver without it is skipped.
    void CallEach(const ObjectDefinition* interface, const MethodName& name);

private:
    static constexpr uint32_t kInlineSnapshot = 32;
    SimpleVector<RuntimeObject*> mReceivers;  // the front is the last element
};

template <class Tell>
void NotifierHandler::Walk(Tell&& tell)
{
    const uint32_t count = mReceivers.size();
    if (count == 0) return;
    // The snapshot: in place for a short list, else on the heap.
    RuntimeObject* inlineReceivers[kInlineSnapshot];
    std::unique_ptr<RuntimeObject*[]> heapReceivers;
    RuntimeObject** receivers = inlineReceivers;
    if (count > kInlineSnapshot) {
        heapReceivers.reset(new RuntimeObject*[count]);
        receivers = heapReceivers.get();
    }
    for (uint32_t i = 0; i < count; ++i) {
        receivers[i] = mReceivers[i];
        LockObject(receivers[i]);
    }
    DeferredRaise deferred;
    try {
        for (uint32_t i = count; i-- > 0;) tell(receivers[i]);
    } catch (...) {
        deferred.Catch();
    }
    for (uint32_t i = count; i-- > 0;) {
        try {
            UnlockObject(receivers[i]);
        } catch (...) {
            deferred.Catch();
        }
    }
    deferred.Resume();
}

// A list-data notifier's receivers (interface listDataNotificationReceiver).
class ListDataNotifierHandler : public NotifierHandler {
public:
    // Calls listDataReload on every receiver, front first.
    void DataReload();
};
