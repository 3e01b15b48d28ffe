/*
 * Connects class definitions with the run-time classes that instances are made from. Lookups go by
 * definition or by name, each through a map that remembers only successes, with the run-time class
 * list searched behind the definition map. A plug-in's definition without a run-time class gets
 * one built from its hooks, handlers, interfaces and properties, laid out after those of its base.
 * Whoever removes a definition or a run-time class has to call the matching forget function, or
 * the maps would go on handing out stale pointers.
 */
#include "core/classes/BuiltinRuntimeClasses.h"

#include <string>
#include <vector>

#include "core/util/Assert.h"
#include "core/util/IntMap.h"
#include "core/classes/ClassServices.h"
#include "core/classes/IntrinsicClasses.h"
#include "core/util/StringMap.h"

namespace {

// Definition -> run-time class, for the classes found. Built on first use and
// destroyed at exit; definitions that outlive it no longer reach it.
struct ConvertedClassMap {
    IntMap<RuntimeClass*> map;
    // Static and constant-initialized, so it can be read before the map is built and after it is
    // destroyed, without touching the map itself.
    static inline bool alive = false;
    ConvertedClassMap() { alive = true; }
    ~ConvertedClassMap() { alive = false; }
};

IntMap<RuntimeClass*>& ConvertedClasses()
{
    static ConvertedClassMap sConvertedClasses;
    return sConvertedClasses.map;
}

// Class name -> run-time class, for the names that led to a class.
struct ClassNameMap {
    StringMap<RuntimeClass*> map;
    static inline bool alive = false;
    ClassNameMap() { alive = true; }
    ~ClassNameMap() { alive = false; }
};

StringMap<RuntimeClass*>& ClassesByName()
{
    static ClassNameMap sClassesByName;
    return sClassesByName.map;
}

void Report(const char* condition, const std::string& message = {})
{
    // An empty message is passed on as null. The callers in this file carry on after the report.
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, __FILE__, __LINE__, condition,
                             message.empty() ? nullptr : message.c_str());
}

} // namespace

uint32_t gRuntimeClassGeneration = 1;

RuntimeClass* LookupObjectDefinition(const ObjectDefinition* defn)
{
    if (!OX_CHECK_TEXT(defn, "defn")) return nullptr;
    auto key = reinterpret_cast<IntMapKey>(defn);
    RuntimeClass* cls = nullptr;
    if (ConvertedClasses().GetEntry(key, cls)) return cls;
    // Definitions and run-time classes are matched by name alone, and the first class of that name
    // in the list wins.
    for (cls = RuntimeGetClassList(); cls; cls = cls->next) {
        if (string(cls->name) == defn->className) {
            ConvertedClasses().AddEntry(key, cls);
            return cls;
        }
    }
    return nullptr;
}

void ForgetRuntimeClassOf(const ObjectDefinition* defn)
{
    NoteRuntimeClassesChanged();
    // Definitions may be destroyed during exit, after the map; the flag keeps this from reaching a
    // dead map. It also avoids building the map just to remove nothing from it.
    if (ConvertedClassMap::alive) ConvertedClasses().RemoveEntry(reinterpret_cast<IntMapKey>(defn));
}

void ForgetRuntimeClass(const RuntimeClass* cls)
{
    if (!cls) return;
    NoteRuntimeClassesChanged();
    if (ConvertedClassMap::alive) {
        // Several definitions can lead to the same class. Their keys are collected first, so that
        // the map does not change while it is being walked.
        std::vector<IntMapKey> keys;
        for (const auto& entry : ConvertedClasses())
            if (entry.value == cls) keys.push_back(entry.key);
        for (IntMapKey key : keys) ConvertedClasses().RemoveEntry(key);
    }
    if (!ClassNameMap::alive) return;
    // The callback gets nothing but a data pointer, so this carries both the class to look for and
    // the names found. As above, the deletions wait until the walk is over.
    struct Names {
        const RuntimeClass* cls;
        std::vector<string> names;
    } found{cls, {}};
    ClassesByName().Iterate(
        [](const string& name, RuntimeClass* value, void* data) {
            auto* names = static_cast<Names*>(data);
            if (value == names->cls) names->names.push_back(name);
            return true;
        },
        &found);
    for (const string& name : found.names) ClassesByName().DeleteEntry(name);
}

