/*
 * Holds the main screen's frame in one process-wide variable, read and replaced whole.
 */
#include "platform/appkit/Screen.h"

namespace platform::appkit {

namespace {
Rect gMainScreen = quartz::MakeRect(0, 0, 1920, 1080);
}

Rect MainScreenFrame() { return gMainScreen; }

void SetMainScreenFrame(Rect frame) { gMainScreen = frame; }

} // namespace platform::appkit
