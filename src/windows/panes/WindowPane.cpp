// The window pane: construction and the window list, show, hide, select
// and close, activation, title, colour, properties, minimize and zoom.
#include "windows/panes/WindowPane.h"

#include <algorithm>

#include "app/BackgroundTask.h"
#include "app/EventFocus.h"
#include "app/MainLoop.h"
#include "graphics/context/Graphics.h"
#include "platform/appkit/Window.h"
#include "windows/panes/PaneControlServices.h"
#include "windows/panes/WindowImpServices.h"

// Head of a list linked through mNextWindow, newest window first. Construct adds each pane and the
// destructor takes it out.
Window* Window::gWindowList = nullptr;

namespace {

// The platform window made for a type: what the type becomes when stored.
int32_t StoredType(int32_t type)
{
    // Only the stored type is reduced; the platform half is still made with the type as requested.
    // A type outside the enum, such as -1 or 15, is stored as documentWindow.
    if (type == Window::roundedWindow) return Window::documentWindow;
    if (type < 0 || type > Window::shieldWindow) return Window::documentWindow;
    return type;
}

int32_t ThemeBrushOf(int32_t type)
{
    switch (type) {
    case Window::floatingWindow:
    case Window::globalFloatingWindow: return 7;
    case Window::modalDialog:
    case Window::movableModalDialog:
    case Window::documentFrameWindow:
    case Window::sheetWindow:
    case Window::modelessDialog: return 1;
    case Window::plainBox:
    case Window::shadowedBox:
    case Window::floatingShadowBox: return 5;
    case Window::metalWindow:
    case Window::drawerWindow: return 0;
    default: return 15;
    }
}

// Keeps the size and drops the position: top 50, left 100, bottom 350, right 500 becomes 0, 0,
// 300, 400. The pane tree therefore works in content coordinates, while the global rectangle lives
// in mSavedBounds and the platform half.
Rect AtOrigin(Rect r) { return Rect{0, 0, int16_t(r.bottom - r.top), int16_t(r.right - r.left)}; }

} // namespace

Window::Window(const string& title, Rect bounds, int32_t type, unsigned char closeBox, int layer, unsigned char resizable,
               unsigned char zoomBox, int, unsigned char, unsigned char, unsigned char minimizeBox)
    : SubPane(nullptr, -1, AtOrigin(bounds), 1)
{
    // Set before Construct, which clears it again for the box and drawer types.
    mHasGrowBox = resizable;
    Construct(WindowImpRequest{this, title, bounds, type, bool(closeBox), bool(resizable), bool(zoomBox), bool(minimizeBox)},
              layer);
}

Window::Window(Rect bounds, int32_t type) : SubPane(nullptr, -1, AtOrigin(bounds), 1)
{
    mHasGrowBox = 1;
    Construct(WindowImpRequest{this, string(), bounds, type, true, true, true, true}, 0);
    // A bare window pane is active from the start, as a pane tree of its own.
    mActive = 1;
}

void Window::Construct(const WindowImpRequest& request, int layer)
{
    mSavedBounds = request.bounds;
    mLayer = layer;
    // Runs before this pane joins gWindowList, so a walk of the list started here cannot meet a
    // half-built window.
    Pane::AboutToYield();
    mTitle = request.title;
    int32_t type = StoredType(request.type);
    mWindowType = type;
    mThemeBrush = ThemeBrushOf(type);
    if (type == plainBox || type == shadowedBox || type == floatingShadowBox || type == drawerWindow) mHasGrowBox = 0;
    mActive = 0;
    if (type == globalFloatingWindow) mActive = 1;
    // The pane is listed before its platform half exists, so a list walk made while that half is
    // being created finds this window with a null mWindowImp.
    mNextWindow = gWindowList;
    gWindowList = this;
    auto make = GetWindowImpServices().makeWindowImp;
    mWindowImp = make ? make(this, request.title, request.bounds, request.type, request.closeBox, uint8_t(layer),
                             request.resizable, request.zoomBox, request.minimizeBox)
                      : nullptr;
    // Also covers an installed maker that answers null, so a detached window stands in either way.
    if (!mWindowImp) mWindowImp = MakeDetachedWindowImp(request);
    GetLiveResize();
    Metalize(type == metalWindow);
}

