/*
 * Turns the class and interface records that plug-ins register into object definitions the runtime
 * can use. It works in two stages. Registration only files a record under its name, in a list and
 * a map, because a superclass may be registered later or by another plug-in. FinalizePluginClasses
 * then lays out each filed class after its superclass and builds its properties, methods, events,
 * handlers and interfaces from the record's rows. PluginRuntimeClass last makes the run-time
 * class, superclass first. The stages share loadingPlugin, which decides whose version is checked
 * and whose name appears in some reports.
 */
#include "plugins/PluginClasses.h"

#include <climits>
#include <string>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "core/util/StringMap.h"
#include "plugins/DeclarationParser.h"
#include "plugins/PluginControls.h"

// Newest first, since FileClass pushes at the head. A subclass can therefore come before its
// superclass here, which is why finalization recurses instead of relying on list order.
LoadedClass* gLoadedClasses = nullptr;

namespace {

StringMap<LoadedClass*>& LoadedClassMap()
{
    // Never destroyed: the definitions it leads to live for the process.
    static auto* const sMap = new StringMap<LoadedClass*>(256);
    return *sMap;
}

// Lets report texts be joined from record fields that may be nil; building a std::string from a
// null pointer is undefined.
std::string Text(const char* text)
{
    return text ? std::string(text) : std::string();
}

// The office names are mapped only for LoadingPluginClassDependence. "ExcelApplication" named as a
// superclass or property type thus means "OldExcelApplication", while pluginObjectType looks it up
// unchanged. "DatabaseCursor" becomes "RecordSet" for both.
const char* Renamed(const char* name, bool office)
{
    if (!name) return name;
    if (NamesEqual(name, "DatabaseCursor")) return "RecordSet";
    if (NamesEqual(name, "DatabaseCursorField")) return "DatabaseField";
    if (office) {
        if (NamesEqual(name, "ExcelApplication")) return "OldExcelApplication";
        if (NamesEqual(name, "PowerPointApplication")) return "OldPowerPointApplication";
        if (NamesEqual(name, "WordApplication")) return "OldWordApplication";
    }
    return name;
}

// The type of a property row, or nil.
const PropertyType* PropertyTypeNamed(const char* name)
{
    // The basic types come back as the shared type records themselves, because BuildClassProperty
    // and SizeCode recognise a type by its address. Other names must be a class or control; nil
    // makes the caller drop the property.
    if (!name) return nullptr;
    if (NamesEqual(name, "Color")) return &colourType;
    if (NamesEqual(name, "Integer")) return &integerType;
    if (NamesEqual(name, "Boolean")) return &booleanType;
    if (NamesEqual(name, "Single")) return &singleType;
    if (NamesEqual(name, "Double")) return &doubleType;
    if (NamesEqual(name, "String")) return &stringType;
    return LoadingPluginClassDependence(name);
}

bool IsLibraryAccessor(OMBRproc proc)
{
    // In a property row this marker asks for the library's own field accessor. In a method row the
    // same marker means there is no function, so the two builders treat it differently.
    return proc == OMBRnoImplementation;
}

// Gives the index of a class's first own event, so numbering runs on through the inheritance
// chain: with 3 events in the superclass and 2 in the one above, the result is 5. The superclasses
// must have their events built already.
int32_t EventsOfAncestors(const ObjectDefinition* defn)
{
    int32_t n = 0;
    for (const ObjectDefinition* base = defn->super; base; base = base->super) n += ListLength(base->hooks);
    return n;
}

// Files a record as a class; the new record, or nil when the name is taken.
LoadedClass* FileClass(OMBRclassDefinition* record)
{
    if (!record->name || !*record->name) {
        ReportPluginProblem(loadingPlugin, "a class record without a name is left out");
        return nullptr;
    }
    // The first holder of a name keeps it, and a later record is dropped without a report. Because
    // the lookup renames, a record called "DatabaseCursor" is refused if "RecordSet" exists.
    if (pluginObjectType(record->name)) return nullptr;
    // Never freed: the class lives for the process.
    auto* loaded = new LoadedClass;
    ObjectDefinition& defn = loaded->definition;
    defn.className = DefinitionText(record->name);
    defn.isStatic = 0;
    defn.builtinMark = 1;
    defn.consoleSafe = 1;
    defn.initializer.toc = reinterpret_cast<RuntimeCode>(record->constructor);
    defn.finalizer.toc = reinterpret_cast<RuntimeCode>(record->destructor);
    // Remembered because finalization runs after loading, when loadingPlugin is nil and has to be
    // set again for each class.
    loaded->plugin = loadingPlugin;
    // The record is kept by pointer, not copied: finalization reads its rows later and writes
    // dataOffset into it, so it must stay valid and writable.
    loaded->record = record;
    loaded->next = gLoadedClasses;
    gLoadedClasses = loaded;
    LoadedClassMap().AddEntry(defn.className, loaded);
    return loaded;
}

} // namespace

