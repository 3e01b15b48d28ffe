// The exception classes a compiled application makes for the library to
// raise: RuntimeException with the library's initializer and finalizer, and
// its subclasses, each the size of an exception object. Shared by the tests
// and fuzzers; the classes live for the process.
#pragma once

#include <ombrix/exceptions.h>
#include <ombrix/objects.h>

namespace test_support {

// A class of that name under base; nil base makes the root RuntimeException.
inline RuntimeClass* MakeExceptionClass(const char* name, RuntimeClass* base)
{
    RuntimeClass* cls = RuntimeNewClass(base, 0, 0, 0, 0, 0, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = sizeof(RuntimeExceptionObject);
    if (!base) {
        cls->initializer = RuntimeExceptionInitializer;
        cls->finalizer = RuntimeExceptionFinalizer;
    }
    return cls;
}

} // namespace test_support