// Closes and frees the platform half first, then clears the pointers that others hold to this
// pane, so that none is left dangling.
Window::~Window()
{
    if (mWindowImp) {
        mWindowImp->Close();
        delete mWindowImp;
        mWindowImp = nullptr;
    }
    if (mBackPointer) *mBackPointer = nullptr;
    if (mLockedObjectSlot) {
        RuntimeUnlockObject(*mLockedObjectSlot);
        *mLockedObjectSlot = nullptr;
    }
    // Following the address of each link lets the head and a middle entry be removed in the same
    // way.
    for (Window** link = &gWindowList; *link; link = &(*link)->mNextWindow) {
        if (*link == this) {
            *link = mNextWindow;
            break;
        }
    }
    // Sheets and drawers of this window outlive it without a parent.
    for (Window* w = gWindowList; w; w = w->mNextWindow)
        if (w->mParentWindow == this) w->mParentWindow = nullptr;
    // The event layer queues no window events, so none can outlive it.
    mTabOrder.Clear();
}

Window* Window::GetWindowWindow(void* ref)
{
    // A pane without a platform half has a null reference too, so a null ref would otherwise match
    // it.
    if (!ref) return nullptr;
    for (Window* w = gWindowList; w; w = w->mNextWindow)
        if (w->GetWindowRef() == ref) return w;
    return nullptr;
}

void Window::DestroyLayerWindows(int layer)
{
    for (Window* w = gWindowList; w;) {
        // The next link is read before Close, after which this window may no longer exist.
        Window* next = w->mNextWindow;
        if (w->mLayer == layer) w->Close();
        w = next;
    }
}

