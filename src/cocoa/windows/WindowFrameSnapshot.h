// Pictures of empty window frames: the runtime's window frame codes mapped
// to window styles, and the frame of a code drawn in the active look, as
// the System module's window-drawing call asks for.
#pragma once

#include <cairo.h>

#include <string>

struct WindowFrameStyle {
    unsigned mask = 0;      // window style mask
    bool panel = false;     // drawn as a panel (utility windows)
    bool drawer = false;    // drawn with the drawer's theme frame
    bool supported = true;  // a known frame code
};

// The style of a frame code. Every code but 3 and 12 adds closable,
// resizable and miniaturizable for the flags set; code 3 adds only
// resizable.
WindowFrameStyle StyleForWindowType(long type, bool minimizable, bool resizable, bool closable);

// Draws the frame of a window of the code, width by height pixels, at
// (0, 0) of the context (y down), in the active look. An unknown code logs
// "unsupported window type: %i" and draws a borderless window.
void DrawWindowInto(cairo_t* cr, const std::string& title, long width, long height, long type, bool minimizable,
                    bool resizable, bool closable, bool showsResizeIndicator);
