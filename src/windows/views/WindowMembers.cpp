// What the properties and methods of Window and ContainerControl do. Most
// members have three paths: a live pane (act on it and the stored field),
// an embedded container (act on its hosting control), or neither (the
// stored field only: during Layout, and after the window closed).
#include <ombrix/classes.h>
#include <ombrix/exceptions.h>
#include <ombrix/windows.h>

#include "app/EventFocus.h"
#include "app/MainLoop.h"
#include "platform/carbon/Processes.h"
#include "core/util/Assert.h"
#include "graphics/context/Graphics.h"
#include "graphics/language/RuntimeGraphics.h"
#include "windows/controls/RectControl.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/HostingControl.h"
#include "windows/views/RuntimeViewWindow.h"
#include "windows/views/ViewLifecycle.h"

namespace {

// A global floating window shows when its pane says so for the front process.
bool FloaterVisibleNow(RuntimeViewWindow* pane)
{
    platform::carbon::ProcessInfoRec front;
    FrontProcessInfo(front);
    return pane->FloaterVisibleForProcess(&front);
}

// The cast does no check and keeps null as null, so callers cast first and test the result
// afterwards.
RuntimeView* View(RuntimeObject* object) { return reinterpret_cast<RuntimeView*>(object); }

// Right and bottom lie one past the last pixel: left 10 and right 110 give a width of 100. The
// subtraction is done in int, so a rectangle spanning large negative to large positive edges does
// not wrap.
int Width(const Rect& r) { return r.right - r.left; }
int Height(const Rect& r) { return r.bottom - r.top; }

} // namespace

// SetWindowResizeLimits is handed no values, so the limit fields must be stored before this is
// called. Without a pane or its WindowImp nothing happens and the limits just stay in the fields.
void ApplyResizeLimits(RuntimeView* view)
{
    if (view && view->mImp && view->mImp->GetWindowImp()) view->mImp->GetWindowImp()->SetWindowResizeLimits();
}

void ApplyFullScreen(RuntimeView* view, bool on)
{
    RuntimeViewWindow* pane = view->mImp;
    // Without a pane only the request is noted. mFullScreen stays as it was, because it describes
    // what has been done to a live window.
    if (!pane) {
        view->mFullScreenPending = on;
        return;
    }
    // Repeating the current state must do nothing: a second switch to on would save the screen's
    // rectangle as mRestoreBounds and lose the window's real place.
    if (bool(view->mFullScreen) == on) return;
    view->mFullScreen = on;
    if (on) {
        const std::vector<PlacementScreen> screens = PlacementScreens();
        // The screen is picked from the window's present bounds, so this has to run before mBounds
        // is overwritten below.
        const int index = GetBestScreenNumForRect(view->mBounds);
        if (index >= int(screens.size())) return;
        const Rect& s = screens[index].frame;
        // Saved before the next line replaces mBounds; leaving full screen has no other record of
        // the old place and size.
        view->mRestoreBounds = view->mBounds;
        view->mBounds = s;
        pane->MoveWindow(s.left, s.top, true);
        pane->SizeWindow(Width(s), Height(s), true);
    } else {
        // With saved bounds of left 100, top 100, right 500, bottom 400, the window is sized to
        // 400 by 300 and then moved to 100, 100. Sizing comes first here, the reverse of entering,
        // so the screen-sized window is not shifted to the old position before it shrinks.
        view->mBounds = view->mRestoreBounds;
        pane->SizeWindow(Width(view->mBounds), Height(view->mBounds), true);
        pane->MoveWindow(view->mBounds.left, view->mBounds.top, true);
    }
}

extern "C" {

OMBRIX_API int32_t WindowVisibleGetter(RuntimeObject* object, intptr_t)
{
    RuntimeView* view = View(object);
    if (!view) return 0;
    // The pane's answer wins over mVisible. The two can differ: the setter may store 1 for a frame
    // 7 window and still leave its pane hidden.
    return view->mImp ? view->mImp->IsVisible() : view->mVisible;
}

OMBRIX_API void WindowVisibleSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    RuntimeView* view = View(object);
    OX_CLASSIC_ASSERT_TEXT(view, "view");
    // Stored on every path, so the wish survives even when the pane is not shown below.
    view->mVisible = value != 0;
    if (RuntimeViewWindow* pane = view->mImp) {
        // Hiding is unconditional, but showing a frame 7 window also needs FloaterVisibleNow to
        // agree for the front process. Other frames are shown straight away.
        if (!value) {
            pane->HideWindow();
        } else if (view->mFrame != 7 || FloaterVisibleNow(pane)) {
            pane->ShowWindow();
        }
    } else if (view->mEmbeddedWindowControl) {
        ControlVisibleSetter(&view->mEmbeddedWindowControl->header, 0, value != 0);
    }
}

