// Class membership, casts and interface lookup.
#include <ombrix/exceptions.h>

#include "core/ObjectModel.h"

#include <cstring>

namespace {

bool DerivesFrom(const RuntimeClass* cls, const RuntimeClass* base)
{
    for (; cls; cls = cls->super)
        if (cls == base) return true;
    return false;
}

bool NamedOLEObject(const RuntimeClass* cls)
{
    return cls && cls->name && std::strcmp(StringToCString(cls->name), "OLEObject") == 0;
}

} // namespace

extern "C" OMBRIX_API bool RuntimeObjectIsa(RuntimeObject* object, RuntimeClass* cls)
{
    if (!object) return false;
    if (!cls) return true;
    RuntimeClass* own = object->classPtr;
    if (!cls->isAnInterface) return DerivesFrom(own, cls);
    if (!own) return false;
    for (int32_t i = 0; i < own->interfaceCount; ++i)
        if (DerivesFrom(own->interfaces[i].interface, cls)) return true;
    return false;
}

extern "C" OMBRIX_API RuntimeClass* RuntimeClassOf(RuntimeObject* object) { return object ? object->classPtr : nullptr; }

extern "C" OMBRIX_API RuntimeCode* RuntimeLookupInterfaceVtable(RuntimeObject* object, RuntimeClass* interface)
{
    if (!object || !interface) {
        RaiseNilObjectException();
        return nullptr;
    }
    RuntimeClass* own = object->classPtr;
    if (interface->isAnInterface && own)
        for (int32_t i = 0; i < own->interfaceCount; ++i)
            if (own->interfaces[i].interface == interface) return own->interfaces[i].vtable;
    RaiseIllegalCastException();
    return nullptr;
}

extern "C" OMBRIX_API RuntimeObject* RuntimeCheckCast(RuntimeObject* object, RuntimeClass* cls)
{
    if (!object || !cls) return object;
    if (RuntimeObjectIsa(object, cls) ||
        (cls->super && NamedOLEObject(object->classPtr) && NamedOLEObject(cls->super))) {
        RuntimeLockObject(object);
        return object;
    }
    RaiseIllegalCastException();
    return nullptr;
}
