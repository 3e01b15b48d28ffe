// Screens ("NSScreen"): headless, one main screen of a fixed size, the
// frame whose height the geometry conversions flip within.
#pragma once

#include "platform/appkit/Geometry.h"

namespace platform::appkit {

// The main screen's frame: 1920 by 1080 points at the origin, unless set.
Rect MainScreenFrame();
void SetMainScreenFrame(Rect frame);

} // namespace platform::appkit
