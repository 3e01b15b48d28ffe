/*
 * Answers questions about a language object's interfaces by mapping the definition to a run-time
 * class and then looking at the object's class. The vtable search reads the class's interface
 * table directly, while the other two go through InterfaceClassOf.
 */
#include "app/CompiledMembers.h"

#include "app/InterfaceMethods.h"
#include "core/classes/BuiltinRuntimeClasses.h"

RuntimeCode* FindInterfaceVtable(RuntimeObject* object, const ObjectDefinition* interface)
{
    if (!object || !object->classPtr || !interface) return nullptr;
    RuntimeClass* wanted = LookupObjectDefinition(interface);
    if (!wanted) return nullptr;
    RuntimeClass* cls = object->classPtr;
    for (int32_t i = 0; i < cls->interfaceCount; ++i) {
        const RuntimeInterfaceEntry& entry = cls->interfaces[i];
        // An entry without slots is passed over, so the answer can be nil although the class lists
        // the interface.
        if (entry.interface == wanted && entry.slotCount > 0) return entry.vtable;
    }
    return nullptr;
}

RuntimeCode interfaceMethodProc(RuntimeObject* object, const ObjectDefinition* interface, const string& name)
{
    if (!object || !object->classPtr || !interface) return nullptr;
    return InterfaceMethod(object, InterfaceClassOf(interface), MethodName(name));
}

bool supportsInterface(RuntimeObject* object, const ObjectDefinition* interface)
{
    if (!object || !object->classPtr || !interface) return false;
    const RuntimeClass* wanted = InterfaceClassOf(interface);
    return wanted && RuntimeObjectIsa(object, const_cast<RuntimeClass*>(wanted));
}