LoadedClass* FindLoadedClass(const string& name)
{
    LoadedClass* loaded = nullptr;
    return LoadedClassMap().GetEntry(name, loaded) ? loaded : nullptr;
}

ObjectDefinition* pluginObjectType(const char* name)
{
    if (!name) return nullptr;
    const string key = DefinitionText(Renamed(name, false));
    // Intrinsic classes come first, so a plug-in cannot replace one by registering its name.
    if (ObjectDefinition* builtin = getIntrinsicClass(key)) return builtin;
    if (LoadedControl* control = FindLoadedControl(key)) return &control->definition;
    if (LoadedClass* loaded = FindLoadedClass(key)) return &loaded->definition;
    return nullptr;
}

ObjectDefinition* LoadingPluginClassDependence(const char* name)
{
    if (!name) return nullptr;
    const string key = DefinitionText(Renamed(name, true));
    if (ObjectDefinition* builtin = getIntrinsicClass(key)) return builtin;
    if (LoadedClass* loaded = FindLoadedClass(key)) return &loaded->definition;
    if (LoadedControl* control = FindLoadedControl(key)) return &control->definition;
    return nullptr;
}

int32_t CheckedCount(const LoadedPlugin* plugin, const void* list, int32_t count, const char* what, bool report)
{
    // A count of zero is ordinary and passes quietly; a negative count, or a positive one with a
    // nil list, is reported. Callers can loop up to the result without testing the list again.
    if (count <= 0) {
        if (count < 0 && report)
            ReportPluginProblem(plugin, std::string("a negative count of ") + what + " is read as none");
        return 0;
    }
    if (!list) {
        if (report) ReportPluginProblem(plugin, std::string("a nil list of ") + what + " with a count is read as none");
        return 0;
    }
    return count;
}

const OMBRmethodDefinition6* MethodRowAt(const void* rows, int32_t version, int32_t index)
{
    // Rows of records before version 7 are shorter, so plain indexing with either type would
    // misplace each row after the first in the other layout. The result is typed as the shorter
    // row, which limits callers to the fields both have. The index must already be within the
    // checked count.
    const size_t stride = version < 7 ? sizeof(OMBRmethodDefinition6) : sizeof(OMBRmethodDefinition);
    return reinterpret_cast<const OMBRmethodDefinition6*>(static_cast<const char*>(rows) + stride * size_t(index));
}

extern "C" OMBRIX_API void PluginRegisterClass(OMBRclassDefinition* record)
{
    // A plug-in's version starts at 1, so its entry function must call RegisterPluginVersion with
    // 3 or more before registering a class; otherwise the call has no effect.
    if (!loadingPlugin || loadingPlugin->version <= 2 || !record) return;
    FileClass(record);
}

extern "C" OMBRIX_API void PluginRegisterInterface(OMBRinterfaceDefinition* record)
{
    // Interfaces need version 4 or more, one higher than classes.
    if (!loadingPlugin || loadingPlugin->version <= 3 || !record) return;
    // The class record the interface stands for; never freed, as the class is not.
    auto* classRecord = new OMBRclassDefinition{};
    // Only these four fields are carried over. The rest stay zero from the braces, so an interface
    // is finalized with no superclass, data, properties or events.
    classRecord->version = record->version;
    classRecord->name = record->name;
    classRecord->methods = record->methods;
    classRecord->methodCount = record->methodCount;
    if (LoadedClass* loaded = FileClass(classRecord)) {
        loaded->definition.isAnInterface = 1;
        loaded->definition.builtinMark = 0;
    } else {
        // FileClass refuses before it stores the pointer, so nothing refers to the record and it
        // can be freed here.
        delete classRecord;
    }
}

