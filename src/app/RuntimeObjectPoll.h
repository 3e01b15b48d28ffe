// Language objects polled on every idle step: the App object's
// _AddPollableObject wraps an object that implements the interface
// "_Pollable" and lists the wrapper among the pollable objects.
#pragma once

#include <ombrix/application.h>
#include <ombrix/objects.h>

#include "app/Pollable.h"
#include "core/util/SimpleVector.h"

class RuntimeObjectPoll final : public Pollable {
public:
    // Holds a reference to the object. Its _Poll is the first entry of its
    // method table for _Pollable; an object that does not implement the
    // interface is accepted and its Poll does nothing.
    explicit RuntimeObjectPoll(RuntimeObject* object);
    ~RuntimeObjectPoll();
    RuntimeObjectPoll(const RuntimeObjectPoll&) = delete;
    RuntimeObjectPoll& operator=(const RuntimeObjectPoll&) = delete;

    void Poll() override;
    RuntimeObject* Object() const { return mObject; }
    // Hands the reference to the caller, who releases it in ordinary code
    // (releasing may run compiled code); the wrapper polls nothing after.
    RuntimeObject* TakeObject();

private:
    RuntimeObject* mObject;
    RuntimeCode mPollFunction = nullptr;
};

// The wrappers the App object made, which it owns.
SimpleVector<RuntimeObjectPoll*>& RuntimePollableList();

// Stops the polls of every object the App object added (its finalizer's work).
void ApplicationRemoveAllPollableObjects();
