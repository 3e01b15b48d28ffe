// Helpers for the array tests: the application's exception classes, a
// counted object class, typed calls through an array's method table, and
// ways to see what a call raises, handled or not.
#pragma once

#include <ombrix/arrays.h>
#include <ombrix/exceptions.h>
#include <ombrix/objects.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "values/arrays/ArrayModel.h"

namespace arraytest {

// Registers the exception classes the array code raises (once per process).
void InstallExceptionClasses();

// The class name of what the call raised, "" when it raised nothing. The
// call runs under a handler, so it is left at the raise.
std::string Raised(const std::function<void()>& call);

// Runs the call on a thread of its own with no handler on its stack, so that
// every raise takes the unhandled path and returns to the raiser; answers the
// class names raised, in order.
std::vector<std::string> RaisedUnhandled(const std::function<void()>& call);

// Objects of a class "Thing" (subclass "SubThing", unrelated "Other") with an
// integer field; the destructor counts destroyed things.
RuntimeClass* ThingClass();
RuntimeClass* SubThingClass();
RuntimeClass* OtherClass();
RuntimeObject* NewObject(RuntimeClass* cls, int32_t id = 0);
int32_t IdOf(RuntimeObject* object);
int DestroyedThings();
// Runs from the Thing destructor when set.
void SetThingDestructorHook(std::function<void(RuntimeObject*)> hook);

inline int32_t Refs(const RuntimeObject* object) { return object ? object->refCount : 0; }
inline int32_t Refs(const stringStorage* s) { return s ? s->refCount : 0; }

std::string Text(stringStorage* s);
inline stringStorage* Str(const char* text) { return StringFromCString(text); }

inline RuntimeArray* A(void* array) { return static_cast<RuntimeArray*>(array); }

// A call through a slot of the array's table with the given signature.
template <typename R, typename... Args>
R Call(RuntimeArrayProc slot, Args... args)
{
    return SlotAs<R (*)(Args...)>(slot)(args...);
}

inline int32_t Ubound(RuntimeArray* a, int32_t dimension = 1)
{
    return Call<int32_t>(a->methods->Ubound, a, dimension);
}

inline int32_t BufferLength(RuntimeArray* a) { return reinterpret_cast<RuntimeArrayObject*>(a)->bufferLength; }
inline int32_t GrowthStep(RuntimeArray* a) { return reinterpret_cast<RuntimeArrayObject*>(a)->growthStep; }

// Holds one reference to an array and drops it at the end of the scope.
class Owned {
public:
    explicit Owned(void* array) : mArray(A(array)) {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { RuntimeUnlockArray(mArray); }
    RuntimeArray* get() const { return mArray; }
    operator RuntimeArray*() const { return mArray; }
    RuntimeArray* operator->() const { return mArray; }

private:
    RuntimeArray* mArray;
};

// Every test starts from a known Rnd seed and with the exception classes.
class ArrayTest : public testing::Test {
protected:
    void SetUp() override;
};

} // namespace arraytest
