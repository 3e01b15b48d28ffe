// Language classes made the way compiled code makes them, for the tests of
// the data bindings and the controls that use them: a base, an instance
// size, an initializer and finalizer, methods by name and implemented
// interfaces. A class made from a built-in definition takes the
// definition's own methods and interfaces.
#pragma once

#include <ombrix/objects.h>

#include <utility>
#include <vector>

#include "core/classes/ObjectDefinition.h"

namespace binding_test {

struct ClassSpec {
    const char* name;
    RuntimeClass* base = nullptr;
    int32_t instanceSize = sizeof(RuntimeObject);  // 0: the base's
    RuntimeObjectFunction initializer = nullptr;
    RuntimeObjectFunction finalizer = nullptr;
    std::vector<std::pair<const char*, RuntimeCode>> methods;  // after the base's
    std::vector<RuntimeClass*> interfaces;                     // after the base's
};

// A new run-time class; it lives for the rest of the process.
RuntimeClass* MakeClass(const ClassSpec& spec);

// The run-time class of a built-in interface or class the application
// would declare: found when made already, else made from the definition
// (its methods with their functions, its interfaces, made first).
RuntimeClass* ClassOf(ObjectDefinition* defn);

// The function cast to a method-table entry.
template <typename Function>
RuntimeCode Code(Function* function)
{
    return reinterpret_cast<RuntimeCode>(function);
}

} // namespace binding_test
