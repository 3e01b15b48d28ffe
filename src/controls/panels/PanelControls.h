// The language's PagePanel and TabPanel (a TabPanel is a PagePanel whose
// pages are chosen by tabs): their object records, classes, the router
// between a tab panel's pane and its control, and the rule that makes
// every panel of a window show its current page. The exported accessors
// are in include/ombrix/panels.h.
#pragma once

#include <ombrix/panels.h>

#include <cstdint>

#include "controls/panels/PanelPanes.h"
#include "core/classes/ObjectDefinition.h"
#include "windows/controls/ControlTextStyle.h"
#include "windows/controls/RuntimeControl.h"

class RuntimeTabPanelRouter;
struct RuntimeView;

struct PagePanelControl {
    RuntimeControl control;
    int32_t mPanelCount;                // pages
    int32_t mValue;                     // the current page, 0-based
};

struct TabPanelControl {
    PagePanelControl panel;
    stringStorage* mTabDefinition;      // held; captions by line ends, read by CreatePane
    RuntimeTabPanelRouter* mRouter;     // owned
    ObjFontStructure mStyle;
    uint8_t mSmallTabs;
};

ObjectDefinition* PagePanelClass();
ObjectDefinition* TabPanelClass();

// The control's object when it is of these classes (a TabPanel is also a PagePanel), else nil.
PagePanelControl* AsPagePanel(RuntimeObject* object);
TabPanelControl* AsTabPanel(RuntimeObject* object);

// The TabPanel events, in their order; Change is PagePanel's.
enum TabPanelEventRow { kTabGotFocus = 0, kTabLostFocus, kTabMouseDown, kTabMouseDrag, kTabMouseUp };
RuntimeCode TabPanelEventCode(TabPanelControl* control, TabPanelEventRow row);
RuntimeCode PagePanelChangeCode(PagePanelControl* control);
// Raises Change with the control (not locked); false when it has no handler.
bool FirePagePanelChange(PagePanelControl* control);

// Turns the tab pane's reports into the control's events.
class RuntimeTabPanelRouter final : public TabPanelDelegate {
public:
    explicit RuntimeTabPanelRouter(TabPanelControl* control) : mControl(control) {}
    // Applies the tab visibility, then raises Change.
    void tabPanelChanged(TabPanel* pane) override;
    void TabPanelGotFocus(TabPanel* pane) override;
    void TabPanelLostFocus(TabPanel* pane) override;
    // MouseDown relative to the pane; true when handled or the pane died.
    bool TabPanelHandleClick(TabPanel* pane, int x, int y, int modifiers) override;
    TabPanelControl* Control() const { return mControl; }

    // While set (the pane being built), a tab change only applies the visibility.
    int32_t mQuiet = 0;

private:
    TabPanelControl* mControl;  // not counted
};

// The pane's SetTabPanelVisible with its own IsTrulyVisible answer.
void TabPanelEnforceTabs(TabPanelControl* control);
// Every tab and page panel of the view shows its current page.
void EnforceAllRunViewTabPanels(RuntimeView* view);