OMBRIX_API int32_t windowPosGetter(RuntimeObject* object, intptr_t which)
{
    RuntimeView* view = View(object);
    if (!view) return 0;
    // The selector runs 0 left, 1 top, 2 width, 3 height, here and in the setter. The hosting
    // control is asked only when there is no pane.
    if (!view->mImp && view->mEmbeddedWindowControl) return ControlPosition(view->mEmbeddedWindowControl, which);
    const Rect& b = view->mBounds;
    switch (which) {
    case 0: return b.left;
    case 1: return b.top;
    case 2: return Width(b);
    case 3: return Height(b);
    default: return 0;
    }
}

OMBRIX_API void windowPosSetter(RuntimeObject* object, intptr_t which, int32_t value)
{
    RuntimeView* view = View(object);
    OX_CLASSIC_ASSERT_TEXT(view, "view");
    // While full screen, mBounds holds the screen's rectangle, so changes are dropped rather than
    // mixed into it. mRestoreBounds is not touched either.
    if (view->mFullScreen) return;
    if (!view->mEmbeddedWindowControl) {
        Rect& b = view->mBounds;
        // Taken before any edge changes, since moving must carry the opposite edge along. With
        // left 10 and right 110, setting left to 50 gives right 150 and the width stays 100.
        const int w = Width(b), h = Height(b);
        switch (which) {
        case 0: b.left = int16_t(value), b.right = int16_t(value + w); break;
        case 1: b.top = int16_t(value), b.bottom = int16_t(value + h); break;
        // Setting a size keeps the top left corner and moves only the far edge: left 50 with a
        // width of 200 gives right 250.
        case 2: b.right = int16_t(b.left + value); break;
        case 3: b.bottom = int16_t(b.top + value); break;
        default: return;
        }
        // mBounds is already updated, so the pane gets the new corner for a move, and for a size
        // the new value with the other dimension unchanged. Unknown selectors have returned above.
        if (RuntimeViewWindow* pane = view->mImp) {
            if (which <= 1) pane->MoveWindow(b.left, b.top, true);
            if (which == 2) pane->SizeWindow(value, Height(b), true);
            if (which == 3) pane->SizeWindow(Width(b), value, true);
        }
        return;
    }
    if (view->mImp) return;
    // Only the first width is recorded in mEmbeddedWidth, and likewise the first height. Setting
    // 300 and then 500 leaves 300 there, while the hosting control is given both in turn.
    if (which == 2 && !view->mEmbeddedWidthSet) view->mEmbeddedWidth = value, view->mEmbeddedWidthSet = 1;
    if (which == 3 && !view->mEmbeddedHeightSet) view->mEmbeddedHeight = value, view->mEmbeddedHeightSet = 1;
    SetControlPosition(view->mEmbeddedWindowControl, which, value);
}

OMBRIX_API void WindowMove(RuntimeObject* object, int32_t left, int32_t top, int32_t width, int32_t height)
{
    RuntimeView* view = View(object);
    // Stricter than the single setters: with neither pane nor hosting control the stored bounds
    // are left alone too.
    if (!view || (!view->mImp && !view->mEmbeddedWindowControl)) return;
    // Four separate steps, each reaching the pane or hosting control by itself. Position goes
    // first, so the size steps measure from the new corner. In full screen each step is ignored by
    // the setter.
    windowPosSetter(object, 0, left);
    windowPosSetter(object, 1, top);
    windowPosSetter(object, 2, width);
    windowPosSetter(object, 3, height);
}

OMBRIX_API stringStorage* windowTitleGetter(RuntimeObject* object, intptr_t)
{
    RuntimeView* view = View(object);
    if (!view || !view->mTitle) return nullptr;
    // The caller receives a reference of its own, apart from the one the view holds, and has to
    // release it.
    RuntimeLockString(view->mTitle);
    return view->mTitle;
}

