// One held reference to an object the library made itself (a box, a Date),
// released when the holder goes: so a raise that unwinds through library
// code leaks nothing. Objects whose release can run compiled code are not
// held this way, since a destructor must not call into compiled code.
#pragma once

#include <ombrix/objects.h>

class ObjectReference {
public:
    ObjectReference() = default;
    // Takes over the caller's reference.
    explicit ObjectReference(RuntimeObject* object) : mObject(object) {}
    ObjectReference(const ObjectReference&) = delete;
    ObjectReference& operator=(const ObjectReference&) = delete;
    ~ObjectReference() { RuntimeUnlockObject(mObject); }

    RuntimeObject* get() const { return mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    // Hands the reference back to the caller.
    RuntimeObject* release()
    {
        RuntimeObject* object = mObject;
        mObject = nullptr;
        return object;
    }
    void reset(RuntimeObject* object = nullptr)
    {
        RuntimeUnlockObject(mObject);
        mObject = object;
    }

private:
    RuntimeObject* mObject = nullptr;
};
