// The plug-in interface to controls and windows: a control's pane, state,
// view, Graphics and parents; a window's native window. A control without a
// pane answers from what is stored on the control object.
#include <ombrix/assert.h>
#include <ombrix/controls.h>
#include <ombrix/plugin.h>

#include "app/EventFocus.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "controls/native/OSControl.h"
#include "core/util/Assert.h"
#include "graphics/context/Graphics.h"
#include "graphics/language/RuntimeGraphics.h"
#include "platform/appkit/Window.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeView.h"

namespace {

constexpr const char* kSource = "Common/plugin";

// The control record of a control object; nil for nil and for any other
// object. The Control class is found once: state reads are hot.
RuntimeControl* ControlOf(RuntimeObject* object)
{
    if (!object) return nullptr;
    static RuntimeClass* sControl = nullptr;
    if (!sControl) sControl = LookupObjectDefinition(ControlClass());
    for (RuntimeClass* cls = object->classPtr; cls && sControl; cls = cls->super)
        if (cls == sControl) return reinterpret_cast<RuntimeControl*>(object);
    return nullptr;
}

SubPane* PaneOf(RuntimeControl* control) { return control ? control->mImp : nullptr; }

// The window object's pane, nil for anything else.
Window* WindowPaneOf(RuntimeObject* object)
{
    if (!object || !IsViewObject(object)) return nullptr;
    return reinterpret_cast<Window*>(reinterpret_cast<RuntimeView*>(object)->mImp);
}

} // namespace

