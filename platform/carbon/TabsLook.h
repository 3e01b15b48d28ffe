// The tabs control of the Control Manager in the look of the platform's
// controls: a row of tabs centred on the top edge of a framed content
// area, large or small, the selected tab joined to the frame. Layout, hit
// testing and drawing work on plain values so that the Control Manager
// keeps the state.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/carbon/QuickDrawPort.h"

namespace platform::carbon {

struct TabsLayout {
    std::vector<QDRect> tabs;  // tab i + 1 at index i
    QDRect frame;              // the frame around the content area
    QDRect content;            // inside the frame, below the tabs
};

// The height of the tab row for the size (0 large, 1 small).
int16_t TabRowHeight(uint16_t size);
TabsLayout LayoutTabs(const QDRect& bounds, const std::vector<std::string>& titles, uint16_t size);
// The tab (from 1) under the point; 0 for none.
int16_t HitTab(const TabsLayout& layout, QDPoint point);

struct TabsLookState {
    int32_t selected = 0;  // from 1; 0 none
    int16_t pressed = 0;   // the tab the mouse holds, from 1
    bool enabled = true;
    bool active = true;
    std::vector<bool> tabEnabled;  // per tab; missing entries are enabled
};
// The colour of the content area (the theme's tab-pane background).
QDColor TabPaneColor(bool active);
void DrawTabs(cairo_t* cr, const TabsLayout& layout, const std::vector<std::string>& titles, uint16_t size,
              const TabsLookState& state);

} // namespace platform::carbon
