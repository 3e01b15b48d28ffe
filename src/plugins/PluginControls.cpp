#include "plugins/PluginControls.h"

#include <climits>
#include <string>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/util/Assert.h"
#include "core/util/StringMap.h"
#include "plugins/CustomControlPane.h"
#include "plugins/PluginClasses.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/WindowPane.h"

LoadedControl* gLoadedControls = nullptr;

namespace {

StringMap<LoadedControl*>& LoadedControlMap()
{
    // Never destroyed: the definitions it leads to live for the process.
    static auto* const sMap = new StringMap<LoadedControl*>(256);
    return *sMap;
}

std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

CustomObject* Custom(RuntimeObject* object) { return reinterpret_cast<CustomObject*>(object); }

void InvalidateControl(RuntimeObject* object)
{
    auto* control = reinterpret_cast<RuntimeControl*>(object);
    if (control && control->mImp) control->mImp->InvalidatePane(true);
}

void singleInvalidateSetter(RuntimeObject* object, intptr_t param, double value)
{
    singleSetter(object, param, value);
    InvalidateControl(object);
}

void doubleInvalidateSetter(RuntimeObject* object, intptr_t param, double value)
{
    doubleSetter(object, param, value);
    InvalidateControl(object);
}

template <class F>
RuntimeCode Code(F* function)
{
    return reinterpret_cast<RuntimeCode>(function);
}

// Converts a version-1 record into a version-4 one (never freed: the class
// keeps pointing into it). Methods take their functions from the export
// table; a row whose index the table does not have is left out.
OMBRcontrol* ConvertVersion1(OMBRcontrolV1* old)
{
    auto* record = new OMBRcontrol{};
    record->version = 4;
    record->name = old->name;
    record->dataSize = old->dataSize;
    record->flags = old->flags;
    record->reserved1[0] = old->reserved[0];
    record->reserved1[1] = old->reserved[1];
    record->reserved2[0] = 100;
    record->reserved2[1] = 100;
    const int32_t properties = CheckedCount(loadingPlugin, old->properties, old->propertyCount, "properties");
    if (properties > 0) {
        auto* rows = new OMBRproperty[size_t(properties)]{};
        for (int32_t i = 0; i < properties; ++i) {
            const OMBRpropertyV1& from = old->properties[i];
            rows[i].group = from.group;
            rows[i].name = from.name;
            rows[i].type = from.type;
            rows[i].flags = from.flags;
            rows[i].getter = OMBRnoImplementation;
            rows[i].setter = OMBRnoImplementation;
            rows[i].fieldOffset = from.fieldOffset;
        }
        record->properties = rows;
        record->propertyCount = properties;
    }
    const int32_t methods = CheckedCount(loadingPlugin, old->methods, old->methodCount, "methods");
    if (methods > 0) {
        auto* rows = new OMBRmethodDefinition6[size_t(methods)]{};
        int32_t kept = 0;
        for (int32_t i = 0; i < methods; ++i) {
            const OMBRmethodDefinitionV1& from = old->methods[i];
            OMBRproc function = PluginExportFunction(loadingPlugin, from.exportIndex);
            if (!function) {
                ReportPluginProblem(loadingPlugin, "control " + Text(old->name) + " method " + Text(from.declaration) +
                                                       " names export " + std::to_string(from.exportIndex) +
                                                       ", which the export table does not have; it is left out");
                continue;
            }
            rows[kept].function = function;
            rows[kept].declaration = from.declaration;
            ++kept;
        }
        record->methods = rows;
        record->methodCount = kept;
    }
    record->events = old->events;
    record->eventCount = old->eventCount;
    record->callbacks = old->callbacks;
    return record;
}

} // namespace

extern "C" {

OMBRIX_API void intInvalidateSetter(RuntimeObject* object, intptr_t param, int32_t value)
{
    intSetter(object, param, value);
    InvalidateControl(object);
}

OMBRIX_API void boolInvalidateSetter(RuntimeObject* object, intptr_t param, int32_t value)
{
    boolSetter(object, param, value);
    InvalidateControl(object);
}

OMBRIX_API void stringInvalidateSetter(RuntimeObject* object, intptr_t param, stringStorage* value)
{
    stringSetter(object, param, value);
    InvalidateControl(object);
}

OMBRIX_API void objInvalidateSetter(RuntimeObject* object, intptr_t param, RuntimeObject* value)
{
    objSetter(object, param, value);
    InvalidateControl(object);
}

} // extern "C"

RuntimeCode InvalidatingSetter(RuntimeCode plain)
{
    if (plain == Code(&intSetter)) return Code(&intInvalidateSetter);
    if (plain == Code(&boolSetter)) return Code(&boolInvalidateSetter);
    if (plain == Code(&singleSetter)) return Code(&singleInvalidateSetter);
    if (plain == Code(&doubleSetter)) return Code(&doubleInvalidateSetter);
    if (plain == Code(&stringSetter)) return Code(&stringInvalidateSetter);
    if (plain == Code(&objSetter)) return Code(&objInvalidateSetter);
    return plain;
}

LoadedControl* FindLoadedControl(const string& name)
{
    LoadedControl* loaded = nullptr;
    return LoadedControlMap().GetEntry(name, loaded) ? loaded : nullptr;
}

LoadedControl* LoadedControlOfObject(RuntimeObject* object)
{
    if (!object) return nullptr;
    for (RuntimeClass* cls = object->classPtr; cls; cls = cls->super)
        if (cls->name)
            if (LoadedControl* loaded = FindLoadedControl(string(cls->name))) return loaded;
    return nullptr;
}

