// The application classes of programs without a user interface:
// ConsoleApplication and its subclass ServiceApplication, and the console
// application object they make.
#pragma once

#include <ombrix/application.h>

#include "core/classes/ObjectDefinition.h"

ObjectDefinition* ConsoleApplicationClass();
ObjectDefinition* ServiceApplicationClass();

// The console application object (no reference for the caller), or nil.
RuntimeObject* GetConsoleApplicationObject();
// Holds the new object with a reference of its own and releases the old one.
void SetConsoleApplicationObject(RuntimeObject* object);
