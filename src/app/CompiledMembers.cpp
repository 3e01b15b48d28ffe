#include "app/CompiledMembers.h"

#include "core/ObjectModel.h"

RuntimeCode FindEventHandler(RuntimeObject* object, const stringStorage* eventName)
{
    if (!object || !object->classPtr || !object->eventTable) return nullptr;
    const int32_t count = object->classPtr->events.count;
    for (int32_t i = 0; i < count; ++i)
        if (NamesEqualIgnoringCase(object->eventTable[i].name, eventName)) return object->eventTable[i].vector;
    return nullptr;
}

RuntimeCode* FindInterfaceVtable(RuntimeObject* object, const stringStorage* interfaceName)
{
    if (!object || !object->classPtr) return nullptr;
    RuntimeClass* cls = object->classPtr;
    for (int32_t i = 0; i < cls->interfaceCount; ++i) {
        const RuntimeInterfaceEntry& entry = cls->interfaces[i];
        if (entry.interface && entry.slotCount > 0 && NamesEqualIgnoringCase(entry.interface->name, interfaceName))
            return entry.vtable;
    }
    return nullptr;
}
