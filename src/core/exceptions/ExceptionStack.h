// The String array behind an exception's Stack. Arrays belong to a subsystem
// above this one and install their operations in the exception services as
// the library loads; an exception made before that has no Stack.
#pragma once

#include "core/exceptions/ExceptionServices.h"

// The operations exceptions use; all null until the arrays install theirs.
inline const StackArrayOps& GetStackArrayOps() { return GetExceptionServices().stackArray; }
