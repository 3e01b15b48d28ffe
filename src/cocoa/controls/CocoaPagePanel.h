// The AppKit page panel: the pane (CocoaPagePanel, a PagePanel whose
// pages are made by showing and hiding its children, all subviews of one
// plain pane view) and its controller (OXPagePanelController). The
// controller keeps a transition style and a background flag for a page
// transition (Transition.h); its three transition steps stay empty, so
// pages switch without animation.
#pragma once

#include "cocoa/panes/OXPaneController.h"
#include "controls/panels/PanelPanes.h"

class OXPagePanelController;

class CocoaPagePanel final : public PagePanel {
public:
    CocoaPagePanel(PagePanelControl* control, unsigned char flag);
    CocoaPagePanel(SubPane* parent, int panelIndex, Rect bounds, unsigned char flag);

    // The portable rule inside one autorelease pool, between the
    // controller's transition steps; the children follow even when the
    // panel's own flag does not change.
    void SetTabPanelVisible(bool visible) override;
    // The controller; prints " no OXPagePanelController" when there is none.
    OXPagePanelController* controller();
};

class OXPagePanelController final : public OXPaneController {
    OX_OBJC_CLASS(OXPagePanelController, OXPaneController)
public:
    // "initWithFrame:withOwner:".
    static platform::objc::Ref<OXPagePanelController> Make(platform::appkit::Rect frame, SubPane* owner);

    void initialContentView() {}
    void setFinalView() {}
    void performTransition() {}
    int transitionStyle() const { return mTransitionStyle; }
    void setTransitionStyle(int style) { mTransitionStyle = style; }
    // Stores the flag and redraws.
    void setBackground(char background);
    char background() const { return mBackground; }
    platform::appkit::Rect bounds() const;
    // Logs "View isOpaque" for an opaque view, then redraws it.
    void display();
    void drawRect(platform::appkit::Rect r);
    // With the background flag: the window colour over r, the frame in black.
    void drawBackground(platform::appkit::Rect r);

private:
    OXPagePanelController() = default;
    int mTransitionStyle = 0;
    char mBackground = 0;
};
