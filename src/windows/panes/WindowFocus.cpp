// The window's share of input: the focus order of Tab and shift-Tab through
// the pane tree, the pane that gets the focus on activation, the window's
// own keys (Tab, Escape, Return and Enter, command-period), and clicks and
// wheel events given to the top-level panes, topmost first.
#include <algorithm>

#include "app/EventFocus.h"
#include "app/MainLoop.h"
#include "windows/panes/PaneControlServices.h"
#include "windows/panes/WindowPane.h"

namespace {

constexpr short kCommandKey = 0x100, kShiftKey = 0x200, kOptionKey = 0x800, kControlKey = 0x1000;
constexpr unsigned char kTabChar = 9, kReturnChar = 13, kEnterChar = 3, kEscapeChar = 27;

// A pane that takes the focus but is no tab stop fails here, yet the walks below still search its
// children.
bool FocusableItself(SubPane* pane) { return pane->AcceptFocus() && pane->TabStop(); }

// The container a pane's owner sits in, the window when it has no parent.
SubPane* ContainerOf(SubPane* owner, Window* window)
{
    SubPane* parent = owner->Embedder();
    return parent ? parent : window;
}

// The right and bottom edges are outside, so a point on the edge shared by two adjacent panes hits
// just one of them: with left 0 and right 10, x = 10 misses.
bool Inside(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The pane's bounds as its delegate clips them.
Rect ClippedBounds(SubPane* pane)
{
    Rect r = pane->mBounds;
    if (pane->mDelegate) pane->mDelegate->PaneClipToBounds(pane, &r);
    return r;
}

} // namespace

// Walks the pane tree parent first: the children of the current pane, then the siblings after it,
// then the siblings after its container, and so on up to the window. With top-level panes A, B, C
// and B current, B's children are asked first, then C. A null current starts at the window's first
// pane.
SubPane* Window::GetNextFocusPane(SubPane* current)
{
    SubPane* owner = current ? current->GetOwnerPane() : nullptr;
    SubPane* container = this;
    if (owner) {
        if (SubPane* inside = owner->GetFocusableChild(false)) return inside;
        container = ContainerOf(owner, this);
    }
    while (container) {
        bool passed = owner == nullptr;
        for (SubPane* child : std::vector<SubPane*>(container->Children())) {
            // Everything up to and including the owner is skipped. A null owner counts as passed
            // already, so the whole level is searched.
            if (!passed) {
                passed = child == owner;
                continue;
            }
            if (FocusableItself(child)) return child;
            if (SubPane* inside = child->GetFocusableChild(false)) return inside;
        }
        if (container == this) break;
        // One level up, the container just exhausted is the pane to continue after.
        owner = container->GetOwnerPane();
        container = ContainerOf(owner, this);
    }
    // Nothing follows the current pane, so the order wraps round to the window's first focusable
    // pane.
    return GetFocusableChild(false);
}

// The reverse of GetNextFocusPane: siblings before the owner from last to first, then the
// container itself, then the levels above it. The result is only a candidate; the caller sets the
// focus.
SubPane* Window::GetPrevFocusPane(SubPane* current)
{
    SubPane* owner = current ? current->GetOwnerPane() : nullptr;
    SubPane* container = owner ? ContainerOf(owner, this) : this;
    SubPane* found = nullptr;
    while (container && !found) {
        const std::vector<SubPane*> children = container->Children();
        bool passed = owner == nullptr;
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (!passed) {
                passed = *it == owner;
                continue;
            }
            if (FocusableItself(*it)) {
                found = *it;
                break;
            }
            if (SubPane* inside = (*it)->GetFocusableChild(true)) {
                found = inside;
                break;
            }
        }
        if (found) break;
        if (container == this) break;
        // Forward, a container comes before its children, so going back from its first child lands
        // on the container. The descent at the end is skipped in that case: the container's first
        // focusable child is then the current pane, and descending would lead back among the
        // children just left.
        if (FocusableItself(container)) {
            found = container;
            break;
        }
        owner = container->GetOwnerPane();
        container = ContainerOf(owner, this);
    }
    if (!found) found = GetFocusableChild(true);
    if (!found) return nullptr;
    // A container found this way gives its last focusable descendant.
    if (SubPane* first = found->GetFocusableChild(false); first && first != current) {
        while (SubPane* last = found->GetFocusableChild(true)) found = last;
    }
    return found;
}

