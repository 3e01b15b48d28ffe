/*
 * Turns a ClassSpec, or a compiled definition, into a run-time class. ClassOf returns the class
 * already known for a definition; failing that it copies the definition into a spec, recursing
 * into its base and interfaces so that their class pointers exist first, and passes the spec to
 * MakeClass. MakeClass sizes the tables for the base's entries plus the new ones and fills the
 * slots after the base's.
 */
#include "LanguageClassBuilder.h"

#include "core/classes/BuiltinRuntimeClasses.h"

namespace binding_test {

RuntimeClass* MakeClass(const ClassSpec& spec)
{
    RuntimeClass* base = spec.base;
    const int32_t baseMethods = base ? base->methods.count : 0;
    const int32_t baseInterfaces = base ? base->interfaceCount : 0;
    // With a base of 4 methods and a spec of 2, this asks for 6 slots, and the loop below fills 4
    // and 5. Events and properties get the base's counts alone, since a spec has none of its own.
    RuntimeClass* cls = RuntimeNewClass(base, baseMethods + int32_t(spec.methods.size()),
                                        baseInterfaces + int32_t(spec.interfaces.size()),
                                        base ? base->events.count : 0, 0, base ? base->properties.count : 0, 0);
    cls->name = StringFromCString(spec.name);
    const int32_t inherited = base ? base->instanceSize : int32_t(sizeof(RuntimeObject));
    // A derived class must pass 0 to take its base's size, because the field's default is the bare
    // object size.
    cls->instanceSize = spec.instanceSize ? spec.instanceSize : inherited;
    cls->initializer = spec.initializer;
    cls->finalizer = spec.finalizer;
    int32_t i = baseMethods;
    for (const auto& [name, function] : spec.methods) {
        cls->methods.entries[i].name = StringFromCString(name);
        cls->methods.entries[i].function = function;
        ++i;
    }
    i = baseInterfaces;
    for (RuntimeClass* interface : spec.interfaces) cls->interfaces[i++].interface = interface;
    return cls;
}

RuntimeClass* ClassOf(ObjectDefinition* defn)
{
    if (RuntimeClass* existing = LookupObjectDefinition(defn)) return existing;
    ClassSpec spec{.name = nullptr};
    // The local string owns the text spec.name points to, so it has to live until MakeClass
    // returns.
    const std::string name(TextOf(defn->className));
    spec.name = name.c_str();
    spec.base = defn->super ? ClassOf(defn->super) : nullptr;
    spec.instanceSize = defn->isAnInterface ? int32_t(sizeof(RuntimeObject)) : defn->objectSize;
    spec.initializer = reinterpret_cast<RuntimeObjectFunction>(defn->initializer.toc);
    spec.finalizer = reinterpret_cast<RuntimeObjectFunction>(defn->finalizer.toc);
    // Every name is collected before a c_str() is taken: a growing vector moves its strings, which
    // would leave earlier pointers dangling.
    std::vector<std::string> methodNames;
    for (const ObjectMethod* method = defn->methods; method; method = method->next)
        methodNames.emplace_back(TextOf(method->name));
    const ObjectMethod* method = defn->methods;
    for (const std::string& methodName : methodNames) {
        spec.methods.emplace_back(methodName.c_str(), method->row.method.toc);
        method = method->next;
    }
    for (const ObjectDefinitionInterface* entry = defn->interfaces; entry; entry = entry->next)
        spec.interfaces.push_back(ClassOf(entry->interface));
    RuntimeClass* cls = MakeClass(spec);
    cls->isAnInterface = defn->isAnInterface ? 1 : 0;
    return cls;
}

} // namespace binding_test
