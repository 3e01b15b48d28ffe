// The library's description of a built-in class, module or interface, built
// once from static rows (or from a plug-in's declarations) and read by the
// link-name registry, by the conversion into run-time classes, by event
// dispatch and by the declaration texts.
#pragma once

#include <ombrix/classes.h>
#include <ombrix/objects.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "text/String.h"

struct ObjectDefinition;

// The number of items of a list of definition items linked through next.
template <typename Item>
int32_t ListLength(const Item* item)
{
    int32_t n = 0;
    for (; item; item = item->next) ++n;
    return n;
}

// What method, property and event records keep of their row's flag word. The
// library stores these and never reads them.
struct DefinitionItemBits {
    bool flag4 = false;   // flag bit 0x4
    bool flag8 = false;   // flag bit 0x8
    bool flag804 = false; // flag bits 0x800 and 0x4 together
    uint32_t platformMask = 0;

    void Decode(uint32_t flags, uint32_t mask);
};

// Access bits of members.
enum : uint32_t {
    kAccessProtected = 1,
    kAccessPrivate = 32 + 1,
    kAccessPrivateBit = 32,
    kAccessHasDefault = 16,
    kAccessPluginVisible = 4,
};

// Property bits.
enum : uint32_t { kPropertyReadOnly = 1, kPropertyHidden = 64 };

// A property whose storage kind is this takes no slot in the property table.
constexpr int32_t kStorageNoSlot = 3;

struct ObjectMethod {
    DefinitionItemBits bits;
    ObjectMethod* next = nullptr;
    string name;
    string paramText;
    string returnText;
    string alternativeName; // replaces the name in the link name when not empty
    uint32_t access = 0;
    MethodRow row{};
    string sourceText;
    string note;

    ObjectMethod() = default;
    ObjectMethod(const ObjectMethod&) = delete;
    ObjectMethod& operator=(const ObjectMethod&) = delete;

    // The declaration texts of the method.
    std::string BuildPrototypeReturn() const;
    std::string BuildPrototypeParams() const;
    bool ContainsOnlyDefaultParameters() const;

    // The compiled form of the member's name, as compiled code calls it.
    std::string BuildLinkName(const ObjectDefinition* owner, bool isSetter) const;
};

struct InstanceVariable {
    DefinitionItemBits bits;
    InstanceVariable* next = nullptr;
    string declaration; // source text; empty for the library's own rows
    string name;
    const PropertyType* type = nullptr;
    uint32_t access = 0;
    uint32_t propertyBits = 0;
    RuntimeCode getter = nullptr;
    const char* getterLinkName = nullptr;
    RuntimeCode setter = nullptr;
    const char* setterLinkName = nullptr;
    intptr_t param = 0;
    int32_t mPropertyTableIndex = -1;
    int32_t storageKind = 0;
    string note;
    PropertyType arrayType{kPropertyTypeArray, {nullptr}, 0}; // for a property typed as an array of its own
    void* owned = nullptr;                                    // freed with the record

    InstanceVariable() = default;
    InstanceVariable(const InstanceVariable&) = delete;
    InstanceVariable& operator=(const InstanceVariable&) = delete;
    ~InstanceVariable();

    std::string BuildDeclaration() const;
    bool HasDefaultValue() const { return access & kAccessHasDefault; }
    bool IsUserVariable() const { return declaration.Length() > 0; }
    bool IsArray() const;
    bool IsVisibleInIDE() const;
};

// An event a class declares.
struct ObjectHook {
    DefinitionItemBits bits;
    ObjectHook* next = nullptr;
    string name;
    string paramText;
    string returnText;
    int32_t index = 0; // position in the run-time event table, bases' events first
    ParamRow* params = nullptr; // owned, with its names, for plug-in events
    int32_t paramCount = 0;
    string note;

    ObjectHook() = default;
    ObjectHook(const ObjectHook&) = delete;
    ObjectHook& operator=(const ObjectHook&) = delete;
    ~ObjectHook();
};

// A handler a class supplies for an event declared by a base.
struct ObjectHookInstance {
    ObjectHookInstance* next = nullptr;
    string eventName;
    int32_t index = -1;
    MethodImplementation handler{};

    ObjectHookInstance() = default;
    ObjectHookInstance(const ObjectHookInstance&) = delete;
    ObjectHookInstance& operator=(const ObjectHookInstance&) = delete;
};

struct ObjectMenuHandler {
    ObjectMenuHandler* next = nullptr;
    void* words[2] = {};
};

