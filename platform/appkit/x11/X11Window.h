// What the X11 back end shows of its windows to tests and to code that
// must name the X window (embedding, screenshots).
#pragma once

#include <xcb/xcb.h>

#include "platform/appkit/WindowServer.h"

namespace platform::appkit {

// The X window of a server window; 0 when the server is not X11 or the
// window is unknown.
xcb_window_t X11WindowOf(const WindowServer& server, ServerWindowId window);

} // namespace platform::appkit
