// The AppKit tab panel: the pane (CocoaTabPanel, a TabPanel whose tabs are
// the items of an AppKit tab view), its controller (OXTabViewController,
// also the tab view's delegate, which reports every selection to the
// TabPanelDelegate) and the view (OXNSTabView). Each tab's page is a pane
// view of the same controller, so a click on a page's free area reaches
// the panel like a click on the tab view.
//
// Besides the AppKit behaviour: TabClickedOn answers -1 where no tab lies;
// a page added later takes the drop types registered before it;
// setSmallTabs changes a live panel's tab size; getValue answers 0 while
// there is no tab.
#pragma once

#include "cocoa/controls/OXControlView.h"
#include "cocoa/panes/OXPaneController.h"
#include "controls/panels/PanelPanes.h"
#include "platform/appkit/TabView.h"

class OXTabViewController;

class CocoaTabPanel final : public TabPanel {
public:
    CocoaTabPanel(TabPanelDelegate* delegate, const FontStructure& font, SubPane* parent, int panelIndex, Rect bounds,
                  bool small);

    int getValue() override;
    void setValue(int tab) override;
    void addPanel(const string& caption) override;
    void resetPanels() override;
    void setFont(const FontStructure& font) override;
    void setSmallTabs(unsigned char small) override;
    // The tab view's own removal; RemovePanel does the page bookkeeping around it.
    void DeleteTab(long index) override;
    // The tab view's own insertion; the later tabs' controls move up one
    // with their pages, and the visibility follows.
    void InsertPanel(long index, const string& caption) override;
    void SetCaption(int index, const string& caption) override;
    string GetCaption(int index) override;
    int GetCount() override;
    long TabClickedOn(long x, long y) override;
    // The tabs are the tab view's own, not a child pane.
    bool EmbedsNativeTabControl() override { return false; }
    void DeletePanels();
};

// The controller the pane's bridge holds; reports an internal check when there is none.
OXTabViewController* controller(CocoaTabPanel* pane);

class OXNSTabView final : public OXControlView<platform::appkit::TabView> {
    OX_OBJC_CLASS(OXNSTabView, platform::appkit::TabView)
public:
    static platform::objc::Ref<OXNSTabView> Make(platform::appkit::Rect frame);
    // The controller is both the event delegate and the tab view's delegate.
    void setDelegate(Object* controller);
    // A tab under the mouse is selected first; then the assistant has the click.
    void mouseDown(Event* event) override;
    void mouseDragged(Event* event) override { OXEventAssistant::mouseDragged(event, mDelegate.get()); }
    // The delegate's answer when it has one; otherwise YES.
    bool acceptsFirstResponder() override;

private:
    explicit OXNSTabView(platform::appkit::Rect frame) : OXControlView(frame) {}
    ~OXNSTabView() override = default;
};

class OXTabViewController final : public OXPaneController {
    OX_OBJC_CLASS(OXTabViewController, OXPaneController)
public:
    using TabView = platform::appkit::TabView;
    using TabViewItem = platform::appkit::TabViewItem;

    // "initWithFrame:withOwner:withOXDelegate:".
    static platform::objc::Ref<OXTabViewController> Make(platform::appkit::Rect frame, CocoaTabPanel* owner,
                                                         TabPanelDelegate* delegate);

    OXNSTabView* tabview() const { return dynamic_cast<OXNSTabView*>(view()); }
    CocoaTabPanel* oxTabPanel() const { return static_cast<CocoaTabPanel*>(owner()); }
    TabPanelDelegate* oxDelegate() const { return mOXDelegate; }
    void forgetDelegate() { mOXDelegate = nullptr; }

    // The tab view's delegate message (sent with objects, as AppKit sends it).
    void tabView_didSelectTabViewItem(platform::objc::Object* sender, platform::objc::Object* item);
    void addPanelWithTitle(const char* title);
    // A page view of the tab view's size, whose delegate is this controller.
    void insertTabWithTitle_atIndex(const char* title, int index);
    void setTitle_atIndex(const char* title, int index);
    const char* titleAtIndex(int index) const;
    void removeTabAtIndex(int index);
    void deleteAllTabs();
    void setOXFontStructure(const FontStructure* font);
    // The tab view and every page take the type.
    void addDropType(const char* type);

    BOOL mouseDownToDelegate(Event* event) override;
    BOOL mouseUpToDelegate(Event* event) override;
    BOOL becomeFirstResponderToDelegate() override;
    BOOL resignFirstResponderToDelegate() override;
    // The pages keep the controller too: they let go of it.
    void removeRefs() override;

private:
    OXTabViewController() = default;
    TabPanelDelegate* mOXDelegate = nullptr;
};
