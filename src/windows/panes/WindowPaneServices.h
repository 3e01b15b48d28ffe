// What window panes need of the platform layer above them: the native
// window behind each pane, and the order of the native windows on screen.
// Each entry is null until the platform layer installs it; a window pane
// then keeps its native state in memory (MakeDetachedWindowImp).
#pragma once

#include "windows/panes/WindowImp.h"

struct WindowPaneServices {
    // ---- Cocoa platform layer (15)
    // The platform half of a new window pane, which owns it.
    WindowImp* (*makeWindowImp)(const WindowImpRequest& request) = nullptr;
    // Visits the window panes of the native windows, front to back, until
    // the function answers false.
    void (*forEachWindowFrontToBack)(bool (*visit)(Window* window, void* refcon), void* refcon) = nullptr;
};

WindowPaneServices& GetWindowPaneServices();
