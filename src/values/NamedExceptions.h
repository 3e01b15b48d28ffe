// Raising the language exceptions that have no raise call of their own, by
// the name of the application's class.
#pragma once

// Creates and raises an exception of the application's class of that name.
// Like every raise it returns when no handler takes the exception. When the
// application has no class of that name, NilObjectException is raised
// instead, as for any exception class the application does not provide.
void RaiseExceptionNamed(const char* className);

inline void RaiseOutOfMemoryException() { RaiseExceptionNamed("OutOfMemoryException"); }
inline void RaiseTypeMismatchException() { RaiseExceptionNamed("TypeMismatchException"); }
inline void RaiseKeyNotFoundException() { RaiseExceptionNamed("KeyNotFoundException"); }
inline void RaiseUnsupportedFormatException() { RaiseExceptionNamed("UnsupportedFormatException"); }
inline void RaiseIllegalLockingException() { RaiseExceptionNamed("IllegalLockingException"); }
