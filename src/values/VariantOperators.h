// The common type of two VarType codes, by which the variant operators
// convert their operands.
#pragma once

#include <cstdint>

// a when the codes are equal; -1 when either is an array code or the pair
// has no common type. A code VarType never produces is reported and gives -1.
int32_t ComputeCommonType(int32_t a, int32_t b);