OMBRIX_API void windowTitleSetter(RuntimeObject* object, intptr_t, stringStorage* title)
{
    RuntimeView* view = View(object);
    if (!view) {
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/ClassLib/RuntimeWindow", 1228, "view",
                                 "Trying to set the window's title, but there was no window");
        return;
    }
    // The new string is locked before the old one is unlocked. If the same string is assigned
    // again and the view held its last reference, the opposite order would free it while it is
    // being stored.
    RuntimeLockString(title);
    RuntimeUnlockString(view->mTitle);
    view->mTitle = title;
    if (view->mImp) view->mImp->SetTitle(string(title));
}

OMBRIX_API int32_t windowFullScreenGetter(RuntimeObject* object, intptr_t) { return object ? View(object)->mFullScreen : 0; }

OMBRIX_API void windowFullScreenSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    OX_CLASSIC_ASSERT_TEXT(object, "view");
    ApplyFullScreen(View(object), value != 0);
}

OMBRIX_API int32_t WindowLiveResizeGetter(RuntimeObject* object, intptr_t)
{
    RuntimeView* view = View(object);
    OX_CLASSIC_ASSERT_TEXT(view, "window");
    // The setter writes either the pane or the field, not both. Once a pane exists the field may
    // be stale, so the pane has to be asked first.
    return view->mImp ? view->mImp->GetLiveResize() : view->mLiveResize;
}

OMBRIX_API void WindowLiveResizeSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    RuntimeView* view = View(object);
    OX_CLASSIC_ASSERT_TEXT(view, "window");
    if (view->mImp)
        view->mImp->SetLiveResize(value != 0);
    else
        view->mLiveResize = value != 0;
}

OMBRIX_API void windowHasBackColorSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    RuntimeView* view = View(object);
    if (!view) return;
    // Switching the colour off leaves mBackColor in place, so switching it on again brings back
    // the same colour.
    view->mHasBackColor = value != 0;
    if (!view->mImp) return;
    if (value)
        view->mImp->SetBackgroundColour(uint32_t(view->mBackColor));
    else
        view->mImp->UnsetBackgroundColour();
}

OMBRIX_API void windowBackColorSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    RuntimeView* view = View(object);
    if (!view) return;
    view->mBackColor = value;
    // A colour set while mHasBackColor is off is only stored; windowHasBackColorSetter hands it to
    // the pane when the switch goes on.
    if (view->mHasBackColor && view->mImp) view->mImp->SetBackgroundColour(uint32_t(value));
}

OMBRIX_API int32_t windowMinMaxWidthHeightGetter(RuntimeObject* object, intptr_t which)
{
    RuntimeView* view = View(object);
    OX_CLASSIC_ASSERT_TEXT(view, "window");
    // The order is minimum width, minimum height, maximum width, maximum height, and must match
    // the table in the setter. A selector outside 0 to 3 reads as 0.
    const int16_t values[4] = {view->mMinWidth, view->mMinHeight, view->mMaxWidth, view->mMaxHeight};
    return which >= 0 && which < 4 ? values[which] : 0;
}

OMBRIX_API void windowMinMaxWidthHeightSetter(RuntimeObject* object, intptr_t which, int32_t value)
{
    RuntimeView* view = View(object);
    OX_CLASSIC_ASSERT_TEXT(view, "window");
    int16_t* fields[4] = {&view->mMinWidth, &view->mMinHeight, &view->mMaxWidth, &view->mMaxHeight};
    // The selector is checked before it indexes the table, so a bad one changes no field and
    // leaves the window's limits alone.
    if (which < 0 || which > 3) return;
    *fields[which] = int16_t(value);
    ApplyResizeLimits(view);
}

OMBRIX_API RuntimeObject* WindowGraphicsGetter(RuntimeObject* object, intptr_t)
{
    RuntimeView* view = View(object);
    if (!view) return nullptr;
    // A Graphics object is handed out only while there is a pane, even if one was cached earlier.
    if (!view->mImp) return nullptr;
    // Made on first use and kept in mGraphics, so later calls return the same object. If creation
    // fails, null is stored and the next call tries again.
    if (!view->mGraphics) {
        Graphics* context = view->mImp->getGraphics();
        RuntimeGraphics* graphics = NewGraphicsObject(context);
        // Gives back the reference obtained from getGraphics once the wrapper has been made.
        if (context) context->Release();
        view->mGraphics = graphics ? &graphics->header : nullptr;
    }
    // The cached object keeps its own reference and the caller gets another, so releasing the
    // result does not empty the cache.
    if (view->mGraphics) RuntimeLockObject(view->mGraphics);
    return view->mGraphics;
}

