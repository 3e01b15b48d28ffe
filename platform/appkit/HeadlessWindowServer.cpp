/*
 * Plays the person at the screen for a window server without a display: the User methods turn a
 * simulated gesture into server events. Those given a window do nothing when State does not know
 * it. Moves, resizes and minimizing are applied to the window before their event is posted, while
 * close and zoom only post a request and leave the window as it is.
 */
#include "platform/appkit/WindowServer.h"

namespace platform::appkit {

FrameExtents HeadlessWindowServer::Extents(ServerWindowId window) const
{
    const ServerWindowState* s = State(window);
    if (!s || !s->description.titled) return {};
    return {.top = kHeadlessTitleBarHeight};
}

std::vector<ServerScreen> HeadlessWindowServer::DisplayScreens() const
{
    // With no screens set here, the base class supplies the list.
    if (screens_.empty()) return WindowServer::DisplayScreens();
    return screens_;
}

void HeadlessWindowServer::UserMove(ServerWindowId window, Point contentOrigin)
{
    const ServerWindowState* s = State(window);
    if (!s) return;
    Rect f = s->description.frame;
    f.origin = contentOrigin;
    NoteFrame(window, f);
    Post({.kind = ServerEventKind::Moved, .window = window, .frame = f});
}

void HeadlessWindowServer::UserResize(ServerWindowId window, Size contentSize)
{
    const ServerWindowState* s = State(window);
    if (!s) return;
    Rect f = s->description.frame;
    f.size = contentSize;
    NoteFrame(window, f);
    // The frame is read back after NoteFrame, so the event carries what the server recorded.
    Post({.kind = ServerEventKind::Resized, .window = window, .frame = State(window)->description.frame});
}

void HeadlessWindowServer::UserClickCloseBox(ServerWindowId window)
{
    const ServerWindowState* s = State(window);
    if (!s || !s->description.closable) return;
    Post({.kind = ServerEventKind::CloseRequest, .window = window});
}

void HeadlessWindowServer::UserMinimize(ServerWindowId window)
{
    const ServerWindowState* s = State(window);
    if (!s || s->minimized) return;
    Minimize(window);
    Post({.kind = ServerEventKind::Minimized, .window = window});
}

void HeadlessWindowServer::UserZoom(ServerWindowId window)
{
    if (!State(window)) return;
    Post({.kind = ServerEventKind::ZoomRequest, .window = window});
}

// The window comes forward and becomes key before the events are posted. A click at global (110,
// 70) in a window whose frame starts at (100, 50) gets the location (10, 20).
void HeadlessWindowServer::UserClick(Point global, int button, unsigned long modifiers)
{
    const ServerWindowId window = WindowAt(global);
    if (window == kNoServerWindow) return;
    OrderFront(window);
    MakeKey(window);
    const Point origin = State(window)->description.frame.origin;
    ServerEvent down{.kind = ServerEventKind::MouseDown,
                     .window = window,
                     .location = {global.x - origin.x, global.y - origin.y},
                     .global = global,
                     .button = button,
                     .clickCount = 1,
                     .modifiers = modifiers};
    ServerEvent up = down;
    up.kind = ServerEventKind::MouseUp;
    Post(down);
    Post(up);
}

} // namespace platform::appkit
