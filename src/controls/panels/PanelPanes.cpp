// The page-visibility rule and the page and tab bookkeeping of the
// portable panel panes.
#include <ombrix/controls.h>

#include <algorithm>
#include <vector>

#include "app/EventFocus.h"
#include "controls/panels/PanelControls.h"
#include "text/TextTransforms.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/WindowPane.h"

namespace {

// Whether the pane holds the keyboard focus.
bool HoldsFocus(SubPane* pane) { return GetFocusPane() == pane; }

// The panel's own flag follows visible (step 2 of the rule): only the flag
// while the panel is hidden; otherwise the focus goes when hiding, and the
// panel is told.
void FollowTabVisibility(SubPane* panel, bool visible)
{
    // An unchanged flag ends here. This also stops the loop between the two functions:
    // VisibilityChanged(true) calls SetTabPanelVisible again, which comes back with the flag
    // already set.
    if (bool(panel->mTabPanelVisible) == visible) return;
    if (!panel->mVisible) {
        panel->mTabPanelVisible = visible;
        return;
    }
    if (!visible && HoldsFocus(panel)) InvalidateFocus();
    // Set before the notice goes out, because VisibilityChanged reads the flag to decide which
    // children to show.
    panel->mTabPanelVisible = visible;
    panel->VisibilityChanged(visible);
}

// A child belongs to the panel when it sits on a page (numbered from 1), the panel itself is
// showing, and its bounds lie within the panel's; touching edges count as inside.
bool InsidePanel(SubPane* panel, SubPane* child)
{
    const Rect& r = child->mBounds;
    const Rect& p = panel->mBounds;
    return child->mTabPanelIndex >= 1 && panel->mTabPanelVisible && r.top >= p.top && r.left >= p.left &&
           r.bottom <= p.bottom && r.right <= p.right;
}

} // namespace

// The index counts from 0 but children store pages from 1, so "above index" means the page at
// index and those after it. For index 1 and delta +1, children on pages 2 and 3 move to 3 and 4,
// and page 1 stays.
void ShiftPanelChildren(SubPane* panel, long index, int delta)
{
    // A copy, so the loop does not depend on the child list staying unchanged while the children
    // are renumbered.
    const std::vector<SubPane*> children = panel->Children();
    for (SubPane* child : children) {
        if (child->mClosing || child->mTabPanelIndex <= index) continue;
        const int32_t page = child->mTabPanelIndex + delta;
        // A control's main pane is moved through the control's setter; other panes are renumbered
        // directly.
        if (RuntimeControl* control = child->mRunControl; control && control->mImp == child)
            ControlTabPanelIndexSetter(&control->header, 0, page);
        else
            child->SetTabPanelIndex(page);
    }
}

// Here the page counts from 1, as the children store it, so callers pass index + 1.
void ClosePanelPage(SubPane* panel, long page)
{
    // Collected first: closing a child changes the list.
    std::vector<SubPane*> doomed;
    for (SubPane* child : panel->Children())
        if (child->mTabPanelIndex == page) doomed.push_back(child);
    // Closes the last collected child first.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        SubPane* child = *it;
        if (RuntimeControl* control = child->mRunControl; control && control->mImp == child)
            ControlClose(&control->header);
        else
            child->Close();
    }
}

// ---- PagePanel

PagePanel::PagePanel(PagePanelControl* control, unsigned char flag)
    : SubPane(control->control.mWindowPane, control->control.mPanelIndex, control->control.mBounds, flag),
      mControl(control)
{
}

PagePanel::PagePanel(SubPane* parent, int panelIndex, Rect bounds, unsigned char flag)
    : SubPane(parent, panelIndex, bounds, flag)
{
}

// A page is no object, only a number that children carry, so adding one at the end just raises the
// count.
void PagePanel::AppendPage()
{
    if (mControl) ++mControl->mPanelCount;
}

long PagePanel::GetCount() { return mControl ? mControl->mPanelCount : 0; }

