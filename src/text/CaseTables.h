// The case-folding tables behind Unicode case mapping and comparison.
#pragma once

#include <cstdint>

constexpr int kCaseRows = 724;

// Row i: a character and its simple case folding. The upper column holds no
// value twice; a lower value may stand in several rows.
extern const uint16_t sUpperTable[kCaseRows];
extern const uint16_t sLowerTable[kCaseRows];
