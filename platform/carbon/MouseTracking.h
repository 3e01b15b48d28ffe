// The mouse as the legacy tracking loops read it (StillDown, GetMouse,
// Button, WaitMouseUp). Each StillDown takes the next step of the input:
// with a window server that has a display, the next pointer event (waiting
// for it, up to the given date on the run loop's clock, in the event
// tracking mode); headless, the next step of the scripted sequence a test
// gave, and a release once the script is used up. Nothing here spins: a
// loop ends when the button is up, and a wait only waits for input.
#pragma once

#include <functional>
#include <vector>

#include "platform/carbon/QuickDrawPort.h"

namespace platform::carbon {

// One step of a scripted press: the mouse there, the button down or up,
// and something to do before the step is taken (a test moves its clock).
struct MouseStep {
    QDPoint where;
    bool down = true;
    std::function<void()> before;
};

// Replaces the headless script with these steps (in window coordinates).
void ScriptMouseTracking(std::vector<MouseStep> steps);
// Steps not taken yet.
size_t PendingMouseSteps();

// Whether the button is still down after the next step of input; false
// once it is up. With a display, the wait for the next event ends at the
// date (seconds on the run loop's clock) with the button still down and
// the mouse where it was, so that a held part can repeat.
bool StillDown();
bool StillDownUntil(double date);
// The mouse as of the last step, in the window coordinates of the press.
void GetMouse(QDPoint* where);
// Where a press begins: the mouse there and the button down, so that a
// tracking loop started by a click reads it until the next step.
void BeginMouseTracking(QDPoint where, WindowRef window);
bool Button();
// The next step, as StillDown.
bool WaitMouseUp();

} // namespace platform::carbon
