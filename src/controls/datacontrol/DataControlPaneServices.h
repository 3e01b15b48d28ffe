// The platform pane of the data control, which the Cocoa layer above the
// controls builds. The entry is null until the Cocoa layer installs it; the
// control then gets the portable pane, which draws its buttons and takes
// the mouse by itself.
#pragma once

#include "core/util/Rect.h"

struct SubPane;
struct DataControl;
class DataControlDelegate;

struct DataControlPaneServices {
    // ---- Cocoa platform layer (15)
    // The navigator pane under the parent with the panel index and bounds.
    DataControl* (*newDataControl)(DataControlDelegate* delegate, SubPane* parent, int panelIndex,
                                   Rect bounds) = nullptr;
};

DataControlPaneServices& GetDataControlPaneServices();