void BuildClassProperty(LoadedPlugin* plugin, ObjectDefinition* defn, OMBRproperty* row, int32_t baseOffset,
                        bool forControl)
{
    if (!row || !defn) return;
    if (!row->name || !*row->name) {
        ReportPluginProblem(plugin, "a property without a name is left out");
        return;
    }
    const PropertyType* type = PropertyTypeNamed(row->type);
    row->flags |= 0x2000;
    if (!type) {
        ReportPluginProblem(plugin, "property " + Text(row->name) + " of unknown type \"" + Text(row->type) +
                                        "\" is left out");
        return;
    }
    auto* ivar = new InstanceVariable;
    ivar->name = DefinitionText(row->name);
    ivar->type = type;
    ivar->access = kAccessHasDefault;
    // Bit 2 marks the property read-only but leaves its setter in place; a missing setter further
    // down gives the same mark without the bit.
    if (row->flags & 2) ivar->propertyBits |= kPropertyReadOnly;
    ivar->param = row->fieldOffset;

    const bool libraryGetter = IsLibraryAccessor(row->getter);
    const bool librarySetter = IsLibraryAccessor(row->setter);
    if (libraryGetter || librarySetter) {
        // The field lies in the plug-in's part of the instance.
        if (row->fieldOffset < 0 || row->fieldOffset > INT32_MAX - baseOffset) {
            ReportPluginProblem(plugin, "property " + Text(row->name) + " has a field offset outside the object");
            delete ivar;
            return;
        }
        // Field offsets in the rows count from the plug-in's own data, while param here counts
        // from the start of the object. With a base of 16, a field at 8 gets 24. When both
        // accessors are the plug-in's own functions, the row's value is kept unchanged.
        ivar->param = baseOffset + row->fieldOffset;
    }
    RuntimeCode getter = reinterpret_cast<RuntimeCode>(row->getter);
    RuntimeCode setter = reinterpret_cast<RuntimeCode>(row->setter);
    if (libraryGetter || librarySetter) {
        // The integer accessors are the default, so Integer and Color end up with them; the
        // branches below replace them for the other types.
        RuntimeCode fieldGetter = reinterpret_cast<RuntimeCode>(&intGetter);
        RuntimeCode fieldSetter = reinterpret_cast<RuntimeCode>(&intSetter);
        if (type == &stringType) {
            fieldGetter = reinterpret_cast<RuntimeCode>(&stringGetter);
            fieldSetter = reinterpret_cast<RuntimeCode>(&stringSetter);
        } else if (type == &booleanType) {
            fieldGetter = reinterpret_cast<RuntimeCode>(&boolGetter);
            fieldSetter = reinterpret_cast<RuntimeCode>(&boolSetter);
        } else if (type == &singleType) {
            fieldGetter = reinterpret_cast<RuntimeCode>(&singleGetter);
            fieldSetter = reinterpret_cast<RuntimeCode>(&singleSetter);
        } else if (type == &doubleType) {
            fieldGetter = reinterpret_cast<RuntimeCode>(&doubleGetter);
            fieldSetter = reinterpret_cast<RuntimeCode>(&doubleSetter);
        } else if (AsDefinition(type)) {
            fieldGetter = reinterpret_cast<RuntimeCode>(&objGetter);
            fieldSetter = reinterpret_cast<RuntimeCode>(&objSetter);
        }
        // Works only through a library setter: a plug-in's own setter is kept as given, even when
        // bit 1 is set on a control's property.
        if (forControl && (row->flags & 1)) fieldSetter = InvalidatingSetter(fieldSetter);
        if (libraryGetter) getter = fieldGetter;
        if (librarySetter) setter = fieldSetter;
    }
    ivar->getter = getter;
    ivar->setter = setter;
    if (!setter) ivar->propertyBits |= kPropertyReadOnly;
    ivar->next = defn->properties;
    defn->properties = ivar;
}

