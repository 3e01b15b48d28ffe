// Sheets and their parents: the window a dialog shown within a Window
// object attaches to, and the parent of the frontmost sheet on screen.
#pragma once

#include <ombrix/objects.h>

#include "platform/appkit/WindowServer.h"

struct Window;

// The server window of the object's live pane; kNoServerWindow for nil, an
// object that is no window, or a window whose pane is not open (the dialog
// then runs application-modal).
platform::appkit::ServerWindowId SheetParentOf(RuntimeObject* windowObject);

// The window pane of the parent of the frontmost sheet on screen: a sheet
// window begun on its parent, or an alert or panel shown as a sheet. Null
// when no sheet is shown or its parent is no pane of ours.
Window* FrontSheetParent();
