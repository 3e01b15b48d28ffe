// The class "Random", registered with the other built-in classes at start-up.
#pragma once

#include "core/classes/ObjectDefinition.h"

ObjectDefinition* RandomClass();
