// Showing, hiding, enabling, activation, tab-panel pages, the tab order and
// the keyboard focus of panes.
#include <algorithm>

#include "app/EventFocus.h"
#include "app/EventQueue.h"
#include "core/util/Assert.h"
#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/PaneControlServices.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowPane.h"

namespace {

// Whether the pane holds the keyboard focus: it is the focus pane, or its
// view is its window's first responder.
bool HoldsFocus(SubPane* pane)
{
    if (GetFocusPane() == pane) return true;
    // Without a Cocoa delegate, or with a view of another class, this is null and only the focus
    // pane test above counts.
    auto* view = pane->mCocoaDelegate ? dynamic_cast<platform::appkit::View*>(pane->mCocoaDelegate->GetView()) : nullptr;
    platform::appkit::Window* window = view ? view->window() : nullptr;
    return window && window->FirstResponderView() == view;
}

} // namespace

bool SubPane::IsTrulyVisible()
{
    // Both flags must be set on the pane and on each ancestor, so one hidden container or one page
    // that is not current hides everything below it.
    for (SubPane* p = this; p; p = p->GetParent())
        if (!p->mVisible || !p->mTabPanelVisible) return false;
    return true;
}

void SubPane::ShowPane(bool show)
{
    SubPane* parent = GetParent();
    if (mVisible == show) {
        // The state is already recorded, but its effect may have been put off below. It is
        // delivered now if the pane has no parent, or if it is being shown on a visible page under
        // a visible parent.
        if (mVisibilityPending && (!parent || (mTabPanelVisible && show && parent->IsTrulyVisible()))) {
            mVisibilityPending = 0;
            VisibilityChanged(mVisible);
        }
        return;
    }
    mVisible = show;
    // Under a hidden ancestor only the wish is stored. When the parent is shown later, its loop
    // over the children calls ShowPane(true) again, and the pending branch above finishes the job.
    if (show && parent && !parent->IsTrulyVisible()) {
        mVisibilityPending = 1;
        return;
    }
    // A pane with a page index above 0 whose page is not showing stops here: mVisible is recorded,
    // and SetTabPanelVisible applies it when the page comes up. For other panes the flag simply
    // follows show.
    if (!mTabPanelVisible) {
        if (mTabPanelIndex > 0) return;
        mTabPanelVisible = show;
    }
    if (!show && GetFocusPane() == this) InvalidateFocus();
    const std::vector<SubPane*> children = Children();
    // Children get the same call, so showing a parent also asks for children that had been hidden
    // one by one.
    for (SubPane* child : children) child->ShowPane(show);
    VisibilityChanged(show);
}

void SubPane::VisibilityChanged(bool visible)
{
    InvalidatePane(true);
    // The focus is looked up before the view is hidden and dropped before SetHidden(true), so a
    // view going out of sight does not keep the keys.
    const bool focused = HoldsFocus(this);
    if (visible) {
        if (mCocoaDelegate) mCocoaDelegate->SetHidden(false);
    } else {
        if (focused) InvalidateFocus();
        if (mCocoaDelegate) mCocoaDelegate->SetHidden(true);
    }
}

void SubPane::SetTabPanelVisible(bool shown)
{
    const std::vector<SubPane*> children = Children();
    // Children are updated before the early return below, since their flags can differ from this
    // pane's.
    for (SubPane* child : children) child->SetTabPanelVisible(shown);
    if (bool(mTabPanelVisible) == shown) return;
    // A pane hidden by ShowPane only records the page state; changing its view here would show it
    // against mVisible.
    if (mVisible) {
        if (!shown && HoldsFocus(this)) InvalidateFocus();
        mTabPanelVisible = shown;
        VisibilityChanged(shown);
    } else {
        mTabPanelVisible = shown;
    }
}

void SubPane::SetTabPanelIndex(long index)
{
    mTabPanelIndex = int32_t(index);
    // A plain container hands its index to the controls embedded in it. Tab and page panels don't,
    // because their contents carry page numbers of their own.
    if (!IsTabPanel() && !IsPagePanel()) {
        const std::vector<SubPane*> children = Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (SubPane* owner = (*it)->GetOwnerPane(); owner && owner->Embedder() == this) owner->SetTabPanelIndex(index);
    }
    // The nearest enclosing panel decides and the walk ends there: with index 2 the pane shows
    // only while that panel's current page is 2. Only a tab panel also takes over the native
    // parent. With no panel above, the visibility flag stays as it was.
    for (SubPane* p = GetParent(); p; p = p->GetParent()) {
        if (p->IsPagePanel()) {
            SetTabPanelVisible(index == p->CurrentPage());
            return;
        }
        if (p->IsTabPanel()) {
            SetTabPanelVisible(index == p->CurrentPage());
            if (mCocoaDelegate) mCocoaDelegate->ReassignParent(p);
            return;
        }
    }
}

bool SubPane::IsOnTabPanel()
{
    for (SubPane* p = GetParent(); p; p = p->GetParent())
        if (p->IsTabPanel()) return true;
    return false;
}

void SubPane::EnablePane(bool enable, bool redraw)
{
    if (bool(mEnabled) == enable) return;
    SubPane* parent = GetParent();
    // A pane can't be enabled under a disabled parent, and the request is not remembered, so it
    // must be made again once the parent is enabled.
    if (enable && parent && !parent->mEnabled) return;
    mEnabled = enable;
    if (mCocoaDelegate) mCocoaDelegate->EnablePane(enable, redraw);
    if (redraw && !mNoEnableRedraw) InvalidatePane(true);
    if (!enable && GetFocusPane() == this) {
        // The window's own record is cleared too, or it would still name a disabled pane as its
        // focus.
        if (Window* window = GetSubPaneWindow(this)) window->mFocusPane = nullptr;
        InvalidateFocus();
    }
}

