// The classic mouse and cursor calls the text engine uses: the
// double-click time, hiding the cursor while typing, and whether the mouse
// moved away from a click before its button went up. Headless, the input
// state recorded from the events given to the application answers.
#pragma once

#include <cstdint>

namespace platform::carbon {

// The double-click interval in ticks (half a second).
uint32_t GetDblTime();
// Hides the cursor until the mouse next moves; counted for tests.
void ObscureCursor();
uint32_t ObscureCursorCount();
// Whether the mouse button is still down and the mouse more than two
// pixels away from the global point (h, v) where the click happened.
bool WaitMouseMoved(int32_t h, int32_t v);

} // namespace platform::carbon
