// The tab panel's router, and the rule that panels show their current page.
#include "controls/panels/PanelControls.h"
#include "core/util/StringMap.h"
#include "windows/views/RuntimeView.h"

// The visibility rule runs before the mQuiet test, so a quiet change still swaps the pages and
// only the event is held back.
void RuntimeTabPanelRouter::tabPanelChanged(TabPanel*)
{
    TabPanelControl* control = mControl;
    TabPanelEnforceTabs(control);
    if (mQuiet) return;
    FirePagePanelChange(&control->panel);
}

namespace {

void FireFocus(TabPanelControl* control, TabPanel* pane, TabPanelEventRow row)
{
    RuntimeCode code = TabPanelEventCode(control, row);
    if (!code || !pane) return;
    // The lock keeps the pane whole while the handler runs, since the handler may close it.
    pane->Lock();
    reinterpret_cast<void (*)(RuntimeObject*)>(code)(&control->panel.control.header);
    pane->Unlock();
}

} // namespace

void RuntimeTabPanelRouter::TabPanelGotFocus(TabPanel* pane) { FireFocus(mControl, pane, kTabGotFocus); }
void RuntimeTabPanelRouter::TabPanelLostFocus(TabPanel* pane) { FireFocus(mControl, pane, kTabLostFocus); }

bool RuntimeTabPanelRouter::TabPanelHandleClick(TabPanel* pane, int x, int y, int)
{
    RuntimeCode code = TabPanelEventCode(mControl, kTabMouseDown);
    if (!code || !pane) return false;
    pane->Lock();
    // The handler gets panel coordinates: with the pane's left edge at 20, a click at window x 35
    // arrives as 15.
    const bool handled = reinterpret_cast<bool (*)(RuntimeObject*, int32_t, int32_t)>(code)(
        &mControl->panel.control.header, x - pane->mBounds.left, y - pane->mBounds.top);
    const bool died = pane->Unlock();
    // A pane that died in its handler counts as handled, so the caller does not go on working with
    // it.
    return died || handled;
}

void TabPanelEnforceTabs(TabPanelControl* control)
{
    // Passing the pane's true visibility, not plain true, keeps the children of a panel that is
    // itself hidden from being shown.
    if (SubPane* pane = control ? control->panel.control.mImp : nullptr) pane->SetTabPanelVisible(pane->IsTrulyVisible());
}

void EnforceAllRunViewTabPanels(RuntimeView* view)
{
    if (!view || !view->mControls) return;
    StringMapIterator<RuntimeObject*> entries(view->mControls);
    RuntimeObject* object = nullptr;
    while (entries.Next(object)) {
        // Tab panels go through their control and page panels straight to the pane; other
        // controls, and panels without a pane yet, are passed over.
        if (TabPanelControl* tab = AsTabPanel(object)) {
            TabPanelEnforceTabs(tab);
        } else if (PagePanelControl* page = AsPagePanel(object)) {
            if (SubPane* pane = page->control.mImp) pane->SetTabPanelVisible(pane->IsTrulyVisible());
        }
    }
}
