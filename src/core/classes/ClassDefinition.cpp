#include "core/classes/ClassDefinition.h"

ObjectDefinition* DefineClass(ObjectDefinition& defn, const ClassSpec& spec)
{
    if (defn.IsDefined()) return &defn;
    defn.kind = kPropertyTypeClass;
    defn.className = string(spec.name);
    defn.super = spec.super;
    defn.objectSize = spec.objectSize;
    defn.isStatic = 1;
    defn.builtinMark = spec.builtinMark;
    defn.isAnInterface = spec.isInterface;
    defn.initializer = spec.initializer;
    defn.finalizer = spec.finalizer;
    if (spec.prepare) spec.prepare();

    FillMethods(&defn, spec.methods.data(), static_cast<int32_t>(spec.methods.size()));
    defn.SetPropertyListHead(FillInstances(spec.properties.data(), static_cast<int32_t>(spec.properties.size())));
    FillHooks(&defn, spec.events.data(), static_cast<int32_t>(spec.events.size()));
    FillHookInstances(&defn, spec.eventInstances.data(), static_cast<int32_t>(spec.eventInstances.size()));
    for (ObjectDefinition* interface : spec.interfaces) addInterface(&defn, interface);
    defn.consoleSafe = spec.consoleSafe;
    return &defn;
}
