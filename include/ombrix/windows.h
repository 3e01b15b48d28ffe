/* Windows and containers: the Window, ContainerControl and MDIWindow classes' entry points. */
#pragma once

#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The size of a Window (and ContainerControl) object, for compiled code that makes the class and subclasses it. */
OMBRIX_API extern const int32_t kWindowInstanceSize;
/* The Window class's initializer: Layout, the controls and, for a window, its pane. */
OMBRIX_API void RuntimeCreateWindow(RuntimeObject* view);
/* The Window class's destructor. */
OMBRIX_API void RuntimeViewDestructor(RuntimeObject* view);
/* The constructor Window(): fires the open events of a window (not of a container). */
OMBRIX_API void WindowDefaultConstructor(RuntimeObject* view);
/* _AddControl: registers a control or other window-owned object under a name. */
OMBRIX_API void WindowAddControl(RuntimeObject* view, stringStorage* name, RuntimeObject* object);
/* _AddMenuHandler: a menu handler, called as handler(owner, index), under a menu item's name. */
OMBRIX_API void WindowAddMenuHandler(RuntimeObject* view, stringStorage* name, void* handler);
/* __New: a new object of the class attached to the window (one reference for the caller). */
OMBRIX_API RuntimeObject* WindowAllocateObject(RuntimeObject* view, RuntimeClass* cls);
/* _GetImplicitWindow: the implicit instance of a window class with a reference, or nil. */
OMBRIX_API RuntimeObject* RuntimeGetImplicitWindow(stringStorage* className);
/* ControlCount and Control(i): the controls among the registered objects. */
OMBRIX_API int32_t windowControlCountGetter(RuntimeObject* view, intptr_t param);
OMBRIX_API RuntimeObject* windowControl(RuntimeObject* view, int32_t index);
/* Every registered object: their count, the i-th with a reference, its key. */
OMBRIX_API int32_t WindowGetObjectCount(RuntimeObject* view);
OMBRIX_API RuntimeObject* WindowGetObject(RuntimeObject* view, int32_t index);
OMBRIX_API stringStorage* WindowGetObjectName(RuntimeObject* view, int32_t index);
/* The registered object under a name (or name and index), with a reference; nil when none. */
OMBRIX_API RuntimeObject* RuntimeControlReference(RuntimeObject* view, stringStorage* name);
OMBRIX_API RuntimeObject* RuntimeControlArrayItemReference(RuntimeObject* view, stringStorage* name, int32_t index);
/* Show, ShowWithin, ShowModal, ShowModalWithin, Hide and Close. */
OMBRIX_API void RuntimeShowWindow(RuntimeObject* view);
OMBRIX_API void RuntimeShowWithinWindow(RuntimeObject* view, RuntimeObject* parent, int32_t facing);
OMBRIX_API void RuntimeShowModal(RuntimeObject* view);
OMBRIX_API void RuntimeShowModalWithinWindow(RuntimeObject* view, RuntimeObject* parent);
OMBRIX_API void RuntimeHideWindow(RuntimeObject* view);
OMBRIX_API void RuntimeCloseWindow(RuntimeObject* view);
/* Left, Top, Width, Height by selector 0 to 3. */
OMBRIX_API int32_t windowPosGetter(RuntimeObject* view, intptr_t which);
OMBRIX_API void windowPosSetter(RuntimeObject* view, intptr_t which, int32_t value);
/* _Move(left, top, width, height). */
OMBRIX_API void WindowMove(RuntimeObject* view, int32_t left, int32_t top, int32_t width, int32_t height);
/* Maximize, Minimize, Restore. */
OMBRIX_API void WindowMaximize(RuntimeObject* view);
OMBRIX_API void WindowMinimize(RuntimeObject* view);
OMBRIX_API void WindowRestore(RuntimeObject* view);
/* Refresh(eraseBackground) and RefreshRect(x, y, width, height, eraseBackground). */
OMBRIX_API void formRefresh(RuntimeObject* view, bool erase);
OMBRIX_API void formRefreshRect(RuntimeObject* view, int32_t x, int32_t y, int32_t width, int32_t height, bool erase);
/* DrawInto(g, x, y, asActive): the window's pane and its controls into a Graphics. */
OMBRIX_API void formDrawInto(RuntimeObject* view, RuntimeObject* graphics, int32_t x, int32_t y, bool asActive);
/* Visible, Title, HasBackColor and BackColor. */
OMBRIX_API int32_t WindowVisibleGetter(RuntimeObject* view, intptr_t ignored);
OMBRIX_API void WindowVisibleSetter(RuntimeObject* view, intptr_t ignored, int32_t visible);
OMBRIX_API stringStorage* windowTitleGetter(RuntimeObject* view, intptr_t ignored);
OMBRIX_API void windowTitleSetter(RuntimeObject* view, intptr_t ignored, stringStorage* title);
OMBRIX_API void windowHasBackColorSetter(RuntimeObject* view, intptr_t ignored, int32_t on);
OMBRIX_API void windowBackColorSetter(RuntimeObject* view, intptr_t ignored, int32_t colour);
/* Backdrop = picture: kept, the window redrawn; a container passes it to its hosting control. */
OMBRIX_API void windowBackdropSetter(RuntimeObject* view, intptr_t ignored, RuntimeObject* picture);
/* FullScreen: as last set; setting it covers the best screen, or puts the window back where it was. */
OMBRIX_API int32_t windowFullScreenGetter(RuntimeObject* view, intptr_t ignored);
OMBRIX_API void windowFullScreenSetter(RuntimeObject* view, intptr_t ignored, int32_t on);
/* The stored properties, read and written as the class's rows do (the shared field accessors):
   Placement, Frame, CloseBox, GrowIcon, ZoomIcon, MenuBarVisible (read), HasBackColor (read),
   BackColor (read) and Backdrop (read, one reference for the caller). */