uint32_t SizeCode(const PropertyType* type)
{
    return type == &booleanType ? 1 : 3;
}

uint32_t CalcUpp(const MethodRow& method, bool member, bool setter)
{
    // The word starts at 5, holds the result's size code in bits 4 and 5, and takes a two-bit code
    // per argument from bit 6 up. A member method with one Integer parameter and a Boolean result
    // gives 5 + (1 << 4) + (3 << 6) + (3 << 8) = 981. Its setter form has no result and takes the
    // value as a last argument: 5 + (3 << 6) + (3 << 8) + (1 << 10) = 1989.
    uint32_t word = 5;
    if (!setter && method.returnType) word |= SizeCode(method.returnType) << 4;
    int shift = 6;
    auto add = [&word, &shift](uint32_t code) {
        // Thirteen codes fit above bit 6. Later ones are left out, since a declaration may have up
        // to 32 parameters and shifting a 32-bit word by 32 or more is undefined.
        if (shift < 32) word |= code << shift;
        shift += 2;
    };
    if (member) add(3);
    for (int32_t i = 0; i < method.paramCount; ++i) add(SizeCode(method.params[i].parameterType));
    if (setter) add(method.returnType ? SizeCode(method.returnType) : 3);
    return word;
}

bool BuildPropertyMethod(LoadedPlugin* plugin, string& name, MethodRow* method, const OMBRmethodDefinition6* row,
                         bool member)
{
    *method = MethodRow{};
    // The row's name will point at the text of name, so the caller must pass a string that lives
    // as long as the row; BuildClassMethod passes a member of the same ObjectMethod.
    if (!ParseExternalDeclaration(row->declaration, method, &name, nullptr)) return false;
    // OMBRnoImplementation marks a method without a function: it stays nil,
    // so nothing can call through it.
    if (row->function && row->function != OMBRnoImplementation)
        method->method.toc = reinterpret_cast<RuntimeCode>(row->function);
    if (row->setter && row->setter != OMBRnoImplementation)
        method->setter.toc = reinterpret_cast<RuntimeCode>(row->setter);
    // Plug-ins that need calling-convention translation (no loader marks
    // one) get each implementation's procedure-information word.
    if (plugin && plugin->needsProcInfo) {
        // The word is worked out from the parsed parameters and return type, so this must come
        // after the parse.
        if (method->method.toc) {
            method->method.mixedMode = 1;
            method->method.procInfo = CalcUpp(*method, member, false);
        }
        if (method->setter.toc) {
            method->setter.mixedMode = 1;
            method->setter.procInfo = CalcUpp(*method, member, true);
        }
    }
    return true;
}

void BuildClassMethod(LoadedPlugin* plugin, ObjectDefinition* defn, const OMBRmethodDefinition6* row, bool prototypes)
{
    if (!OX_CHECK_TEXT(plugin && defn && row, "plugin and defn and meth")) return;
    auto* method = new ObjectMethod;
    method->sourceText = DefinitionText(Text(row->declaration));
    // A refused declaration leaves no parameters behind and the method is not linked yet, so
    // deleting it is enough.
    if (!BuildPropertyMethod(plugin, method->name, &method->row, row, true)) {
        delete method;
        return;
    }
    method->row.method.sourceKind = 2;
    // Both halves point back at this ObjectMethod, so it must keep its address once built.
    method->row.method.sourceObject = method;
    method->row.setter.sourceKind = 5;
    method->row.setter.sourceObject = method;
    if (prototypes) {
        method->returnText = DefinitionText(method->BuildPrototypeReturn());
        method->paramText = DefinitionText(method->BuildPrototypeParams());
    }
    method->next = defn->methods;
    defn->methods = method;
}

