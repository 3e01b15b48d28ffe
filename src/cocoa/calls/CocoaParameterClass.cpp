#include "cocoa/calls/CocoaParameterClass.h"

#include <ombrix/exceptions.h>

#include <utility>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"

namespace {

// The finalizer as the class calls it, with the object's own type.
void FinalizeCocoaParameter(RuntimeObject* object) { CocoaParameterDestructor(reinterpret_cast<CocoaParameter*>(object)); }

} // namespace

ObjectDefinition* CocoaParameterClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "CocoaParameter",
                                     .objectSize = sizeof(CocoaParameter),
                                     .finalizer = MethodImplementation{reinterpret_cast<RuntimeCode>(
                                                                           &FinalizeCocoaParameter),
                                                                       "CocoaParameterDestructor"},
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

bool IsCocoaParameter(RuntimeObject* object) { return object && ObjectIsa(object, CocoaParameterClass(), true); }

extern "C" OMBRIX_API void CocoaParameterConstructorWithValue(CocoaParameter* self, VariantObject* value)
{
    CocoaParameterSetHandle(self, value);
}

extern "C" OMBRIX_API void CocoaParameterDestructor(CocoaParameter* self)
{
    // Also the class's finalizer: a second call finds nothing to give back.
    if (!self) return;
    RuntimeUnlockObject(std::exchange(self->value, nullptr));
}

extern "C" OMBRIX_API VariantObject* CocoaParameterGetHandle(CocoaParameter* self)
{
    if (!self) {
        RaiseNilObjectException();
        return nullptr;
    }
    return self->value;
}

extern "C" OMBRIX_API void CocoaParameterSetHandle(CocoaParameter* self, VariantObject* value)
{
    if (!self) {
        RaiseNilObjectException();
        return;
    }
    // The new value is in place before the old one goes (its release may
    // run a finalizer), and one value stored again keeps its reference.
    VariantObject* old = self->value;
    RuntimeLockObject(value);
    self->value = value;
    RuntimeUnlockObject(old);
}
