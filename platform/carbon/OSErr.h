// The result type of the Carbon stand-ins and its success value, shared so
// that their headers can be included together.
#pragma once

#include <cstdint>

namespace platform::carbon {

using OSErr = int16_t;
constexpr OSErr noErr = 0;

} // namespace platform::carbon
