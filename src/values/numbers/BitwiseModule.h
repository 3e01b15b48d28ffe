// The built-in module "Bitwise": 64-bit bit operations.
#pragma once

#include "core/classes/ObjectDefinition.h"

// Builds the module and registers it with the built-in modules, once.
void InitBitwiseClass();
// The module's definition, built on first use.
ObjectDefinition* BitwiseModule();
