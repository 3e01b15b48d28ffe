// The services with which plug-ins find classes, make instances and fetch
// event handlers and interface methods at run time.
#include <ombrix/plugin.h>

#include "app/InterfaceMethods.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "plugins/PluginClasses.h"

namespace {

RuntimeClass* RuntimeClassNamed(const char* name)
{
    const string key = DefinitionText(name);
    for (RuntimeClass* cls = RuntimeGetClassList(); cls; cls = cls->next)
        if (string(cls->name) == key) return cls;
    return nullptr;
}

// The class's entry for the interface, or nil (without raising, as a cast would).
const RuntimeInterfaceEntry* InterfaceEntry(const RuntimeClass* cls, const RuntimeClass* iface)
{
    if (!cls) return nullptr;
    for (int32_t i = 0; i < cls->interfaceCount; ++i)
        if (cls->interfaces[i].interface == iface) return &cls->interfaces[i];
    return nullptr;
}

} // namespace

extern "C" OMBRIX_API OMBRproc GetEventInstance(RuntimeObject* object, ObjectHook* hook)
{
    if (!object || !hook) return nullptr;
    return reinterpret_cast<OMBRproc>(FindObjectCode(object, hook));
}

extern "C" OMBRIX_API OMBRproc GetEventInstancePPC(RuntimeObject* object, ObjectHook* hook)
{
    return GetEventInstance(object, hook);
}

extern "C" OMBRIX_API OMBRproc GetInterfaceRoutine(RuntimeObject* object, const char* interfaceName,
                                                   const char* methodName)
{
    if (!object || !interfaceName || !methodName) return nullptr;
    ObjectDefinition* iface = pluginObjectType(interfaceName);
    if (!iface) return nullptr;
    RuntimeClass* ifaceClass = PluginRuntimeClass(iface);
    const RuntimeInterfaceEntry* entry = ifaceClass ? InterfaceEntry(object->classPtr, ifaceClass) : nullptr;
    if (!entry) return nullptr;
    const string name = DefinitionText(methodName);
    // As interfaceMethodProc answers it (from its cache), the interface
    // implemented.
    if (RuntimeCode function = InterfaceMethod(object, ifaceClass, MethodName(name)))
        return reinterpret_cast<OMBRproc>(function);
    // A plug-in class's methods live in its interface tables, slot by slot
    // in the order of the interface's methods.
    int32_t slot = 0;
    for (const ObjectMethod* method = iface->methods; method; method = method->next, ++slot)
        if (method->name == name)
            return slot < entry->slotCount && entry->vtable ? reinterpret_cast<OMBRproc>(entry->vtable[slot]) : nullptr;
    return nullptr;
}

extern "C" OMBRIX_API RuntimeClass* PluginGetClassRef(const char* name)
{
    if (!name) return nullptr;
    if (RuntimeClass* cls = RuntimeClassNamed(name)) return cls;
    ObjectDefinition* defn = pluginObjectType(name);
    return defn ? PluginRuntimeClass(defn) : nullptr;
}

extern "C" OMBRIX_API RuntimeObject* PluginNewInstance(const char* name)
{
    if (!name) return nullptr;
    if (ObjectDefinition* defn = pluginObjectType(name)) {
        RuntimeClass* cls = PluginRuntimeClass(defn);
        return cls ? RuntimeNewObject(cls) : nullptr;
    }
    RuntimeClass* cls = RuntimeClassNamed(name);
    return cls ? RuntimeNewObject(cls) : nullptr;
}
