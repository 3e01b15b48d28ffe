// The class "RectControl" (a control with a place on screen) and what the
// control record does for it: Visible, Enabled and Parent passed on to the
// controls inside a control, positions in the coordinates of nested
// containers, redraw and drop requests to the pane, the pane's mouse
// events, and the pane property accessors some control classes share.
#pragma once

#include <ombrix/controls.h>

#include <cstdint>

#include "core/util/Rect.h"
#include "core/util/StringMap.h"

struct ObjectDefinition;
struct RuntimeControl;
struct RuntimeView;
struct SubPane;
struct Window;
struct DragItemObject;

// The class "RectControl" and the interface "_PaneChild".
ObjectDefinition* RectControlClass();
ObjectDefinition* PaneChildInterface();

// The events of RectControl, by row.
enum RectControlHookRow {
    kRectMouseMove, kRectMouseEnter, kRectMouseExit, kRectDropObject, kRectMouseWheel,
    kRectConstructContextualMenu, kRectContextualMenuAction, kRectDragEnter, kRectDragExit, kRectDragOver,
    kRectKeyDown, kRectKeyUp
};
RuntimeCode RectControlEvent(RuntimeControl* control, RectControlHookRow row);

// Whether the object is a RectControl (or a subclass).
bool IsRectControl(RuntimeObject* object);

// The controls that may lie inside the control: for a container's hosting
// control the container's map (isContainer true), else the owning view's.
StringMap<RuntimeObject*>* GetCandidateEmbeddedControls(RuntimeControl* control, bool* isContainer);

// Stores the panel index in the control and in the controls inside it.
void SetTabPanelIndexInside(RuntimeControl* control, int32_t index);

// Passes HandleAction 5 or 6 (enable, disable), 7 or 8 (show, hide) to the
// controls inside the control, each by its own flag.
void HandleActionRecursive(RuntimeControl* control, int action);

// The first control of the owning view whose pane directly holds this
// control's pane, with a reference; nil when none.
RuntimeControl* FindControlParent(RuntimeControl* control);

// The left and top of the views enclosing the control, summed up to the
// window: the offset of the control's container coordinates in the window.
void EnclosingViewOffset(RuntimeView* view, int32_t& dh, int32_t& dv);

// A point between a window pane's coordinates and global ones; GlobalToLocal
// then makes it relative to the pane's top-left. A nil pane changes nothing.
void LocalToGlobal(SubPane* pane, int32_t* x, int32_t* y);
void GlobalToLocal(SubPane* pane, int32_t* x, int32_t* y);

// Moves the stored bounds of the controls inside the control after its
// Left (which 0) or Top (1) changed from the old bounds to value.
void RecursiveCtlPosSetter(RuntimeControl* control, int32_t which, int32_t value, const Rect& old);

// The pane's mouse tracking reaches the control's events through these.
bool controlHandleMouseEnter(RuntimeControl* control);
bool controlHandleMouseExit(RuntimeControl* control);
bool controlHandleMouseMoved(RuntimeControl* control, int32_t x, int32_t y);
bool controlHandleMouseWheel(RuntimeControl* control, int32_t x, int32_t y, int32_t deltaX, int32_t deltaY);
bool doesTrackMouseMove(RuntimeControl* control);

// The accessors of the class rows that compiled code reaches only through
// the rows (exported under their row names).
extern "C" {
OMBRIX_API int32_t controlMouseXGetter(RuntimeObject* control, intptr_t);
OMBRIX_API int32_t controlMouseYGetter(RuntimeObject* control, intptr_t);
OMBRIX_API intptr_t controlMacControlHandleGetter(RuntimeObject* control, intptr_t);
OMBRIX_API bool controlActiveGetter(RuntimeObject* control, intptr_t);
OMBRIX_API bool controlAutoDeactivateGetter(RuntimeObject* control, intptr_t);
OMBRIX_API void controlAutoDeactivateSetter(RuntimeObject* control, intptr_t, bool value);
OMBRIX_API int32_t ControlTabIndexGetter(RuntimeObject* control, intptr_t);
OMBRIX_API void ControlTabIndexSetter(RuntimeObject* control, intptr_t, int32_t value);
OMBRIX_API void controlMouseCursorSetter(RuntimeObject* control, intptr_t, RuntimeObject* cursor);
OMBRIX_API void controlHelpTagSetter(RuntimeObject* control, intptr_t param, stringStorage* text);
OMBRIX_API void ControlInitialParentSetter(RuntimeObject* control, intptr_t, stringStorage* name);
OMBRIX_API int32_t ControlPanelIndexGetter(RuntimeObject* control, intptr_t);
OMBRIX_API void ControlPanelIndexSetter(RuntimeObject* control, intptr_t, int32_t value);
OMBRIX_API void ControlTabPanelIndexSetter(RuntimeObject* control, intptr_t, int32_t value);
OMBRIX_API RuntimeObject* controlWindowGetter(RuntimeObject* control, intptr_t);
}

// The method indexes of "_PaneChild".
constexpr int kPaneChildSetWindowMethodIndex = 0;
constexpr int kPaneChildGetWindowMethodIndex = 1;
constexpr int kPaneChildGetIndexMethodIndex = 2;
constexpr int kPaneChildSetIndexMethodIndex = 3;
