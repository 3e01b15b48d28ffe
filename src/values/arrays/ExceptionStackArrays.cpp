// Exceptions keep their Stack in a one-dimensional String array. The object
// model cannot depend on arrays, so arrays plug their operations in when the
// library is loaded, before any exception can exist.
#include <ombrix/arrays.h>

#include "core/exceptions/ExceptionStack.h"
#include "values/arrays/ArrayModel.h"

namespace {

RuntimeArray* AsArray(RuntimeObject* object) { return reinterpret_cast<RuntimeArray*>(object); }

RuntimeObject* CreateStack() { return reinterpret_cast<RuntimeObject*>(CreateArray(1, kArrayString, -1)); }

void ClearStack(RuntimeObject* stack)
{
    RuntimeArray* array = AsArray(stack);
    SlotAs<void (*)(RuntimeArray*, int32_t)>(array->methods->Redim)(array, -1);
}

void AppendToStack(RuntimeObject* stack, stringStorage* name)
{
    RuntimeArray* array = AsArray(stack);
    const int32_t ubound = RuntimeUBound(array);
    SlotAs<void (*)(RuntimeArray*, int32_t, stringStorage*)>(array->methods->Insert)(array, ubound + 1, name);
}

int32_t CountStack(RuntimeObject* stack) { return RuntimeUBound(AsArray(stack)) + 1; }

stringStorage* StackEntry(RuntimeObject* stack, int32_t index)
{
    RuntimeArray* array = AsArray(stack);
    if (index < 0 || index >= CountStack(stack)) return nullptr;
    return static_cast<stringStorage**>(array->data)[index];
}

const StackArrayOps kStringArrayStack = {CreateStack, ClearStack, AppendToStack, CountStack, StackEntry};

[[maybe_unused]] const bool sInstalled = (SetStackArrayOps(&kStringArrayStack), true);

} // namespace