OMBRIX_API int32_t windowHWNDGetter(RuntimeObject*, intptr_t) { return 0; }

OMBRIX_API void RuntimeShowWindow(RuntimeObject* object)
{
    RuntimeView* view = View(object);
    if (!view) return;
    // With neither pane nor hosting control this is all that happens; no window is created here,
    // unlike in the calls that take a parent or run modally.
    view->mVisible = 1;
    if (RuntimeViewWindow* pane = view->mImp) {
        pane->ShowWindow();
        pane->SelectWindow();
    } else if (view->mEmbeddedWindowControl) {
        ControlVisibleSetter(&view->mEmbeddedWindowControl->header, 0, true);
    }
}

OMBRIX_API void RuntimeShowWithinWindow(RuntimeObject* object, RuntimeObject* parent, int32_t facing)
{
    RuntimeView* view = View(object);
    if (!view) return;
    if (!parent) {
        RuntimeShowWindow(object);
        return;
    }
    view->mVisible = 1;
    // A view without a pane gets one now. Creation reports no result, so mImp is tested again
    // before it is used.
    if (!view->mImp) CreateStandAloneWindow(view);
    if (!view->mImp) return;
    view->mImp->ShowWindow();
    view->mImp->SelectWindow(View(parent)->mImp, facing);
}

namespace {

void RunModal(RuntimeView* view)
{
    // Event handlers run inside the loop may close the window or drop the last outside reference
    // to it. This lock keeps the view valid while the condition rereads mImp on each pass; the
    // loop ends when the pane is gone, hidden, or the application is shutting down.
    RuntimeLockObject(&view->header);
    while (view->mImp && view->mImp->IsVisible() && !IsAppShuttingDown()) ModalEvents(true, true);
    // May release the last reference, so the view must not be touched after this.
    RuntimeUnlockObject(&view->header);
}

} // namespace

OMBRIX_API void RuntimeShowModal(RuntimeObject* object)
{
    RuntimeView* view = View(object);
    if (!view) return;
    if (!view->mImp) CreateStandAloneWindow(view);
    if (!view->mImp) return;
    // Showing has to precede RunModal, whose loop ends at once for an invisible pane. The call
    // then returns only after the window is hidden or closed or the application shuts down.
    view->mImp->ShowWindow();
    view->mImp->SelectWindow();
    RunModal(view);
}

OMBRIX_API void RuntimeShowModalWithinWindow(RuntimeObject* object, RuntimeObject* parent)
{
    RuntimeView* view = View(object);
    if (!view) return;
    // Without a parent this is a plain show: it returns immediately and runs no modal loop.
    if (!parent) {
        RuntimeShowWindow(object);
        return;
    }
    if (!view->mImp) CreateStandAloneWindow(view);
    if (!view->mImp) return;
    view->mVisible = 1;
    view->mImp->ShowWindow();
    view->mImp->SelectWindow(GetRuntimeViewWindow(View(parent)), -1);
    RunModal(view);
}

OMBRIX_API void RuntimeHideWindow(RuntimeObject* object)
{
    RuntimeView* view = View(object);
    if (!view) return;
    // The pane is hidden, not destroyed, so RuntimeShowWindow can bring it back. Hiding also ends
    // a RunModal loop waiting on this view.
    view->mVisible = 0;
    if (view->mImp)
        view->mImp->HideWindow();
    else if (view->mEmbeddedWindowControl)
        ControlVisibleSetter(&view->mEmbeddedWindowControl->header, 0, false);
}

OMBRIX_API void RuntimeCloseWindow(RuntimeObject* object)
{
    if (object) UnifiedClose(View(object), false);
}

OMBRIX_API void WindowMaximize(RuntimeObject* object)
{
    // Maximize, minimize and restore have no stored counterpart, so a call made without a pane is
    // dropped rather than remembered.
    if (object && View(object)->mImp) View(object)->mImp->MaximizeWindow();
}

OMBRIX_API void WindowMinimize(RuntimeObject* object)
{
    if (object && View(object)->mImp) View(object)->mImp->MinimizeWindow();
}