// Inserting at 0 while page 3 is current moves its children to page 4 and the current page with
// them, so Value goes from 2 to 3. Inserting at 2 instead leaves page 3 current, now the new empty
// page. Neither raises Change.
void PagePanel::InsertPage(long index)
{
    if (!mControl) return;
    AppendPage();
    if (index >= 0 && index <= GetCount()) ShiftPanelChildren(this, index, +1);
    // A page before the current one moves the current page along, so the
    // same controls stay in view.
    const bool before = index >= 0 && index < mCurrentPage - 1;
    if (before) {
        ++mCurrentPage;
        mControl->mValue = mCurrentPage - 1;
    }
    if (before || index == mCurrentPage - 1) SetTabPanelVisible(IsTrulyVisible());
}

void PagePanel::RemovePage(long index)
{
    if (!mControl) return;
    --mControl->mPanelCount;
    // Closed before the shift, which would otherwise move these children onto the page before.
    ClosePanelPage(this, index + 1);
    ShiftPanelChildren(this, index, -1);
    // Closing children can run other code, so the link to the control is tested again before its
    // record is used.
    if (!mControl) return;
    // Taken before mCurrentPage is lowered below. Otherwise removing page 0 with page 2 current
    // would lower it to 1 and look like the removal of the shown page.
    const bool shown = index == mCurrentPage - 1;
    // A page before the current one: the current page moves down with its controls.
    if (index >= 0 && index < mCurrentPage - 1) {
        --mCurrentPage;
        mControl->mValue = mCurrentPage - 1;
        SetTabPanelVisible(IsTrulyVisible());
    }
    if (mControl->mPanelCount > 0 && shown) {
        // The following page takes the place of the removed one, or the new last page if there is
        // none: removing index 2 of 3 pages shows index 1.
        SetValue(std::min<long>(index, mControl->mPanelCount - 1));
        FirePagePanelChange(mControl);
    }
}

// Neither limits the index nor raises Change; both are left to the callers. While the panel is
// hidden only the numbers change, and VisibilityChanged brings the children in line later.
void PagePanel::SetValue(long index)
{
    if (mControl) mControl->mValue = int32_t(index);
    mCurrentPage = int32_t(index + 1);
    if (mVisible) SetTabPanelVisible(mTabPanelVisible);
}

void PagePanel::SetTabPanelVisible(bool visible)
{
    const std::vector<SubPane*> children = Children();
    // The children are switched before the panel's own flag, each shown only if its page is the
    // current one.
    for (SubPane* child : children) child->SetTabPanelVisible(visible && child->mTabPanelIndex == mCurrentPage);
    FollowTabVisibility(this, visible);
}

void PagePanel::VisibilityChanged(bool visible)
{
    if (visible) SetTabPanelVisible(mTabPanelVisible);
    SubPane::VisibilityChanged(visible);
}

bool PagePanel::CanContain(SubPane* child, bool, bool) { return InsidePanel(this, child); }

// ---- TabPanel

TabPanel::TabPanel(TabPanelDelegate* delegate, const FontStructure&, SubPane* parent, int panelIndex, Rect bounds)
    : SubPane(parent, panelIndex, bounds), mDelegate(delegate)
{
}

TabPanel::~TabPanel() { DeletePanels(); }

void TabPanel::DeletePanels()
{
    while (TabPanelItem* item = mTabs) {
        // The head moves on before the item is deleted, so the list ends up empty and a second
        // call does nothing.
        mTabs = item->next;
        delete item;
    }
}

// A negative index or one past the end gives null, which GetCaption turns into an empty string and
// SetCaption ignores.
TabPanelItem* TabPanel::ItemAt(int index) const
{
    if (index < 0) return nullptr;
    TabPanelItem* item = mTabs;
    for (; item && index > 0; --index) item = item->next;
    return item;
}

int TabPanel::GetCount()
{
    int n = 0;
    for (TabPanelItem* item = mTabs; item; item = item->next) ++n;
    return n;
}

