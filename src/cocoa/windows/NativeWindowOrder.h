// The window panes in the order of their native windows on the server.
#pragma once

struct Window;

// Visits the panes of the native windows front to back: the windows on
// screen in their z-order, then the hidden ones, newest first; until the
// function answers false. Installed as WindowImpServices::forEachWindowFrontToBack.
void ForEachNativeWindowFrontToBack(bool (*visit)(Window* window, void* refcon), void* refcon);