int SubPane::HandleAction(int action)
{
    // Actions 5 to 8 change this pane; every action, including the 1000 and 1001 sent on
    // activation, then goes on to the children.
    switch (action) {
    case 5: EnablePane(true, true); break;
    case 6: EnablePane(false, true); break;
    case 7: ShowPane(true); break;
    case 8: ShowPane(false); break;
    default: break;
    }
    const std::vector<SubPane*> children = Children();
    for (SubPane* child : children) child->HandleAction(action);
    return 0;
}

void SubPane::Activate()
{
    if (mClosing || mActive) return;
    // Set before any handler runs, so a nested call to Activate returns at once. The pane acts
    // before its children here, and after them in Deactivate.
    mActive = 1;
    HandleAction(1000);
    const std::vector<SubPane*> children = Children();
    for (SubPane* child : children) child->Activate();
}

void SubPane::Deactivate()
{
    if (mClosing || !mActive) return;
    mActive = 0;
    const std::vector<SubPane*> children = Children();
    for (SubPane* child : children) child->Deactivate();
    // mAutoDeactivate holds back only this action; mActive is cleared on the pane either way.
    if (mAutoDeactivate) HandleAction(1001);
}

bool SubPane::AcceptFocus() { return mEnabled && IsTrulyVisible() && mCocoaDelegate && mCocoaDelegate->CanSetFocus(); }

void SubPane::SetFocus()
{
    Window* window = GetSubPaneWindow(this);
    if (!window || !AcceptFocus()) return;
    // The window remembers the pane even while it is inactive; the keyboard focus itself moves
    // only in the active window.
    window->mFocusPane = this;
    if (!window->IsActiveWindow()) return;
    if (mCocoaDelegate) mCocoaDelegate->SetFocus();
    SetFocusPane(this);
    if (window->mWindowType == 9) Window::mGFWFocus = true;
}

void InvalidateFocus()
{
    SubPane* focus = GetFocusPane();
    Window* window = GetSubPaneWindow(focus);
    auto* view = window && window->mCocoaDelegate ? dynamic_cast<platform::appkit::View*>(window->mCocoaDelegate->GetView())
                                                  : nullptr;
    platform::appkit::Window* platformWindow = view ? view->window() : nullptr;
    // With no native window the focus pane is cleared directly. Otherwise the native window gives
    // up its first responder, and the current event queue's focus pane is cleared with it.
    if (!platformWindow) {
        SetFocusPane(nullptr);
        return;
    }
    platformWindow->makeFirstResponder(nullptr);
    if (PumpedEventQueue* layer = EnvironmentQueue()) layer->mFocusPane = nullptr;
}

SubPane* SubPane::GetFocusableChild(bool backwards)
{
    const std::vector<SubPane*> children = Children();
    // Panes owned by this one are passed over with all they contain. A child that can't take the
    // focus is still searched, and in both directions a child is tried before its own descendants.
    auto visit = [&](SubPane* child) -> SubPane* {
        if (child->GetOwnerPane() == this) return nullptr;
        if (child->AcceptFocus() && child->TabStop()) return child;
        return child->GetFocusableChild(backwards);
    };
    if (backwards) {
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (SubPane* found = visit(*it)) return found;
    } else {
        for (SubPane* child : children)
            if (SubPane* found = visit(child)) return found;
    }
    return nullptr;
}

bool SubPane::HasAnyFocusableExcept(SubPane* except)
{
    // Only the excepted pane itself is left out; its descendants still count.
    if (this != except && AcceptFocus()) return true;
    for (SubPane* child : Children()) {
        if (child != except && child->AcceptFocus()) return true;
        if (child->HasAnyFocusableExcept(except)) return true;
    }
    return false;
}

int32_t SubPane::GetTabOrderIndex()
{
    auto tabIndex = GetPaneControlServices().tabIndex;
    return mRunControl && tabIndex ? tabIndex(mRunControl) : -1;
}

void SubPane::SetTabOrderIndex(unsigned long index)
{
    SubPane* parent = GetParent();
    if (!parent) parent = GetSubPaneWindow(this);
    if (!parent || parent == this) return;
    // The search and the renumbering below dereference each entry, so the list must hold no empty
    // slots.
    parent->SqueezeChildren();
    std::vector<SubPane*>& list = parent->mControls;
    auto found = std::find(list.begin(), list.end(), this);
    if (found != list.end())
        list.erase(found);
    else
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/SubPane", 4675, "found", nullptr);
    // The pane goes before the first sibling whose index is equal or higher: among 0, 1 and 3,
    // index 2 lands before 3. Owned panes and those answering -1 are skipped, and without a match
    // it goes last.
    auto position = std::find_if(list.begin(), list.end(), [&](SubPane* child) {
        if (child->GetOwnerPane() == parent) return false;
        const int32_t childIndex = child->GetTabOrderIndex();
        return childIndex != -1 && uint32_t(childIndex) >= uint32_t(index);
    });
    list.insert(position, this);
    // Both the erase and the insert shift entries, so each child's stored slot is written again to
    // match its position.
    for (size_t i = 0; i < list.size(); ++i) list[i]->mChildSlot = i;
}

SubPane* SubPane::getDefaultPane()
{
    // A candidate that is hidden or disabled does not end the search; the next child is asked. A
    // pane without children answers null here.
    for (SubPane* child : Children())
        if (SubPane* found = child->getDefaultPane(); found && found->IsTrulyVisible() && found->mEnabled) return found;
    return nullptr;
}

SubPane* SubPane::getCancelPane()
{
    for (SubPane* child : Children())
        if (SubPane* found = child->getCancelPane(); found && found->IsTrulyVisible() && found->mEnabled) return found;
    return nullptr;
}
