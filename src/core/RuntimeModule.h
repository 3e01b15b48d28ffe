// The built-in class "Runtime": the program's view of its live objects and memory.
#pragma once

#include "core/classes/ObjectDefinition.h"

ObjectDefinition* RuntimeDebugClass();
