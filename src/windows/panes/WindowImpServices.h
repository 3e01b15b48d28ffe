// What the window pane needs of the Cocoa layer (built above it): its
// platform half. Null until the Cocoa layer installs it; a pane then has no
// platform half.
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
};

WindowImpServices& GetWindowImpServices();
