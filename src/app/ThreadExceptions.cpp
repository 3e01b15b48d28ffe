/*
 * Raises the exceptions of the scheduler and the lock classes by handing the matching class to the
 * core's raise functions, with a message and error number where the exception takes them.
 */
#include "app/ThreadExceptions.h"

#include "core/BuiltinRuntimeClasses.h"
#include "core/ExceptionClasses.h"

void RaiseThreadEndException() { RaiseExceptionClass(ThreadEndExceptionClass()); }

void RaiseStackOverflowException() { RaiseExceptionClass(StackOverflowExceptionClass()); }

void RaiseThreadRunningException(const char* message)
{
    // The error number is fixed at 0; only the illegal locking exception takes one from its
    // caller.
    RaiseExceptionClassWMessage(ThreadRunningExceptionClass(), string(message), 0);
}

void RaiseIllegalLockingException(const char* message, int32_t errorNumber)
{
    RaiseExceptionClassWMessage(IllegalLockingException(), string(message), errorNumber);
}

void RaiseOutOfMemoryException() { RaiseExceptionClass(OutOfMemoryExceptionClass()); }

bool IsThreadEndException(RuntimeObject* exception)
{
    RuntimeClass* cls = LookupObjectDefinition(ThreadEndExceptionClass());
    // When the lookup yields no class the answer is false, and the exception is not examined.
    return cls && RuntimeObjectIsa(exception, cls);
}
