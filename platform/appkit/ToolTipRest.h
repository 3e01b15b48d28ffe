// Tool tips of views shown when the mouse rests: a move over a view with a
// tool tip (the deepest one under the mouse that has one) starts a timer on
// the run loop; when the mouse is still over that view after the delay the
// tip shows just below the mouse in a tooltip window, until the mouse
// leaves the view, a button or key goes down, or the window goes. The timer
// reads the run loop's clock, so tests advance a clock of their own.
#pragma once

#include <string>

#include "platform/appkit/Geometry.h"

namespace platform::appkit {

class Event;
class TooltipWindow;
class View;
class Window;

// How long the mouse rests before the tip shows, in seconds.
constexpr double kToolTipRestDelay = 1.0;

// The mouse moved in the window to the point (the window's base space).
void NoteMouseForToolTips(Window* window, Point mouseInWindow);
// Hides the tip shown (and forgets a rest being timed).
void HideToolTip();
// The window is ordered out or going: its tip and rest are forgotten.
void ForgetToolTipsOf(Window* window);
// The tip on screen, nil when none.
TooltipWindow* ShownToolTip();

} // namespace platform::appkit
