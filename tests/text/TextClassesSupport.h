// The run-time classes compiled code registers for the text subsystem's
// built-in classes, made once per process so that their objects can be created.
#pragma once

#include <ombrix/objects.h>
#include <ombrix/textencodings.h>

#include "text/TextEncodingObjects.h"

namespace texttest {

inline RuntimeClass* RegisterClass(const char* name, int32_t instanceSize, RuntimeObjectFunction finalizer)
{
    RuntimeClass* cls = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = instanceSize;
    cls->finalizer = finalizer;
    return cls;
}

inline void RegisterTextClasses()
{
    static const bool sRegistered = [] {
        RegisterClass("TextEncoding", int32_t(TextEncodingClass()->objectSize), nullptr);
        RegisterClass("TextConverter", int32_t(TextConverterClass()->objectSize), textConverterDestructor);
        RegisterClass("EndOfLine", int32_t(EndOfLineClass()->objectSize), nullptr);
        return true;
    }();
    (void)sRegistered;
}

// Takes over the reference a function returned, releasing it at the end of the scope.
class ObjectRef {
public:
    explicit ObjectRef(RuntimeObject* object) : mObject(object) {}
    ~ObjectRef() { RuntimeUnlockObject(mObject); }
    ObjectRef(const ObjectRef&) = delete;
    ObjectRef& operator=(const ObjectRef&) = delete;
    RuntimeObject* get() const { return mObject; }
    TextEncodingObject* encoding() const { return AsEncoding(mObject); }
    explicit operator bool() const { return mObject != nullptr; }

private:
    RuntimeObject* mObject;
};

} // namespace texttest