void BuildClassEvent(ObjectDefinition* defn, OMBRevent* row)
{
    if (!defn || !row) return;
    ParsedDeclaration parsed;
    if (!ParseExternalDeclaration(parsed, row->declaration)) return;
    // Events are appended, unlike properties and methods, which are pushed at the head: their
    // indexes must rise in row order. The tail is found before the duplicate check because the
    // loop below stops early on a match.
    ObjectHook* tail = defn->hooks;
    while (tail && tail->next) tail = tail->next;
    for (ObjectHook* hook = defn->hooks; hook; hook = hook->next) {
        if (hook->name == parsed.name) {
            // Two events of one name would make dispatch ambiguous.
            ReportPluginProblem(loadingPlugin, "Duplicate name found while trying to build class events.  Matched "
                                               "names are: " + std::string(TextOf(hook->name)) + "; the second is left out");
            // No hook has taken the parameters yet, so they are released here. On the normal path
            // they pass to the hook and must not be freed.
            FreeParsedParams(parsed.params, parsed.paramCount);
            return;
        }
    }
    auto* hook = new ObjectHook;
    hook->name = parsed.name;
    hook->paramText = parsed.paramText;
    hook->returnText = parsed.returnText;
    hook->params = parsed.params;
    hook->paramCount = parsed.paramCount;
    if (tail) {
        hook->index = tail->index + 1;
        tail->next = hook;
    } else {
        hook->index = EventsOfAncestors(defn);
        defn->hooks = hook;
    }
    // Hands the built event back through the plug-in's own row. A row that was refused or was a
    // duplicate keeps whatever hook value it had.
    row->hook = hook;
}

void FinalizeOnePluginDef(LoadedClass* loaded)
{
    OMBRclassDefinition* record = loaded->record;
    ObjectDefinition* defn = &loaded->definition;
    LoadedPlugin* plugin = loaded->plugin;
    // Building twice would link every property and method a second time, and FinalizePluginClasses
    // may run again after more plug-ins load.
    if (loaded->finalizedOffset) {
        // Built already (finalization ran before): only the mark is restored.
        record->dataOffset = loaded->finalizedOffset;
        return;
    }
    // Stays set while superclasses are finalized, which is how a circular chain is noticed instead
    // of recursing without end.
    loaded->finalizing = true;

    int32_t dataSize = record->dataSize;
    if (dataSize < 0) {
        ReportPluginProblem(plugin, "class " + Text(record->name) + " has a negative data size, read as 0");
        dataSize = 0;
    }
    ObjectDefinition* super = nullptr;
    if (record->superName && *record->superName) {
        // A superclass name that is not found gives no report; the class is then laid out as if it
        // named none.
        super = LoadingPluginClassDependence(record->superName);
        LoadedClass* base = super ? FindLoadedClass(super->className) : nullptr;
        // Compares addresses, because the superclass may be an intrinsic class or a control, which
        // has no LoadedClass record to finalize.
        if (base && &base->definition != super) base = nullptr;
        // If A names B and B names A, finalizing A recurses into B, which finds A in progress and
        // gets no superclass; A is then built on B as usual.
        if (base && base->finalizing) {
            ReportPluginProblem(plugin, "class " + Text(record->name) + " is its own superclass through " +
                                            Text(record->superName) + "; it gets no superclass");
            super = nullptr;
        } else if (base && base->record->dataOffset == 0) {
            // The base may belong to another plug-in, and event building reports against
            // loadingPlugin, so it is switched for the nested call and put back afterwards.
            LoadedPlugin* previous = loadingPlugin;
            loadingPlugin = base->plugin;
            FinalizeOnePluginDef(base);
            loadingPlugin = previous;
        }
    }
    // The object's own data starts where the superclass's ends, so the superclass must have its
    // final size by now. With a superclass of 40 bytes and 12 bytes of data, dataOffset is 40 and
    // objectSize 52.
    const int32_t base = super ? super->objectSize : kObjectHeaderSize;
    if (dataSize > INT32_MAX - base) {
        ReportPluginProblem(plugin, "class " + Text(record->name) + " has a data size too large, read as 0");
        dataSize = 0;
    }
    defn->super = super;
    defn->objectSize = base + dataSize;
    record->dataOffset = base;
    loaded->finalizedOffset = base;

    // Members come after super and the offset are set: properties add the base to their field
    // offsets, and the first event's index is counted through super.
    const int32_t properties = CheckedCount(plugin, record->properties, record->propertyCount, "properties");
    for (int32_t i = 0; i < properties; ++i) BuildClassProperty(plugin, defn, &record->properties[i], base);
    const int32_t methods = CheckedCount(plugin, record->methods, record->methodCount, "methods");
    for (int32_t i = 0; i < methods; ++i) BuildClassMethod(plugin, defn, MethodRowAt(record->methods, record->version, i));
    const int32_t events = CheckedCount(plugin, record->events, record->eventCount, "events");
    for (int32_t i = 0; i < events; ++i) BuildClassEvent(defn, &record->events[i]);
    BuildEventHandlers(plugin, defn, record->eventInstances, record->eventInstanceCount);
    AddInterfaceList(defn, record->interfaces);
    loaded->finalizing = false;
}

