// The pane tree: construction, children, geometry, drawing and the
// lifetime protocol.
#include "windows/panes/SubPane.h"

#include <algorithm>

#include "app/EventFocus.h"
#include "core/util/Assert.h"
#include "graphics/context/Graphics.h"
#include "platform/appkit/InputState.h"
#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/PaneControlServices.h"
#include "windows/panes/WindowPane.h"

namespace {

SubPaneWatcher* gSubPaneWatcherList = nullptr;

// The check reports name the pane module's own source.
constexpr const char* kSource = "Common/SubPane";

void Report(long line, const char* condition, const char* message = nullptr)
{
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, line, condition, message);
}

template <class T>
void EraseOne(std::vector<T*>& list, T* item)
{
    // A pane is in a list once. Panes close last first, so the search from
    // the end keeps closing a window linear in its panes.
    auto found = std::find(list.rbegin(), list.rend(), item);
    // base() of a reverse iterator points one past its element, so stepping on by one first makes
    // it point at the found element itself.
    if (found != list.rend()) list.erase(std::next(found).base());
}

} // namespace

PaneControlServices& GetPaneControlServices()
{
    // constinit makes this constant-initialized: the entries are null before any dynamic
    // initializer runs, so they can be installed at any point during startup.
    static constinit PaneControlServices services;
    return services;
}

bool Window::mGFWFocus = false;

// A null parent leaves the pane the root of its own tree. When the parent refuses the child, the
// parent's window adopts it through the qualified SubPane::AddChild, which bypasses any override.
// Virtual calls made here reach SubPane's versions, since the derived part is not built yet.
SubPane::SubPane(SubPane* parent, int tabPanelIndex, Rect bounds, unsigned char) : Pane(bounds), mTabPanelIndex(tabPanelIndex)
{
    if (!parent) return;
    mEmbedder = parent;
    if (!parent->AddChild(this)) {
        Window* window = GetSubPaneWindow(parent);
        mEmbedder = window;
        if (window) window->SubPane::AddChild(this);
    }
    if (parent->IsWindow()) static_cast<Window*>(parent)->AddToTabOrder(this);
    SetTabPanelVisible(parent->mTabPanelVisible);
}

SubPane::~SubPane()
{
    // Watchers are cleared first, so code that kept a SubPaneWatcher on this pane finds nil from
    // here on. The focus and the drawing pane are let go next, and the reports below fire only if
    // one of them still points here.
    MarkSubPaneDeleted(this);
    if (GetFocusPane() == this) {
        InvalidateFocus();
    }
    if (currentPane == this) {
        ResetDrawingSurface();
        currentPane = nullptr;
    }
    if (GetFocusPane() == this) Report(744, "this != GetFocusPane()");
    if (currentPane == this) Report(745, "this != currentPane");
    // A pane deleted through Unlock arrives with -1 and one deleted directly with 0; a positive
    // count means some dispatch still holds it.
    if (mLockCount > 0) Report(746, "mLockCount <= 0");
    if (GetCaptureMouse() == this) ReleaseMouse();
}

void SubPane::SetRunControl(RuntimeControl* control)
{
    if (mRunControl) Report(814, "mRunControl == nil");
    mRunControl = control;
}

void SubPane::EstablishDrawingSurface()
{
    // The delegate is asked first, and its true ends the search. Otherwise the request climbs
    // parent by parent to the root, which has none.
    if (mDelegate && mDelegate->PaneEstablishDrawingSurface()) return;
    if (SubPane* parent = GetParent()) parent->EstablishDrawingSurface();
}

void SubPane::ResetDrawingSurface()
{
    if (mDelegate && mDelegate->PaneResetDrawingSurface()) return;
    if (SubPane* parent = GetParent()) parent->ResetDrawingSurface();
}

void SubPane::Update()
{
    Graphics* graphics = getGraphics();
    if (!graphics) return;
    if (IsTrulyVisible()) RedrawWithContent(graphics, true);
    graphics->Release();
}

void SubPane::RedrawWithContent(Graphics* g, bool content)
{
    if (content) Redraw(g);
}

