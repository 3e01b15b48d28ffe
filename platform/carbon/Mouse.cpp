#include "platform/carbon/Mouse.h"

#include <atomic>
#include <cmath>

#include "platform/appkit/InputState.h"

namespace platform::carbon {

namespace {
std::atomic<uint32_t> sObscured{0};
} // namespace

uint32_t GetDblTime() { return 30; }

void ObscureCursor()
{
    // The window server shows the cursor again on the next move; nothing
    // here draws one, so the call is only counted.
    ++sObscured;
}

uint32_t ObscureCursorCount() { return sObscured.load(); }

bool WaitMouseMoved(int32_t h, int32_t v)
{
    if (!(appkit::PressedMouseButtons() & 1)) return false;
    appkit::Point at = appkit::CurrentMouseLocation();
    return std::fabs(at.x - h) > 2 || std::fabs(at.y - v) > 2;
}

} // namespace platform::carbon