void Window::PrimitiveDrawBackground(Graphics* g)
{
    if (!g) return;
    uint32_t colour = mBackColor;
    if (!mHasBackColor) {
        const platform::appkit::Window* native = mWindowImp ? mWindowImp->GetNSWindow() : nullptr;
        const platform::quartz::Color c =
            native ? native->backgroundColor() : platform::appkit::Window::DefaultBackgroundColor();
        // Rounds to the nearest of 256 steps after clamping: 0.5 becomes 128, and 1.2 becomes 255.
        auto channel = [](double v) { return uint32_t(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
        colour = channel(c.red) << 16 | channel(c.green) << 8 | channel(c.blue);
    }
    // Repeats the byte in both halves, so that 0xFF becomes the full 0xFFFF and 0x80 becomes
    // 0x8080.
    auto wide = [](uint32_t c8) { return uint16_t(c8 << 8 | c8); };
    const RGBColor saved = g->mForeColor;
    const RGBColor fill{wide(colour >> 16 & 0xFF), wide(colour >> 8 & 0xFF), wide(colour & 0xFF)};
    g->RGBForeColor(&fill);
    const Rect content = AtOrigin(mBounds);
    g->PaintRect(&content);
    g->RGBForeColor(&saved);
}

void Window::Redraw(Graphics* g)
{
    RedrawBackdrop(g);
    // RedrawBackdrop is a hook that may close the window; its panes are then not drawn.
    if (!mClosing) SubPane::Redraw(g);
}

// On a window marked hidden this only sets the mark, and the native window appears later, when
// AboutToYield runs. A window already marked visible, as a new one is, is shown at once.
void Window::ShowWindow()
{
    if (!mWindowVisible) {
        mWindowVisible = 1;
        return;
    }
    if (mWindowImp) mWindowImp->ShowWindow();
}

void Window::HideWindow()
{
    if (!mWindowVisible) return;
    mWindowVisible = 0;
    if (mWindowImp) mWindowImp->HideWindow();
}

bool Window::IsActive() { return mWindowImp && mWindowImp->IsActive(); }

void Window::GetWindowBounds(Rect& r)
{
    r = mWindowImp ? mWindowImp->getBoundsInScreenCoordinates() : mSavedBounds;
}

// Hides the window while its platform half is still there, and touches nothing of the pane after
// SubPane::Close.
void Window::Close()
{
    HideWindow();
    SubPane::Close();
}

void Window::RemoveChild(SubPane* child)
{
    SubPane::RemoveChild(child);
    // A child removed without being closed keeps its place in the tab order; whoever moves it must
    // take it out.
    if (child && child->mClosing) RemoveFromTabOrder(child);
}

bool Window::SelectWindow()
{
    // A drawer is not selected on its own but brings its parent forward. Any other window selected
    // this way loses its parent link.
    if (mWindowType == drawerWindow && mParentWindow) return mParentWindow->SelectWindow();
    mParentWindow = nullptr;
    AboutToYield();
    if (mWindowImp) mWindowImp->SelectWindow();
    return true;
}

bool Window::SelectWindow(Window* parent, long facing)
{
    // The parent and facing are stored before the platform half is called, so they are in place
    // while it begins the sheet or drawer.
    mParentWindow = parent;
    mDrawerFacing = int32_t(facing);
    AboutToYield();
    if (mWindowImp) mWindowImp->SelectWindow();
    return true;
}

void Window::Activate()
{
    if (mClosing) return;
    SelectPane();
    SubPane::Activate();
    // Floating windows and floating shadow boxes become active without taking the focus from the
    // window in use.
    if (mWindowType != floatingWindow && mWindowType != floatingShadowBox)
        if (SubPane* focus = GetFocus()) focus->SetFocus();
    UpdateDefaultPushButton();
}

void Window::Deactivate()
{
    if (mClosing) return;
    SubPane* focus = GetFocusPane(true);
    if (focus && GetSubPaneWindow(focus) == this) {
        // Remembers the pane so that GetFocus gives it back at the next Activate. A focus pane
        // that belongs to another window is left alone.
        mFocusPane = focus;
        InvalidateFocus();
    }
    SelectPane();
    SubPane::Deactivate();
}

void Window::UpdateDefaultPushButton()
{
    auto mark = GetPaneControlServices().markPushButton;
    if (!mark) return;
    if (SubPane* button = getDefaultPane()) mark(button, false);
    if (SubPane* button = getCancelPane()) mark(button, true);
}

void Window::Refresh()
{
    // Drawing through the platform half can lead back here, for instance by Repaint; the nested
    // call returns at once.
    if (mRefreshing) return;
    mRefreshing = true;
    if (mWindowImp) mWindowImp->Refresh();
    SelectPane();
    mRefreshing = false;
}

void Window::Resizing(Rect)
{
    if (GetLiveResize()) Resized();
}

// Tests against the pane's bounds only, not against what other windows cover. Rectangles that
// merely share an edge do not count as overlapping.
bool Window::RectInVisRgn(const Rect& r)
{
    return r.left < mBounds.right && r.right > mBounds.left && r.top < mBounds.bottom && r.bottom > mBounds.top;
}

void Window::ReorderControl(SubPane* pane, SubPane* after)
{
    // An `after` that is not a top-level pane puts the pane last, so that
    // it still takes clicks and Tab.
    mTabOrder.Remove(pane);
    mTabOrder.InsertAfter(pane, after);
}

void Window::Minimize()
{
    if (!mWindowImp || !mWindowImp->IsMinimized()) SetMinimized(true);
}

void Window::Maximize()
{
    if (!mWindowImp || !mWindowImp->IsZoomedOut()) SetMaximized(true);
}

// Clears the two state flags only; RestoreWindow is the one that acts on the native window.
void Window::Restore()
{
    SetMinimized(false);
    SetMaximized(false);
}

void Window::ZoomWindow()
{
    if (!mWindowImp) return;
    if (mWindowImp->IsZoomedOut())
        mWindowImp->ZoomInWindow();
    else
        mWindowImp->ZoomOutWindow();
}

void Window::MinimizeWindow()
{
    // CanMinimize is false without a platform half, so mWindowImp needs no test of its own in this
    // branch.
    if (CanMinimize()) {
        mWindowImp->MiniaturizeWindow();
        Minimize();
    } else {
        SetMinimized(false);
    }
}

void Window::RestoreWindow()
{
    if (!mWindowImp) return;
    // Both states are read before anything changes. ZoomWindow is a toggle, so it may be called
    // here only while the window is zoomed.
    const bool zoomed = mWindowImp->IsZoomedOut();
    const bool minimized = mWindowImp->IsMinimized();
    if (!zoomed && !minimized) return;
    if (zoomed) {
        ZoomWindow();
        SetMaximized(false);
    }
    if (minimized) {
        mWindowImp->DeminiaturizeWindow();
        SetMinimized(false);
    }
}

void Window::StartDragOperation(DragItemObject* item)
{
    if (mWindowImp) mWindowImp->startDragOperation(item);
}

void Window::SetTitle(const string& title)
{
    mTitle = title;
    if (mWindowImp) mWindowImp->SetTitle(title);
}

void Window::SetBackgroundColour(uint32_t colour)
{
    // The flag is tested along with the colour because mBackColor starts as white: setting white
    // on a window without a colour must still take effect.
    if (mHasBackColor && mBackColor == colour) return;
    mHasBackColor = 1;
    mBackColor = colour;
    if (mWindowImp) mWindowImp->SetBackgroundColor(colour);
}

void Window::UnsetBackgroundColour()
{
    if (!mHasBackColor) return;
    if (mWindowImp) mWindowImp->UnsetBackgroundColor();
    mHasBackColor = 0;
    InvalidatePane(true);
}

bool Window::getProperty(const string& name, uint32_t& value) const
{
    for (const Property& p : mProperties) {
        if (p.name.Compare(name) == 0) {
            value = p.value;
            return true;
        }
    }
    // An absent property reads as 0; only the answer tells it from one stored as 0.
    value = 0;
    return false;
}

void Window::setProperty(const string& name, uint32_t value)
{
    // Replaces the value of an existing name, so each name occurs at most once.
    for (Property& p : mProperties) {
        if (p.name.Compare(name) == 0) {
            p.value = value;
            return;
        }
    }
    mProperties.push_back(Property{name, value});
}

bool Window::GetLiveResize()
{
    if (!mLiveResizeKnown) {
        // Native windows here always redraw while they are resized.
        mLiveResize = 1;
        mLiveResizeKnown = 1;
    }
    return mLiveResize;
}

void Window::SetLiveResize(unsigned char on)
{
    // Marking the value as known keeps GetLiveResize from putting its default over this choice.
    mLiveResizeKnown = 1;
    mLiveResize = on;
}

// Runs events until a handler hides the window or the application shuts down. The flag is read
// after each round, so the pane must outlive the loop.
void Window::DoModal()
{
    while (mWindowVisible && !IsAppShuttingDown()) ModalEvents(true, true);
}

namespace {

// Closes the windows queued by CloseWindowLater, the last queued first.
class DeferredCloser final : public BackgroundTask {
public:
    DeferredCloser() : BackgroundTask(6) {}
    void PerformTask() override
    {
        while (!windows.empty()) {
            Window* window = windows.back();
            // Taken off the queue before Close, which may itself queue more windows; the loop goes
            // on until those are closed as well.
            windows.pop_back();
            window->Close();
        }
    }
    std::vector<Window*> windows;
};

} // namespace

void Window::CloseWindowLater()
{
    static DeferredCloser* closer = new DeferredCloser;
    // The queue holds a bare pointer, so the window has to exist until the task runs, and should
    // be queued only once.
    closer->windows.push_back(this);
}