// Goes through GetOwnerPane, so a pane that overrides it answers its owner's embedder. Embedder()
// reads this pane's own link instead, and the two can differ.
SubPane* SubPane::GetParent()
{
    SubPane* owner = GetOwnerPane();
    if (!owner) {
        Report(2001, "owner", "No owner");
        return nullptr;
    }
    return owner->mEmbedder;
}

bool SubPane::Contains(SubPane* pane, bool deep)
{
    const std::vector<SubPane*>& children = Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (*it == pane) return true;
        if (deep && (*it)->Contains(pane, true)) return true;
    }
    return false;
}

bool SubPane::CanContain(SubPane* pane, bool mustBeVisible, bool samePanel)
{
    if (mBounds.right <= mBounds.left || mBounds.bottom <= mBounds.top) return false;
    if (!InRect(pane->mBounds, mBounds)) return false;
    if (mustBeVisible && !mVisible) return false;
    return !samePanel || pane->mTabPanelIndex == mTabPanelIndex;
}

bool SubPane::AddChild(SubPane* child)
{
    // Taken before push_back, when the size equals the index the child is about to get.
    child->mChildSlot = mControls.size();
    mControls.push_back(child);
    child->mEmbedder = this;
    return true;
}

// With children A, B, C, removing B leaves A, nil, C and one hole; removing C then pops both C and
// the nil, leaving A and no holes. Only the slot check failing costs a search.
void SubPane::RemoveChild(SubPane* child)
{
    if (!child) return;
    const size_t slot = child->mChildSlot;
    if (slot >= mControls.size() || mControls[slot] != child) {
        // Not where it was put: the list was reordered (tab index) or the
        // pane is not a child; looked for once.
        SqueezeChildren();
        EraseOne(mControls, child);
        for (size_t i = 0; i < mControls.size(); ++i) mControls[i]->mChildSlot = i;
        return;
    }
    // No valid index, so removing the same child again fails the slot check, searches the list and
    // changes nothing.
    child->mChildSlot = SIZE_MAX;
    if (slot + 1 < mControls.size()) {
        mControls[slot] = nullptr;
        ++mChildHoles;
        return;
    }
    mControls.pop_back();
    while (!mControls.empty() && !mControls.back()) {
        mControls.pop_back();
        --mChildHoles;
    }
}

// Compacts in place and keeps the order: the write index never passes the read position, so no
// unread entry is overwritten. A, nil, C becomes A at slot 0 and C at slot 1. It is const because
// reading through Children() triggers it.
void SubPane::SqueezeChildren() const
{
    if (!mChildHoles) return;
    size_t to = 0;
    for (SubPane* child : mControls) {
        if (!child) continue;
        child->mChildSlot = to;
        mControls[to++] = child;
    }
    mControls.resize(to);
    mChildHoles = 0;
}

unsigned char SubPane::IterateChildren(unsigned char (*function)(SubPane*, long), long refcon)
{
    // Only leaves reach the function; a container merely passes the walk on. A false answer is
    // returned through each level, which stops the whole walk.
    if (Children().empty()) return function(this, refcon);
    // A copy: the function may change the tree.
    const std::vector<SubPane*> children = Children();
    for (SubPane* child : children)
        if (!child->IterateChildren(function, refcon)) return false;
    return true;
}

void SubPane::ReassignParent(SubPane* newParent)
{
    if (!newParent) {
        Report(3218, "newParent");
        return;
    }
    if (newParent == this) return;
    // Must precede AddChild, which overwrites the mChildSlot that RemoveChild uses to find the
    // child.
    if (mEmbedder) mEmbedder->RemoveChild(this);
    newParent->AddChild(this);
    mEmbedder = newParent;
    if (mCocoaDelegate) mCocoaDelegate->ReassignParent(newParent);
}

