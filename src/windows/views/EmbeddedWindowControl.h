// The control that stands for an embedded ContainerControl on its host: a
// canvas (the canvas record) with a pointer back to the container's view.
// Its pane is the canvas's, sized as the container; the container's
// controls live in it.
#pragma once

#include "windows/views/CanvasControl.h"

struct ObjectDefinition;
struct RuntimeView;

struct EmbeddedWindowControlObject {
    CanvasControl canvas;
    RuntimeView* mView;        // the container (its template window); not held
};

// The class "EmbeddedWindowControl".
ObjectDefinition* EmbeddedWindowControlClass();

// The container a hosting control stands for; nil for any other control.
RuntimeView* EmbeddedViewOf(RuntimeControl* control);

// The container's GotFocus (gained) or LostFocus handler, nil when it has none.
RuntimeCode ContainerFocusEvent(RuntimeView* view, bool gained);
