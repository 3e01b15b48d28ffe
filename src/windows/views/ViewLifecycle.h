// The lifecycle of Window and ContainerControl objects: creation and the
// order of construction events, controls and menu handlers registered on a
// view, implicit instances, the open events, CancelClose and destruction;
// and the parts of the window members that construction uses.
#pragma once

#include "windows/views/RuntimeView.h"

struct RuntimeViewWindow;

void FireWindowOpenEvents(RuntimeView* view);
void FireEWindowInitialResizeEvent(RuntimeView* view);
// Answers whether closing the view must be refused.
bool FireCancelCloseEvent(RuntimeView* view, bool appQuitting);
void RemoveFromImplicitWindowList(RuntimeView* view);
// Closing: the controls map lets go of its references; entries that are no
// control, or that nobody else holds, leave the map.
void ReleaseViewObjects(RuntimeView* view);
// A Graphics object handed out by the view stops drawing.
void DetachViewGraphics(RuntimeView* view);
// The FullScreen setter's work on a live window.
void ApplyFullScreen(RuntimeView* view, bool on);
// The size limits of the view on its platform window.
void ApplyResizeLimits(RuntimeView* view);
