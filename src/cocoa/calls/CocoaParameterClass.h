// The library's description of the language's CocoaParameter class: used
// only to recognise a CocoaParameter among the arguments of a call, so it
// is not registered with the built-in classes; the compiled application
// defines the class of that name.
#pragma once

#include <ombrix/cocoa.h>

#include "core/classes/ObjectDefinition.h"

ObjectDefinition* CocoaParameterClass();

// Whether the object is a CocoaParameter; reports the failed class lookup
// when the application defines no class of that name.
bool IsCocoaParameter(RuntimeObject* object);