// Moves the children up to this pane's parent, except the worker pane, which stays. The pane
// leaves the window's tab order first and returns at the same position afterwards, or at 0 if it
// was not listed.
void SubPane::OrphanChildren()
{
    Window* window = GetSubPaneWindow(this);
    int position = window ? window->RemoveFromTabOrder(this) : -1;
    if (position < 0) position = 0;
    SubPane* parent = GetParent();
    SubPane* worker = GetWorkerPane();
    // Last first; a child leaving frees its place (and the holes before it).
    SqueezeChildren();
    for (size_t i = mControls.size(); i-- > 0;) {
        // One removal can shrink the list by several entries, since trailing holes go with the
        // last child, so the index is checked again.
        if (i >= mControls.size()) continue;
        SubPane* child = mControls[i];
        if (!child || child == worker || child == this) continue;
        if (parent) child->ReassignParent(parent);
        // Reached with the child still in place when there is no parent to take it; it is then
        // simply dropped from the list.
        if (i < mControls.size() && mControls[i] == child) RemoveChild(child);
    }
    if (window) window->InsertInTabOrder(this, position);
}

void SubPane::MovePane(const Rect& bounds, bool redraw)
{
    // Kept because the children move by the distance between the old and new corners.
    const int oldLeft = mBounds.left, oldTop = mBounds.top;
    SelectPane();
    const bool visible = IsTrulyVisible();
    // Runs while mBounds still holds the old rectangle, so the area being left is redrawn; the new
    // area is invalidated after the assignment.
    if (visible && redraw && mCocoaDelegate) mCocoaDelegate->InvalidateRectInParent(&mBounds);
    mBounds = bounds;
    if (mRunControl)
        if (auto setBounds = GetPaneControlServices().setBounds) setBounds(mRunControl, bounds);
    mWidth = int32_t(bounds.right) - bounds.left;
    mHeight = int32_t(bounds.bottom) - bounds.top;
    if (redraw && IsTrulyVisible()) InvalidatePane(true);
    const int dh = bounds.left - oldLeft, dv = bounds.top - oldTop;
    // Children share the window's coordinates, so they must follow the corner: a move from left 10
    // to left 15 takes a child at 30 to 35. A change of size alone moves none of them.
    if (dh || dv) {
        const std::vector<SubPane*> children = Children();
        for (SubPane* child : children) {
            // The loop runs over a copy, and a child may have been given another embedder by an
            // earlier step.
            if (child->mEmbedder != this) continue;
            Rect r = child->mBounds;
            r.left = int16_t(r.left + dh);
            r.right = int16_t(r.right + dh);
            r.top = int16_t(r.top + dv);
            r.bottom = int16_t(r.bottom + dv);
            child->MovePane(r, redraw);
        }
    }
    if (mCocoaDelegate) mCocoaDelegate->SetFrame(&mBounds);
    // Last, so an override sees the final bounds, children and native frame. It is called for
    // every move, even when the size is unchanged.
    OnSize();
}

void SubPane::ResizePane(const Rect* bounds, bool redraw)
{
    MovePane(*bounds, true);
    HonorControlLocking(redraw);
}

// Compares the current size with that in mOldBounds and applies the difference to locked children;
// MovePane has already shifted them with the corner. If the pane widens from 200 to 250, a child
// spanning 20 to 80 becomes 20 to 130 with left and right locks, and 70 to 130 with the right lock
// alone.
void SubPane::HonorControlLocking(bool redraw)
{
    const int dw = mWidth - (int(mOldBounds.right) - mOldBounds.left);
    const int dh = mHeight - (int(mOldBounds.bottom) - mOldBounds.top);
    const PaneControlServices& services = GetPaneControlServices();
    const std::vector<SubPane*> children = Children();
    for (SubPane* child : children) {
        if (child->mEmbedder != this || !child->mRunControl) continue;
        const uint32_t locks = services.lockFlags ? services.lockFlags(child->mRunControl) : 0;
        if (!(locks & (kLockRight | kLockBottom)) && dh == 0) continue;
        Rect r = child->mBounds;
        if (locks & kLockRight) {
            r.right = int16_t(r.right + dw);
            if (!(locks & kLockLeft)) r.left = int16_t(r.left + dw);
        }
        if (locks & kLockBottom) {
            r.bottom = int16_t(r.bottom + dh);
            if (!(locks & kLockTop)) r.top = int16_t(r.top + dh);
        }
        if (services.setBounds) services.setBounds(child->mRunControl, r);
        // Recurses through ResizePane, so the child's own children have their locks honored
        // against its new size.
        child->ResizePane(&r, redraw);
    }
    // The next call measures from here; without this the same growth would be applied again.
    mOldBounds = mBounds;
}

