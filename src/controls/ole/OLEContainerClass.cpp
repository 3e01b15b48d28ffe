// The class "OLEContainer": ProgramID and DesignMode in fields, Content
// (always nil), Create (always False), Destroy, Show, ShowPropertyPages,
// CreatePane and the finalizer; its events exist but are never raised here.
#include <ombrix/classes.h>
#include <ombrix/exceptions.h>
#include <ombrix/olecontainer.h>

#include <memory>

#include "app/services/SystemClasses.h"
#include "controls/ole/OLEContainer.h"
#include "core/classes/ClassDefinition.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/WindowPane.h"

namespace {

// Valid only for objects of this class, whose instances are laid out as OLEContainerControl.
OLEContainerControl* Ole(RuntimeObject* o) { return reinterpret_cast<OLEContainerControl*>(o); }
// Null for a null object and also before OLEContainerCreatePane has stored a pane, so callers must
// test the result.
OLEContainer* PaneOf(RuntimeObject* o) { return o ? static_cast<OLEContainer*>(Ole(o)->control.mImp) : nullptr; }

// The values index sEvents, so the two must keep the same order: kGotFocus is 2 and picks the
// third row.
enum OLEEventRow { kShowObject = 0, kEventTriggered, kGotFocus, kLostFocus, kEnableWindowlessMode };

EventRow sEvents[] = {
    {.name = "ShowObject"},
    {.name = "EventTriggered", .params = "eventName as string, parameters() as variant", .returnType = "variant"},
    {.name = "GotFocus"},
    {.name = "LostFocus"},
    {.name = "EnableWindowlessMode", .returnType = "Boolean"},
};

RuntimeCode EventCode(OLEContainerControl* control, OLEEventRow row)
{
    if (!control) return nullptr;
    // Called for its effect: the class must be defined before the row's hook is used for the
    // lookup.
    OLEContainerClass();
    return FindObjectCode(&control->control.header, sEvents[row].hook);
}


} // namespace

// ---- The router

RuntimeObject* RuntimeOLEContainerDelegate::OLEContainerEventTriggered(const string& eventName, RuntimeArray* parameters)
{
    RuntimeCode code = EventCode(mControl, kEventTriggered);
    if (!code) return nullptr;
    // The cast must agree with the event's row in sEvents: a string and an array go in after the
    // object, and the variant comes back as an object.
    return reinterpret_cast<RuntimeObject* (*)(RuntimeObject*, stringStorage*, RuntimeArray*)>(code)(
        &mControl->control.header, eventName.Storage(), parameters);
}

void RuntimeOLEContainerDelegate::OLEContainerShowObject()
{
    if (RuntimeCode code = EventCode(mControl, kShowObject))
        reinterpret_cast<void (*)(RuntimeObject*)>(code)(&mControl->control.header);
}

void RuntimeOLEContainerDelegate::OLEContainerGotFocus()
{
    if (RuntimeCode code = EventCode(mControl, kGotFocus))
        reinterpret_cast<void (*)(RuntimeObject*)>(code)(&mControl->control.header);
}

void RuntimeOLEContainerDelegate::OLEContainerLostFocus()
{
    if (RuntimeCode code = EventCode(mControl, kLostFocus))
        reinterpret_cast<void (*)(RuntimeObject*)>(code)(&mControl->control.header);
}

bool RuntimeOLEContainerDelegate::OLEContainerEnableWindowlessMode()
{
    RuntimeCode code = EventCode(mControl, kEnableWindowlessMode);
    // Without a handler the test stops at the null code, which is never called, and the answer is
    // false.
    return code && reinterpret_cast<bool (*)(RuntimeObject*)>(code)(&mControl->control.header);
}

// ---- Members