extern "C" {

OMBRIX_API stringStorage* OMBRGetControlName(RuntimeObject* object)
{
    RuntimeControl* control = ControlOf(object);
    if (!control) return nullptr;
    RuntimeLockString(control->mName);
    return control->mName;
}

OMBRIX_API void PluginGetControlBounds(RuntimeObject* object, OMBRcontrolRect* bounds)
{
    RuntimeControl* control = ControlOf(object);
    if (!control || !bounds) return;
    const Rect& r = control->mImp ? control->mImp->mBounds : control->mBounds;
    *bounds = OMBRcontrolRect{r.top, r.left, r.bottom, r.right};
}

OMBRIX_API int32_t GetControlVisible(RuntimeObject* object)
{
    RuntimeControl* control = ControlOf(object);
    if (!control) return 0;
    return (control->mImp ? control->mImp->mVisible : control->mVisible) ? 1 : 0;
}

OMBRIX_API void SetControlVisible(RuntimeObject* object, int32_t visible)
{
    if (!ControlOf(object)) return;
    ControlVisibleSetter(object, 0, (visible & 0xFF) != 0);
}

OMBRIX_API int32_t GetTabPanelVisible(RuntimeObject* object)
{
    SubPane* pane = PaneOf(ControlOf(object));
    return pane && pane->mTabPanelVisible ? 1 : 0;
}

OMBRIX_API bool OMBRGetControlEnabled(RuntimeObject* object)
{
    RuntimeControl* control = ControlOf(object);
    if (!control) return false;
    if (SubPane* pane = control->mImp) return pane->mActive && pane->mEnabled;
    return control->mEnabled != 0;
}

OMBRIX_API int32_t OMBRGetControlFocus(RuntimeObject* object)
{
    SubPane* pane = PaneOf(ControlOf(object));
    return pane && GetFocusPane(false) == pane ? 1 : 0;
}

OMBRIX_API void OMBRSetControlFocus(RuntimeObject* object, bool focus)
{
    SubPane* pane = PaneOf(ControlOf(object));
    if (!pane) return;
    const bool hasFocus = GetFocusPane(false) == pane;
    if (focus && !hasFocus) pane->SetFocus();
    if (!focus && hasFocus) InvalidateFocus();
}

OMBRIX_API RuntimeObject* OMBRGetControlGraphics(RuntimeObject* object)
{
    SubPane* pane = PaneOf(ControlOf(object));
    if (!pane) return nullptr;
    Graphics* context = pane->getGraphics();
    RuntimeGraphics* graphics = NewGraphicsObject(context);
    if (context) context->Release();
    return graphics ? &graphics->header : nullptr;
}

OMBRIX_API void OMBRInvalidateControl(RuntimeObject* object)
{
    if (SubPane* pane = PaneOf(ControlOf(object))) pane->InvalidatePane(true);
}

OMBRIX_API void OMBRInvalidateControlRect(RuntimeObject* object, int32_t left, int32_t top, int32_t right,
                                          int32_t bottom)
{
    if (SubPane* pane = PaneOf(ControlOf(object)))
        pane->InvalidatePaneRect(int16_t(left), int16_t(top), int16_t(right), int16_t(bottom), true);
}

OMBRIX_API void* OMBRGetControlHandle(RuntimeObject* object)
{
    SubPane* pane = PaneOf(ControlOf(object));
    return pane ? pane->getControlHandle() : nullptr;
}

OMBRIX_API void OMBRSetSpecialBackground(RuntimeObject* object)
{
    if (SubPane* pane = PaneOf(ControlOf(object))) EstablishSpecialBackground(pane);
}

OMBRIX_API RuntimeObject* OMBRGetControlParent(RuntimeObject* object)
{
    RuntimeControl* control = ControlOf(object);
    SubPane* pane = PaneOf(control);
    if (!pane) return nullptr;
    SubPane* parent = pane->GetParent();
    if (!parent || GetSubPaneWindow(parent) == parent) return nullptr;
    RuntimeView* view = control->mWindow;
    if (!view || !view->mControls) return nullptr;
    StringMapIterator<RuntimeObject*> entries(view->mControls);
    RuntimeObject* value = nullptr;
    while (entries.Next(value))
        if (RuntimeControl* candidate = ControlOf(value); candidate && candidate->mImp == parent) return value;
    return nullptr;
}

OMBRIX_API RuntimeObject* getControlWindow(RuntimeObject* object)
{
    RuntimeControl* control = ControlOf(object);
    RuntimeView* view = control ? control->mWindow : nullptr;
    if (!view) return nullptr;
    while (view->mParentView) view = view->mParentView;
    return &view->header;
}

OMBRIX_API void* OMBRGetPopupMenuHandle(RuntimeObject* object)
{
    RuntimeControl* control = ControlOf(object);
    if (!object) return nullptr;
    // No native popup-menu handle exists to be handed out.
    if (!PaneOf(control))
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 2461, "menu",
                                 "We were unable to get a PopupMenu handle to pass back");
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 2466, "false", nullptr);
    return nullptr;
}

OMBRIX_API void OMBRReleasePopupMenuHandle(RuntimeObject* object)
{
    RuntimeControl* control = ControlOf(object);
    if (!object || PaneOf(control)) return;
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 2489, "menu",
                             "We were unable to get a PopupMenu handle to release");
}

OMBRIX_API void* OMBRGetWindowHandle(RuntimeObject* object)
{
    Window* window = WindowPaneOf(object);
    WindowImp* imp = window ? window->GetWindowImp() : nullptr;
    return imp ? static_cast<platform::objc::Object*>(imp->GetNSWindow()) : nullptr;
}

OMBRIX_API bool OMBRIsHIViewWindow(RuntimeObject* object)
{
    return WindowPaneOf(object) && reinterpret_cast<RuntimeView*>(object)->mComposite;
}

OMBRIX_API void OMBRRefreshWindow(void* windowRef)
{
    if (Window* window = windowRef ? Window::GetWindowWindow(windowRef) : nullptr) {
        if (Pane::currentPane == window) Pane::AboutToYield();
        window->Refresh();
    }
    // A reference that is none of the library's windows has nothing to
    // update here: only the drawing surface is given up.
    Pane::AboutToYield();
}

} // extern "C"