OMBRIX_API int32_t windowPlacementGetter(RuntimeObject* view, intptr_t ignored);
OMBRIX_API void windowPlacementSetter(RuntimeObject* view, intptr_t ignored, int32_t placement);
OMBRIX_API int32_t windowFrameGetter(RuntimeObject* view, intptr_t ignored);
OMBRIX_API void windowFrameSetter(RuntimeObject* view, intptr_t ignored, int32_t frame);
OMBRIX_API int32_t windowCloseBoxGetter(RuntimeObject* view, intptr_t ignored);
OMBRIX_API void windowCloseBoxSetter(RuntimeObject* view, intptr_t ignored, int32_t on);
OMBRIX_API int32_t windowGrowIconGetter(RuntimeObject* view, intptr_t ignored);
OMBRIX_API void windowGrowIconSetter(RuntimeObject* view, intptr_t ignored, int32_t on);
OMBRIX_API int32_t windowZoomIconGetter(RuntimeObject* view, intptr_t ignored);
OMBRIX_API void windowZoomIconSetter(RuntimeObject* view, intptr_t ignored, int32_t on);
OMBRIX_API int32_t windowMenusVisibleGetter(RuntimeObject* view, intptr_t ignored);
OMBRIX_API int32_t windowHasBackColorGetter(RuntimeObject* view, intptr_t ignored);
OMBRIX_API int32_t windowBackColorGetter(RuntimeObject* view, intptr_t ignored);
OMBRIX_API RuntimeObject* windowBackdropGetter(RuntimeObject* view, intptr_t ignored);
/* MouseCursor = cursor: kept and shown over the window (or the container's hosting control). */
OMBRIX_API void WindowMouseCursorSetter(RuntimeObject* view, intptr_t ignored, RuntimeObject* cursor);
/* MouseX and MouseY: the mouse in the window; a container's in its hosting control; else 0. */
OMBRIX_API int32_t windowMouseXGetter(RuntimeObject* view, intptr_t ignored);
OMBRIX_API int32_t windowMouseYGetter(RuntimeObject* view, intptr_t ignored);
/* MacWindowPtr: the platform window reference; 0 without a window. */
OMBRIX_API void* windowWindowPtrGetter(RuntimeObject* view, intptr_t ignored);
/* Handle: the native window; 0 without one. */
OMBRIX_API void* WindowHandleGetter(RuntimeObject* view, intptr_t ignored);
/* WinHWND: always 0 here. */
OMBRIX_API int32_t windowHWNDGetter(RuntimeObject* view, intptr_t ignored);
/* UpdateNow: what was drawn into the window goes to the screen now. */
OMBRIX_API void WindowForceUpdateFrontBuffer(RuntimeObject* view);
/* _DrawBackground(g, x, y, width, height, srcLeft, srcTop): the window's background and backdrop, shifted by the source offset. */
OMBRIX_API void formDrawBackground(RuntimeObject* view, RuntimeObject* graphics, int32_t x, int32_t y, int32_t width,
                                   int32_t height, int32_t srcLeft, int32_t srcTop);
