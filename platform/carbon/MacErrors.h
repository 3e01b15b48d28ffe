// The result type of the File and Memory Manager calls, shared by their
// stand-ins so that both can be used in one source.
#pragma once

#include <cstdint>

namespace platform::carbon {

using OSErr = int16_t;
constexpr OSErr noErr = 0;
// The result type of the Toolbox calls of the Carbon era.
using OSStatus = int32_t;

} // namespace platform::carbon
