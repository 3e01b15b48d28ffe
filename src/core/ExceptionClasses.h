// The built-in exception classes the library raises by definition, and the
// raise of an exception of a built-in class.
#pragma once

#include "core/ObjectDefinition.h"

// "RuntimeException", the root of the exception classes, with its Stack
// method and its Message and ErrorNumber properties.
ObjectDefinition* RuntimeExceptionClass();
// "EndException": raised to end the run when compiled code quits.
ObjectDefinition* EndExceptionClass();
// "ThreadEndException": raised to end a language thread.
ObjectDefinition* ThreadEndExceptionClass();

// Creates an exception of the application's class for the definition,
// raises it and drops the creator's reference; returns like every raise.
// A class the application does not provide raises NilObjectException
// instead.
void RaiseExceptionClass(ObjectDefinition* definition);
