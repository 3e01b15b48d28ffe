// SimpleVector of strings, the one instance with out-of-line members.
#pragma once

#include "core/util/SimpleVector.h"
#include "text/String.h"

extern template class SimpleVector<string>;
