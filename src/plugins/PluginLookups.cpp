// The services with which plug-ins find classes, make instances and fetch
// event handlers and interface methods at run time.
#include <ombrix/plugin.h>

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

// Whether the class lists the interface (without raising, as a cast would).
bool Implements(const RuntimeClass* cls, const RuntimeClass* iface)
{
    if (!cls) return false;
    for (int32_t i = 0; i < cls->interfaceCount; ++i)
        if (cls->interfaces[i].interface == iface) return true;
    return false;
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
    if (!ifaceClass || !Implements(object->classPtr, ifaceClass)) return nullptr;
    return reinterpret_cast<OMBRproc>(FindMethodByName(object, DefinitionText(methodName)));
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
