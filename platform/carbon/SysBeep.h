// The system beep. Headless: nothing sounds; beeps are counted so that
// tests can see them.
#pragma once

#include <cstdint>

namespace platform::carbon {

void SysBeep(int16_t duration);
// The number of beeps since the process started.
uint32_t BeepCount();

} // namespace platform::carbon
