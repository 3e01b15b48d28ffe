// The exception classes a compiled application makes, registered with the
// library once per test binary (the library finds a class by its name, so
// one set serves every test), and a way to see what a call raised.
#pragma once

#include <ombrix/exceptions.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <string>
#include <utility>

#include "ExceptionClassMaker.h"

namespace test_support {

struct LanguageExceptionClasses {
    RuntimeClass* runtimeException;
    RuntimeClass* nilObject;
    RuntimeClass* outOfBounds;
    RuntimeClass* illegalCast;
    RuntimeClass* endException;
    RuntimeClass* threadEnd;
};

// Made and registered on first use; they live for the process.
inline const LanguageExceptionClasses& InstallLanguageExceptionClasses()
{
    static const LanguageExceptionClasses classes = [] {
        LanguageExceptionClasses c{};
        c.runtimeException = MakeExceptionClass("RuntimeException", nullptr);
        c.nilObject = MakeExceptionClass("NilObjectException", c.runtimeException);
        c.outOfBounds = MakeExceptionClass("OutOfBoundsException", c.runtimeException);
        c.illegalCast = MakeExceptionClass("IllegalCastException", c.runtimeException);
        c.endException = MakeExceptionClass("EndException", c.runtimeException);
        c.threadEnd = MakeExceptionClass("ThreadEndException", c.runtimeException);
        for (const char* name :
             {"ThreadAlreadyRunningException", "IllegalLockingException", "StackOverflowException",
              "OutOfMemoryException", "TypeMismatchException", "UnsupportedFormatException", "KeyChainException",
              "OLEException", "RegistryAccessErrorException", "KeyNotFoundException"})
            MakeExceptionClass(name, c.runtimeException);
        SetExceptionClass(c.runtimeException);
        SetNilObjectExceptionClass(c.nilObject);
        SetOutOfBoundsExceptionClass(c.outOfBounds);
        SetIllegalCastExceptionClass(c.illegalCast);
        return c;
    }();
    return classes;
}

struct Raised {
    std::string className;  // "" when nothing was raised
    std::string message;
    int32_t number = 0;
};

template <class Work>
Raised RaisedBy(Work&& work)
{
    Raised raised;
    OMBRIX_TRY { std::forward<Work>(work)(); }
    OMBRIX_CATCH(e)
    {
        raised.className = StringToCString(e.get()->classPtr->name);
        raised.message = StringToCString(e.fields()->Message);
        raised.number = e.fields()->ErrorNumber;
    }
    return raised;
}

} // namespace test_support
