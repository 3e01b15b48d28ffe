#include "plugins/PluginEntrypoints.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <ombrix/exceptions.h>

#include "core/classes/Resolver.h"
#include "core/util/StringMap.h"
#include "plugins/PluginClasses.h"
#include "plugins/PluginControls.h"
#include "plugins/PluginRegistrations.h"

namespace {

StringMap<OMBRproc>& EntryTable()
{
    // Never destroyed: compiled code may look names up while the process exits.
    static auto* const sTable = new StringMap<OMBRproc>(256);
    return *sTable;
}

bool sFilled = false;

string EntryName(const std::string& text)
{
    return string::FromBytes(text.data(), text.size(), kEncodingUTF8);
}

void Add(const std::string& name, OMBRproc function)
{
    EntryTable().AddEntry(EntryName(name), function);
}

// Also a link name of its own, so the resolver answers it. The name's text
// is kept by the link-name map, so it gets a copy that lives for the process.
void AddLinked(const std::string& name, OMBRproc function)
{
    Add(name, function);
    if (function) AddRelocEntry(strdup(name.c_str()), reinterpret_cast<RuntimeCode>(function));
}

std::string Text(const char* text)
{
    return text ? std::string(text) : std::string();
}

void AddProperties(const LoadedPlugin* plugin, const std::string& owner, const OMBRproperty* rows, int32_t count)
{
    count = CheckedCount(plugin, rows, count, "properties", false);
    for (int32_t i = 0; i < count; ++i) {
        const OMBRproperty& row = rows[i];
        if (!row.name) continue;
        const std::string base = owner + "." + row.name;
        if (row.getter && row.getter != OMBRnoImplementation) AddLinked(base + ".Get", row.getter);
        if (row.setter && row.setter != OMBRnoImplementation) AddLinked(base + ".Set", row.setter);
    }
}

// owner is empty for global methods, which are entered under the declaration alone.
void AddMethod(const LoadedPlugin* plugin, const std::string& owner, const OMBRmethodDefinition6& row)
{
    if (!row.declaration) return;
    if (row.function == OMBRnoImplementation) {
        ReportPluginProblem(plugin, "method \"" + Text(row.declaration) + "\" has no implementation; no entry is made");
        return;
    }
    const std::string name = owner.empty() ? std::string(row.declaration) : owner + "." + row.declaration;
    Add(name, row.function);
    if (row.setter && row.setter != OMBRnoImplementation) Add(name + ".Set", row.setter);
}

void AddMethods(const LoadedPlugin* plugin, const std::string& owner, const void* rows, int32_t count,
                int32_t version)
{
    count = CheckedCount(plugin, rows, count, "methods", false);
    for (int32_t i = 0; i < count; ++i) AddMethod(plugin, owner, *MethodRowAt(rows, version, i));
}

void AddClass(const LoadedClass* loaded)
{
    const OMBRclassDefinition* record = loaded->record;
    const LoadedPlugin* plugin = loaded->plugin;
    if (!record->name) return;
    const std::string owner = record->name;
    AddProperties(plugin, owner, record->properties, record->propertyCount);
    AddMethods(plugin, owner, record->methods, record->methodCount, record->version);
    const int32_t handlers =
        CheckedCount(plugin, record->eventInstances, record->eventInstanceCount, "event handlers", false);
    for (int32_t i = 0; i < handlers; ++i) {
        const OMBReventInstance& row = record->eventInstances[i];
        if (row.name) AddLinked(owner + ".Events." + row.name, row.handler);
    }
    if (record->version >= 9) {
        AddProperties(plugin, owner, record->properties2, record->propertyCount2);
        AddMethods(plugin, owner, record->methods2, record->methodCount2, 7);
    }
    if (record->constructor) Add(owner + ".__init", record->constructor);
    if (record->destructor) Add(owner + ".__exit", record->destructor);
}

void AddControl(const LoadedControl* loaded)
{
    const OMBRcontrol* record = loaded->record;
    const LoadedPlugin* plugin = loaded->plugin;
    if (!record->name) return;
    const std::string owner = record->name;
    AddProperties(plugin, owner, record->properties, record->propertyCount);
    AddMethods(plugin, owner, record->methods, record->methodCount, record->version);
    if (record->version < 4) return;
    const int32_t handlers =
        CheckedCount(plugin, record->eventInstances, record->eventInstanceCount, "event handlers", false);
    for (int32_t i = 0; i < handlers; ++i) {
        const OMBReventInstance& row = record->eventInstances[i];
        if (row.name) AddLinked(owner + ".Events." + row.name, row.handler);
    }
}

} // namespace

void FillPluginEntryTable()
{
    if (sFilled) return;
    sFilled = true;
    for (const LoadedClass* loaded = gLoadedClasses; loaded; loaded = loaded->next) AddClass(loaded);
    for (const LoadedControl* loaded = gLoadedControls; loaded; loaded = loaded->next) AddControl(loaded);
    for (const LoadedMethod* method = gLoadedMethods; method; method = method->next) {
        const OMBRmethodDefinition6 row{method->row.function, method->row.setter, method->row.declaration};
        AddMethod(method->plugin, std::string(), row);
    }
    for (const LoadedClassExtension* extension = gLoadedClassExtensions; extension; extension = extension->next) {
        const OMBRclassDefinition* record = extension->record;
        if (!record->name) continue;
        AddProperties(extension->plugin, record->name, record->properties, record->propertyCount);
        AddMethods(extension->plugin, record->name, record->methods, record->methodCount, record->version);
    }
    for (const LoadedModule* module = gLoadedModules; module; module = module->next) {
        const OMBRmoduleDefinition* record = module->record;
        AddMethods(module->plugin, record->name, record->methods, record->methodCount, record->version);
        AddProperties(module->plugin, record->name, record->properties, record->propertyCount);
    }
}

OMBRproc FindPluginEntrypoint(const string& name)
{
    OMBRproc function = nullptr;
    return EntryTable().GetEntry(name, function) ? function : nullptr;
}

extern "C" OMBRIX_API OMBRproc RuntimeLookupPluginEntrypoint(stringStorage* storage)
{
    FillPluginEntryTable();
    const string name(storage);
    if (name.Length() == 1 && name.CString()[0] == '_') return nullptr;
    OMBRproc function = nullptr;
    if (EntryTable().GetEntry(name, function)) return function;
    // A member the compiled application expects from a plug-in that is not
    // there: the application hears of it as an exception it can handle.
    RuntimeRaiseFunctionNotFoundException(storage, string("the plug-ins").Storage());
    return nullptr;
}

extern "C" OMBRIX_API void RuntimeAddPluginEntrypoint(stringStorage* name, OMBRproc function)
{
    EntryTable().AddEntry(string(name), function);
}

extern "C" OMBRIX_API OMBRproc* RuntimeAllocatePluginEntrypointsTable(long count)
{
    if (count <= 0) return nullptr;
    return static_cast<OMBRproc*>(std::calloc(size_t(count), sizeof(OMBRproc)));
}