RuntimeObject* CreateInstance(const ObjectDefinition* defn)
{
    // Without a definition (or its run-time class) RuntimeNewObject raises
    // NilObjectException.
    if (!OX_CHECK_TEXT(defn, "defn")) return RuntimeNewObject(nullptr);
    return RuntimeNewObject(LookupObjectDefinition(defn));
}

RuntimeClass* PluginLookupObjectDefinition(ObjectDefinition* defn)
{
    if (!OX_CHECK_TEXT(defn, "defn")) return nullptr;
    // A definition that already has a run-time class keeps it, so asking again does not build a
    // second one.
    if (RuntimeClass* existing = LookupObjectDefinition(defn)) return existing;

    RuntimeClass* base = nullptr;
    if (defn->super) {
        base = LookupObjectDefinition(defn->super);
        // The conversion goes on after the report with no base, and all the inherited counts below
        // are then zero.
        if (!base) Report("super");
    }
    defn->RebuildVTable();
    defn->CalculatePropertyTableIndexes();

    const std::string className(TextOf(defn->className));
    const int32_t baseInterfaces = base ? base->interfaceCount : 0;
    const int32_t baseEvents = base ? base->events.count : 0;
    const int32_t baseProperties = base ? base->properties.count : 0;

    int32_t interfaceCount = baseInterfaces + ListLength(defn->interfaces);
    int32_t eventCount = baseEvents;
    // Indexes continue after the inherited events: with 3 in the base, two hooks get 3 and 4, and
    // eventCount ends at 5.
    for (ObjectHook* hook = defn->hooks; hook; hook = hook->next) hook->index = eventCount++;
    int32_t propertyCount = baseProperties;
    for (const InstanceVariable* ivar = defn->properties; ivar; ivar = ivar->next) {
        if (ivar->storageKind == kStorageNoSlot) continue;
        // Compiled code and the run-time table have to agree on each property's position. A
        // difference is reported but does not stop the conversion. Variables without a slot take
        // no position, here and in the filling loop below.
        if (ivar->mPropertyTableIndex != propertyCount)
            Report("item->mPropertyTableIndex == propertyCount", "Manifest file outdated? " + className);
        ++propertyCount;
    }
    if (propertyCount != defn->mPropertyTableSize)
        Report("propertyCount == defn->mPropertyTableSize", "Manifest file outdated? " + className);

    // The counts passed include the base's entries, so the loops below fill in only what this
    // class adds, apart from handlers for inherited events.
    RuntimeClass* out = RuntimeNewClass(base, base ? base->methods.count : 0, interfaceCount, eventCount, 0,
                                        propertyCount, 0);
    if (!OX_CHECK_TEXT(out, "out")) return nullptr;

    out->name = defn->className.ExtractStringStorage();
    out->initializer = reinterpret_cast<RuntimeObjectFunction>(defn->initializer.toc);
    out->finalizer = reinterpret_cast<RuntimeObjectFunction>(defn->finalizer.toc);
    out->instanceSize = defn->objectSize;
    out->isAnInterface = defn->isAnInterface ? 1 : 0;

    for (const ObjectHook* hook = defn->hooks; hook; hook = hook->next) {
        RuntimeEvent& entry = out->events.entries[hook->index];
        RuntimeUnlockString(entry.name);
        entry.name = hook->name.ExtractStringStorage();
    }

    // A handler applies to every event of its name declared by a base.
    for (ObjectHookInstance* impl = defn->hookInstances; impl; impl = impl->next) {
        // The walk does not stop at the first match. If the parent declares the event at index 4
        // and the grandparent one of the same name at 0, both entries get the handler, and
        // impl->index ends as 0, the last one seen.
        for (const ObjectDefinition* ancestor = defn->super; ancestor; ancestor = ancestor->super) {
            for (const ObjectHook* hook = ancestor->hooks; hook; hook = hook->next) {
                if (!(hook->name == impl->eventName)) continue;
                impl->index = hook->index;
                // Keeps the write inside the table, for instance when the base's run-time class
                // was not found and its events were therefore not counted.
                if (hook->index >= 0 && hook->index < out->events.count)
                    out->events.entries[hook->index].vector = impl->handler.toc;
            }
        }
    }

    int32_t itable = baseInterfaces;
    for (const ObjectDefinitionInterface* entry = defn->interfaces; entry; entry = entry->next, ++itable) {
        if (!OX_CHECK_TEXT(itable < out->interfaceCount, "itableCtr < out->interfaceCount")) break;
        RuntimeInterfaceEntry& slot = out->interfaces[itable];
        slot.interface = entry->interface ? LookupObjectDefinition(entry->interface) : nullptr;
        // The definition's table has a leading entry that the run-time table leaves out: a
        // slotCount of 5 gives 4 slots, copied from entries 1 to 4.
        slot.slotCount = entry->slotCount > 0 ? entry->slotCount - 1 : 0;
        slot.vtable = RuntimeNewVtable(slot.slotCount);
        for (int32_t i = 0; i < slot.slotCount; ++i) slot.vtable[i] = entry->vtable[i + 1];
    }

    // Starts after the inherited properties and skips the same variables as the counting loop, so
    // each one lands at the position checked there.
    int32_t property = baseProperties;
    for (const InstanceVariable* ivar = defn->properties; ivar; ivar = ivar->next) {
        if (ivar->storageKind == kStorageNoSlot) continue;
        if (!OX_CHECK_TEXT(property < out->properties.count, "propertyCtr < out->properties.count")) break;
        OX_CHECK_TEXT(property == ivar->mPropertyTableIndex, "propertyCtr == ivar->mPropertyTableIndex");
        RuntimeProperty& entry = out->properties.entries[property];
        // The entry's present name and type code are given up before they are overwritten.
        RuntimeUnlockString(entry.name);
        RuntimeUnlockString(entry.typeCode);
        entry.name = ivar->name.ExtractStringStorage();
        entry.typeCode = DefinitionText(BuildLinkNameTypeCode(ivar->type)).ExtractStringStorage();
        entry.accessorParameter = ivar->param;
        entry.getter = ivar->getter;
        entry.setter = ivar->setter;
        ++property;
    }
    // Not remembered here: the class heads the class list, so the next
    // lookup finds it and remembers it.
    return out;
}

