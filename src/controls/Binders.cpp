#include "controls/Binders.h"

#include <ombrix/controls.h>
#include <ombrix/databinding.h>
#include <ombrix/exceptions.h>

#include "app/AppClasses.h"
#include "app/CompiledMembers.h"
#include "controls/DataBindClasses.h"
#include "controls/DataBindingServices.h"
#include "core/CompiledCalls.h"
#include "core/WhileHolding.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassServices.h"
#include "windows/controls/RuntimeControl.h"

namespace {

BinderObject* AsBinder(RuntimeObject* object) { return reinterpret_cast<BinderObject*>(object); }

// The method of that name when the object implements the interface.
template <typename Function>
Function* MethodOf(RuntimeObject* object, ObjectDefinition* interface, const char* name)
{
    return reinterpret_cast<Function*>(interfaceMethodProc(object, interface, string(name)));
}

// Calls the object's method of that name with one object argument, when
// the object implements the interface and has the method.
void CallWithObject(RuntimeObject* object, ObjectDefinition* interface, const char* name, RuntimeObject* argument)
{
    if (auto* method = MethodOf<void(RuntimeObject*, RuntimeObject*)>(object, interface, name))
        method(object, argument);
}

// Runs the body with the binder's source and destination (each nil when
// unset or gone) held, and lets go of them in ordinary code afterwards.
template <typename Body>
void WithEnds(BinderObject* binder, Body&& body)
{
    RuntimeObject* source = ResolveWeakRef(&binder->source);
    RuntimeObject* dest = ResolveWeakRef(&binder->dest);
    DeferredRaise deferred;
    try {
        body(source, dest);
    } catch (...) {
        deferred.Catch();
    }
    if (dest) ReleaseKeepingRaise(dest, deferred);
    if (source) ReleaseKeepingRaise(source, deferred);
    deferred.Resume();
}

// Steps 1-3 of the string and enabling binders' bind: leave the old
// source's notifications, store the new ends, join the new source's.
void MoveBinder(RuntimeObject* binder, RuntimeObject* source, RuntimeObject* dest)
{
    BinderObject* fields = AsBinder(binder);
    if (RuntimeObject* old = ResolveWeakRef(&fields->source))
        WhileOwning(old, [&] { CallWithObject(old, DataNotifierClass(), "removeDataNotificationReceiver", binder); });
    UnregisterWeakRef(&fields->source);
    UnregisterWeakRef(&fields->dest);
    RegisterWeakRef(&fields->source, source);
    RegisterWeakRef(&fields->dest, dest);
    if (source) CallWithObject(source, DataNotifierClass(), "addDataNotificationReceiver", binder);
}

// A destination control's Enabled.
void SetEnabled(RuntimeObject* dest, bool enabled)
{
    if (IsControl(dest)) controlEnabledSetter(dest, 0, enabled);
}

// The binder's bind: the work with the binder held, since leaving the old
// source may let go of the last reference to it.
template <typename Body>
void Bind(RuntimeObject* binder, Body&& body)
{
    if (!binder) return RaiseNilObjectException();
    WhileHolding(binder, body);
}

void ReloadString(RuntimeObject* source, RuntimeObject* dest)
{
    string text;
    if (auto* getString = MethodOf<stringStorage*(RuntimeObject*)>(source, StringProviderClass(), "getString"))
        text = string::Adopt(getString(source));
    bool available = true;
    if (auto* dataAvailable = MethodOf<bool(RuntimeObject*)>(source, DataAvailableProviderClass(), "dataAvailable"))
        available = dataAvailable(source);
    if (auto* setString = MethodOf<void(RuntimeObject*, stringStorage*)>(dest, StringInterfaceClass(), "setString")) {
        setString(dest, text.Storage());
        const DataBindingServices& services = GetDataBindingServices();
        const ObjectDefinition* editField = DefinitionOf(GetClassServices().editFieldClass);
        if (services.editBindValue && editField && ObjectIsa(dest, editField, false))
            services.editBindValue(dest, source);
    }
    SetEnabled(dest, available);
}

void ReloadEnabling(RuntimeObject* source, RuntimeObject* dest)
{
    bool value = false;
    if (auto* getBoolean = MethodOf<bool(RuntimeObject*)>(source, BooleanProviderClass(), "getBoolean"))
        value = getBoolean(source);
    SetEnabled(dest, value);
}

} // namespace

RuntimeObject* BinderSource(RuntimeObject* binder)
{
    return binder ? ResolveWeakRef(&AsBinder(binder)->source) : nullptr;
}

RuntimeObject* BinderDestination(RuntimeObject* binder)
{
    return binder ? ResolveWeakRef(&AsBinder(binder)->dest) : nullptr;
}

extern "C" OMBRIX_API void stringBinderBind(RuntimeObject* binder, RuntimeObject* source, RuntimeObject* dest)
{
    Bind(binder, [&] {
        MoveBinder(binder, source, dest);
        stringBinderReload(binder);
    });
}

extern "C" OMBRIX_API void stringBinderReload(RuntimeObject* binder)
{
    if (!binder) return RaiseNilObjectException();
    WithEnds(AsBinder(binder), &ReloadString);
}

extern "C" OMBRIX_API void enablingBinderBind(RuntimeObject* binder, RuntimeObject* source, RuntimeObject* dest)
{
    Bind(binder, [&] {
        MoveBinder(binder, source, dest);
        enablingBinderReload(binder);
    });
}

extern "C" OMBRIX_API void enablingBinderReload(RuntimeObject* binder)
{
    if (!binder) return RaiseNilObjectException();
    WithEnds(AsBinder(binder), &ReloadEnabling);
}

extern "C" OMBRIX_API void actionBinderBind(RuntimeObject* binder, RuntimeObject* source, RuntimeObject* dest)
{
    if (!binder) return RaiseNilObjectException();
    if (source) CallWithObject(source, ActionSourceClass(), "addActionNotificationReceiver", dest);
}

extern "C" OMBRIX_API void listBinderBind(RuntimeObject* binder, RuntimeObject* source, RuntimeObject* dest)
{
    if (!binder) return RaiseNilObjectException();
    if (dest) CallWithObject(dest, ListInterfaceClass(), "BindList", source);
}

extern "C" OMBRIX_API void binderDestructor(RuntimeObject* binder)
{
    if (!binder) return;
    UnregisterWeakRef(&AsBinder(binder)->source);
    UnregisterWeakRef(&AsBinder(binder)->dest);
}
