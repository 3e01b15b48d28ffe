/* The Control class that every control extends: its lifecycle entry points. */
#pragma once

#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The Control class's initializer: no control-array index, no tab index. */
OMBRIX_API void RuntimeControlInitializer(RuntimeObject* control);
/* The Control class's finalizer: leaves its view's map, lets go of what it holds. */
OMBRIX_API void RuntimeControlFinalizer(RuntimeObject* control);
/* Control.Close: closes the control and those inside it, firing their Close events. */
OMBRIX_API void ControlClose(RuntimeObject* control);
/* A CreatePane for controls that have no pane: builds nothing. */
OMBRIX_API void NilCreatePane(RuntimeObject* control);

/* Left (0), Top (1), Width (2) or Height (3) of a RectControl, container-relative; 0 otherwise. */
OMBRIX_API int32_t ctlPosGetter(RuntimeObject* control, intptr_t which);
/* Sets Left, Top, Width or Height; the controls inside follow a move. */
OMBRIX_API void ctlPosSetter(RuntimeObject* control, intptr_t which, int32_t value);
/* RectControl._Move: all four at once. */
OMBRIX_API void RuntimeControlMove(RuntimeObject* control, int32_t left, int32_t top, int32_t width, int32_t height);
/* RectControl._DefaultHeight: the current height. */
OMBRIX_API int32_t RuntimeControlDefaultHeight(RuntimeObject* control);
/* RectControl.Refresh: invalidates a visible control's pane and redraws it now. */
OMBRIX_API void RuntimeControlRefresh(RuntimeObject* control, bool erase);
/* RectControl.Invalidate: invalidates a visible control's pane. */
OMBRIX_API void RuntimeControlInvalidate(RuntimeObject* control, bool erase);
/* RectControl.RefreshRect: a control-relative rectangle invalidated and redrawn now. */
OMBRIX_API void RuntimeControlRefreshRect(RuntimeObject* control, int32_t x, int32_t y, int32_t width,
                                          int32_t height, bool erase);
/* RectControl.InvalidateRect: a control-relative rectangle invalidated. */
OMBRIX_API void RuntimeControlInvalidateRect(RuntimeObject* control, int32_t x, int32_t y, int32_t width,
                                             int32_t height, bool erase);
/* RectControl.DrawInto: the pane draws itself into the Graphics at (left, top). */
OMBRIX_API void RuntimeControlDrawInto(RuntimeObject* control, RuntimeObject* graphics, int32_t left, int32_t top);
/* RectControl.SetFocus. */
OMBRIX_API void RuntimeSetFocus(RuntimeObject* control);
/* RectControl.AcceptTextDrop: "TEXT" and "utxt". */
OMBRIX_API void controlAcceptTextDrop(RuntimeObject* control);
/* RectControl.AcceptPictureDrop: "PICT". */
OMBRIX_API void controlAcceptPictureDrop(RuntimeObject* control);
/* RectControl.AcceptFileDrop. */
OMBRIX_API void controlAcceptFileDrop(RuntimeObject* control, stringStorage* type);
/* RectControl.AcceptMacDataDrop and AcceptRawDataDrop. */
OMBRIX_API void controlAcceptMacDataDrop(RuntimeObject* control, stringStorage* type);
/* RectControl.NewDragItem: a drag item over a rectangle of the control's view (the caller owns it). */
OMBRIX_API RuntimeObject* controlNewDragItem(RuntimeObject* control, int32_t x, int32_t y, int32_t width,
                                             int32_t height);
/* A new drag item over a rectangle in a window's or container's coordinates; nil without a window. */
OMBRIX_API RuntimeObject* createNewDragItem(RuntimeObject* view, int32_t x, int32_t y, int32_t width,
                                            int32_t height);
