// Declarations of a run-time class's members as the language writes them,
// built from their names and link-name type codes.
#pragma once

#include <ombrix/objects.h>

#include <string>

#include "text/String.h"

// "Caption As String", "Samples(,) As Int32"; " As " and nothing for a code without a name.
std::string PropertyDeclaration(const RuntimeProperty& entry);

// "Sub Resize(param0 As Int32, ByRef param1 As Int32)" from the entry's link
// name; false for a nil entry, one without a name or without a function.
bool GetMethodInfo(const RuntimeMethod* method, RuntimeCode* function, std::string* declaration, string* name);

// The index-th method entry, or nil for a nil class or a bad index.
const RuntimeMethod* GetClassMethodByIndex(const RuntimeClass* cls, int32_t index);
