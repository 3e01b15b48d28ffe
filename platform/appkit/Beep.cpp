/*
 * Passes NSBeep on to the Carbon SysBeep, giving both one path.
 */
#include "platform/appkit/Beep.h"

#include "platform/carbon/SysBeep.h"

namespace platform::appkit {

void NSBeep() { carbon::SysBeep(0); }

} // namespace platform::appkit
