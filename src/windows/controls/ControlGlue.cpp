// Glue for compiled code around controls: lookup by name, the Self and Me
// exchange of event handlers that a window implements for its controls,
// and the menu handlers of one control.
#include <ombrix/controls.h>
#include <ombrix/exceptions.h>

#include <string>

#include "core/ObjectModel.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/util/Assert.h"
#include "windows/controls/RectControl.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/views/RuntimeView.h"

namespace {

void Report(long line, const char* condition, const std::string& message)
{
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, __FILE__, line, condition, message.c_str());
}

// The Window method of an object implementing "_PaneChild"; nil otherwise.
RuntimeCode PaneChildWindowMethod(RuntimeObject* object)
{
    RuntimeClass* paneChild = LookupObjectDefinition(PaneChildInterface());
    if (!object || !paneChild || !RuntimeObjectIsa(object, paneChild)) return nullptr;
    RuntimeCode* vtable = RuntimeLookupInterfaceVtable(object, paneChild);
    return vtable ? vtable[kPaneChildGetWindowMethodIndex] : nullptr;
}

// Self takes value, which carries the one reference Self holds.
void SetSelf(RuntimeObject** selfVar, RuntimeObject* value)
{
    RuntimeObject* old = *selfVar;
    *selfVar = value;
    RuntimeUnlockObject(old);
}

// Me takes a reference of its own to what Self was.
bool CopySelfToMe(RuntimeObject** selfVar, RuntimeObject** meVar)
{
    if (!selfVar || !meVar) {
        RaiseNilObjectException();
        return false;
    }
    RuntimeLockUnlockObjects(*selfVar, *meVar);
    *meVar = *selfVar;
    return true;
}

} // namespace

extern "C" {

OMBRIX_API RuntimeObject* RuntimeControlFetch(RuntimeObject* object, stringStorage* name)
{
    if (!object || !IsViewObject(object)) return nullptr;
    RuntimeView* view = reinterpret_cast<RuntimeView*>(object);
    RuntimeObject* found = nullptr;
    if (!view->mControls || !view->mControls->GetEntry(string(name), found)) return nullptr;
    return found;
}

OMBRIX_API void RuntimeExchangeSelfAndMe(RuntimeObject** selfVar, RuntimeObject** meVar)
{
    if (!CopySelfToMe(selfVar, meVar)) return;
    RuntimeObject* object = *meVar;
    if (IsControl(object)) {
        SetSelf(selfVar, controlWindowGetter(object, 0));
        return;
    }
    if (RuntimeCode window = PaneChildWindowMethod(object)) {
        // The method answers the window with a reference for its caller.
        SetSelf(selfVar, reinterpret_cast<RuntimeObject* (*)(RuntimeObject*)>(window)(object));
        return;
    }
    Report(__LINE__, "", "Non-control object has a window event implementation");
}

OMBRIX_API void RuntimeExchangeSelfAndMeClass(RuntimeObject** selfVar, RuntimeObject** meVar, RuntimeClass* cls)
{
    if (!CopySelfToMe(selfVar, meVar)) return;
    RuntimeObject* object = *meVar;
    RuntimeLockObject(object);
    RuntimeObject* found = nullptr;
    while (object && IsRectControl(object)) {
        RuntimeObject* parent = ControlParentGetter(object, 0);
        RuntimeUnlockObject(object);
        object = parent;
        if (object && RuntimeObjectIsa(object, cls)) {
            found = object;
            break;
        }
    }
    if (!found) {
        RuntimeUnlockObject(object);
        std::string message = "couldn't find ";
        if (cls) message += ClassNameOf(cls);
        message += " in container chain";
        Report(__LINE__, "", message);
    }
    SetSelf(selfVar, found);
}

OMBRIX_API void RuntimeExchangeSelfAndMeObj(RuntimeObject** selfVar, RuntimeObject** meVar, RuntimeObject* obj)
{
    if (!CopySelfToMe(selfVar, meVar)) return;
    RuntimeLockObject(obj);
    SetSelf(selfVar, obj);
}

OMBRIX_API void ControlAddMenuHandler(RuntimeObject* object, stringStorage* name, void* handler)
{
    RuntimeControl* control = AsControl(object);
    if (!control || !name) {
        RaiseNilObjectException();
        return;
    }
    if (!handler) return;
    if (!control->mMenuHandlers) control->mMenuHandlers = new StringMap<void*>(256);
    control->mMenuHandlers->AddEntry(string(name), handler);
}

} // extern "C"