/* NewDragItem(x, y, width, height): a drag from the window (one reference). */
OMBRIX_API RuntimeObject* formNewDragItem(RuntimeObject* view, int32_t x, int32_t y, int32_t width, int32_t height);
/* AcceptTextDrop, AcceptPictureDrop, AcceptFileDrop(type), AcceptMacDataDrop(type) and AcceptRawDataDrop(type). */
OMBRIX_API void formAcceptTextDrop(RuntimeObject* view);
OMBRIX_API void formAcceptPictureDrop(RuntimeObject* view);
OMBRIX_API void formAcceptFileDrop(RuntimeObject* view, stringStorage* type);
OMBRIX_API void formAcceptMacDataDrop(RuntimeObject* view, stringStorage* type);
/* MenuBar: the window's menu bar (one reference); setting it makes it the application's at once. */
OMBRIX_API RuntimeObject* WindowMenuBarGetter(RuntimeObject* view, intptr_t ignored);
OMBRIX_API void WindowMenuBarSetter(RuntimeObject* view, intptr_t ignored, RuntimeObject* menuBar);
/* MenuBarVisible = on: shows or hides the menu bar when the window is the front one. */
OMBRIX_API void windowMenusVisibleSetter(RuntimeObject* view, intptr_t ignored, int32_t on);
/* The ContainerControl's pass-through members: a field of the hosting control at the offset, and its setters. */
OMBRIX_API void eWindowInitialParentSetter(RuntimeObject* container, intptr_t ignored, stringStorage* name);
OMBRIX_API int32_t eWindowIntPassThroughGetter(RuntimeObject* container, intptr_t offset);
OMBRIX_API void eWindowTabPanelIndexSetter(RuntimeObject* container, intptr_t ignored, int32_t index);
OMBRIX_API RuntimeObject* eWindowParentGetter(RuntimeObject* container, intptr_t ignored);
OMBRIX_API void eWindowParentSetter(RuntimeObject* container, intptr_t ignored, RuntimeObject* parent);
OMBRIX_API RuntimeObject* eWindowContainingWindowGettter(RuntimeObject* container, intptr_t ignored);
OMBRIX_API RuntimeObject* eWindowControlGetter(RuntimeObject* container, intptr_t ignored);
OMBRIX_API int32_t eWindowBoolPassThroughGetter(RuntimeObject* container, intptr_t offset);
OMBRIX_API void eWindowBoolPassThroughSetter(RuntimeObject* container, intptr_t offset, int32_t value);
OMBRIX_API int32_t eWindowEnabledGetter(RuntimeObject* container, intptr_t ignored);
OMBRIX_API void eWindowEnabledSetter(RuntimeObject* container, intptr_t ignored, int32_t enabled);
OMBRIX_API void eWindowAutoDeactivateSetter(RuntimeObject* container, intptr_t ignored, int32_t on);
OMBRIX_API stringStorage* eWindowStringPassThroughGetter(RuntimeObject* container, intptr_t offset);
OMBRIX_API void eWindowHelpTagSetter(RuntimeObject* container, intptr_t ignored, stringStorage* tag);
/* ContainerControl.EmbedWithin(window, left, top, width, height); -1 keeps a size. */
OMBRIX_API void EmbedWithin(RuntimeObject* container, RuntimeObject* host, int32_t left, int32_t top, int32_t width,
                            int32_t height);
/* The MDIWindow constructor: limits 64 to 32000, visible. */
OMBRIX_API void MDIWindowConstructor(RuntimeObject* window);
/* The MDIWindow destructor: nothing to free. */
OMBRIX_API void MDIWindowDestructor(RuntimeObject* window);
/* MDIWindow.Maximize, Minimize, Restore: nothing on this platform. */
OMBRIX_API void MDIWindowMaximize(RuntimeObject* window);
OMBRIX_API void MDIWindowMinimize(RuntimeObject* window);
OMBRIX_API void MDIWindowRestore(RuntimeObject* window);
/* MDIWindow Left, Top, Width, Height by selector 0 to 3, over its stored bounds. */
OMBRIX_API int32_t MDIWindowPosGetter(RuntimeObject* window, intptr_t which);
OMBRIX_API void MDIWindowPosSetter(RuntimeObject* window, intptr_t which, int32_t value);
/* MDIWindow.Title: always empty; setting it does nothing. */
OMBRIX_API stringStorage* MDIWindowTitleGetter(RuntimeObject* window, intptr_t param);
OMBRIX_API void MDIWindowTitleSetter(RuntimeObject* window, intptr_t param, stringStorage* title);

#ifdef __cplusplus
}
#endif
