/*
 * Receives what plug-ins register: modules, global methods, class extensions and background tasks.
 * The first three are accepted while loadingPlugin is set, that is, during a plug-in's entry
 * function, and its version decides which records count and how they are read. Each accepted one
 * becomes a heap record pushed on the front of a global list, with the plug-in as its owner.
 * Background tasks stand apart: they need no loading plug-in and are kept in a map by number until
 * they are unregistered.
 */
#include "plugins/PluginRegistrations.h"

#include <cstring>

#include "app/BackgroundTask.h"
#include "core/util/IntMap.h"
#include "core/util/StringMap.h"
#include "plugins/PluginClasses.h"

// The three lists run from the newest registration to the oldest, because each is extended at its
// head.
LoadedModule* gLoadedModules = nullptr;
LoadedMethod* gLoadedMethods = nullptr;
LoadedClassExtension* gLoadedClassExtensions = nullptr;

namespace {

// Made on first use and not destroyed, so it depends on neither the order of static construction
// nor that of destruction at exit.
StringMap<LoadedModule*>& LoadedModuleMap()
{
    static auto* const sMap = new StringMap<LoadedModule*>(256);
    return *sMap;
}

// A background task of a plug-in: calls its procedure with its data word.
class PluginTask final : public BackgroundTask {
public:
    PluginTask(int32_t period, void (*procedure)(intptr_t), intptr_t data)
        : BackgroundTask(period), mProcedure(procedure), mData(data)
    {
    }
    void PerformTask() override
    {
        // A task may be registered without a procedure; it then runs and does nothing.
        if (mProcedure) mProcedure(mData);
    }

private:
    void (*mProcedure)(intptr_t);
    intptr_t mData;
};

// Owns the tasks: an entry's task is deleted when its number is unregistered.
IntMap<PluginTask*>& PluginTasks()
{
    static auto* const sTasks = new IntMap<PluginTask*>;
    return *sTasks;
}
// Raised before use, so the first task gets 1 and 0 is not a task's number. Numbers of removed
// tasks are not handed out again.
int32_t sLastTaskId = 0;

// Adds a record's properties, methods and events to defn. The loops run to the count CheckedCount
// answers, not to the one the record claims. Method rows are reached through MethodRowAt with the
// record's version, unlike the other two tables, which are indexed directly.
void BuildMembers(LoadedPlugin* plugin, ObjectDefinition* defn, const OMBRclassDefinition* record)
{
    const int32_t properties = CheckedCount(plugin, record->properties, record->propertyCount, "properties");
    for (int32_t i = 0; i < properties; ++i)
        BuildClassProperty(plugin, defn, &record->properties[i], kObjectHeaderSize);
    const int32_t methods = CheckedCount(plugin, record->methods, record->methodCount, "methods");
    for (int32_t i = 0; i < methods; ++i) BuildClassMethod(plugin, defn, MethodRowAt(record->methods, record->version, i));
    const int32_t events = CheckedCount(plugin, record->events, record->eventCount, "events");
    for (int32_t i = 0; i < events; ++i) BuildClassEvent(defn, &record->events[i]);
}

} // namespace

extern "C" OMBRIX_API void PluginRegisterModule(OMBRmoduleDefinition* record)
{
    // A plug-in below version 4 is ignored here without a report, while a nameless module from a
    // newer one is reported.
    if (!loadingPlugin || loadingPlugin->version < 4 || !record) return;
    if (!record->name || !*record->name) {
        ReportPluginProblem(loadingPlugin, "a module record without a name is left out");
        return;
    }
    auto* module = new LoadedModule;
    ObjectDefinition& defn = module->definition;
    defn.className = DefinitionText(record->name);
    defn.isStatic = 0;
    defn.builtinMark = 1;
    defn.objectSize = 0;
    // Methods are the one table read from a module's record; it gets no properties or events here.
    const int32_t methods = CheckedCount(loadingPlugin, record->methods, record->methodCount, "methods");
    for (int32_t i = 0; i < methods; ++i)
        BuildClassMethod(loadingPlugin, &defn, MethodRowAt(record->methods, record->version, i));
    module->plugin = loadingPlugin;
    // The plug-in's record is kept by pointer, not copied, so it has to stay in place after the
    // entry function returns.
    module->record = record;
    module->next = gLoadedModules;
    gLoadedModules = module;
    LoadedModuleMap().AddEntry(defn.className, module);
}

extern "C" OMBRIX_API void PluginRegisterMethod(void* given)
{
    if (!loadingPlugin || !given) return;
    const int32_t version = loadingPlugin->version;
    // Version 1 passes a row that names its function by index in the export table, and versions
    // from 3 on pass a full method record. Version 2 registers nothing through this call.
    if (version == 2 || version < 1) return;
    auto* method = new LoadedMethod;
    if (version == 1) {
        const auto* row = static_cast<const OMBRmethodDefinitionV1*>(given);
        method->row.function = PluginExportFunction(loadingPlugin, row->exportIndex);
        method->row.declaration = row->declaration;
        if (!method->row.function) {
            ReportPluginProblem(loadingPlugin, "global method \"" +
                                                   std::string(row->declaration ? row->declaration : "") +
                                                   "\" names no row of the export table; it is left out");
            // The method is not yet in the list at this point, so it can simply be deleted.
            delete method;
            return;
        }
    } else {
        // Copies the row itself, but the text its declaration points to remains the plug-in's.
        method->row = *static_cast<const OMBRmethodDefinition*>(given);
    }
    method->plugin = loadingPlugin;
    method->next = gLoadedMethods;
    gLoadedMethods = method;
}

extern "C" OMBRIX_API void PluginRegisterClassExtension(OMBRclassDefinition* record)
{
    if (!loadingPlugin || !record || !record->name) return;
    // The new name is written into the plug-in's own record, so whoever reads the record later
    // through the extension list finds the same name as the lookup below.
    if (NamesEqual(record->name, "SystemClass")) record->name = "_SystemClass";
    // Comes before the version test, so the dependence is noted for plug-ins below version 3 too,
    // though their extensions are neither built nor listed.
    ObjectDefinition* defn = LoadingPluginClassDependence(record->name);
    if (loadingPlugin->version < 3) return;
    // Without a definition no members are built, yet the extension still joins the list.
    if (defn) BuildMembers(loadingPlugin, defn, record);
    auto* extension = new LoadedClassExtension;
    extension->plugin = loadingPlugin;
    extension->record = record;
    extension->next = gLoadedClassExtensions;
    gLoadedClassExtensions = extension;
}

// This and the next entry accept a data source and discard it; they exist so that plug-ins calling
// them find the names.
extern "C" OMBRIX_API void RegisterDataSourceInterface(const char*, OMBRproc) {}

extern "C" OMBRIX_API void DesignAddDataSource(const char*, OMBRproc) {}

extern "C" OMBRIX_API int32_t PluginRegisterBackgroundTask(void (*procedure)(intptr_t), int32_t period, intptr_t data)
{
    const int32_t id = ++sLastTaskId;
    PluginTasks().AddEntry(IntMapKey(id), new PluginTask(period, procedure, data));
    return id;
}

// An unknown number is ignored, so unregistering a task twice does nothing the second time.
extern "C" OMBRIX_API void PluginUnregisterBackgroundTask(int32_t id)
{
    PluginTask* task = nullptr;
    if (!PluginTasks().GetEntry(IntMapKey(id), task)) return;
    // Removed from the map before it is deleted, so the map does not hold a pointer to a deleted
    // task.
    PluginTasks().RemoveEntry(IntMapKey(id));
    delete task;
}
