// The built-in class "Variant", whose operator and conversion methods
// compiled code calls when both operands are variants.
#pragma once

#include "core/classes/ObjectDefinition.h"

ObjectDefinition* VariantClass();