SubPane* Window::AdvanceFocus() { return GetNextFocusPane(GetFocusPane(false)); }
SubPane* Window::ReverseFocus() { return GetPrevFocusPane(GetFocusPane(false)); }
SubPane* Window::SetFocusToFirstControl() { return GetNextFocusPane(nullptr); }

// Forgets a remembered pane that can no longer be seen and falls back to the first in Tab order,
// then to the window itself, so the answer is never null.
SubPane* Window::GetFocus()
{
    if (mFocusPane && mFocusPane->IsTrulyVisible()) return mFocusPane;
    mFocusPane = nullptr;
    SubPane* next = GetNextFocusPane(nullptr);
    return next ? next : this;
}

bool Window::HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers)
{
    return HandleKeyPressHelper(ch, keyCode, modifiers);
}

bool Window::HandleKeyPressHelper(unsigned char ch, unsigned char, short modifiers)
{
    switch (ch) {
    case kTabChar: {
        // Tab with command, option or control is left for others to handle; shift only picks the
        // direction.
        if (modifiers & (kCommandKey | kOptionKey | kControlKey)) return false;
        SubPane* focus = GetFocusPane(false);
        SubPane* candidate = nullptr;
        if (!focus) {
            candidate = SetFocusToFirstControl();
        } else {
            if (!mTabOrder.Contains(focus)) return false;
            candidate = (modifiers & kShiftKey) ? ReverseFocus() : AdvanceFocus();
        }
        // The walk wraps, so it can come back to the pane that already has the focus; the key then
        // counts as not handled.
        if (!candidate || candidate == focus) return false;
        candidate->TabbedInto();
        // The qualified call runs SubPane's own SetFocus, not an override in the candidate's
        // class.
        candidate->SubPane::SetFocus();
        return true;
    }
    case kEscapeChar:
        if (SubPane* cancel = getCancelPane()) {
            cancel->triggerPane();
            return true;
        }
        return false;
    case kReturnChar:
    case kEnterChar:
        if (SubPane* button = getDefaultPane()) {
            button->triggerPane();
            return true;
        }
        return false;
    default:
        if (modifiers & kOptionKey)
            if (auto accelerator = GetPaneControlServices().acceleratorKey) return accelerator(this, ch);
        return false;
    }
}

// Takes the command-stop key even when there is no cancel pane to trigger, whereas Escape without
// one is reported as not handled.
bool Window::HandleCmdKeyPress(unsigned char ch, unsigned char keyCode, short modifiers)
{
    if (!IsCommandStop(ch, keyCode, uint16_t(modifiers))) return false;
    if (SubPane* cancel = getCancelPane()) cancel->triggerPane();
    return true;
}

bool Window::HandleClick(int x, int y, int modifiers)
{
    // Works on a copy of the order, since a pane's click handler may add, remove or reorder panes.
    // It is read from the end because later panes lie on top.
    const std::vector<SubPane*> panes = mTabOrder.Panes();
    for (auto it = panes.rbegin(); it != panes.rend(); ++it) {
        if (mClosing) break;
        SubPane* pane = *it;
        if (!pane->IsTrulyVisible() || !Inside(ClippedBounds(pane), x, y)) continue;
        // Keeps the pane alive through its own handler, which may close it.
        pane->Protect();
        const bool handled = pane->HandleClick(x, y, modifiers);
        // UnprotectCausesDeath stands first so that the protection is released whatever the
        // handler answered. If the pane dies here the click is done with, and the pane must not be
        // touched again.
        if (pane->UnprotectCausesDeath() || handled) return true;
        if (!pane->MouseDownFallsThrough()) return true;
    }
    return false;
}

bool Window::HandleMouseWheel(long x, long y, long deltaX, long deltaY)
{
    const std::vector<SubPane*> panes = mTabOrder.Panes();
    for (auto it = panes.rbegin(); it != panes.rend(); ++it) {
        SubPane* pane = *it;
        if (!pane->IsTrulyVisible() || !Inside(ClippedBounds(pane), int(x), int(y))) continue;
        // An unhandled wheel event goes on to the pane beneath without asking
        // MouseDownFallsThrough, which governs clicks only.
        if (pane->HandleMouseWheel(x, y, deltaX, deltaY)) return true;
    }
    return false;
}
