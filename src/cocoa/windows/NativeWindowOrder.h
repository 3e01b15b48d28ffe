// The window panes of the native windows: a native window's pane, and the
// panes in the order of their windows on the server.
#pragma once

struct Window;

namespace platform::objc {
class Object;
}

// The pane of a native window (through its window controller), or null.
// Installed as CocoaServices::windowForPlatformWindow.
Window* PaneOfNativeWindow(platform::objc::Object* window);

// Visits the panes of the native windows front to back: the windows on
// screen in their z-order, then the hidden ones, newest first; until the
// function answers false. Installed as WindowImpServices::forEachWindowFrontToBack.
void ForEachNativeWindowFrontToBack(bool (*visit)(Window* window, void* refcon), void* refcon);
