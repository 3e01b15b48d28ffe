// What window panes need of the platform layer above them besides their
// platform half (WindowImpServices): the order of the native windows on
// screen. Null until the platform layer installs it; the window list then
// follows the detached windows' order.
#pragma once

#include "windows/panes/WindowImp.h"

struct WindowPaneServices {
    // ---- Cocoa platform layer (15)
    // Visits the window panes of the native windows, front to back, until
    // the function answers false.
    void (*forEachWindowFrontToBack)(bool (*visit)(Window* window, void* refcon), void* refcon) = nullptr;
};

WindowPaneServices& GetWindowPaneServices();
