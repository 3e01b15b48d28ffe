#include "core/classes/ObjectDefinition.h"

#include <cstdlib>
#include <cstring>

#include "core/util/Assert.h"
#include "core/classes/BuiltinRuntimeClasses.h"

string DefinitionText(std::string_view text)
{
    return string::FromBytes(text.data(), text.size(), kEncodingASCII);
}

std::string_view TextOf(const string& s)
{
    return {s.CString(), static_cast<size_t>(s.Length())};
}

namespace {

template <typename Item>
void DeleteList(Item*& head)
{
    while (Item* item = head) {
        head = item->next;
        delete item;
    }
}

// Frees a plug-in's parameter array and the names it owns.
void FreeOwnedParams(ParamRow* params, int32_t count)
{
    if (!params) return;
    for (int32_t i = 0; i < count; ++i) std::free(const_cast<char*>(params[i].name));
    std::free(params);
}

} // namespace

void DefinitionItemBits::Decode(uint32_t flags, uint32_t mask)
{
    flag4 = flags & 0x4;
    flag8 = flags & 0x8;
    flag804 = (flags & 0x804) == 0x804;
    platformMask = mask;
}

InstanceVariable::~InstanceVariable()
{
    std::free(owned);
}

ObjectHook::~ObjectHook()
{
    FreeOwnedParams(params, paramCount);
}

ObjectDefinitionInterface::~ObjectDefinitionInterface()
{
    std::free(vtable);
}

ObjectDefinition::ObjectDefinition() : PropertyType{kPropertyTypeClass, {nullptr}, 0}, objectSize(kObjectHeaderSize)
{
}

ObjectDefinition::~ObjectDefinition()
{
    ForgetRuntimeClassOf(this);
    DeleteList(properties);
    while (ObjectMethod* method = methods) {
        methods = method->next;
        if (!isStatic) FreeOwnedParams(method->row.params, method->row.paramCount);
        delete method;
    }
    DeleteList(hooks);
    DeleteList(hookInstances);
    DeleteList(interfaces);
    // Menu handlers belong to whoever added them.
}

void ObjectDefinition::SetPropertyListHead(InstanceVariable* item)
{
    properties = item;
}

InstanceVariable* ObjectDefinition::GetPropertyListTail() const
{
    InstanceVariable* item = properties;
    while (item && item->next) item = item->next;
    return item;
}

void ObjectDefinition::CalculatePropertyTableIndexes()
{
    if (super) super->CalculatePropertyTableIndexes();
    mPropertyTableSize = super ? super->mPropertyTableSize : 0;
    for (InstanceVariable* item = properties; item; item = item->next)
        if (item->storageKind != kStorageNoSlot) item->mPropertyTableIndex = mPropertyTableSize++;
}

namespace {

const ObjectMethod* FindMethodInChain(const ObjectDefinition* defn, const string& name)
{
    for (; defn; defn = defn->super)
        for (const ObjectMethod* method = defn->methods; method; method = method->next)
            if (method->name == name) return method;
    return nullptr;
}

} // namespace

bool ObjectDefinition::RebuildVTable()
{
    if (isAnInterface) return true;
    if (vtableGeneration == kCurrentVTableGeneration) return true;
    vtableGeneration = kCurrentVTableGeneration;

    for (ObjectDefinitionInterface* entry = interfaces; entry; entry = entry->next) {
        std::free(entry->vtable);
        entry->vtable = nullptr;
        entry->slotCount = 0;
        if (!entry->interface) continue;
        int32_t count = ListLength(entry->interface->methods);
        entry->vtable = static_cast<RuntimeCode*>(std::calloc(count + 1, sizeof(RuntimeCode)));
        if (!entry->vtable) throw std::bad_alloc();
        entry->slotCount = count + 1;
        int32_t slot = 1;
        for (const ObjectMethod* wanted = entry->interface->methods; wanted; wanted = wanted->next, ++slot) {
            const ObjectMethod* found = FindMethodInChain(this, wanted->name);
            if (!found) {
                DisplayRuntimeErrorAlert(kRuntimeAssertCode, 2, "Common/Object Model/ObjectDefinition", 371, "", "");
                return false;
            }
            entry->vtable[slot] = found->row.method.toc;
        }
    }

    if (!isStatic && super && super->vtableGeneration != kCurrentVTableGeneration) super->RebuildVTable();
    return true;
}

