// What the self-drawn combo box needs of the platform layer (built above
// it): a view for the pane, so that it is drawn and gets the mouse. Null
// until the Cocoa layer installs it; the pane then lives without a view
// (drawn only when asked, clicks only when handed to it).
#pragma once

#include "core/util/Rect.h"

struct SubPane;

struct CustomComboBoxServices {
    // ---- Cocoa (15)
    // Gives a pane the library draws itself a plain view in its parent's
    // view at the bounds (window coordinates): the view's drawing reaches
    // the pane's Redraw, its clicks, drags and keys the pane's handlers.
    void (*attachDrawnView)(SubPane* pane, SubPane* parent, Rect bounds) = nullptr;
};

CustomComboBoxServices& GetCustomComboBoxServices();
