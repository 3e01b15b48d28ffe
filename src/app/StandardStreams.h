// The standard input and output stream classes and the console built-ins.
// This library serves applications with a user interface: the classes and
// functions exist so that code binds and runs, and they read and write
// nothing.
#pragma once

#include "core/classes/ObjectDefinition.h"

// "StandardInputStream" (Readable) and "StandardOutputStream" (Writeable).
ObjectDefinition* StdInputStreamClass();
ObjectDefinition* StdOutputStreamClass();