string TabPanel::GetCaption(int index)
{
    TabPanelItem* item = ItemAt(index);
    return item ? item->caption : string();
}

void TabPanel::SetCaption(int index, const string& caption)
{
    if (TabPanelItem* item = ItemAt(index)) item->caption = StripAmpersand(caption, nullptr);
}

// Adds the tab at the end, then moves captions rather than items. Inserting X at 1 into A, B, C
// gives A, B, C, X first, then A, X, B, C.
void TabPanel::InsertPanel(long index, const string& caption)
{
    addPanel(caption);
    if (index < 0 || index > GetCount()) return;
    // Runs from the end down, so each caption is copied before its own place is overwritten.
    for (long i = GetCount() - 1; i > index; --i) SetCaption(int(i), GetCaption(int(i - 1)));
    SetCaption(int(index), caption);
    Refresh();
    ShiftPanelChildren(this, index, +1);
    // The children of the current tab have just moved one page up, so the visibility has to be
    // worked out again.
    if (index == getValue() - 1) SetTabPanelVisible(IsTrulyVisible());
}

void TabPanel::RemovePanel(long index)
{
    ClosePanelPage(this, index + 1);
    // Read before DeleteTab, after which the pane may answer differently.
    const int current = getValue();
    DeleteTab(index);
    ShiftPanelChildren(this, index, -1);
    const int count = GetCount();
    if (count > 0 && current - 1 == index) {
        SetTabPanelVisible(IsTrulyVisible());
        // Tabs count from 1 here: removing the third of 3 tabs while it is current selects min(3,
        // 2), the second.
        setValue(std::min(current, count));
    }
}

void TabPanel::SetTabPanelVisible(bool visible)
{
    const int current = getValue();
    // Null unless the pane embeds a native tab control; the test of own below then keeps children
    // without a handle from matching.
    platform::objc::Object* own = EmbedsNativeTabControl() ? getControlHandle() : nullptr;
    const std::vector<SubPane*> children = Children();
    for (SubPane* child : children) {
        const bool onPage = visible && child->mTabPanelIndex == current;
        // The native tab control an implementation embeds in itself follows the panel.
        if (!onPage && visible && own && child->getControlHandle() == own) child->SetTabPanelVisible(true);
        else child->SetTabPanelVisible(onPage);
    }
    FollowTabVisibility(this, visible);
}

void TabPanel::VisibilityChanged(bool visible)
{
    if (visible) SetTabPanelVisible(mTabPanelVisible);
    SubPane::VisibilityChanged(visible);
}

bool TabPanel::CanContain(SubPane* child, bool, bool) { return InsidePanel(this, child); }

bool TabPanel::HandleClick(int x, int y, int modifiers)
{
    // True can also mean that the pane died in the handler, so nothing of it may be touched after
    // that.
    if (mDelegate && mDelegate->TabPanelHandleClick(this, x, y, modifiers)) return true;
    return SubPane::HandleClick(x, y, modifiers);
}

void TabPanel::HandleMouseDrag(int x, int y)
{
    RuntimeCode drag = mControl ? TabPanelEventCode(mControl, kTabMouseDrag) : nullptr;
    if (!drag) return;
    // The handler may close the panel, and Unlock below still needs the pane, so it is held during
    // the call.
    Lock();
    reinterpret_cast<void (*)(RuntimeObject*, int32_t, int32_t)>(drag)(&mControl->panel.control.header,
                                                                       x - mBounds.left, y - mBounds.top);
    Unlock();
}

void TabPanel::HandleMouseUp(int x, int y)
{
    RuntimeCode up = mControl ? TabPanelEventCode(mControl, kTabMouseUp) : nullptr;
    if (!up) return;
    // The coordinates are made relative to the pane: x 130 in a pane whose left edge is 100
    // arrives as 30.
    reinterpret_cast<void (*)(RuntimeObject*, int32_t, int32_t)>(up)(&mControl->panel.control.header,
                                                                     x - mBounds.left, y - mBounds.top);
}
