// Gestalt: answers to the system's feature and version selectors.
#pragma once

#include <cstdint>

namespace platform::carbon {

constexpr int16_t gestaltUndefSelectorErr = -5551;

// The answer for a selector in *response; gestaltUndefSelectorErr for a
// selector this platform has no answer for (the response is left alone).
int16_t Gestalt(uint32_t selector, int32_t* response);

} // namespace platform::carbon
