// The alert sound ("NSBeep"): the system beep, which the stand-in counts.
#pragma once

namespace platform::appkit {

void NSBeep();

} // namespace platform::appkit