/* RectControl.Visible: the pane's flag once there is a pane. */
OMBRIX_API bool ControlVisibleGetter(RuntimeObject* control, intptr_t param);
/* Shows or hides the control and passes the state to the controls inside it. */
OMBRIX_API void ControlVisibleSetter(RuntimeObject* control, intptr_t param, bool value);
/* RectControl.Enabled as last set. */
OMBRIX_API bool controlEnabledGetter(RuntimeObject* control, intptr_t param);
/* Enables or disables the control and passes the state to the controls inside it. */
OMBRIX_API void controlEnabledSetter(RuntimeObject* control, intptr_t param, bool value);
/* RectControl.Parent: the control whose pane directly holds this one's, with a reference. */
OMBRIX_API RuntimeObject* ControlParentGetter(RuntimeObject* control, intptr_t param);
/* Moves the control's pane into another control of the same window, or to the window for nil. */
OMBRIX_API void ControlParentSetter(RuntimeObject* control, intptr_t param, RuntimeObject* parent);
/* RectControl.TabPanelIndex: the page of the enclosing tab or page panel (1 the first, 0 none); the control shows with its page. */
OMBRIX_API void ControlTabPanelIndexSetter(RuntimeObject* control, intptr_t param, int32_t value);
/* Whether the control takes the focus by Tab. */
OMBRIX_API void ControlTabStopSetter(RuntimeObject* control, intptr_t param, bool value);
/* Pane property accessors: offsets packs the control field (bits 0-9) and the pane field (10-19, 20-29). */
OMBRIX_API stringStorage* paneStringGetter(RuntimeObject* control, intptr_t offsets);
/* Writes the pane field (then invalidates the pane) and the control field. */
OMBRIX_API void paneStringSetter(RuntimeObject* control, intptr_t offsets, stringStorage* value);
/* Boolean pane property getter. */
OMBRIX_API bool paneBoolGetter(RuntimeObject* control, intptr_t offsets);
/* Boolean pane property setter. */
OMBRIX_API void paneBoolSetter(RuntimeObject* control, intptr_t offsets, bool value);
/* Integer pane property getter. */
OMBRIX_API int32_t paneIntGetter(RuntimeObject* control, intptr_t offsets);
/* Integer pane property setter. */
OMBRIX_API void paneIntSetter(RuntimeObject* control, intptr_t offsets, int32_t value);
/* 16-bit pane property getter. */
OMBRIX_API int32_t paneShortGetter(RuntimeObject* control, intptr_t offsets);
/* 16-bit pane property setter. */
OMBRIX_API void paneShortSetter(RuntimeObject* control, intptr_t offsets, int32_t value);
/* Object pane property getter (with a reference). */
OMBRIX_API RuntimeObject* paneObjGetter(RuntimeObject* control, intptr_t offsets);
/* Object pane property setter. */
OMBRIX_API void paneObjSetter(RuntimeObject* control, intptr_t offsets, RuntimeObject* value);
/* Assigns the properties packed in data (name, a separator, the value by the property's type letter). */
OMBRIX_API void RuntimeMassPropertySetter(RuntimeObject* object, stringStorage* data);
/* The control registered under the name in the Window or ContainerControl, without a reference. */
OMBRIX_API RuntimeObject* RuntimeControlFetch(RuntimeObject* view, stringStorage* name);
/* Self becomes the window of the control in Me (one reference). */
OMBRIX_API void RuntimeExchangeSelfAndMe(RuntimeObject** selfVar, RuntimeObject** meVar);
/* Self becomes the first container up Me's Parent chain of the class (one reference), nil when none. */
OMBRIX_API void RuntimeExchangeSelfAndMeClass(RuntimeObject** selfVar, RuntimeObject** meVar, RuntimeClass* cls);
/* Self becomes obj (one reference). */
OMBRIX_API void RuntimeExchangeSelfAndMeObj(RuntimeObject** selfVar, RuntimeObject** meVar, RuntimeObject* obj);
/* Control._AddMenuHandler: the handler called for the menu item of that name while the control has the focus. */
OMBRIX_API void ControlAddMenuHandler(RuntimeObject* control, stringStorage* name, void* handler);
/* RectControl's constructor: does nothing. */
OMBRIX_API void RectControlDefaultConstructor(RuntimeObject* control);

#ifdef __cplusplus
}
#endif
