/* The Canvas control: the accessors, Scroll, pane creation and finalizer
   its class rows name. */
#pragma once

#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The instance size of the class, for compiled code that declares its subclasses. */
OMBRIX_API extern const int32_t kCanvasInstanceSize;

/* Canvas.Graphics: a Graphics over the canvas (kept for the next read), clipped to it; nil without a pane. */
OMBRIX_API RuntimeObject* canvasGraphicsGetter(RuntimeObject* control, intptr_t param);
/* Canvas.Backdrop: the picture is held and the canvas redrawn. */
OMBRIX_API void canvasBackdropSetter(RuntimeObject* control, intptr_t param, RuntimeObject* picture);
/* Canvas.DoubleBuffer: Paint draws into an offscreen image first (no property of the class sets it). */
OMBRIX_API void canvasDoubleBufferSetter(RuntimeObject* control, bool value);
/* Canvas.Scroll: moves the drawing of the area (x, y, width, height; -10000 for the whole) by (dx, dy), and with moveControls the controls on it. */
OMBRIX_API void canvasScroll(RuntimeObject* control, int32_t dx, int32_t dy, int32_t x, int32_t y, int32_t width,
                             int32_t height, bool moveControls);
/* Canvas's initializer: nothing. */
OMBRIX_API void RuntimeCanvasInitializer(RuntimeObject* control);
/* Canvas's finalizer: the pane lets go of the control; the Graphics and the Backdrop are released. */
OMBRIX_API void RuntimeCanvasDestructor(RuntimeObject* control);
/* Canvas's CreatePane: the platform canvas over the bounds (an EmbeddedWindowControl's takes its container's size). */
OMBRIX_API void CanvasCreatePane(RuntimeObject* control);

/* ---- EmbeddedWindowControl: the canvas that stands for a ContainerControl
   on its host forwards these events to the container (its template window). */
/* Open: nothing. */
OMBRIX_API void ewcOpen(RuntimeObject* control);
/* Close: the container's Close. */
OMBRIX_API void ewcClose(RuntimeObject* control);
/* MouseMove: the container's MouseMove. */
OMBRIX_API void ewcMouseMove(RuntimeObject* control, int32_t x, int32_t y);
/* MouseEnter: the container's MouseEnter. */
OMBRIX_API void ewcMouseEnter(RuntimeObject* control);
/* MouseExit: the container's MouseExit. */
OMBRIX_API void ewcMouseExit(RuntimeObject* control);
/* DropObject: the container's DropObject. */
OMBRIX_API void ewcDropObject(RuntimeObject* control, RuntimeObject* item, int32_t action);
/* MouseWheel: the container's MouseWheel and its answer. */
OMBRIX_API bool ewcMouseWheel(RuntimeObject* control, int32_t x, int32_t y, int32_t dx, int32_t dy);
/* Paint: the container's Paint. */
OMBRIX_API void ewcPaint(RuntimeObject* control, RuntimeObject* graphics);
/* MouseDown: the container's MouseDown and its answer. */
OMBRIX_API bool ewcMouseDown(RuntimeObject* control, int32_t x, int32_t y);
/* MouseDrag: the container's MouseDrag. */
OMBRIX_API void ewcMouseDrag(RuntimeObject* control, int32_t x, int32_t y);
/* MouseUp: the container's MouseUp. */
OMBRIX_API void ewcMouseUp(RuntimeObject* control, int32_t x, int32_t y);
/* KeyDown: the container's KeyDown and its answer. */
OMBRIX_API bool ewcKeyDown(RuntimeObject* control, stringStorage* key);
/* GotFocus: the ContainerControl's GotFocus. */
OMBRIX_API void ewcGotFocus(RuntimeObject* control);
/* LostFocus: the ContainerControl's LostFocus. */
OMBRIX_API void ewcLostFocus(RuntimeObject* control);
/* EnableMenuItems: unless the container shares its window's keyboard, the views sharing its keyboard, last first. */
OMBRIX_API void ewcEnableMenuItems(RuntimeObject* control);

#ifdef __cplusplus
}
#endif