// Changes the bounds only: no native frame, control or invalidation is involved, so a shift must
// be undone by its opposite. The narrowing wraps modulo 65536, so shifting back restores the exact
// values.
void TempShiftPane(SubPane* pane, long dh, long dv)
{
    pane->mBounds.left = int16_t(pane->mBounds.left + dh);
    pane->mBounds.right = int16_t(pane->mBounds.right + dh);
    pane->mBounds.top = int16_t(pane->mBounds.top + dv);
    pane->mBounds.bottom = int16_t(pane->mBounds.bottom + dv);
    for (SubPane* child : pane->Children()) TempShiftPane(child, dh, dv);
}

void SubPane::DrawIntoOffscreen(Graphics* g)
{
    if (mCocoaDelegate) mCocoaDelegate->DrawIntoOffscreen(g);
}

void SubPane::DrawIntoOffscreen(Graphics* g, long x, long y)
{
    if (!IsTrulyVisible()) return;
    // For a pane at left 100 to be drawn at x 10, the subtree shifts by -90 and, after drawing, by
    // 90.
    const long dh = x - mBounds.left, dv = y - mBounds.top;
    TempShiftPane(this, dh, dv);
    GetWorkerPane()->DrawIntoOffscreen(g);
    TempShiftPane(this, -dh, -dv);
}

bool SubPane::GetVisibleUpdateBounds(Rect* r)
{
    *r = mBounds;
    // The answer is ignored: the base version leaves the full bounds in place, an override may
    // change them, and only whether the result is empty counts.
    UpdateBounds(r);
    return r->right > r->left && r->bottom > r->top;
}

void SubPane::InvalidatePane(bool)
{
    if (mCocoaDelegate) mCocoaDelegate->Invalidate();
}

void SubPane::InvalidatePaneRect(const Rect* r, unsigned char)
{
    if (mCocoaDelegate) mCocoaDelegate->InvalidateRect(r);
    Rect clipped = *r;
    if (mDelegate) mDelegate->PaneClipToBounds(this, &clipped);
    // Without a legacy update region the clipped copy has nowhere else to go.
}

