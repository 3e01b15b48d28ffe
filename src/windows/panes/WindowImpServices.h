// What the window pane needs of the Cocoa layer (built above it): its
// platform half and the order of the native windows on screen. Null until
// the Cocoa layer installs them; a pane then gets the in-memory detached
// window, and the window list follows the detached windows' order.
#pragma once

#include "core/util/Rect.h"
#include "text/String.h"

struct Window;
class WindowImp;

struct WindowImpServices {
    // ---- Cocoa (15)
    // A new platform half for the pane (owned by the caller): the native
    // window of the type, ordered out, with the content rectangle given in
    // global coordinates.
    WindowImp* (*makeWindowImp)(Window* window, const string& title, Rect bounds, int32_t type,
                                unsigned char closeBox, int layer, unsigned char resizable,
                                unsigned char zoomBox, unsigned char minimizeBox) = nullptr;
    // Visits the panes of the native windows, front to back (the hidden
    // ones after the visible), until the function answers false.
    void (*forEachWindowFrontToBack)(bool (*visit)(Window* window, void* refcon), void* refcon) = nullptr;
};

WindowImpServices& GetWindowImpServices();
