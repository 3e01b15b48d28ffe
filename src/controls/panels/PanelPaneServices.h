// The platform panes of the page and tab panels, which the Cocoa layer
// above the controls builds. Each entry is null until the Cocoa layer
// installs it; a page panel then gets the portable pane, a tab panel none.
#pragma once

#include "core/util/FontStructure.h"
#include "core/util/Rect.h"

struct SubPane;
struct PagePanelControl;
class PagePanel;
class TabPanel;
class TabPanelDelegate;

struct PanelPaneServices {
    // ---- Cocoa platform layer (15)
    // The page panel of a control (its parent pane, panel index and bounds).
    PagePanel* (*newPagePanel)(PagePanelControl* control, unsigned char flag) = nullptr;
    // A tab panel reporting to the delegate; small chooses the small tab size.
    TabPanel* (*newTabPanel)(TabPanelDelegate* delegate, const FontStructure& font, SubPane* parent, int panelIndex,
                             Rect bounds, bool small) = nullptr;
};

PanelPaneServices& GetPanelPaneServices();