OMBRIX_API void WindowRestore(RuntimeObject* object)
{
    if (object && View(object)->mImp) View(object)->mImp->RestoreWindow();
}

OMBRIX_API void formRefresh(RuntimeObject* object, bool erase)
{
    RuntimeView* view = View(object);
    if (!view) return;
    // GetViewSubPane serves windows and containers alike. The area is marked first and the refresh
    // triggered after, so the refresh has something to draw.
    if (SubPane* pane = GetViewSubPane(view)) {
        pane->InvalidatePane(erase);
        pane->TriggerRefresh();
    }
}

OMBRIX_API void formRefreshRect(RuntimeObject* object, int32_t x, int32_t y, int32_t width, int32_t height, bool erase)
{
    RuntimeView* view = View(object);
    if (!view) return;
    if (SubPane* pane = GetViewSubPane(view)) {
        // The pane takes edges, not a size: x 10, y 20, width 30, height 40 becomes 10, 20, 40,
        // 60.
        pane->InvalidatePaneRect(x, y, x + width, y + height, erase);
        pane->TriggerRefresh();
    }
}

OMBRIX_API void formDrawInto(RuntimeObject* object, RuntimeObject* graphics, int32_t x, int32_t y, bool)
{
    RuntimeView* view = View(object);
    Graphics* context = UsableContext(graphics);
    if (!view || !context) return;
    SubPane* pane = GetViewSubPane(view);
    if (!pane) return;
    const int32_t ox = context->mOriginX, oy = context->mOriginY;
    // Lowering the origin moves the drawing the other way: with an origin of 0 and x of 25 it
    // becomes -25, and the view's left edge lands at 25.
    context->SetOrigin(ox - x, oy - y);
    // The pane with its children: a snapshot of its view (the controls'
    // views with it); a pane without a view draws itself alone.
    CocoaPaneDelegate* platformHalf = pane->GetCocoaDelegate();
    if (platformHalf && platformHalf->GetView())
        platformHalf->DrawIntoOffscreen(context, 0, 0);
    else
        pane->Redraw(context);
    // The context belongs to the caller, whose later drawing would otherwise be shifted by x and
    // y.
    context->SetOrigin(ox, oy);
}

OMBRIX_API RuntimeObject* WindowFocusGetter(RuntimeObject*, intptr_t)
{
    // Focus is looked up globally and the object argument is ignored, so the result may be a
    // control of another window. A focused pane with no control gives null.
    SubPane* focus = GetFocusPane(true);
    RuntimeControl* control = focus ? focus->mRunControl : nullptr;
    if (!control) return nullptr;
    RuntimeLockObject(&control->header);
    return &control->header;
}

OMBRIX_API void WindowFocusSetter(RuntimeObject* object, intptr_t, RuntimeObject* value)
{
    if (RuntimeControl* control = AsControl(value)) {
        // A control without a pane leaves the focus where it is; the view's own pane is not used
        // instead.
        if (control->mImp) SetFocusPane(control->mImp);
        return;
    }
    RuntimeView* view = View(object);
    if (SubPane* pane = GetViewSubPane(view)) SetFocusPane(pane);
}

OMBRIX_API void WindowFocusNext(RuntimeObject* object)
{
    RuntimeView* view = View(object);
    if (!view || !view->mImp) return;
    // When there is no pane to advance to, the search starts over at the first control. SetFocus
    // is skipped if the result already has the focus, as with a single focusable control.
    SubPane* next = view->mImp->AdvanceFocus();
    if (!next) next = view->mImp->SetFocusToFirstControl();
    if (next && next != GetFocusPane(false)) next->SetFocus();
}

OMBRIX_API void WindowFocusPrevious(RuntimeObject* object)
{
    RuntimeView* view = View(object);
    if (!view || !view->mImp) return;
    // Same steps as WindowFocusNext with ReverseFocus, including the fallback to
    // SetFocusToFirstControl.
    SubPane* prev = view->mImp->ReverseFocus();
    if (!prev) prev = view->mImp->SetFocusToFirstControl();
    if (prev && prev != GetFocusPane(false)) prev->SetFocus();
}

OMBRIX_API RuntimeObject* WindowControlFromPoint(RuntimeObject*, int32_t, int32_t) { return nullptr; }

} // extern "C"
