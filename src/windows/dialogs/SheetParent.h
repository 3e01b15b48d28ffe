// The window a dialog shown within a Window object attaches to as a sheet:
// the server window of the object's live pane; kNoServerWindow for nil, an
// object that is no window, or a window whose pane is not open (the dialog
// then runs application-modal).
#pragma once

#include <ombrix/objects.h>

#include "platform/appkit/WindowServer.h"

platform::appkit::ServerWindowId SheetParentOf(RuntimeObject* windowObject);
