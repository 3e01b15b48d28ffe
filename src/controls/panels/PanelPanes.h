// The portable panes of the paged containers. A page panel shows the
// children whose page number (their tab-panel index, 1-based; 0 for none)
// equals its current page; a tab panel does the same with the current tab,
// which its implementation keeps. Both apply the page-visibility rule in
// SetTabPanelVisible and follow their children into view in
// VisibilityChanged. The tab panel reports tab changes, focus and clicks to
// its TabPanelDelegate (the control's router). The live panes are the
// platform's (CocoaPagePanel, CocoaTabPanel); the Carbon and drawn tab
// panels derive from TabPanel too.
#pragma once

#include <cstdint>

#include "core/util/FontStructure.h"
#include "text/String.h"
#include "windows/panes/SubPane.h"

struct PagePanelControl;
struct TabPanelControl;
class TabPanel;

// What a tab panel tells whoever owns it. The base does nothing and
// handles no click.
class TabPanelDelegate {
public:
    virtual ~TabPanelDelegate() = default;
    // The current tab changed (by a click or by setValue).
    virtual void tabPanelChanged(TabPanel*) {}
    virtual void TabPanelGotFocus(TabPanel*) {}
    virtual void TabPanelLostFocus(TabPanel*) {}
    // A mouse-down at (x, y), window coordinates; true when handled.
    virtual bool TabPanelHandleClick(TabPanel*, int x, int y, int modifiers) { return false; }
};

class PagePanel : public SubPane {
public:
    // From the control: its parent pane, panel index and bounds.
    PagePanel(PagePanelControl* control, unsigned char flag);
    // Without a control (no caller in the library builds one so).
    PagePanel(SubPane* parent, int panelIndex, Rect bounds, unsigned char flag);

    // PanelCount + 1; the children stay where they are.
    virtual void AppendPage();
    // The control's PanelCount; 0 without a control.
    virtual long GetCount();
    // The current page, 1-based.
    virtual long GetValue() { return mCurrentPage; }
    // A page before the 0-based index: later pages' children move up one.
    virtual void InsertPage(long index);
    // Closes the page's children and moves later pages' children down one.
    virtual void RemovePage(long index);

    // The control's Value := index; current page := index + 1; re-applies
    // the visibility when the pane is visible.
    void SetValue(long index);

    void SetTabPanelVisible(bool visible) override;
    void VisibilityChanged(bool visible) override;
    bool CanContain(SubPane* child, bool mustBeVisible, bool samePanel) override;
    bool IsPagePanel() override { return true; }
    bool MouseDownFallsThrough() override { return true; }
    long CurrentPage() override { return mCurrentPage; }

    int32_t mCurrentPage = 1;                  // 1-based
    PagePanelControl* mControl = nullptr;      // not counted; nil for a pane made without one
};

// One tab of an implementation that keeps its own tabs.
struct TabPanelItem {
    TabPanelItem* next;
    string caption;
};

class TabPanel : public SubPane {
public:
    TabPanel(TabPanelDelegate* delegate, const FontStructure& font, SubPane* parent, int panelIndex, Rect bounds);
    ~TabPanel() override;

    // The current tab, 1-based.
    virtual int getValue() = 0;
    virtual void setValue(int tab) = 0;
    // Appends a tab.
    virtual void addPanel(const string& caption) = 0;
    virtual void resetPanels() = 0;
    virtual void setFont(const FontStructure& font) = 0;
    virtual void setSmallTabs(unsigned char small) = 0;
    // The native removal of one tab (0-based).
    virtual void DeleteTab(long index) = 0;
    // A tab at the 0-based index: captions move up, later tabs' children move up one.
    virtual void InsertPanel(long index, const string& caption);
    // Closes the tab's children, deletes the tab, later tabs' children move down one.
    virtual void RemovePanel(long index);
    // Frees every tab record.
    virtual void Destroy() { DeletePanels(); }
    // The record's caption, without '&' markers.
    virtual void SetCaption(int index, const string& caption);
    virtual string GetCaption(int index);
    virtual int GetCount();
    // The 0-based tab at (x, y) of the panel's own coordinates; -1 for none.
    virtual long TabClickedOn(long x, long y) { return -1; }
    // Whether the implementation embeds its native tab control in itself as
    // a child sharing the panel's control handle (that child follows the
    // panel, whatever its page). An implementation without one answers
    // false and spares the visibility rule a handle lookup per child.
    virtual bool EmbedsNativeTabControl() { return true; }

    void SetTabPanelVisible(bool visible) override;
    void VisibilityChanged(bool visible) override;
    bool CanContain(SubPane* child, bool mustBeVisible, bool samePanel) override;
    // The delegate takes the click first; otherwise the SubPane rule.
    bool HandleClick(int x, int y, int modifiers) override;
    // MouseDrag and MouseUp with coordinates relative to the panel.
    void HandleMouseDrag(int x, int y) override;
    void HandleMouseUp(int x, int y) override;
    bool IsTabPanel() override { return true; }
    long CurrentPage() override { return getValue(); }

    void DeletePanels();
    TabPanelItem* ItemAt(int index) const;

    FontStructure mFont;
    TabPanelDelegate* mDelegate;               // not owned
    TabPanelControl* mControl = nullptr;       // not counted; set by CreatePane
    TabPanelItem* mTabs = nullptr;             // owned
};

// Renumbers the children of a panel above a page: every child whose page
// is greater than index moves by delta, through its control's TabPanelIndex
// setter when it has a control, else on the pane. Children that are closing
// are left alone.
void ShiftPanelChildren(SubPane* panel, long index, int delta);
// Closes and unlinks the children on the page (1-based), last first.
void ClosePanelPage(SubPane* panel, long page);
