// What a window's MenuBar and MenuBarVisible need of the menus and the
// Cocoa layer: the application's menu bar and its visibility. Null until
// the menus install them; the window then only keeps the stored values.
#pragma once

#include <ombrix/objects.h>

struct WindowMenuBarServices {
    // ---- Menus (9) over the Cocoa layer (15)
    // Makes the MenuBar object the application's menu bar at once.
    void (*becomeMenuBar)(RuntimeObject* menuBar) = nullptr;
    // Shows (true) or hides the menu bar.
    void (*showMenuBar)(bool visible) = nullptr;
};

WindowMenuBarServices& GetWindowMenuBarServices();
