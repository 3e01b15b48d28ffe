#include "app/CompiledMembers.h"

#include "core/classes/BuiltinRuntimeClasses.h"

RuntimeCode* FindInterfaceVtable(RuntimeObject* object, const ObjectDefinition* interface)
{
    if (!object || !object->classPtr || !interface) return nullptr;
    RuntimeClass* wanted = LookupObjectDefinition(interface);
    if (!wanted) return nullptr;
    RuntimeClass* cls = object->classPtr;
    for (int32_t i = 0; i < cls->interfaceCount; ++i) {
        const RuntimeInterfaceEntry& entry = cls->interfaces[i];
        if (entry.interface == wanted && entry.slotCount > 0) return entry.vtable;
    }
    return nullptr;
}

RuntimeCode interfaceMethodProc(RuntimeObject* object, const ObjectDefinition* interface, const string& name)
{
    if (!object || !object->classPtr || !interface) return nullptr;
    RuntimeClass* wanted = LookupObjectDefinition(interface);
    if (!wanted) return nullptr;
    const RuntimeClass* cls = object->classPtr;
    bool implements = false;
    for (int32_t i = 0; i < cls->interfaceCount && !implements; ++i) implements = cls->interfaces[i].interface == wanted;
    return implements ? FindMethodByName(object, name) : nullptr;
}