bool IsA(const ObjectDefinition* defn, const ObjectDefinition* other)
{
    for (; defn; defn = defn->super)
        if (defn == other) return true;
    return false;
}

void FillMethods(ObjectDefinition* defn, MethodRow* rows, int32_t n)
{
    ObjectMethod* old = defn->methods;
    defn->methods = nullptr;
    ObjectMethod** tail = &defn->methods;
    for (int32_t i = 0; i < n; ++i) {
        auto* method = new ObjectMethod;
        method->name = string(rows[i].name);
        method->row = rows[i];
        method->bits.Decode(rows[i].flags, rows[i].platformMask);
        if (rows[i].flags & kMemberPrivateMask) method->access = kAccessPrivate;
        method->returnText = DefinitionText(method->BuildPrototypeReturn());
        method->paramText = DefinitionText(method->BuildPrototypeParams());
        *tail = method;
        tail = &method->next;
    }
    // A previous list no longer belongs to the definition.
    while (ObjectMethod* method = old) {
        old = method->next;
        if (!defn->isStatic) FreeOwnedParams(method->row.params, method->row.paramCount);
        delete method;
    }
}

InstanceVariable* FillInstances(PropertyRow* rows, int32_t n)
{
    InstanceVariable* head = nullptr;
    InstanceVariable** tail = &head;
    for (int32_t i = 0; i < n; ++i) {
        const PropertyRow& row = rows[i];
        auto* item = new InstanceVariable;
        item->name = string(row.name);
        item->type = row.type;
        item->getter = row.getter;
        item->getterLinkName = row.getterLinkName;
        item->setter = row.setter;
        item->setterLinkName = row.setterLinkName;
        item->param = row.param;
        item->bits.Decode(row.flags, row.platformMask);
        if (row.flags & kMemberPrivateMask) item->access |= kAccessPrivate;
        if (row.flags & kPropertyHasDefault) item->access |= kAccessHasDefault;
        if (!row.setter) item->propertyBits |= kPropertyReadOnly;
        *tail = item;
        tail = &item->next;
    }
    return head;
}

void FillHooks(ObjectDefinition* defn, EventRow* rows, int32_t n)
{
    int32_t inherited = 0;
    for (const ObjectDefinition* base = defn->super; base; base = base->super) inherited += ListLength(base->hooks);

    ObjectHook** tail = &defn->hooks;
    while (*tail) tail = &(*tail)->next;
    for (int32_t i = 0; i < n; ++i) {
        EventRow& row = rows[i];
        auto* hook = new ObjectHook;
        hook->name = string(row.name);
        hook->paramText = string(row.params);
        hook->returnText = string(row.returnType);
        hook->bits.Decode(row.flags, row.platformMask);
        hook->index = inherited + i;
        row.hook = hook;
        *tail = hook;
        tail = &hook->next;
    }
}

void FillHookInstances(ObjectDefinition* defn, EventInstanceRow* rows, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        auto* item = new ObjectHookInstance;
        item->eventName = string(rows[i].name);
        item->handler = rows[i].handler;
        item->next = defn->hookInstances;
        defn->hookInstances = item;
    }
}

void FillConstants(ObjectDefinition*, ConstantRow*, int32_t)
{
    // Constants are compiled into the application; nothing is kept at run time.
}

ObjectDefinitionInterface* addInterface(ObjectDefinition* defn, ObjectDefinition* interfaceDefn)
{
    auto* entry = new ObjectDefinitionInterface;
    entry->interface = interfaceDefn;
    entry->next = defn->interfaces;
    defn->interfaces = entry;
    return entry;
}
