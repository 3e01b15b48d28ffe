// The frame descriptions compiled code registers, and the landing pads they
// name for its call sites.
#pragma once

#include <cstdint>

// The first registered FDE whose function contains the address, both ends
// included; nil when none does.
const void* FindFDE(uintptr_t pc);

// The landing pad for a return address in the FDE's function: that of the
// first call-site record with start <= pc <= start + length, or 0 when no
// record covers it (or the FDE cannot be read). A record without a landing
// pad gives the function's start.
uintptr_t FindLandingPad(const void* fde, uintptr_t pc);

// The start of the function an FDE covers, 0 when it cannot be read.
uintptr_t FunctionStartOfFDE(const void* fde);
