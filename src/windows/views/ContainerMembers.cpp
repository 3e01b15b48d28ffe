// The ContainerControl's own properties: InitialParent, and the members it
// passes to the control that hosts it (TabPanelIndex, Parent, Window, the
// control itself, the locks, Enabled, AutoDeactivate, the canvas flags and
// HelpTag). A container without a hosting control answers 0, false or nil
// and ignores writes.
#include <ombrix/classes.h>
#include <ombrix/windows.h>

#include <cstddef>

#include "windows/controls/RectControl.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/HostingControl.h"
#include "windows/views/RuntimeView.h"

namespace {

// Almost every accessor below starts here. A null object and a container without a hosting control
// both come back as nullptr, so one test in the caller covers the two cases.
RuntimeControl* HostOf(RuntimeObject* object)
{
    return object ? reinterpret_cast<RuntimeView*>(object)->mEmbeddedWindowControl : nullptr;
}

// A field of the hosting control's object, at the row's offset.
template <typename T>
T* HostField(RuntimeControl* host, intptr_t offset)
{
    // The offset counts bytes from the start of the host's record, and T must have the width of
    // the field found there: the callers use int32_t, uint8_t and stringStorage*.
    return reinterpret_cast<T*>(reinterpret_cast<char*>(host) + offset);
}

// Takes a reference for the caller before an object is handed out as a property's value.
RuntimeObject* Held(RuntimeObject* object)
{
    RuntimeLockObject(object);
    return object;
}

} // namespace

extern "C" {

OMBRIX_API void eWindowInitialParentSetter(RuntimeObject* object, intptr_t, stringStorage* name)
{
    if (!object) return;
    RuntimeView* view = reinterpret_cast<RuntimeView*>(object);
    // The new name is locked before the old one is released, so that setting the string already
    // stored cannot drop its last reference. The name is only stored here; EmbedWithinInternal
    // looks it up among the host's controls when the container is embedded.
    RuntimeLockString(name);
    RuntimeUnlockString(view->mInitialParent);
    view->mInitialParent = name;
}

OMBRIX_API int32_t eWindowIntPassThroughGetter(RuntimeObject* object, intptr_t offset)
{
    RuntimeControl* host = HostOf(object);
    return host ? *HostField<int32_t>(host, offset) : 0;
}

OMBRIX_API void eWindowTabPanelIndexSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    if (RuntimeControl* host = HostOf(object)) ControlTabPanelIndexSetter(&host->header, 0, value);
}

OMBRIX_API RuntimeObject* eWindowParentGetter(RuntimeObject* object, intptr_t)
{
    RuntimeControl* host = HostOf(object);
    return host ? ControlParentGetter(&host->header, 0) : nullptr;
}

OMBRIX_API void eWindowParentSetter(RuntimeObject* object, intptr_t, RuntimeObject* parent)
{
    if (RuntimeControl* host = HostOf(object)) ControlParentSetter(&host->header, 0, parent);
}

OMBRIX_API RuntimeObject* eWindowContainingWindowGettter(RuntimeObject* object, intptr_t)
{
    RuntimeControl* host = HostOf(object);
    // For a container inside another container this is the enclosing container, not the outermost
    // window, because EmbedWithinInternal leaves mWindow set to the direct host.
    return host && host->mWindow ? Held(&host->mWindow->header) : nullptr;
}

OMBRIX_API RuntimeObject* eWindowControlGetter(RuntimeObject* object, intptr_t)
{
    RuntimeControl* host = HostOf(object);
    return host ? Held(&host->header) : nullptr;
}

OMBRIX_API int32_t eWindowBoolPassThroughGetter(RuntimeObject* object, intptr_t offset)
{
    RuntimeControl* host = HostOf(object);
    return host ? *HostField<uint8_t>(host, offset) : 0;
}

OMBRIX_API void eWindowBoolPassThroughSetter(RuntimeObject* object, intptr_t offset, int32_t value)
{
    // The comparison reduces the value to 0 or 1 before it is stored in one byte; a plain cast
    // would turn 256 into 0, and so true into false.
    if (RuntimeControl* host = HostOf(object)) *HostField<uint8_t>(host, offset) = value != 0;
}

OMBRIX_API int32_t eWindowEnabledGetter(RuntimeObject* object, intptr_t)
{
    RuntimeControl* host = HostOf(object);
    return host ? host->mEnabled : 0;
}

OMBRIX_API void eWindowEnabledSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    if (RuntimeControl* host = HostOf(object)) controlEnabledSetter(&host->header, 0, value != 0);
}

OMBRIX_API void eWindowAutoDeactivateSetter(RuntimeObject* object, intptr_t, int32_t value)
{
    if (RuntimeControl* host = HostOf(object)) controlAutoDeactivateSetter(&host->header, 0, value != 0);
}

OMBRIX_API stringStorage* eWindowStringPassThroughGetter(RuntimeObject* object, intptr_t offset)
{
    RuntimeControl* host = HostOf(object);
    stringStorage* value = host ? *HostField<stringStorage*>(host, offset) : nullptr;
    // The host keeps its own reference to the string, so the caller is given another one.
    RuntimeLockString(value);
    return value;
}

OMBRIX_API void eWindowHelpTagSetter(RuntimeObject* object, intptr_t, stringStorage* tag)
{
    // This setter is told which string field to change by its offset, where the other control
    // setters here are passed 0.
    if (RuntimeControl* host = HostOf(object)) controlHelpTagSetter(&host->header, offsetof(RuntimeControl, mHelpTag), tag);
}

} // extern "C"
