// The String array behind an exception's Stack. Arrays belong to a subsystem
// above this one and install their operations in the exception services;
// until they do, a small one-dimensional list of names of this module's own
// stands in.
#pragma once

#include "core/exceptions/ExceptionServices.h"

// The operations exceptions use: the installed arrays', or the list's.
const StackArrayOps& GetStackArrayOps();
