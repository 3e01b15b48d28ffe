// Holds one reference to a language object for the extent of a test's C++
// scope: HeldObject adds the reference it holds, OwnedObject takes over one
// the test owns already. For tests only: library code never releases in a
// destructor, since the release may run compiled code (it uses WhileHolding
// instead).
#pragma once

#include <ombrix/objects.h>

#include <utility>

class HeldObject {
public:
    HeldObject() = default;
    // Adds a reference of its own (nil holds nothing).
    explicit HeldObject(RuntimeObject* object) : mObject(object) { RuntimeLockObject(mObject); }
    // Takes over a reference the caller owns.
    static HeldObject Adopt(RuntimeObject* object)
    {
        HeldObject held;
        held.mObject = object;
        return held;
    }
    HeldObject(HeldObject&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
    HeldObject& operator=(HeldObject&& other) noexcept
    {
        std::swap(mObject, other.mObject);
        return *this;
    }
    HeldObject(const HeldObject&) = delete;
    HeldObject& operator=(const HeldObject&) = delete;
    ~HeldObject() { RuntimeUnlockObject(mObject); }

    RuntimeObject* get() const { return mObject; }
    // Hands the reference to the caller.
    RuntimeObject* release() { return std::exchange(mObject, nullptr); }

protected:
    RuntimeObject* mObject = nullptr;
};

// A reference the test owns already (a new object, an answered one), taken
// over; it reads as the object.
class OwnedObject : public HeldObject {
public:
    OwnedObject() = default;
    explicit OwnedObject(RuntimeObject* object) { mObject = object; }
    // A new object of the class.
    explicit OwnedObject(RuntimeClass* cls) : OwnedObject(RuntimeNewObject(cls)) {}
    operator RuntimeObject*() const { return mObject; }
    // Where a call that answers an object through a pointer stores it.
    RuntimeObject** slot() { return &mObject; }
};
