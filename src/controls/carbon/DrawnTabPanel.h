// A tab panel that needs no native control: it keeps its tabs in the
// TabPanel records, draws the tab strip and the content frame itself with
// grey bevels through a Graphics, and tracks presses on the tabs. Tabs are
// laid out from the pane's left, each its caption's width plus 12 wide and
// 4 apart, from y = 2 to 19 (the selected one to 22, joining the content
// frame at 19); presses at y = 21 or below are not the strip's. No factory
// builds it.
#pragma once

#include <cstdint>

#include "controls/panels/PanelPanes.h"
#include "graphics/context/QuickDrawTypes.h"

class Graphics;

class ImplementTabPanel : public TabPanel {
public:
    // The font and the small-tabs flag are not used: the drawing uses the
    // context's font.
    ImplementTabPanel(TabPanelDelegate* delegate, const FontStructure& font, SubPane* parent, int panelIndex, Rect r,
                      unsigned char smallTabs);

    // The current tab, 1-based.
    int getValue() override { return mCurrentTab; }
    // Clamped to the tabs (1 for a panel without tabs); reported to the
    // delegate whether or not it changed.
    void setValue(int tab) override;
    // The caption as given, '&' markers included.
    void addPanel(const string& caption) override;
    void resetPanels() override;
    void setFont(const FontStructure&) override {}
    void setSmallTabs(unsigned char) override {}
    void DeleteTab(long index) override;
    void SetCaption(int index, const string& caption) override;
    void Redraw(Graphics* g) override;
    bool HandleClick(int x, int y, int modifiers) override;
    // Controls on the panel erase to its fill, grey 238.
    bool HasSpecialBackground() override;
    platform::objc::Object* getControlHandle() override { return nullptr; }

    // The 0-based tab at the pane-relative x within the strip, -1 for none.
    long TabAt(Graphics* g, long px);

    int32_t mCurrentTab = 1;
};

// The 16-bit colour of 8-bit channels (each times 257).
RGBColor rgb(uint8_t r, uint8_t g, uint8_t b);
// One tab with its left edge at x and width w, in the context's
// coordinates (the pane's top-left at 0, 0).
void DrawTab(Graphics* g, const string& caption, int x, int w, unsigned char selected, unsigned char pressed);