extern "C" OMBRIX_API RuntimeClass* RuntimeLookupClass(stringStorage* storage)
{
    string name(storage);
    RuntimeClass* cls = nullptr;
    if (ClassesByName().GetEntry(name, cls)) return cls;

    ObjectDefinition* defn = getIntrinsicClass(name);
    const ClassServices& classes = GetClassServices();
    bool fromPlugin = false;
    // Built-in classes come before plug-in classes, and those before plug-in controls. The
    // assignment inside the parentheses is intended: fromPlugin becomes true exactly when the
    // service found a definition. A service that is not installed is passed over.
    if (!defn && classes.findLoadedPluginClass) fromPlugin = (defn = classes.findLoadedPluginClass(name));
    if (!defn && classes.findLoadedPluginControl) fromPlugin = (defn = classes.findLoadedPluginControl(name));
    if (!defn) return nullptr;

    // Only classes found are remembered: the compiled application may create
    // the run-time class of a known definition after a first lookup. A
    // plug-in's class is converted on its first lookup.
    cls = LookupObjectDefinition(defn);
    // A built-in definition is not converted here; without a run-time class the lookup yields null
    // and is tried afresh next time.
    if (!cls && fromPlugin && classes.pluginRuntimeClass) cls = classes.pluginRuntimeClass(defn);
    if (cls) ClassesByName().AddEntry(name, cls);
    return cls;
}

bool ObjectIsa(RuntimeObject* object, const ObjectDefinition* defn, bool report)
{
    // A null definition skips the lookup and takes the same path as one without a run-time class:
    // the answer is false, and the report names it "unknown".
    RuntimeClass* cls = defn ? LookupObjectDefinition(defn) : nullptr;
    if (!cls) {
        if (report) {
            std::string message = "Someone called ObjectIsa, passing in an ObjectDefinition that we could not "
                                  "lookup.  The object we're looking for is: ";
            message += defn ? std::string(TextOf(defn->className)) : std::string("unknown");
            Report("cls", message);
        }
        return false;
    }
    return RuntimeObjectIsa(object, cls);
}
