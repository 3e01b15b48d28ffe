// The language exceptions that the scheduler and the lock classes raise.
// Each raise returns to its caller, which then stops its work and returns.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

void RaiseThreadEndException();
void RaiseStackOverflowException();
// ThreadAlreadyRunningException; a nil message leaves Message empty.
void RaiseThreadRunningException(const char* message);
void RaiseIllegalLockingException(const char* message, int32_t errorNumber);
void RaiseOutOfMemoryException();

// Whether the exception is a ThreadEndException.
bool IsThreadEndException(RuntimeObject* exception);
