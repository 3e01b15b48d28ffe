// The application's exception classes for every test of this binary, made
// once and registered with the library as a compiled application would.
// One set for all: the library finds a class by its name, so two classes of
// one name made by different tests would make the answer depend on which
// test ran first.
#pragma once

#include <ombrix/objects.h>

namespace apptest {

struct ExceptionClasses {
    RuntimeClass* runtimeException;
    RuntimeClass* nilObject;
    RuntimeClass* outOfBounds;
    RuntimeClass* illegalCast;
    RuntimeClass* endException;
    RuntimeClass* threadEnd;
};

// Made and registered on first use; they live for the process.
const ExceptionClasses& AppExceptionClasses();

} // namespace apptest
