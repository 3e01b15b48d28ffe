// The built-in classes of the text subsystem, each described once by its
// class-definition function.
#pragma once

#include "core/classes/ObjectDefinition.h"

ObjectDefinition* TextEncodingClass();
ObjectDefinition* TextConverterClass();
ObjectDefinition* EndOfLineClass();
