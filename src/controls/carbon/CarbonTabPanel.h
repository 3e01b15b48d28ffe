// The tab panel over the Control Manager's tabs control: the container
// (OSTabPanelContainer) is the TabPanel the delegate and the children see
// and keeps the captions in its tab records; its worker (OSTabPanel), a
// child pane, owns the native tabs control, which the native controls of
// the children are embedded in. A draw handler on the tabs control keeps
// it from painting its content area over the children, except while the
// worker's own Redraw draws it. No factory builds these panes.
#pragma once

#include <cstdint>

#include "controls/native/OSControl.h"
#include "controls/panels/PanelPanes.h"
#include "platform/carbon/CarbonEvents.h"

class OSTabPanelContainer;

class OSTabPanel : public OSControl {
public:
    OSTabPanel(TabPanelDelegate* delegate, const FontStructure& font, OSTabPanelContainer* container, Rect r, int unused,
               unsigned char smallTabs);

    void Clicked() override;
    void TrackControl(int part, int x, int y, int modifiers) override;
    void GainedFocus() override;
    void LostFocus() override;
    SubPane* GetOwnerPane() override;
    // The tabs draw 7 pixels around the bounds.
    bool UpdateBounds(Rect* r) override;
    void Redraw(Graphics* g) override;
    void MovePane(const Rect& bounds, bool redraw) override;
    // The theme's tab-pane background behind the children.
    bool HasSpecialBackground() override;

    TabPanelDelegate* mDelegate;  // not owned
    OSTabPanelContainer* mContainer;
    uint8_t mInRedraw = 0;
};

// Draws the tabs control without its content area unless the worker's own
// Redraw runs: the clip less the tab content rectangle, then the next handler.
platform::carbon::OSStatus TabPanelCarbonEventHandler(platform::carbon::EventTarget* callRef,
                                                      platform::carbon::CarbonEvent* event, void* userData);

class OSTabPanelContainer : public TabPanel {
public:
    OSTabPanelContainer(TabPanelDelegate* delegate, const FontStructure& font, SubPane* parent, int panelIndex, Rect r,
                        unsigned char smallTabs);
    ~OSTabPanelContainer() override;

    // Parks the children's native controls in the window's root control;
    // false (reported) when the window has none.
    virtual bool SaveChildren();
    // Embeds the children's native controls under the (new) worker again.
    virtual void RestoreChildren();
    // Rebuilds the native tabs from the records.
    virtual void UpdateTabs();

    bool HasSpecialBackground() override { return false; }
    SubPane* GetWorkerPane() override { return mWorker; }
    void LostFocus() override;
    void GainedFocus() override;
    void MovePane(const Rect& bounds, bool redraw) override;
    // The worker shows whenever the panel does, whatever its page.
    void SetTabPanelVisible(bool visible) override;

    int getValue() override;
    // Reported to the delegate whether or not the tab changed.
    void setValue(int tab) override;
    void addPanel(const string& caption) override;
    void resetPanels() override;
    void setFont(const FontStructure& font) override;
    // Remakes the worker, keeping the selected tab and every child.
    void setSmallTabs(unsigned char small) override;
    void DeleteTab(long index) override;
    void Destroy() override { TabPanel::Destroy(); }
    // Keeps the selected tab across the rebuild.
    void SetCaption(int index, const string& caption) override;

    OSTabPanel* mWorker = nullptr;
    FontStructure mTabFont;
    uint8_t mSmallTabs = 0;
};
