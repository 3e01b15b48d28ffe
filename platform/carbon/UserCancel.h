// The event layer's check for the user's cancel chord.
#pragma once

namespace platform::carbon {

// Whether the main event queue holds a key press of Command-period or
// Escape; the first such event is taken off the queue.
bool CheckEventQueueForUserCancel();

} // namespace platform::carbon

namespace platform::carbon {

// Whether the main event queue holds a key press of Control-C (the
// character "c" or 3 with the control key); the first such event is taken
// off the queue.
bool CheckEventQueueForInterruptKey();

} // namespace platform::carbon
