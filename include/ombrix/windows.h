/* Windows and containers: the Window, ContainerControl and MDIWindow classes' entry points. */
#pragma once

#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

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
