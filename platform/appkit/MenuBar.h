// The application's menu bar on the display: a window of the window server
// along the top of the main screen that shows the titles of the shared
// application's main menu (the first, the application menu, under the
// application's name). It is a dock with a top strut, so the screens'
// visible area leaves it out. A click on a title tracks that title's menu
// (MenuTracking.h) and performs the chosen item. Headless, the bar window
// is made only on request (tests render it); on a display it is made when
// the main menu is set.
#pragma once

#include <string>

#include "platform/appkit/Geometry.h"
#include "platform/appkit/WindowServer.h"

namespace platform::appkit {

// Shows or hides (unmaps) the bar; shown by default.
void SetMenuBarShown(bool shown);
bool MenuBarShown();
// The name the application menu's title shows.
void SetMenuBarApplicationName(const std::string& name);
// Redraws the bar for the current main menu; on a display, or when asked
// with create, makes the bar window first.
void RefreshMenuBar(bool create = false);
// The bar's window, kNoServerWindow while there is none.
ServerWindowId MenuBarWindow();
// The global rectangle of a title of the bar (index into the main menu); empty when none.
Rect MenuBarTitleFrame(long index);
// Tracks the menu of the title under a point of the bar (bar coordinates)
// and performs the chosen item; false when no title is there.
bool ClickMenuBar(Point local);
// A server event for the bar's window: a mouse-down on a title tracks it.
// False when the event is not the bar's.
bool HandleMenuBarEvent(const ServerEvent& event);
// Destroys the bar window (tests, and the end of the process).
void DestroyMenuBarWindow();

} // namespace platform::appkit
