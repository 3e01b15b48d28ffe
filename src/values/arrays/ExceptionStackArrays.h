// Exceptions keep their Stack in a one-dimensional String array. The object
// model cannot depend on arrays, so the arrays install these operations in
// the exception services when the library loads, before any exception can
// exist.
#pragma once

#include "core/exceptions/ExceptionServices.h"

extern const StackArrayOps kStringArrayStack;
