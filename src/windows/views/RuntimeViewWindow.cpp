// The window pane of compiled code's windows: construction from the view,
// the language events of mouse, keys, activation, moves, resizes and
// minimizing, closing with CancelClose and the Close events, and the
// delegate of each control's pane.
#include "windows/views/RuntimeViewWindow.h"

#include "windows/controls/ContextualMenus.h"

#include <algorithm>

#include "app/EventFocus.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassServices.h"
#include "core/util/Assert.h"
#include "graphics/context/Graphics.h"
#include "graphics/drawable/Drawable.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureObject.h"
#include "text/TextEncoding.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/drags/DragItem.h"
#include "windows/panes/PaneControlServices.h"
#include "windows/views/CanvasControl.h"
#include "windows/views/ControlPanes.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/ViewLifecycle.h"

namespace {

// Head of a singly linked list threaded through mNext. The constructor pushes each new window at
// the front and the destructor unlinks it, so the newest window comes first and the list owns
// nothing.
RuntimeViewWindow* gRuntimeViewWindowList = nullptr;

// The right and bottom edges are outside, so two panes that share an edge never both claim a
// point. With left 10 and right 20, x may be 10 to 19. A rectangle that is empty or inverted
// contains no point.
bool Inside(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Starts from the pane's own bounds and lets its delegate narrow them to what the ancestors leave
// visible. For a pane wholly outside its parent the result can be inverted, which Inside then
// treats as holding nothing.
Rect ClippedBounds(SubPane* pane)
{
    Rect r = pane->mBounds;
    if (pane->mDelegate) pane->mDelegate->PaneClipToBounds(pane, &r);
    return r;
}

// A view without the handler counts as one that answered false. The cast must match the handler's
// compiled signature exactly: the view as self first, then the 32-bit arguments.
bool FireBoolXY(RuntimeView* view, WindowHookRow row, int x, int y)
{
    RuntimeCode code = ViewEvent(view, row);
    return code && reinterpret_cast<bool (*)(RuntimeObject*, int32_t, int32_t)>(code)(&view->header, x, y);
}

void FireXY(RuntimeView* view, WindowHookRow row, int x, int y)
{
    if (RuntimeCode code = ViewEvent(view, row))
        reinterpret_cast<void (*)(RuntimeObject*, int32_t, int32_t)>(code)(&view->header, x, y);
}

bool FireKey(RuntimeView* view, WindowHookRow row, const string& key)
{
    RuntimeCode code = ViewEvent(view, row);
    if (!code) return false;
    return reinterpret_cast<bool (*)(RuntimeObject*, stringStorage*)>(code)(&view->header, key.Storage());
}

// The return value is false both when there is no handler and when the handler answers false;
// *handled tells the two apart. The item's action travels as a separate argument after the item
// itself.
bool FireDrag(RuntimeView* view, WindowHookRow row, DragItemObject* item, bool* handled)
{
    RuntimeCode code = ViewEvent(view, row);
    *handled = code != nullptr;
    if (!code) return false;
    return reinterpret_cast<bool (*)(RuntimeObject*, RuntimeObject*, int32_t)>(code)(&view->header, &item->header,
                                                                                       item->action);
}

// A one-character string of the key in the keyboard's encoding.
string KeyString(unsigned char ch)
{
    const char byte = char(ch);
    // The encoding decides what a high byte means: 0x8E is an e with an acute accent in MacRoman,
    // while bytes below 128 are the same in both encodings and are tagged with the simpler one.
    return string::FromBytes(&byte, 1, ch < 128 ? kEncodingASCII : kEncodingMacRoman);
}

} // namespace

RuntimeViewWindow* RuntimeViewWindow::First() { return gRuntimeViewWindowList; }

// The base window is built from the view's title, bounds and icon flags, so these must be filled
// in before construction. RuntimeCreateWindow sees to that by firing the Layout event first. The
// events fired in the body run while the constructor is still at work, so their order matters.
RuntimeViewWindow::RuntimeViewWindow(RuntimeView* view, int32_t type)
    : RuntimeWindow(string(view->mTitle), view->mBounds, type, view->mCloseBox, 0, view->mGrowIcon, view->mZoomIcon, 0, 0,
                    0, view->mMinimizeButton),
      mView(view)
{
    setProperty(string("RuntimeViewWindow"), 1);
    mNext = gRuntimeViewWindowList;
    gRuntimeViewWindowList = this;
    // The window holds one reference on its view. Close or the destructor gives it back, and
    // whichever does so sets mView to null so that the other does not release it again.
    RuntimeLockObject(&view->header);
    // These three handlers are looked up once and kept; Minimize, Maximize and Restore call the
    // stored pointers instead of asking the view again.
    mMinimizeHandler = ViewEvent(view, kWindowMinimize);
    mMaximizeHandler = ViewEvent(view, kWindowMaximize);
    mRestoreHandler = ViewEvent(view, kWindowRestore);
    // This has to come before the CreateControls event: WindowAddControl finds a control's window
    // pane through the view's mImp, and would record null for each control if the link were set
    // later.
    view->mImp = this;
    if (!view->mVisible) HideWindow();

    // The flag changes what WindowAddControl does. While it is 0, controls keep the index they
    // came with and get no pane; once it is 1, an added control gets a free index and a pane at
    // once. A container already has it set by RuntimeCreateWindow, so its controls are not created
    // a second time.
    if (!view->mInitialControlsCreated) {
        FireViewEvent(view, kWindowCreateControls);
        view->mInitialControlsCreated = 1;
    }
    // The view is passed twice on purpose: once as self and once as the handler's argument.
    if (RuntimeCode add = ViewEvent(view, kWindowAddMenuHandlers))
        reinterpret_cast<void (*)(RuntimeObject*, RuntimeObject*)>(add)(&view->header, &view->header);
    // Controls added during CreateControls have only been registered so far, so the panes are
    // built after that event, when the view's map holds them all.
    BuildControlPanes(view, this);
    if (view->mHasBackColor) SetBackgroundColour(uint32_t(view->mBackColor));
    if (view->mFullScreenPending) ApplyFullScreen(view, true);
    FireViewEvent(view, kWindowSetupBindings);
    // Asked only after the panes exist, because DoesHandleMouseTracking also consults each
    // control's pane. Asked earlier, it would find null panes and see only the view's own
    // handlers.
    if (mWindowImp && DoesHandleMouseTracking()) mWindowImp->SetAcceptsMouseMovedEvents(true);
    ApplyResizeLimits(view);
    ShowWindow();
}

RuntimeViewWindow::~RuntimeViewWindow()
{
    // Walks the links and not the windows, so removing the head and removing a window from the
    // middle are the same assignment. A window that is not in the list leaves it unchanged.
    for (RuntimeViewWindow** link = &gRuntimeViewWindowList; *link; link = &(*link)->mNext) {
        if (*link == this) {
            *link = mNext;
            break;
        }
    }
    if (mView) {
        // Cleared only if the view still points here, so a link that now belongs to another window
        // is left alone.
        if (mView->mImp == this) mView->mImp = nullptr;
        RuntimeView* view = mView;
        // The member is cleared before the reference goes, because dropping the last one can
        // destroy the view.
        mView = nullptr;
        RuntimeUnlockObject(&view->header);
    }
}

// The base window goes first, and the view's MouseDown fires only for a click the base did not
// take. The result is true when the click needs no further handling.
bool RuntimeViewWindow::HandleClick(int x, int y, int modifiers)
{
    if (Window::HandleClick(x, y, modifiers)) return true;
    // A window that is closing swallows the click. Returning false here would let HandleCMMClick
    // go on to the contextual menu.
    if (mClosing || !mView) return true;
    const bool down = FireBoolXY(mView, kWindowMouseDown, x, y);
    // The mouse is captured only if MouseDown answered true and the handler did not close the
    // window on the way.
    if (down && !mClosing) CaptureMouse(this);
    return down || mClosing;
}

// The contextual menu event is the fallback for a click that neither the base window nor MouseDown
// took.
bool RuntimeViewWindow::HandleCMMClick(int x, int y, int modifiers)
{
    if (HandleClick(x, y, modifiers)) return true;
    return FireContextualMenuEvent(x, y);
}

bool RuntimeViewWindow::FireContextualMenuEvent(long x, long y)
{
    return mView && !mClosing && ContextualClickInView(mView, int32_t(x), int32_t(y));
}

void RuntimeViewWindow::HandleMouseDrag(int x, int y)
{
    if (mView && !mClosing) FireXY(mView, kWindowMouseDrag, x, y);
}

void RuntimeViewWindow::HandleMouseUp(int x, int y)
{
    if (mView && !mClosing) FireXY(mView, kWindowMouseUp, x, y);
}

bool RuntimeViewWindow::HandleMouseWheel(long x, long y, long deltaX, long deltaY)
{
    // The base window gets the wheel first; the view's event fires only for movement it left
    // unhandled.
    if (Window::HandleMouseWheel(x, y, deltaX, deltaY)) return true;
    RuntimeCode code = mView ? ViewEvent(mView, kWindowMouseWheel) : nullptr;
    if (!code) return false;
    return reinterpret_cast<bool (*)(RuntimeObject*, int32_t, int32_t, int32_t, int32_t)>(code)(
        &mView->header, int32_t(x), int32_t(y), int32_t(deltaX), int32_t(deltaY));
}

void RuntimeViewWindow::MouseEnter()
{
    if (mView) FireViewEvent(mView, kWindowMouseEnter);
}

void RuntimeViewWindow::MouseMoved(int x, int y)
{
    // The handler may close the window, so Protect keeps the object until UnprotectCausesDeath.
    // That result can be ignored here because no member is used afterwards.
    if (!mView || !Protect()) return;
    FireXY(mView, kWindowMouseMove, x, y);
    UnprotectCausesDeath();
}

// Works in two passes over the controls and then tells the view. All exits fire before any enter,
// so moving from one button straight to its neighbour gives exit then enter, whatever their order
// in the list. The second pass does not stop at the first hit: nested controls under the point are
// each told.
void RuntimeViewWindow::HandleMouseMove(int x, int y)
{
    if (mClosing || !mView || !Protect()) return;
    SimpleVector<RuntimeControl*> controls;
    FindAllControls(mView, controls);
    for (uint32_t i = controls.size(); i-- > 0;) {
        RuntimeControl* c = controls[i];
        SubPane* pane = c->mImp;
        // A control that lost its pane or was hidden under the mouse counts as not over, so it
        // still gets its exit event.
        const bool over = pane && pane->IsTrulyVisible() && Inside(ClippedBounds(pane), x, y);
        if (over || !c->mMouseInside) continue;
        if (pane) pane->HandleMouseExit();
        if (auto fire = GetPaneControlServices().fireMouseExit) fire(c);
        c->mMouseInside = 0;
    }
    // Handlers have run, so the window may be gone. The order of the test matters: mClosing is a
    // member and may be read only if the object survived.
    if (UnprotectCausesDeath() || mClosing) return;
    Protect();
    for (uint32_t i = controls.size(); i-- > 0;) {
        RuntimeControl* c = controls[i];
        SubPane* pane = c->mImp;
        if (!pane || !pane->IsTrulyVisible()) continue;
        const Rect r = ClippedBounds(pane);
        if (!Inside(r, x, y)) continue;
        // mMouseInside makes the enter event fire once per stay, while the move event below fires
        // on each call.
        if (!c->mMouseInside) {
            pane->HandleMouseEnter();
            if (auto fire = GetPaneControlServices().fireMouseEnter) fire(c);
            c->mMouseInside = 1;
        }
        // Controls get coordinates relative to their own top left corner. With a pane at left 40,
        // top 30, the point (50, 35) arrives as (10, 5).
        const int lx = x - pane->mBounds.left, ly = y - pane->mBounds.top;
        // The qualified name calls Pane's own version and bypasses any override in the pane's
        // class.
        pane->Pane::HandleMouseMove(lx, ly);
        if (auto fire = GetPaneControlServices().fireMouseMove) fire(c, lx, ly);
    }
    if (UnprotectCausesDeath() || mClosing) return;
    FireXY(mView, kWindowMouseMove, x, y);
}

// Leaving the window ends the stay of each control still marked as inside, with no test of
// position or visibility, before the view's own MouseExit fires.
void RuntimeViewWindow::MouseLeave()
{
    if (mClosing || !mView || !Protect()) return;
    SimpleVector<RuntimeControl*> controls;
    FindAllControls(mView, controls);
    for (uint32_t i = controls.size(); i-- > 0;) {
        RuntimeControl* c = controls[i];
        if (!c->mMouseInside) continue;
        if (c->mImp) c->mImp->HandleMouseExit();
        if (auto fire = GetPaneControlServices().fireMouseExit) fire(c);
        c->mMouseInside = 0;
    }
    if (UnprotectCausesDeath() || mClosing) return;
    FireViewEvent(mView, kWindowMouseExit);
}

// True if the view has any of the move, enter or exit handlers, or if some control's pane asks for
// mouse events. The constructor uses the answer once, to switch on mouse-moved events for the
// native window.
bool RuntimeViewWindow::DoesHandleMouseTracking()
{
    if (!mView) return false;
    if (ViewEvent(mView, kWindowMouseMove) || ViewEvent(mView, kWindowMouseEnter) || ViewEvent(mView, kWindowMouseExit))
        return true;
    SimpleVector<RuntimeControl*> controls;
    FindAllControls(mView, controls);
    for (RuntimeControl* c : controls)
        if (c->mImp && c->mImp->NeedsMouseEvents()) return true;
    return false;
}

bool RuntimeViewWindow::HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers)
{
    if (!mView) return Window::HandleKeyPress(ch, keyCode, modifiers);
    const string key = KeyString(ch);
    SimpleVector<RuntimeView*> views;
    FindViewsWhichShareKeyboard(mView, views);
    // Views are asked from the last to the first, and the first KeyDown that answers true ends the
    // search.
    for (uint32_t i = views.size(); i-- > 0;) {
        RuntimeView* v = views[i];
        // An embedded view takes part only while its control's pane exists and is truly visible,
        // so a container on a hidden tab does not receive typing.
        if (v->mEmbeddedWindowControl) {
            SubPane* pane = v->mEmbeddedWindowControl->mImp;
            if (!pane || !pane->IsTrulyVisible()) continue;
        }
        if (!v->mSharesKeyboard) continue;
        if (FireKey(v, kWindowKeyDown, key)) return true;
        // The handler may have closed the window. The key then counts as handled, and neither the
        // remaining views nor the base window is asked.
        if (mClosing) return true;
    }
    return Window::HandleKeyPress(ch, keyCode, modifiers);
}

