// The members of Window and ContainerControl that reach the window's pane
// or its native window beyond a stored value: Backdrop, MouseCursor,
// MouseX and MouseY, MacWindowPtr and Handle, UpdateNow, _DrawBackground,
// NewDragItem and the drop types, MenuBar and MenuBarVisible.
#include <ombrix/application.h>
#include <ombrix/classes.h>
#include <ombrix/windows.h>

#include "app/PlatformLayer.h"
#include "core/startup/Startup.h"
#include "core/util/Assert.h"
#include "graphics/context/Graphics.h"
#include "graphics/language/RuntimeGraphics.h"
#include "platform/appkit/Window.h"
#include "windows/controls/RectControl.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/cursors/MouseCursorObject.h"
#include "windows/drags/DragItem.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/HostingControl.h"
#include "windows/views/RuntimeViewWindow.h"
#include "windows/views/WindowMenuBarServices.h"

WindowMenuBarServices& GetWindowMenuBarServices()
{
    // Constant initialised, so it can be used from other static initialisers without an ordering
    // problem. Callers share this one table by reference, and each pointer in it must be tested
    // before it is called.
    static constinit WindowMenuBarServices services;
    return services;
}

namespace {

RuntimeView* View(RuntimeObject* object) { return reinterpret_cast<RuntimeView*>(object); }

// Gives the hosting control under its object type for calls that need it, or null for a null view
// or one that is not embedded.
EmbeddedWindowControlObject* Host(RuntimeView* view)
{
    return view && view->mEmbeddedWindowControl ? reinterpret_cast<EmbeddedWindowControlObject*>(view->mEmbeddedWindowControl)
                                                : nullptr;
}

// The pane that takes a view's drops: the window's, or the hosting control's.
SubPane* DropPane(RuntimeView* view) { return GetViewSubPane(view); }

// Locking first matters when value is already in the slot: unlocking first could free the object
// just before it is stored again. The slot owns one reference throughout.
void ReplaceHeld(RuntimeObject*& slot, RuntimeObject* value)
{
    RuntimeLockObject(value);
    RuntimeUnlockObject(slot);
    slot = value;
}

// The mouse in the window's coordinates; a container's in its hosting
// control; 0 for a view with neither.
int32_t MouseInView(RuntimeView* view, bool vertical)
{
    if (!view) return 0;
    if (view->mImp) {
        // GetMouse fills in both coordinates and only the requested one is returned, so reading X
        // and Y takes two separate samples.
        Point p;
        view->mImp->GetMouse(p);
        return vertical ? p.v : p.h;
    }
    return view->mEmbeddedWindowControl ? ControlMouse(view->mEmbeddedWindowControl, vertical) : 0;
}

} // namespace

