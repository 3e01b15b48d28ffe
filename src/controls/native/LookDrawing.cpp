/*
 * Hands a drawing callback the Cairo context of a Cocoa graphics, answering false for another kind
 * or without a pane.
 */
#include "controls/native/LookDrawing.h"

#include "graphics/quartz/CocoaGraphics.h"

bool RunLookDrawing(Graphics* graphics, void (*draw)(cairo_t*, void*), void* context)
{
    auto* cocoa = dynamic_cast<CocoaGraphics*>(graphics);
    if (!cocoa || !cocoa->mPane) return false;
    return cocoa->DrawInTargetContext([&](platform::quartz::Context& target) { draw(target.Cairo(), context); });
}
