// The class "Control": its rows, the initializer and finalizer, and the
// CreatePane of controls without a pane.
#include "windows/controls/RuntimeControl.h"

#include <ombrix/classes.h>

#include <string>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "windows/panes/SubPane.h"
#include "windows/views/RuntimeView.h"

namespace {

RuntimeControl* Control(RuntimeObject* object) { return reinterpret_cast<RuntimeControl*>(object); }

extern "C" int32_t ControlPanelIndexGetter(RuntimeObject* object, intptr_t)
{
    // The field holds the panel number plus one: a stored 3 reads as 2, and a stored 0 reads as
    // -1, meaning no panel. A nil object answers 0.
    return object ? Control(object)->mPanelIndex - 1 : 0;
}

// Stores the value as given, then passes it to the pane. Without a pane only the field changes.
extern "C" void ControlTabPanelIndexSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    if (!object) return;
    RuntimeControl* control = Control(object);
    control->mPanelIndex = value;
    if (control->mImp) control->mImp->SetTabPanelIndex(value);
}

extern "C" void ControlPanelIndexSetter(RuntimeObject* object, intptr_t param, int32_t value)
{
    // Undoes the getter's shift, so PanelIndex 2 is stored as 3 and both properties share one
    // field.
    ControlTabPanelIndexSetter(object, param, value + 1);
}

// The view comes back with a reference that the caller must release.
extern "C" RuntimeObject* controlWindowGetter(RuntimeObject* object, intptr_t)
{
    if (!object || !Control(object)->mWindow) return nullptr;
    RuntimeObject* view = &Control(object)->mWindow->header;
    RuntimeLockObject(view);
    return view;
}

// Row order matters: ControlClass fills in the type of row 4, Window, by position, because it
// comes from a call and is null here.
PropertyRow sControlProperties[] = {
    {.flags = 0x84, .name = "Name", .type = &stringType, OX_FIELD(stringGetter, stringSetter, RuntimeControl, mName)},
    {.flags = 0x84, .name = "Index", .type = &integerType, OX_FIELD(intGetter, intSetter, RuntimeControl, mIndex)},
    {.flags = 0x41, .name = "TabPanelIndex", .type = &integerType,
     OX_FIELD(intGetter, ControlTabPanelIndexSetter, RuntimeControl, mPanelIndex)},
    {.flags = 0x1, .name = "PanelIndex", .type = &integerType, OX_GETTER(ControlPanelIndexGetter),
     OX_SETTER(ControlPanelIndexSetter)},
    {.flags = 0x1, .name = "Window", .type = nullptr, OX_GETTER(controlWindowGetter)},
};

MethodRow sControlMethods[] = {
    {.name = "Close", .method = OX_IMPL(ControlClose)},
};

// ControlHook indexes these rows by ControlHookRow, so their order must match that enumeration.
EventRow sControlEvents[] = {{.name = "CreatePane"}, {.name = "Open"}, {.name = "Close"}};

} // namespace

// The definition is filled in on the first call and shared by every later one.
ObjectDefinition* ControlClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Control",
                                     .objectSize = sizeof(RuntimeControl),
                                     .initializer = OX_IMPL(RuntimeControlInitializer),
                                     .finalizer = OX_IMPL(RuntimeControlFinalizer),
                                     .methods = sControlMethods,
                                     .properties = sControlProperties,
                                     .events = sControlEvents,
                                     .prepare = [] { sControlProperties[4].type = WindowBaseClass(); },
                                 });
    return &sDefinition;
}

const ObjectHook* ControlHook(ControlHookRow row)
{
    // Defining the class comes first because the rows start out with names only and no hook.
    ControlClass();
    return sControlEvents[row].hook;
}

bool IsControl(RuntimeObject* object) { return object && ObjectIsa(object, ControlClass(), false); }

RuntimeControl* AsControl(RuntimeObject* object) { return IsControl(object) ? Control(object) : nullptr; }

// True means a handler was found and run; it says nothing of what the handler did.
bool FireControlEvent(RuntimeControl* control, ControlHookRow row)
{
    if (!control) return false;
    RuntimeCode code = FindObjectCode(&control->header, ControlHook(row));
    if (!code) return false;
    reinterpret_cast<void (*)(RuntimeObject*)>(code)(&control->header);
    return true;
}

// Builds the key of a control in its view's map. "Button" with index 2 gives "Button$2", index 0
// gives "Button$0", and a negative index gives plain "Button". ControlClose rebuilds the same keys
// when it renumbers an array, so the format must stay in step.
string ControlMapKey(const string& name, int32_t index)
{
    if (index < 0) return name;
    return name + string(("$" + std::to_string(index)).c_str());
}

extern "C" {

OMBRIX_API void RuntimeControlInitializer(RuntimeObject* object)
{
    if (!object) return;
    // Zero is a real array index, so a control outside an array needs its own marker.
    Control(object)->mIndex = kNoControlIndex;
    Control(object)->mTabIndex = -1;
}

OMBRIX_API void RuntimeControlFinalizer(RuntimeObject* object)
{
    if (!object) return;
    RuntimeControl* control = Control(object);
    if (RuntimeView* view = control->mWindow; view && view->mControls) {
        // Entries are matched by object rather than by key, and the scan runs to the end, so no
        // entry under any name is left pointing at the dying control.
        StringMapIterator<RuntimeObject*> entries(view->mControls);
        RuntimeObject* value = nullptr;
        while (entries.Next(value))
            if (value == object) entries.Delete();
    }
    // The name, help tag and cursor are released and the menu handlers deleted, while the pane and
    // view pointers are merely cleared. Closing the pane is the work of ControlClose.
    RuntimeUnlockString(control->mName);
    RuntimeUnlockString(control->mHelpTag);
    RuntimeUnlockObject(control->mMouseCursor);
    delete control->mMenuHandlers;
    control->mMenuHandlers = nullptr;
    control->mMouseCursor = nullptr;
    control->mHelpTag = nullptr;
    control->mImp = nullptr;
    control->mName = nullptr;
    control->mWindowPane = nullptr;
    control->mWindow = nullptr;
}

// Having a body, even an empty one, lets it serve as event code; the control's pane pointer stays
// untouched.
OMBRIX_API void NilCreatePane(RuntimeObject*) {}

} // extern "C"
