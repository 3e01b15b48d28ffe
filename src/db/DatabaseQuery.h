// The DatabaseQuery class: a control without a pane that runs one SELECT
// and offers its rows, through the data-binding interfaces, to lists.
#pragma once

#include "core/classes/ObjectDefinition.h"

ObjectDefinition* DatabaseQueryClass();
// The QueryComplete event.
const ObjectHook* DatabaseQueryCompleteHook();
