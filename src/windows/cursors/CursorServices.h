// What the cursors need of the platform layer (built above the windows):
// native cursors by kind and from a picture, and the showing and hiding
// of the system cursor. Each entry is null until the platform layer
// installs it; there are then no native cursors and nothing is shown.
#pragma once

#include <ombrix/objects.h>

class MouseCursor;

struct CursorServices {
    // ---- Cocoa platform layer (15)
    // A new native cursor of the standard kind, owned by the caller.
    MouseCursor* (*standardCursor)(int kind) = nullptr;
    // A new native cursor of the picture with the hot spot; nil when none can be made.
    MouseCursor* (*pictureCursor)(RuntimeObject* picture, long hotX, long hotY) = nullptr;
    void (*showCursor)() = nullptr;
    void (*hideCursor)() = nullptr;
};

CursorServices& GetCursorServices();