extern "C" {

OMBRIX_API extern const int32_t kOLEContainerInstanceSize = int32_t(sizeof(OLEContainerControl));

OMBRIX_API void OLEContainerCreatePane(RuntimeObject* o)
{
    if (!o) return;
    OLEContainerControl* ole = Ole(o);
    RuntimeControl& c = ole->control;
    // The router lives as long as the pane that reports to it.
    struct RoutedPane final : OLEContainer {
        // The base is built before mRouter exists, so it is given a null delegate and the body
        // connects the router. On destruction mRouter goes before the base destructor runs, which
        // therefore must not use mDelegate.
        RoutedPane(OLEContainerControl* control)
            : OLEContainer(nullptr, control, false), mRouter(std::make_unique<RuntimeOLEContainerDelegate>(control))
        {
            mDelegate = mRouter.get();
        }
        std::unique_ptr<RuntimeOLEContainerDelegate> mRouter;
    };
    auto* pane = new RoutedPane(ole);
    // Stored before the object is created below, because OLEContainerCreateObject finds the pane
    // through mImp.
    c.mImp = pane;
    // The pane moves only if the initial parent already has a pane of its own.
    if (c.mInitialParent && c.mInitialParent->mImp) pane->ReassignParent(c.mInitialParent->mImp);
    // The answer is ignored: the pane stays whether or not an object could be made.
    OLEContainerCreateObject(o, true);
}

OMBRIX_API bool OLEContainerCreateObject(RuntimeObject* o, bool show)
{
    if (!o) {
        RaiseNilObjectException();
        return false;
    }
    OLEContainer* pane = PaneOf(o);
    // Only a null object raises an exception; a missing pane or an unset ProgramID just answers
    // false.
    if (!pane || !Ole(o)->programID) return false;
    return pane->CreateObject(string(Ole(o)->programID), show);
}

OMBRIX_API void OLEContainerDestroyObject(RuntimeObject* o)
{
    if (!o) {
        RaiseNilObjectException();
        return;
    }
    // Before the pane exists there is nothing to destroy, and the call passes quietly.
    if (OLEContainer* pane = PaneOf(o)) pane->DestroyObject();
}

OMBRIX_API void OLEContainerShowPropertyPages(RuntimeObject* o)
{
    if (!o) RaiseNilObjectException();
}

OMBRIX_API void OLEContainerShow(RuntimeObject* o)
{
    if (!o) RaiseNilObjectException();
}

OMBRIX_API RuntimeObject* OLEContainerContentGetter(RuntimeObject* o, intptr_t)
{
    if (!o) {
        RaiseNilObjectException();
        return nullptr;
    }
    OLEContainer* pane = PaneOf(o);
    if (!pane || !pane->mContent) return nullptr;
    // The caller receives a reference of its own, so releasing it leaves the pane's reference
    // intact.
    RuntimeLockObject(pane->mContent);
    return pane->mContent;
}

OMBRIX_API void OLEContainerSubscribe(RuntimeObject*, stringStorage*) {}
OMBRIX_API void OLEContainerUnsubscribe(RuntimeObject*, stringStorage*) {}

OMBRIX_API void OLEContainerDestructor(RuntimeObject* o)
{
    if (!o) return;
    // Gives up the reference the field holds, then clears the field so that it cannot be released
    // twice.
    RuntimeUnlockString(Ole(o)->programID);
    Ole(o)->programID = nullptr;
}

} // extern "C"

namespace {

// The type of Content is filled in by the prepare step of OLEContainerClass, which addresses it as
// sProperties[1]; Content must therefore stay the second row.
PropertyRow sProperties[] = {
    {.name = "ProgramID", .type = &stringType, OX_FIELD(stringGetter, stringSetter, OLEContainerControl, programID)},
    {.flags = 0x1, .name = "Content", .type = nullptr, OX_GETTER(OLEContainerContentGetter)},
    {.flags = 0x40, .name = "DesignMode", .type = &booleanType,
     OX_FIELD(boolGetter, boolSetter, OLEContainerControl, designMode)},
};

// Calling Create without an argument passes show as 1, that is True.
ParamRow sCreateParams[] = {{.name = "show", .parameterType = &booleanType, .hasDefault = 1, .defaultValue = 1}};

MethodRow sMethods[] = {
    {.name = "Create", .returnType = &booleanType, OX_PARAMS(sCreateParams), .method = OX_IMPL(OLEContainerCreateObject)},
    {.name = "Destroy", .method = OX_IMPL(OLEContainerDestroyObject)},
    {.name = "ShowPropertyPages", .method = OX_IMPL(OLEContainerShowPropertyPages)},
    {.name = "Show", .method = OX_IMPL(OLEContainerShow)},
};

// Ties the class's own handler to CreatePane, so that the event builds the pane.
EventInstanceRow sHooks[] = {{.name = "CreatePane", .handler = OX_IMPL(OLEContainerCreatePane)}};

} // namespace

ObjectDefinition* OLEContainerClass()
{
    static ObjectDefinition sDefinition;
    // The first call defines the class and later ones return the same static definition, so
    // EventCode can call this before each lookup.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {.name = "OLEContainer",
                                  .super = RectControlClass(),
                                  .objectSize = sizeof(OLEContainerControl),
                                  .finalizer = OX_IMPL(OLEContainerDestructor),
                                  .methods = sMethods,
                                  .properties = sProperties,
                                  .events = sEvents,
                                  .eventInstances = sHooks,
                                  .prepare = [] { sProperties[1].type = OLEObjectClass(); }});
    return &sDefinition;
}
