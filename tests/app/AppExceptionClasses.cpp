/*
 * Builds the exception classes on the first call and returns the same set afterwards.
 * RuntimeException is made first because the others take it as their parent; four of the classes
 * are then handed to the runtime through its setters.
 */
#include "AppExceptionClasses.h"

#include <ombrix/exceptions.h>

#include "common/ExceptionClassMaker.h"

#include <initializer_list>

namespace apptest {

const ExceptionClasses& AppExceptionClasses()
{
    static const ExceptionClasses classes = [] {
        using test_support::MakeExceptionClass;
        // Value-initialised, so a member that is not assigned below stays null.
        ExceptionClasses c{};
        c.runtimeException = MakeExceptionClass("RuntimeException", nullptr);
        c.nilObject = MakeExceptionClass("NilObjectException", c.runtimeException);
        c.outOfBounds = MakeExceptionClass("OutOfBoundsException", c.runtimeException);
        c.illegalCast = MakeExceptionClass("IllegalCastException", c.runtimeException);
        c.endException = MakeExceptionClass("EndException", c.runtimeException);
        c.threadEnd = MakeExceptionClass("ThreadEndException", c.runtimeException);
        // These classes are made for their names alone: the returned pointers are dropped, and the
        // set has no access to them.
        for (const char* name :
             {"ThreadAlreadyRunningException", "IllegalLockingException", "StackOverflowException",
              "OutOfMemoryException", "TypeMismatchException", "UnsupportedFormatException", "KeyChainException",
              "OLEException", "RegistryAccessErrorException"})
            MakeExceptionClass(name, c.runtimeException);
        SetExceptionClass(c.runtimeException);
        SetNilObjectExceptionClass(c.nilObject);
        SetOutOfBoundsExceptionClass(c.outOfBounds);
        SetIllegalCastExceptionClass(c.illegalCast);
        return c;
    }();
    return classes;
}

} // namespace apptest
