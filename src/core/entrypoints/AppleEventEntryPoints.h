// The global functions that make Apple events and their targets.
#pragma once

#include <cstdint>

#include "text/String.h"

// The four-character code of a text: its first four bytes in Mac Roman,
// zero-padded; '????' for the empty text.
uint32_t FourCharCodeOf(const string& text);
