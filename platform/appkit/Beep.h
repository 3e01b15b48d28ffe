// The system beep ("NSBeep"). Headless: it makes no sound and only counts,
// so that tests can see that a beep was asked for.
#pragma once

#include <cstdint>

namespace platform::appkit {

void Beep();
// The number of beeps since the process started.
uint64_t BeepCount();

} // namespace platform::appkit
