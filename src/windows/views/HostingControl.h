// What a ContainerControl does to the control that hosts it on its parent
// (its EmbeddedWindowControl) when it passes a member on that the control
// core has no setter of this form for. Visible, Enabled, Parent,
// AutoDeactivate, HelpTag, MouseCursor and the panel index go through the
// control core's own setters (windows/controls/RectControl.h).
#pragma once

#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <cstdint>

#include "core/util/Rect.h"

struct RuntimeControl;
struct EmbeddedWindowControlObject;

// Left, Top, Width, Height by selector 0 to 3, in its window's coordinates.
int32_t ControlPosition(RuntimeControl* control, intptr_t which);
void SetControlPosition(RuntimeControl* control, intptr_t which, int32_t value);
// The mouse in the control's pane; 0 without one.
int32_t ControlMouse(RuntimeControl* control, bool vertical);
// A canvas's Backdrop: kept with one reference, the pane redrawn.
void SetCanvasBackdrop(EmbeddedWindowControlObject* canvas, RuntimeObject* picture);
