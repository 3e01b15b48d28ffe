// The platform panes the listbox draws with, which the Cocoa layer above
// builds: the header buttons, the disclosure triangle of folder rows and
// the tooltip of the cells' help tags.
// Each entry is null until the Cocoa layer installs it; the listbox then
// uses the portable BevelButton and the drawn triangle.
#pragma once

#include "core/util/FontStructure.h"
#include "core/util/Rect.h"
#include "text/String.h"

struct SubPane;
struct DisclosureTriangle;
class BevelButton;
class BevelButtonDelegate;

// A help tag window: one text shown at a point of its pane (pane-relative).
struct ListboxTooltip {
    virtual ~ListboxTooltip() = default;
    virtual void Show(const string& text, int x, int y) = 0;
    virtual void Hide() = 0;
};

struct ListboxWidgetServices {
    // ---- Cocoa platform layer (15)
    // A column header ("CocoaListHeaderButton") under the listbox.
    BevelButton* (*newListHeaderButton)(BevelButtonDelegate* delegate, const FontStructure& font, SubPane* parent,
                                        int panelIndex, const Rect& bounds, const string& caption,
                                        int32_t type) = nullptr;
    // The triangle of folder rows ("newDisclosureTriangle").
    DisclosureTriangle* (*newDisclosureTriangle)(unsigned char state, SubPane* parent, int panelIndex,
                                                 Rect bounds) = nullptr;
    // Turns a header's left and right resize zones on or off.
    void (*setHeaderResizeZones)(BevelButton* header, bool left, bool right) = nullptr;
    // The tooltip of a pane's help tags (the caller owns it).
    ListboxTooltip* (*newTooltip)(SubPane* pane) = nullptr;
};

ListboxWidgetServices& GetListboxWidgetServices();
