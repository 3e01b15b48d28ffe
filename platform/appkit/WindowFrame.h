// Window frames as the stand-in's window server draws them: a title bar
// with the title and its buttons (close, minimize, zoom), a border, the
// resize indicator, in the active or inactive look. Headless windows show
// these frames; snapshots of empty windows of a style draw them too.
#pragma once

#include <cairo.h>

#include <string>

#include "platform/appkit/Geometry.h"
#include "platform/appkit/WindowServer.h"

namespace platform::appkit {

// Window style masks ("NSWindowStyleMask").
enum WindowStyle : unsigned {
    kBorderlessWindowMask = 0,
    kTitledWindowMask = 1,
    kClosableWindowMask = 2,
    kMiniaturizableWindowMask = 4,
    kResizableWindowMask = 8,
    kUtilityWindowMask = 0x10,
    kTexturedBackgroundWindowMask = 0x100,
};

// The title bar's height of a style: 22 titled, 16 for a utility panel,
// none borderless. Borders add a pixel on each side of titled windows.
FrameExtents ExtentsForStyle(unsigned style);
Rect ContentRectForFrameRect(Rect frame, unsigned style);
Rect FrameRectForContentRect(Rect content, unsigned style);

// Where the title bar's buttons are, left to right (frame coordinates, y
// down); empty rectangles for buttons the style lacks.
struct FrameButtons {
    Rect close, minimize, zoom;
};
FrameButtons ButtonsForStyle(Size frame, unsigned style);
// The title bar's own height for the style (16 for utility windows, else
// 22; 0 untitled).
double StyleTitleHeight(unsigned style);

struct FrameLook {
    bool active = true;
    bool showsResizeIndicator = true;
    // The title bar's height when the window server decides it (headless
    // every title bar is one height); 0: the style's own.
    double titleHeight = 0;
};

// Draws the frame of a window of the size and style at (0, 0) of the
// context (user space y down): title bar, title (UTF-8, centred, cut with
// an ellipsis when long), buttons, border and resize indicator. The content
// area is filled with the window background.
void DrawWindowFrame(cairo_t* cr, Size frame, unsigned style, const std::string& title, FrameLook look = {});

} // namespace platform::appkit
