// What a ContainerControl does to the control that hosts it on its parent
// (its EmbeddedWindowControl) when it passes a member on: each stores the
// control's field and tells the control's pane when it has one, as the
// control's own setter does.
#pragma once

#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <cstdint>

#include "core/util/Rect.h"

struct RuntimeControl;
struct EmbeddedWindowControlObject;

void SetControlVisible(RuntimeControl* control, bool visible);
void SetControlEnabled(RuntimeControl* control, bool enabled);
void SetControlAutoDeactivate(RuntimeControl* control, bool on);
void SetControlHelpTag(RuntimeControl* control, stringStorage* tag);
void SetControlMouseCursor(RuntimeControl* control, RuntimeObject* cursor);
void SetControlTabPanelIndex(RuntimeControl* control, int32_t index);
// Left, Top, Width, Height by selector 0 to 3, in its window's coordinates.
int32_t ControlPosition(RuntimeControl* control, intptr_t which);
void SetControlPosition(RuntimeControl* control, intptr_t which, int32_t value);
// The control it is laid out in, with one more reference; nil when none.
RuntimeObject* ControlParent(RuntimeControl* control);
// Moves the control and its pane into another control (nil: the window).
void SetControlParent(RuntimeControl* control, RuntimeObject* parent);
// The mouse in the control's pane; 0 without one.
int32_t ControlMouse(RuntimeControl* control, bool vertical);
// A canvas's Backdrop: kept with one reference, the pane redrawn.
void SetCanvasBackdrop(EmbeddedWindowControlObject* canvas, RuntimeObject* picture);
