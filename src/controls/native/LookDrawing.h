// Drawing of the platform controls' look (platform/appkit/BarLook.h)
// through a Graphics: Cairo on the context's target, in the pane's window
// coordinates, inside the context's clip. Answers false, having drawn
// nothing, when the context cannot draw now.
#pragma once

#include <cairo.h>

class Graphics;

bool RunLookDrawing(Graphics* graphics, void (*draw)(cairo_t*, void*), void* context);

template <typename Draw>
bool DrawWithLook(Graphics* graphics, Draw&& draw)
{
    return RunLookDrawing(graphics, [](cairo_t* cr, void* context) { (*static_cast<Draw*>(context))(cr); }, &draw);
}