extern "C" OMBRIX_API void PluginRegisterControlV3(OMBRcontrol* record)
{
    if (!record || record->version < 3) return;
    if (!record->name || !*record->name) {
        ReportPluginProblem(loadingPlugin, "a control record without a name is left out");
        return;
    }
    if (pluginObjectType(record->name)) return;
    int32_t dataSize = record->dataSize;
    if (dataSize < 0 || dataSize > INT32_MAX - kCustomControlDataOffset) {
        ReportPluginProblem(loadingPlugin, "control " + Text(record->name) + " has a data size outside 0 to " +
                                               std::to_string(INT32_MAX - kCustomControlDataOffset) + ", read as 0");
        dataSize = 0;
    }
    // Never freed: the class lives for the process.
    auto* loaded = new LoadedControl;
    ObjectDefinition& defn = loaded->definition;
    defn.className = DefinitionText(record->name);
    defn.super = (record->flags & OMBR_CONTROL_IS_CONTROL) ? ControlClass() : RectControlClass();
    defn.isStatic = 0;
    defn.builtinMark = 1;
    defn.objectSize = kCustomControlDataOffset + dataSize;
    defn.initializer = OX_IMPL(CustomControlConstructor);
    defn.finalizer = OX_IMPL(CustomControlDestructor);
    auto* createPane = new ObjectHookInstance;
    createPane->eventName = DefinitionText("CreatePane");
    createPane->handler = OX_IMPL(CustomControlCreatePane);
    defn.hookInstances = createPane;
    loaded->record = record;
    loaded->callbacks = record->callbacks;
    loaded->plugin = loadingPlugin;
    record->dataOffset = kCustomControlDataOffset;

    LoadedPlugin* plugin = loadingPlugin;
    const int32_t properties = CheckedCount(plugin, record->properties, record->propertyCount, "properties");
    for (int32_t i = 0; i < properties; ++i)
        BuildClassProperty(plugin, &defn, &record->properties[i], kCustomControlDataOffset, true);
    const int32_t methods = CheckedCount(plugin, record->methods, record->methodCount, "methods");
    // A method row needs a plug-in record; a control filed outside loading has none of its own.
    static LoadedPlugin* const sNoPlugin = new LoadedPlugin;
    for (int32_t i = 0; i < methods; ++i)
        BuildClassMethod(plugin ? plugin : sNoPlugin, &defn, MethodRowAt(record->methods, record->version, i), false);
    const int32_t events = CheckedCount(plugin, record->events, record->eventCount, "events");
    for (int32_t i = 0; i < events; ++i) BuildClassEvent(&defn, &record->events[i]);
    if (record->version >= 4) {
        BuildEventHandlers(plugin, &defn, record->eventInstances, record->eventInstanceCount);
        AddInterfaceList(&defn, record->interfaces);
    }
    loaded->next = gLoadedControls;
    gLoadedControls = loaded;
    LoadedControlMap().AddEntry(defn.className, loaded);
}

extern "C" OMBRIX_API void PluginRegisterControl(void* control)
{
    if (!control) return;
    const int32_t version = *static_cast<const int32_t*>(control);
    if (version == 1) {
        auto* old = static_cast<OMBRcontrolV1*>(control);
        OMBRcontrol* converted = ConvertVersion1(old);
        PluginRegisterControlV3(converted);
        old->dataOffset = converted->dataOffset;
        return;
    }
    if (version >= 3) PluginRegisterControlV3(static_cast<OMBRcontrol*>(control));
}

extern "C" {

OMBRIX_API void CustomControlConstructor(RuntimeObject* object)
{
    if (!object) return;
    CustomObject* control = Custom(object);
    control->control.mEnabled = 1;
    LoadedControl* loaded = LoadedControlOfObject(object);
    if (!OX_CHECK_TEXT(loaded, "pdefn")) return;
    control->loaded = loaded;
    if (loaded->callbacks && loaded->callbacks->constructor) loaded->callbacks->constructor(object);
}

OMBRIX_API void CustomControlDestructor(RuntimeObject* object)
{
    if (!object) return;
    CustomObject* control = Custom(object);
    LoadedControl* loaded = LoadedControlOfObject(object);
    if (!OX_CHECK_TEXT(loaded, "pdefn")) return;
    auto* pane = dynamic_cast<RuntimeCustomControlPane*>(control->control.mImp);
    SubPaneWatcher watcher(pane);
    if (pane && !pane->mClosing) pane->Close();
    if (loaded->callbacks && loaded->callbacks->destructor) loaded->callbacks->destructor(object);
    if (watcher.pane && pane->Control() == control) pane->ForgetControl();
}

OMBRIX_API void CustomControlCreatePane(RuntimeObject* object)
{
    if (!object) return;
    CustomObject* control = Custom(object);
    RuntimeControl& base = control->control;
    auto* pane = new RuntimeCustomControlPane(control, base.mWindowPane, base.mPanelIndex, base.mBounds);
    base.mImp = pane;
    if (base.mInitialParent && base.mInitialParent->mImp) pane->ReassignParent(base.mInitialParent->mImp);
    const OMBRcontrolCallbacks* callbacks = CallbacksOf(control);
    if (callbacks && callbacks->openFunction) {
        pane->SelectPane();
        callbacks->openFunction(object);
    }
}

} // extern "C"