// An interface a class implements, with the class's functions for the
// interface's methods in slots 1 onward.
struct ObjectDefinitionInterface {
    ObjectDefinitionInterface* next = nullptr;
    ObjectDefinition* interface = nullptr;
    RuntimeCode* vtable = nullptr; // malloc'd; slot 0 unused
    int32_t slotCount = 0;

    ObjectDefinitionInterface() = default;
    ObjectDefinitionInterface(const ObjectDefinitionInterface&) = delete;
    ObjectDefinitionInterface& operator=(const ObjectDefinitionInterface&) = delete;
    ~ObjectDefinitionInterface();
};

// A definition begins with its PropertyType record (kind 3), so it can stand
// wherever a type is expected.
struct ObjectDefinition : PropertyType {
    uint32_t consoleSafe = 0;
    uint32_t reserved[4] = {};
    InstanceVariable* properties = nullptr;
    ObjectDefinition* super = nullptr;
    string className;
    // 1: filled from the library's static rows. 0: a plug-in's, which owns its
    // methods' parameter arrays and their names (allocated with malloc).
    uint8_t isStatic = 0;
    uint8_t builtinMark = 0; // set by most built-in classes; nothing reads it
    int32_t mPropertyTableSize = 0;
    int32_t vtableGeneration = kNoGeneration;
    int32_t objectSize;
    string note;
    ObjectMethod* methods = nullptr;
    ObjectHook* hooks = nullptr;
    ObjectHookInstance* hookInstances = nullptr;
    ObjectMenuHandler* menuHandlers = nullptr;
    ObjectDefinitionInterface* interfaces = nullptr;
    uint8_t isAnInterface = 0;
    MethodImplementation initializer{};
    MethodImplementation finalizer{};

    static constexpr int32_t kNoGeneration = -1;

    ObjectDefinition();
    ObjectDefinition(const ObjectDefinition&) = delete;
    ObjectDefinition& operator=(const ObjectDefinition&) = delete;
    ~ObjectDefinition();

    bool IsDefined() const { return className.Length() > 0; }

    void SetPropertyListHead(InstanceVariable* item);
    InstanceVariable* GetPropertyListHead() const { return properties; }
    InstanceVariable** GetPropertyListHeadPtr() { return properties ? &properties : nullptr; }
    InstanceVariable* GetPropertyListTail() const;

    void CalculatePropertyTableIndexes();
    bool RebuildVTable();
};

// The object header's size: the default instance size of a class.
inline constexpr int32_t kObjectHeaderSize = sizeof(RuntimeObject);

// The process-wide generation the interface tables are built for; it never
// changes, so every definition's tables are built once.
constexpr int32_t kCurrentVTableGeneration = 0;

// Filling a definition from its rows.
void FillMethods(ObjectDefinition* defn, MethodRow* rows, int32_t n);
InstanceVariable* FillInstances(PropertyRow* rows, int32_t n);
void FillHooks(ObjectDefinition* defn, EventRow* rows, int32_t n);
void FillHookInstances(ObjectDefinition* defn, EventInstanceRow* rows, int32_t n);
void FillConstants(ObjectDefinition* defn, ConstantRow* rows, int32_t n);
ObjectDefinitionInterface* addInterface(ObjectDefinition* defn, ObjectDefinition* interfaceDefn);

// The handler the object provides for an event its class declares, or nil
// (also for a nil object, an object without events, or an event whose index
// lies beyond the object's event table). Event dispatch everywhere uses it.
RuntimeCode FindObjectCode(RuntimeObject* object, const ObjectHook* hook);
// The function of the first method of the object's class with that name
// (compared without regard to case), or nil.
RuntimeCode FindMethodByName(RuntimeObject* object, const string& name);

// Whether other is the definition or one of its bases (false for nil).
bool IsA(const ObjectDefinition* defn, const ObjectDefinition* other);

// The name of a type as declarations spell it: "Integer", "String()", a class name.
std::string GetName(const PropertyType* type);

// The definition a class-typed PropertyType stands for, or nil for other kinds.
inline const ObjectDefinition* AsDefinition(const PropertyType* type)
{
    return type && type->kind == kPropertyTypeClass ? static_cast<const ObjectDefinition*>(type) : nullptr;
}

// Names written as C text compared as string == compares them (both read as
// ASCII): without regard to case, through the one fold of text/CaseFold.h.
bool NamesEqual(std::string_view a, std::string_view b);

// The code a type contributes to link names: "i4", "s", "o<Pane>", "a1i4".
std::string BuildLinkNameTypeCode(const PropertyType* type);

// The texts of records: ASCII-labelled strings, and a view of a string's bytes.
string DefinitionText(std::string_view text);
std::string_view TextOf(const string& s);
