// The platform pane of a Listbox, which the Cocoa layer above the listbox
// builds. Null until the Cocoa layer installs it; a Listbox then gets the
// portable pane, which keeps its rows and takes input but draws nothing
// of the platform's.
#pragma once

#include "core/util/Rect.h"

struct SubPane;
struct RuntimeListbox;
struct ListboxControl;

struct ListboxPaneServices {
    // ---- Cocoa platform layer (15)
    // The CocoaListbox of a Listbox under the parent, with the panel index and bounds.
    RuntimeListbox* (*newCocoaListbox)(ListboxControl* control, SubPane* parent, int panelIndex, Rect bounds) = nullptr;
};

ListboxPaneServices& GetListboxPaneServices();