void SubPane::InvalidatePaneRect(int left, int top, int right, int bottom, unsigned char erase)
{
    const Rect r{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
    InvalidatePaneRect(&r, erase);
}

void SubPane::Repaint()
{
    if (!mClosing) Refresh();
}

void SubPane::Refresh()
{
    if (mClosing) return;
    // Invalidates the whole window, not just this pane. A pane outside a window does nothing.
    if (Window* window = GetSubPaneWindow(this)) window->InvalidatePane(true);
}

void SubPane::ScrollRect(int left, int top, int right, int bottom, int, int, void*)
{
    // No legacy port to scroll: what was exposed is the whole rectangle.
    InvalidatePaneRect(left, top, right, bottom, true);
}

bool SubPane::IsDragDetected() { return false; }

void SubPane::SetHelpTag(const string& tag)
{
    // Only the first tag is set; the second keeps its value, and HasAnyHelp looks at both.
    mHelpContent.contentTags[0] = tag;
    if (mCocoaDelegate) mCocoaDelegate->SetHelpTag(tag);
}

bool SubPane::HasAnyHelp() const
{
    return mHelpContent.contentTags[0] != string("none") || mHelpContent.contentTags[1] != string("none");
}

platform::objc::Object* SubPane::getControlHandle() { return mCocoaDelegate ? mCocoaDelegate->GetView() : nullptr; }

void SubPane::EnableMenuOptions()
{
    if (SubPane* parent = GetParent()) parent->EnableMenuOptions();
}

bool SubPane::HandleMenuCommand(int command)
{
    // Unhandled commands climb from parent to parent; past the root the answer is false.
    SubPane* parent = GetParent();
    return parent && parent->HandleMenuCommand(command);
}

bool SubPane::HandleRuntimeMenuCommand(RunMenuItem* item)
{
    SubPane* parent = GetParent();
    return parent && parent->HandleRuntimeMenuCommand(item);
}

void SubPane::markDefaultPane(SubPane* pane)
{
    const std::vector<SubPane*> children = Children();
    for (SubPane* child : children) child->markDefaultPane(pane);
}

// ---- Lifetime

bool SubPane::Protect()
{
    // Nothing is locked on false, so only a successful Protect may be paired with
    // UnprotectCausesDeath. On success the chain up to the root is locked, which keeps the
    // ancestors alive through the dispatch as well.
    if (mClosing) return false;
    for (SubPane* p = this; p; p = p->GetParent()) p->Lock();
    return true;
}

bool SubPane::UnprotectCausesDeath()
{
    // Read before the loop, because this pane may be deleted in it and its members are then gone.
    // The answer is also true when only an ancestor died.
    bool died = mClosing;
    SubPane* p = this;
    while (p) {
        SubPane* above = p->GetParent();  // taken before p may go
        if (p->Unlock()) died = true;
        p = above;
    }
    return died;
}

void SubPane::Detach()
{
    Window* window = GetSubPaneWindow(this);
    if (mEmbedder) mEmbedder->RemoveChild(this);
    // A window takes a closing child out of its tab order as it removes it;
    // any other pane is taken out here (a miss costs nothing).
    const bool removed = mEmbedder && mEmbedder == window && mClosing;
    if (window && window != this && !removed) window->RemoveFromTabOrder(this);
    // The embedder stays known: a protected pane's dispatch unlocks it later.
}

// An idle pane has count 0, so Close brings it to -1 and deletes it. A pane protected once has 1:
// Close brings it to 0, which only detaches it, and the matching unprotect reaches -1 and deletes
// it. True means the pane no longer exists.
bool SubPane::Unlock()
{
    --mLockCount;
    if (mLockCount < 0) {
        SqueezeChildren();
        // Children close last first, and each normally removes itself through Detach. Afterwards
        // the child may be deleted, so its pointer is only compared, never followed; one still at
        // the end is popped so that the loop advances.
        while (!mControls.empty()) {
            SubPane* child = mControls.back();
            child->Close();
            // A child that stays protected detaches itself; one that does not is gone.
            if (!mControls.empty() && mControls.back() == child) {
                mControls.pop_back();
                SqueezeChildren();
            }
        }
        Detach();
        delete this;
        return true;
    }
    // A closing pane that is still locked leaves the tree now and is deleted by a later Unlock.
    if (mClosing) Detach();
    return false;
}

void SubPane::Close()
{
    // This state means deletion is under way, so a Close reached from inside it must not start
    // again.
    if (mClosing && mLockCount < 0) return;
    mClosing = 1;
    NoteImpendingDeath();
    if (GetCaptureMouse() == this) ReleaseMouse();
    if (GetFocusPane() == this) InvalidateFocus();
    if (currentPane == this) AboutToYield();
    // The window's focus pointer is cleared while the window can still be found through the
    // embedders, and before the pane can be deleted.
    if (Window* window = GetSubPaneWindow(this); window && window->mFocusPane == this) {
        window->mFocusPane = nullptr;
        Window::mGFWFocus = false;
    }
    if (mDelegate) mDelegate->PaneClosing(this);
    // Must come last: it may delete this pane, so no member can be touched afterwards.
    Unlock();
}

// Follows the embedders and ignores GetOwnerPane. A window answers itself; a tree whose top is not
// a window answers nil.
Window* GetSubPaneWindow(SubPane* pane)
{
    if (!pane) return nullptr;
    SubPane* top = pane;
    while (SubPane* parent = top->Embedder()) top = parent;
    return top->IsWindow() ? static_cast<Window*>(top) : nullptr;
}

// ---- Watchers

SubPaneWatcher::SubPaneWatcher(SubPane* watched) : next(gSubPaneWatcherList), pane(watched)
{
    gSubPaneWatcherList = this;
}

SubPaneWatcher::~SubPaneWatcher()
{
    // Walks the links rather than the nodes, so the head and a middle entry are unlinked alike, in
    // whatever order watchers are destroyed.
    for (SubPaneWatcher** link = &gSubPaneWatcherList; *link; link = &(*link)->next)
        if (*link == this) {
            *link = next;
            break;
        }
}

void MarkSubPaneDeleted(SubPane* pane)
{
    // Several watchers may name the same pane, so the walk does not stop at the first. The records
    // stay linked until their own destructors run.
    for (SubPaneWatcher* w = gSubPaneWatcherList; w; w = w->next)
        if (w->pane == pane) w->pane = nullptr;
}

// ---- Radio groups

void RadioBehaviour(SubPane* radio)
{
    if (!radio) return;
    SubPane* parent = radio->GetParent();
    if (!parent) return;
    // A copy, since a ResetRadio override may change the tree during the second loop.
    const std::vector<SubPane*> siblings = parent->Children();
    SubPane* box = nullptr;
    for (SubPane* s : siblings) {
        if (s == radio || s->mTabPanelIndex != radio->mTabPanelIndex) continue;
        if (!InRect(radio->mBounds, s->mBounds)) continue;
        // Keeps the smallest container found: a radio in a 100 by 100 box that lies inside a 300
        // by 300 box belongs to the inner one, and radios elsewhere in the outer box keep their
        // state.
        if (!box || SmallerRect(s->mBounds, box->mBounds)) box = s;
    }
    for (SubPane* s : siblings) {
        if (s == radio || s->mTabPanelIndex != radio->mTabPanelIndex) continue;
        if (box && (s == box || !InRect(s->mBounds, box->mBounds))) continue;
        // Other kinds of pane can be called too, because the base ResetRadio does nothing.
        s->ResetRadio();
    }
}

// ---- Screen coordinates

namespace {

// The top-left of the pane's window content on the screen: that of the
// native window its view is in, else the one its platform half reports (a
// detached window); (0, 0) outside a window.
platform::appkit::Point ContentOrigin(SubPane* pane)
{
    Window* window = GetSubPaneWindow(pane);
    if (!window) return platform::appkit::Point{0, 0};
    auto* view = dynamic_cast<platform::appkit::View*>(window->getControlHandle());
    if (platform::appkit::Window* platformWindow = view ? view->window() : nullptr)
        return platformWindow->contentOriginOnScreen();
    if (!window->GetWindowImp()) return platform::appkit::Point{0, 0};
    Rect content;
    window->GetWindowBounds(content);
    return platform::appkit::Point{double(content.left), double(content.top)};
}

} // namespace

void SubPane::ToGlobal(Point& point)
{
    const platform::appkit::Point origin = ContentOrigin(this);
    // Widened before adding and then clamped, so h 32760 with an origin of 100 gives 32767 instead
    // of wrapping to a negative coordinate.
    point.h = int16_t(std::clamp<long>(long(point.h) + long(origin.x), INT16_MIN, INT16_MAX));
    point.v = int16_t(std::clamp<long>(long(point.v) + long(origin.y), INT16_MIN, INT16_MAX));
}

void SubPane::GetMouse(Point& point)
{
    const platform::appkit::Point mouse = platform::appkit::CurrentMouseLocation();
    // Clamped while still a double, because converting an out-of-range double to an integer is
    // undefined. The point is in screen coordinates until ToLocal subtracts the content origin.
    point.h = int16_t(std::clamp(mouse.x, double(INT16_MIN), double(INT16_MAX)));
    point.v = int16_t(std::clamp(mouse.y, double(INT16_MIN), double(INT16_MAX)));
    ToLocal(point);
}

// Undoes ToGlobal, truncating the origin the same way, except where a coordinate was clamped:
// 32767 with an origin of 100 comes back as 32667.
void SubPane::ToLocal(Point& point)
{
    const platform::appkit::Point origin = ContentOrigin(this);
    point.h = int16_t(std::clamp<long>(long(point.h) - long(origin.x), INT16_MIN, INT16_MAX));
    point.v = int16_t(std::clamp<long>(long(point.v) - long(origin.y), INT16_MIN, INT16_MAX));
}