void BuildEventHandlers(LoadedPlugin* plugin, ObjectDefinition* defn, const OMBReventInstance* rows, int32_t count)
{
    const int32_t handlers = CheckedCount(plugin, rows, count, "event handlers");
    for (int32_t i = 0; i < handlers; ++i) {
        const OMBReventInstance& row = rows[i];
        if (!row.name) continue;
        auto* handler = new ObjectHookInstance;
        handler->eventName = DefinitionText(row.name);
        handler->handler.toc = reinterpret_cast<RuntimeCode>(row.handler);
        // Handlers are pushed at the head, so the list runs opposite to the rows.
        handler->next = defn->hookInstances;
        defn->hookInstances = handler;
    }
}

void AddInterfaceList(ObjectDefinition* defn, const char* interfaces)
{
    if (!interfaces) return;
    std::string_view list(interfaces);
    while (true) {
        const size_t comma = list.find(',');
        const std::string field(list.substr(0, comma));
        ObjectDefinition* iface = LoadingPluginClassDependence(field.c_str());
        // A name that is unknown or is not an interface is skipped without a report. The mark is
        // set at registration, so an interface that is not finalized yet is still recognised.
        if (iface && iface->isAnInterface) addInterface(defn, iface);
        // Must come before the prefix is removed: npos + 1 wraps to 0, which would leave the list
        // unchanged and repeat the last name forever.
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
}

void FinalizePluginClasses()
{
    // The loop below overwrites loadingPlugin and leaves it nil, so running this while a plug-in
    // is loading would cut off that plug-in's later registrations.
    if (!OX_CHECK_TEXT(!loadingPlugin, "!loadingPlugin")) return;
    // Cleared for all classes before any is built, since zero is what marks a class as not yet
    // done; a value left in the record would make it be skipped.
    for (LoadedClass* loaded = gLoadedClasses; loaded; loaded = loaded->next) loaded->record->dataOffset = 0;
    for (LoadedClass* loaded = gLoadedClasses; loaded; loaded = loaded->next) {
        // Already finalized in this run as the superclass of an earlier class in the list.
        if (loaded->record->dataOffset != 0) continue;
        loadingPlugin = loaded->plugin;
        FinalizeOnePluginDef(loaded);
        loadingPlugin = nullptr;
    }
}

RuntimeClass* PluginRuntimeClass(ObjectDefinition* defn)
{
    if (!defn) return nullptr;
    if (RuntimeClass* existing = LookupObjectDefinition(defn)) return existing;
    // The superclass's run-time class must exist first, and failing to get it fails this class
    // too. A failed interface below is not checked. Both links are filled in by finalization, so a
    // plug-in class must be finalized before it is passed here.
    if (defn->super && !PluginRuntimeClass(defn->super)) return nullptr;
    // The class's interface entries name the interfaces' run-time classes.
    for (ObjectDefinitionInterface* entry = defn->interfaces; entry; entry = entry->next)
        if (entry->interface) PluginRuntimeClass(entry->interface);
    return PluginLookupObjectDefinition(defn);
}