extern "C" {

OMBRIX_API void windowBackdropSetter(RuntimeObject* object, intptr_t, RuntimeObject* picture)
{
    RuntimeView* view = View(object);
    if (!view) return;
    // The pane is not handed the picture, only invalidated, so mBackdrop must hold the new one by
    // then. A hosting control is given the picture directly.
    ReplaceHeld(view->mBackdrop, picture);
    if (view->mImp)
        view->mImp->InvalidatePane(true);
    else if (EmbeddedWindowControlObject* host = Host(view))
        SetCanvasBackdrop(host, picture);
}

OMBRIX_API void WindowMouseCursorSetter(RuntimeObject* object, intptr_t, RuntimeObject* cursor)
{
    RuntimeView* view = View(object);
    if (!view) return;
    // The view's reference keeps the cursor object alive while its native cursor is in use by the
    // pane. A null cursor clears the pane's cursor without calling NativeCursorOf.
    ReplaceHeld(view->mMouseCursor, cursor);
    if (view->mImp)
        view->mImp->setMouseCursor(cursor ? NativeCursorOf(cursor) : nullptr);
    else if (view->mEmbeddedWindowControl)
        controlMouseCursorSetter(&view->mEmbeddedWindowControl->header, 0, cursor);
}

OMBRIX_API int32_t windowMouseXGetter(RuntimeObject* object, intptr_t) { return MouseInView(View(object), false); }

OMBRIX_API int32_t windowMouseYGetter(RuntimeObject* object, intptr_t) { return MouseInView(View(object), true); }

OMBRIX_API void* windowWindowPtrGetter(RuntimeObject* object, intptr_t)
{
    RuntimeView* view = View(object);
    // This is the pane's window reference, while WindowHandleGetter returns the NSWindow; the two
    // are not interchangeable. Both are null for an embedded container, which has no pane of its
    // own.
    return view && view->mImp ? view->mImp->GetWindowRef() : nullptr;
}

OMBRIX_API void* WindowHandleGetter(RuntimeObject* object, intptr_t)
{
    RuntimeView* view = View(object);
    // Each link can be absent: the view, its pane, and the pane's WindowImp. A break in the chain
    // yields null.
    WindowImp* imp = view && view->mImp ? view->mImp->GetWindowImp() : nullptr;
    return imp ? static_cast<void*>(imp->GetNSWindow()) : nullptr;
}

OMBRIX_API void WindowForceUpdateFrontBuffer(RuntimeObject* object)
{
    // Acts only on a native window. For an embedded container this does nothing, since its own
    // mImp is null.
    WindowImp* imp = object && View(object)->mImp ? View(object)->mImp->GetWindowImp() : nullptr;
    if (platform::appkit::Window* native = imp ? imp->GetNSWindow() : nullptr) native->flushWindow();
}

OMBRIX_API void formDrawBackground(RuntimeObject* object, RuntimeObject* graphics, int32_t, int32_t, int32_t, int32_t,
                                   int32_t srcLeft, int32_t srcTop)
{
    RuntimeView* view = View(object);
    Graphics* g = UsableContext(graphics);
    if (!view || !g) return;
    SubPane* pane = nullptr;
    if (view->mImp) {
        // Graphics, pen and font are selected before the background is drawn. The background is
        // drawn at the unshifted origin; only the backdrop below is offset by the source position.
        g->SelectGraphics();
        g->SelectPen();
        g->SelectFont();
        view->mImp->PrimitiveDrawBackground(g);
    } else if (view->mEmbeddedWindowControl) {
        // Checked here, before the origin is changed, so an early return leaves the caller's
        // context as it was.
        pane = view->mEmbeddedWindowControl->mImp;
        if (!pane) return;
    } else {
        return;
    }
    // Kept so the origin can be put back afterwards. With an origin of 0 and srcLeft of 30, the
    // shifted origin is 30 and the view's point 30 lands at 0.
    const int32_t ox = g->mOriginX, oy = g->mOriginY;
    // A point at the origin lands at the origin's negative: moving the
    // origin by the source offset shifts what follows by its negative.
    g->SetOrigin(ox + srcLeft, oy + srcTop);
    if (view->mImp)
        view->mImp->RedrawBackdrop(g);
    else
        pane->Redraw(g);
    g->SetOrigin(ox, oy);
}

OMBRIX_API RuntimeObject* formNewDragItem(RuntimeObject* object, int32_t x, int32_t y, int32_t width, int32_t height)
{
    RuntimeView* view = View(object);
    // The item is returned even when no window is found; it is then simply not bound to a window
    // or given a rectangle.
    DragItemObject* item = NewDragItem();
    if (!item) return nullptr;
    Window* window = view ? GetRuntimeViewWindow(view) : nullptr;
    if (window) {
        // A container's drag starts at its own place in the window.
        if (!view->mImp && view->mEmbeddedWindowControl) {
            // The item is built against the enclosing window, so container coordinates are
            // converted: with the hosting control at left 100, an x of 5 becomes 105.
            x += view->mEmbeddedWindowControl->mBounds.left;
            y += view->mEmbeddedWindowControl->mBounds.top;
        }
        DragItemConstructorWithWindowPane(item, window, x, y, width, height);
    }
    return reinterpret_cast<RuntimeObject*>(item);
}

OMBRIX_API void formAcceptTextDrop(RuntimeObject* object)
{
    // Accepted types are registered on the pane and not stored in the view, so a call made before
    // there is a pane has no later effect. The same holds for the picture, file and data variants.
    if (SubPane* pane = object ? DropPane(View(object)) : nullptr) {
        // Both the Unicode and the plain text type are registered, so a drag offering either one
        // is accepted.
        pane->acceptTypeDrop(string("utxt"));
        pane->acceptTypeDrop(string("TEXT"));
    }
}

OMBRIX_API void formAcceptPictureDrop(RuntimeObject* object)
{
    if (SubPane* pane = object ? DropPane(View(object)) : nullptr) pane->acceptTypeDrop(string("PICT"));
}

OMBRIX_API void formAcceptFileDrop(RuntimeObject* object, stringStorage* type)
{
    if (SubPane* pane = object ? DropPane(View(object)) : nullptr) pane->acceptFileDrop(string(type));
}

OMBRIX_API void formAcceptMacDataDrop(RuntimeObject* object, stringStorage* type)
{
    if (SubPane* pane = object ? DropPane(View(object)) : nullptr) pane->acceptTypeDrop(string(type));
}

OMBRIX_API RuntimeObject* WindowMenuBarGetter(RuntimeObject* object, intptr_t)
{
    RuntimeView* view = View(object);
    OX_CLASSIC_ASSERT_TEXT(view, "window");
    // The caller gets its own reference. The value is the one stored for this window, which need
    // not be the menu bar now on screen.
    RuntimeLockObject(view->mMenuBar);
    return view->mMenuBar;
}

OMBRIX_API void WindowMenuBarSetter(RuntimeObject* object, intptr_t, RuntimeObject* menuBar)
{
    RuntimeView* view = View(object);
    OX_CLASSIC_ASSERT_TEXT(view, "window");
    // Checked before anything is stored, so a failed call leaves the window's previous menu bar in
    // place.
    if (!gApplicationObject) {
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/ClassLib/RuntimeWindow", 1084, "gApplicationObject",
                                 "You don't have an application object and we're expecting one");
        return;
    }
    // Stored before the service is called, so the view already holds a reference while the bar is
    // being installed. There is no front window test here, unlike in windowMenusVisibleSetter.
    ReplaceHeld(view->mMenuBar, menuBar);
    // Setting nil leaves the menu bar on screen as it is.
    if (menuBar && GetWindowMenuBarServices().becomeMenuBar) GetWindowMenuBarServices().becomeMenuBar(menuBar);
}

OMBRIX_API void windowMenusVisibleSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    RuntimeView* view = View(object);
    // The stored value decides: setting what is already stored does not reach the menu bar, even
    // if its state on screen differs.
    if (!view || bool(view->mMenuBarVisible) == (value != 0)) return;
    view->mMenuBarVisible = value != 0;
    auto front = GetPlatformLayer().frontNonFloatingWindow;
    Window* frontWindow = front ? front() : nullptr;
    // Only the front non-floating window changes the screen; for others the value is just stored.
    // The pane is tested first so that a missing pane and a missing front window do not compare as
    // equal.
    if (!view->mImp || frontWindow != view->mImp) return;
    if (GetWindowMenuBarServices().showMenuBar) GetWindowMenuBarServices().showMenuBar(value != 0);
}

} // extern "C"
