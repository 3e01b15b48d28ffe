// The built-in exception classes: RuntimeException with its members, and
// the twenty subclasses the library and compiled code raise by class.
// Each function returns its class's definition, filled on first call; a
// class the library raises on its own is handed, at that first call, the
// application's run-time class of its name.
#pragma once

#include <ombrix/exceptions.h>

#include <cstdint>

#include "core/classes/ObjectDefinition.h"
#include "text/String.h"

ObjectDefinition* RuntimeExceptionClass();
ObjectDefinition* NilObjectExceptionClass();
ObjectDefinition* NoOpenTransportClass();
ObjectDefinition* RegistryAccessErrorExceptionClass();
ObjectDefinition* SystemServiceNotAvailableExceptionClass();
ObjectDefinition* IllegalCastExceptionClass();
ObjectDefinition* InvalidParentExceptionClass();
ObjectDefinition* StackOverflowExceptionClass();
ObjectDefinition* TypeMismatchExceptionClass();
ObjectDefinition* OutOfBoundsExceptionClass();
ObjectDefinition* OutOfMemoryExceptionClass();
ObjectDefinition* KeyNotFoundExceptionClass();
ObjectDefinition* EndExceptionClass();
ObjectDefinition* UnsupportedFormatExceptionClass();
ObjectDefinition* KeyChainExceptionClass();
ObjectDefinition* OLEExceptionClass();
ObjectDefinition* FunctionNotFoundExceptionClass();
ObjectDefinition* IllegalLockingException();
ObjectDefinition* ThreadRunningExceptionClass();
ObjectDefinition* ThreadEndExceptionClass();
ObjectDefinition* ObjCExceptionClass();

// Registers the 21 exception classes, in the order above (start-up, after
// the application has registered its classes).
void AddRuntimeExceptions();

// Raises a new exception of the application's class for the definition,
// with an empty Message and ErrorNumber 0. Returns when no handler takes it.
// Without such a class, NilObjectException is raised instead.
void RaiseExceptionClass(ObjectDefinition* definition);
// The same with the Message (a new reference to the caller's text) and the
// ErrorNumber given.
void RaiseExceptionClassWMessage(ObjectDefinition* definition, const string& message, int32_t number);