bool RuntimeViewWindow::HandleUnicodeInput(long ch, long keyCode, short modifiers)
{
    // Up to 127 the key takes the ordinary route, which asks each view that shares the keyboard.
    // Above that, only the window's own view is asked.
    if (ch <= 127) return HandleKeyPress(uint8_t(ch), uint8_t(keyCode), modifiers);
    if (mView && ViewEvent(mView, kWindowKeyDown)) {
        char32_t c = char32_t(ch);
        char bytes[4];
        int n = 0;
        // Encodes the code point as UTF-8. U+00E9 takes two bytes: 0xE9 >> 6 is 3, giving 0xC3,
        // and the low six bits 0x29 give 0xA9. U+20AC takes three: 0xE2, 0x82, 0xAC.
        if (c < 0x800) {
            bytes[n++] = char(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            bytes[n++] = char(0xE0 | (c >> 12));
            bytes[n++] = char(0x80 | ((c >> 6) & 0x3F));
        } else {
            bytes[n++] = char(0xF0 | (c >> 18));
            bytes[n++] = char(0x80 | ((c >> 12) & 0x3F));
            bytes[n++] = char(0x80 | ((c >> 6) & 0x3F));
        }
        // The last byte has the same form for two, three and four bytes, so the branches above
        // leave it to this line.
        bytes[n++] = char(0x80 | (c & 0x3F));
        const bool handled = FireKey(mView, kWindowKeyDown, string::FromBytes(bytes, size_t(n), kEncodingUTF8));
        if (handled || mClosing) return true;
    }
    return SubPane::HandleUnicodeInput(ch, keyCode, modifiers);
}

bool RuntimeViewWindow::HandleKeyUp(long ch, long keyCode, short modifiers)
{
    RuntimeCode code = mView ? ViewEvent(mView, kWindowKeyUp) : nullptr;
    if (!code) return SubPane::HandleKeyUp(ch, keyCode, modifiers);
    // A key above 127 reaches the handler as a default-constructed string, not as its character.
    const string key = ch > 127 ? string() : KeyString(uint8_t(ch));
    reinterpret_cast<void (*)(RuntimeObject*, stringStorage*)>(code)(&mView->header, key.Storage());
    // The handler has no result, so the pane still gets the key afterwards unless the handler
    // started closing the window.
    return mClosing || SubPane::HandleKeyUp(ch, keyCode, modifiers);
}

void RuntimeViewWindow::Activate()
{
    if (mClosing) return;
    Window::Activate();
    if (mView) FireViewEvent(mView, kWindowActivate);
}

void RuntimeViewWindow::Deactivate()
{
    if (mClosing) return;
    Window::Deactivate();
    if (mView) FireViewEvent(mView, kWindowDeactivate);
}

void RuntimeViewWindow::Moved()
{
    if (!mView) return;
    // The view's bounds are refreshed before the event, so the handler reads the new position.
    GetWindowBounds(mView->mBounds);
    FireViewEvent(mView, kWindowMoved);
}

void RuntimeViewWindow::Resizing(Rect r)
{
    if (!mView) return;
    const bool live = GetLiveResize();
    // With live resizing, or in a drawer, the view follows the new size during the drag. Otherwise
    // the event fires while the view still has its old bounds, and Resized brings them up to date
    // at the end.
    if (live || mWindowType == drawerWindow) {
        mView->mBounds = r;
        HonorControlLocking(true);
    }
    FireViewEvent(mView, kWindowResizing);
    if (live) {
        InvalidatePane(true);
        Refresh();
    }
}

void RuntimeViewWindow::Resized()
{
    Window::Resized();
    if (!mView) return;
    GetWindowBounds(mView->mBounds);
    const Rect& b = mView->mBounds;
    mWidth = b.right - b.left;
    mHeight = b.bottom - b.top;
    // The pane's own rectangle starts at the origin, whatever the window's place on the screen. A
    // window from (100, 50) to (500, 350) has width 400 and height 300, so the pane gets top 0,
    // left 0, bottom 300, right 400.
    mBounds = Rect{0, 0, int16_t(mHeight), int16_t(mWidth)};
    HonorControlLocking(false);
    // Resizes that arrive before the initial controls exist update the bounds but fire no event,
    // because a handler could not rely on its controls yet.
    if (!mClosing && mView->mInitialControlsCreated) FireViewEvent(mView, kWindowResized);
}

void RuntimeViewWindow::Minimize()
{
    Window::Minimize();
    if (mMinimizeHandler && mView) reinterpret_cast<void (*)(RuntimeObject*)>(mMinimizeHandler)(&mView->header);
}

void RuntimeViewWindow::Maximize()
{
    Window::Maximize();
    if (mMaximizeHandler && mView) reinterpret_cast<void (*)(RuntimeObject*)>(mMaximizeHandler)(&mView->header);
}

void RuntimeViewWindow::Restore()
{
    Window::Restore();
    if (mRestoreHandler && mView) reinterpret_cast<void (*)(RuntimeObject*)>(mRestoreHandler)(&mView->header);
}

// The rectangle serves as four separate limits: left is the minimum width, top the minimum height,
// right the maximum width, bottom the maximum height. A zero in the view keeps the base window's
// limit: minimum width 200 and maximum width 0 change left and leave right alone.
void RuntimeViewWindow::RestrictSize(Rect& limits)
{
    Window::RestrictSize(limits);
    if (!mView) return;
    if (mView->mMinWidth) limits.left = mView->mMinWidth;
    if (mView->mMinHeight) limits.top = mView->mMinHeight;
    if (mView->mMaxWidth) limits.right = mView->mMaxWidth;
    if (mView->mMaxHeight) limits.bottom = mView->mMaxHeight;
}

bool RuntimeViewWindow::FloaterVisibleForProcess(platform::carbon::ProcessInfoRec*) { return mView && mView->mVisible; }

void RuntimeViewWindow::RedrawBackdrop(Graphics* g)
{
    if (!mView || !g) return;
    // The Backdrop picture at the top left, at its full size.
    if (mView->mBackdrop && IsPicture(mView->mBackdrop)) {
        PictureObject* picture = AsPicture(mView->mBackdrop);
        if (Drawable* drawable = picture->drawable) {
            int32_t width = 0, height = 0;
            drawable->getSize(width, height);
            g->CopyFromOffscreen(0, 0, drawable, 0, 0, width, height, picture->transparent != 0);
            // Taken after the copy, which may itself move the count.
            mBackdropGeneration = drawable->getGeneration();
        }
    }
    // Paint comes after the Backdrop so that the handler draws on top of the picture.
    RuntimeCode paint = ViewEvent(mView, kWindowPaint);
    if (!paint) return;
    RuntimeGraphics* object = NewGraphicsObject(g);
    if (!object) return;
    reinterpret_cast<void (*)(RuntimeObject*, RuntimeObject*)>(paint)(&mView->header, &object->header);
    // The object may be kept by the handler: it draws nothing afterwards.
    if (Graphics* kept = object->mImp) {
        // The link is cut before the release, so an object the handler stored away never points at
        // a context that has been given up.
        object->mImp = nullptr;
        kept->Release();
    }
    RuntimeUnlockObject(&object->header);
}

bool RuntimeViewWindow::HandleDragEnter(DragItemObject* item)
{
    bool handled = false;
    // The flag is there only because FireDrag needs somewhere to write; a missing handler and a
    // refusal both come out as false.
    return mView && item && FireDrag(mView, kWindowDragEnter, item, &handled);
}

void RuntimeViewWindow::HandleDragLeave(DragItemObject* item)
{
    bool handled = false;
    if (mView && item) FireDrag(mView, kWindowDragExit, item, &handled);
}

bool RuntimeViewWindow::HandleDragOver(int x, int y, DragItemObject* item)
{
    RuntimeCode code = mView && item ? ViewEvent(mView, kWindowDragOver) : nullptr;
    if (!code) return true;
    // The handler's answer is inverted: true from the event gives false here, and no handler gives
    // true. PaneDragOver of a control's delegate passes the answer through unchanged, so the two
    // must not be mixed up.
    return !reinterpret_cast<bool (*)(RuntimeObject*, int32_t, int32_t, RuntimeObject*, int32_t)>(code)(
        &mView->header, x, y, &item->header, item->action);
}

// UnifiedClose answers true when a close was cancelled, so true here means the window stays open.
bool RuntimeViewWindow::CloseBoxClicked() { return mView && UnifiedClose(mView, false); }

void RuntimeViewWindow::FireWindowCloseEvents()
{
    if (!mView) return;
    SimpleVector<RuntimeControl*> controls;
    FindAllControls(mView, controls);
    for (uint32_t i = controls.size(); i-- > 0;) {
        RuntimeControl* c = controls[i];
        // A control that holds the focus loses it before its Close event, so the focus does not
        // stay on a pane that is about to go.
        if (c->mImp && GetFocusPane(false) == c->mImp) InvalidateFocus();
        FireControlEvent(c, kControlClose);
    }
    FireViewEvent(mView, kWindowClose);
}

// Fires the Close events, detaches the view and then closes the native window. CancelClose is not
// asked here; UnifiedClose does that before it calls this.
void RuntimeViewWindow::Close()
{
    if (mClosing) return;
    // Set before any event fires: a Close handler that closes the window again returns at the test
    // above and does not start a second round.
    mClosing = 1;
    Lock();
    FireWindowCloseEvents();
    // Lock kept the pane alive through the handlers. A true result means it is already gone, so no
    // member may be touched after it.
    if (Unlock()) return;
    HideWindow();
    RuntimeView* view = mView;
    if (view) {
        // This drops the reference of the implicit window list. The view survives it because the
        // window's own reference is released only at the end of the block.
        RemoveFromImplicitWindowList(view);
        ReleaseViewObjects(view);
        // The pointer is cleared after the delete because RuntimeViewDestructor deletes the same
        // field later, and deleting null does nothing.
        delete view->mMenuHandlers;
        view->mMenuHandlers = nullptr;
        DetachViewGraphics(view);
        view->mImp = nullptr;
        mView = nullptr;
        RuntimeUnlockObject(&view->header);
    }
    if (auto killWindowMovies = GetPaneControlServices().killWindowMovies) killWindowMovies(this);
    // The base close comes last; nothing of this object is read after it.
    Window::Close();
}

// ---- RuntimePaneDelegate

RuntimePaneDelegate::RuntimePaneDelegate(RuntimeControl* control) : mControl(control)
{
    // The delegate keeps its control alive for as long as it exists, so mControl needs no null
    // test. ReleaseViewObjects counts on this extra reference when it works out who still holds a
    // control.
    RuntimeLockObject(&control->header);
}

RuntimePaneDelegate::~RuntimePaneDelegate() { RuntimeUnlockObject(&mControl->header); }

// The delegate belongs to its pane and ends with it. It cuts the pane's link first and then
// deletes itself, so no member may be used after that. If the pane has another delegate, the check
// fails and nothing is freed.
void RuntimePaneDelegate::PaneClosing(Pane* pane)
{
    if (!OX_CHECK_TEXT(pane && pane->mDelegate == this, "ctl->mDelegate == this")) return;
    pane->mDelegate = nullptr;
    delete this;
}

// A control draws on the surface of the pane it is embedded in, so the request goes up to that
// parent. False means there was no pane or no parent and nothing was set up.
bool RuntimePaneDelegate::PaneEstablishDrawingSurface()
{
    SubPane* pane = mControl->mImp;
    SubPane* parent = pane ? pane->Embedder() : nullptr;
    if (!parent) return false;
    parent->EstablishDrawingSurface();
    return true;
}

bool RuntimePaneDelegate::PaneResetDrawingSurface()
{
    SubPane* pane = mControl->mImp;
    SubPane* parent = pane ? pane->Embedder() : nullptr;
    if (!parent) return false;
    parent->ResetDrawingSurface();
    return true;
}

// Clips the rectangle to the parent's bounds, which have first been clipped by the parent's own
// delegate, and so on up to the window, whose bounds are not applied. A control spanning 10 to 200
// in a parent spanning 20 to 150, itself cut at 120 by its own parent, ends up as 20 to 120.
void RuntimePaneDelegate::PaneClipToBounds(Pane* pane, Rect* r)
{
    if (!pane || !pane->isSubPane()) return;
    SubPane* parent = static_cast<SubPane*>(pane)->Embedder();
    if (!parent || parent->IsWindow()) return;
    Rect bounds = parent->mBounds;
    if (parent->mDelegate) parent->mDelegate->PaneClipToBounds(parent, &bounds);
    r->top = std::max(r->top, bounds.top);
    r->left = std::max(r->left, bounds.left);
    r->bottom = std::min(r->bottom, bounds.bottom);
    r->right = std::min(r->right, bounds.right);
}

namespace {

RuntimeCode ControlComponentEvent(RuntimeControl* control, const char* name)
{
    // The RectControl events come with the controls; a control class that
    // declares one by name is found through its class's event table.
    RuntimeClass* cls = control->header.classPtr;
    RuntimeEvent* table = control->header.eventTable;
    if (!cls || !table) return nullptr;
    const string wanted(name);
    // The object's table is read with the count held by its class, from the last entry to the
    // first, so the later of two entries with the same name wins. A declared event without code
    // gives null, just like an undeclared one.
    for (int32_t i = cls->events.count; i-- > 0;)
        if (table[i].name && string(table[i].name).Compare(wanted) == 0) return table[i].vector;
    return nullptr;
}

} // namespace

bool RuntimePaneDelegate::PaneDragEnter(DragItemObject* item)
{
    RuntimeCode code = ControlComponentEvent(mControl, "DragEnter");
    return code && item &&
           reinterpret_cast<bool (*)(RuntimeObject*, RuntimeObject*, int32_t)>(code)(&mControl->header, &item->header,
                                                                                      item->action);
}

void RuntimePaneDelegate::PaneDragExit(DragItemObject* item)
{
    if (RuntimeCode code = ControlComponentEvent(mControl, "DragExit"); code && item)
        reinterpret_cast<void (*)(RuntimeObject*, RuntimeObject*, int32_t)>(code)(&mControl->header, &item->header,
                                                                                   item->action);
}

bool RuntimePaneDelegate::PaneDragOver(int x, int y, DragItemObject* item)
{
    RuntimeCode code = ControlComponentEvent(mControl, "DragOver");
    return code && item &&
           reinterpret_cast<bool (*)(RuntimeObject*, int32_t, int32_t, RuntimeObject*, int32_t)>(code)(
               &mControl->header, x, y, &item->header, item->action);
}

bool RuntimePaneDelegate::KeyDown(const string& key)
{
    RuntimeCode code = ControlComponentEvent(mControl, "KeyDown");
    return code && reinterpret_cast<bool (*)(RuntimeObject*, stringStorage*)>(code)(&mControl->header, key.Storage());
}

bool RuntimePaneDelegate::KeyUp(const string& key)
{
    if (RuntimeCode code = ControlComponentEvent(mControl, "KeyUp"))
        reinterpret_cast<void (*)(RuntimeObject*, stringStorage*)>(code)(&mControl->header, key.Storage());
    // KeyUp has no result in the handler, so this is false whether or not one ran.
    return false;
}

// ---- Stand-alone windows and closing

void FrameToWindowType(int32_t frame, int32_t* type, int32_t* placement)
{
    // Each row is a window type followed by a default placement, indexed by Frame. Frame 3 gives
    // type 1 and placement 0; Frame 12 or -1 falls outside and takes the first row, type 8 and
    // placement 4.
    static const int32_t kTypes[12][2] = {{8, 4}, {3, 2}, {2, 2}, {1, 0},  {4, 2},  {5, 2},
                                          {6, 4}, {9, 0}, {10, 0}, {11, 4}, {12, 0}, {13, 1}};
    // A Frame outside the table is a document window.
    const int32_t* row = frame >= 0 && frame < 12 ? kTypes[frame] : kTypes[0];
    *type = row[0];
    *placement = row[1];
}

void CreateStandAloneWindow(RuntimeView* view)
{
    if (!view) return;
    view->mSharesKeyboard = 1;
    int32_t type, placement;
    FrameToWindowType(view->mFrame, &type, &placement);
    // A placement set on the view wins over the one that goes with its Frame; 0 means none was
    // set. This must run before the window is built, because the constructor reads the view's
    // bounds.
    WindowPlacement(&view->mBounds, view->mPlacement ? view->mPlacement : placement, type);
    view->mInitialBounds = view->mBounds;
    view->mRestoreBounds = view->mBounds;
    // The constructor fires events into compiled code, which may drop other references to the
    // view, so one is held across it.
    RuntimeLockObject(&view->header);
    auto* window = new RuntimeViewWindow(view, type);
    window->mPlacementMode = view->mPlacement == 1 ? -1 : view->mPlacement == 2 ? -3 : -2;
    RuntimeUnlockObject(&view->header);
    // mImp is tested again here and below because a handler run by the constructor may already
    // have closed the window, which clears it.
    if (auto enforce = GetPaneControlServices().enforceTabPanels; enforce && view->mImp) enforce(view);
    // WindowDefaultConstructor skips containers, so a container placed in a window of its own gets
    // its open events here.
    if (IsContainerControl(view) && view->mImp) FireWindowOpenEvents(view);
}

void FireCloseEvents()
{
    // Takes the head afresh each time and never follows mNext, because a Close handler may close
    // or open other windows. If the same window is still at the head after its Close, the loop
    // ends; otherwise it would never finish.
    while (RuntimeViewWindow* head = gRuntimeViewWindowList) {
        head->Close();
        if (gRuntimeViewWindowList == head) break;
    }
}

namespace {

// The image of a Backdrop picture; nil for no picture or one without pixels.
Drawable* BackdropImage(RuntimeObject* backdrop)
{
    return backdrop && IsPicture(backdrop) ? AsPicture(backdrop)->drawable : nullptr;
}

bool IsCanvas(RuntimeObject* object)
{
    ClassServices::Definition canvas = GetClassServices().canvasClass;
    // The Canvas class comes from a service that may not be installed; in that case no object
    // counts as a Canvas.
    RuntimeClass* cls = canvas ? LookupObjectDefinition(canvas()) : nullptr;
    return cls && RuntimeObjectIsa(object, cls);
}

} // namespace

void InvalidateWindowBackdrops()
{
    for (RuntimeViewWindow* window = gRuntimeViewWindowList; window; window = window->mNext) {
        if (window->mClosing) continue;
        RuntimeView* view = window->View();
        if (!view) continue;
        Drawable* image = BackdropImage(view->mBackdrop);
        // Compares the image's generation now with the one RedrawBackdrop stored. If the image is
        // at 7 and the window last drew 6, it is invalidated; the redraw stores 7 and later calls
        // leave it alone.
        if (image && image->getGeneration() != window->mBackdropGeneration) window->InvalidatePane(true);
        if (!view->mControls) continue;
        StringMapIterator<RuntimeObject*> entries(view->mControls);
        RuntimeObject* object = nullptr;
        while (entries.Next(object)) {
            if (!IsCanvas(object)) continue;
            // The cast relies on the IsCanvas test just above; other objects in the map have a
            // different layout.
            auto* canvas = reinterpret_cast<CanvasControl*>(object);
            SubPane* pane = canvas->control.mImp;
            if (!pane || pane->mClosing) continue;
            Drawable* backdrop = BackdropImage(canvas->mBackdrop);
            if (backdrop && backdrop->getGeneration() != canvas->mBackdropGeneration) pane->InvalidatePane(true);
        }
    }
}
