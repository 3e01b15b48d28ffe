// Run-time classes: one zero-filled block per class (header, then the
// interface, method, event, property and attribute entries), kept in a list
// newest first. A subclass starts with copies of its base's tables, so every
// inherited entry keeps its index.
#include <ombrix/exceptions.h>

#include "core/util/Assert.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/ObjectModel.h"
#include "core/util/TextRoutines.h"

#include <cstdlib>
#include <cstring>

namespace {

RuntimeClass* sActiveClassList = nullptr;

template <typename Entry>
void CopyEntries(Entry* to, const Entry* from, int32_t count)
{
    if (count > 0) std::memcpy(to, from, sizeof(Entry) * static_cast<size_t>(count));
}

size_t BlockSize(int32_t interfaces, int32_t methods, int32_t events, int32_t properties, int32_t attributes)
{
    return sizeof(RuntimeClass) + sizeof(RuntimeInterfaceEntry) * static_cast<size_t>(interfaces) +
           sizeof(RuntimeMethod) * static_cast<size_t>(methods) + sizeof(RuntimeEvent) * static_cast<size_t>(events) +
           sizeof(RuntimeProperty) * static_cast<size_t>(properties) +
           sizeof(RuntimeAttribute) * static_cast<size_t>(attributes);
}

} // namespace

static_assert(offsetof(RuntimeClass, next) == 0);
static_assert(offsetof(RuntimeClass, super) < offsetof(RuntimeClass, name));
static_assert(offsetof(RuntimeClass, name) < offsetof(RuntimeClass, instanceSize));
static_assert(offsetof(RuntimeClass, instanceSize) < offsetof(RuntimeClass, isAnInterface));
static_assert(offsetof(RuntimeClass, isAnInterface) < offsetof(RuntimeClass, initializer));
static_assert(offsetof(RuntimeClass, initializer) < offsetof(RuntimeClass, destructor));
static_assert(offsetof(RuntimeClass, destructor) < offsetof(RuntimeClass, finalizer));
static_assert(offsetof(RuntimeClass, finalizer) < offsetof(RuntimeClass, vtableCount));
static_assert(offsetof(RuntimeClass, vtableCount) < offsetof(RuntimeClass, vtable));
static_assert(offsetof(RuntimeClass, vtable) < offsetof(RuntimeClass, methods));
static_assert(offsetof(RuntimeClass, methods) < offsetof(RuntimeClass, events));
static_assert(offsetof(RuntimeClass, events) < offsetof(RuntimeClass, properties));
static_assert(offsetof(RuntimeClass, properties) < offsetof(RuntimeClass, attributes));
static_assert(offsetof(RuntimeClass, attributes) < offsetof(RuntimeClass, interfaceCount));
static_assert(offsetof(RuntimeClass, interfaceCount) < offsetof(RuntimeClass, interfaces));
static_assert(sizeof(RuntimeMethod) == 7 * sizeof(void*));
static_assert(sizeof(RuntimeEvent) == 5 * sizeof(void*));
static_assert(sizeof(RuntimeProperty) == 10 * sizeof(void*));
static_assert(sizeof(RuntimeAttribute) == 3 * sizeof(void*));
static_assert(sizeof(RuntimeInterfaceEntry) == 3 * sizeof(void*));
static_assert(offsetof(RuntimeMethod, linkName) == 4 * sizeof(void*));
static_assert(offsetof(RuntimeMethod, function) == 5 * sizeof(void*));
static_assert(offsetof(RuntimeEvent, vector) == 4 * sizeof(void*));
static_assert(offsetof(RuntimeProperty, typeCode) == 4 * sizeof(void*));
static_assert(offsetof(RuntimeProperty, getter) == 6 * sizeof(void*));
static_assert(offsetof(RuntimeProperty, setter) == 7 * sizeof(void*));

extern "C" OMBRIX_API RuntimeClass* RuntimeNewClass(RuntimeClass* base, int32_t methodCount, int32_t interfaceCount,
                                                    int32_t eventCount, int32_t tableSize, int32_t propertyCount,
                                                    int32_t attributeCount)
{
    OX_CLASSIC_ASSERT_TEXT(0 == tableSize, "0 == sTableSize");
    OX_CLASSIC_ASSERT(methodCount >= 0 && interfaceCount >= 0 && eventCount >= 0 && propertyCount >= 0 &&
                      attributeCount >= 0);

    size_t size = BlockSize(interfaceCount, methodCount, eventCount, propertyCount, attributeCount);
    auto* out = static_cast<RuntimeClass*>(std::calloc(1, size));
    if (!out) {
        RaiseNilObjectException();
        return nullptr;
    }
    auto* cursor = reinterpret_cast<unsigned char*>(out->interfaces + interfaceCount);
    out->interfaceCount = interfaceCount;
    out->methods.count = methodCount;
    out->methods.entries = reinterpret_cast<RuntimeMethod*>(cursor);
    cursor += sizeof(RuntimeMethod) * static_cast<size_t>(methodCount);
    out->events.count = eventCount;
    out->events.entries = reinterpret_cast<RuntimeEvent*>(cursor);
    cursor += sizeof(RuntimeEvent) * static_cast<size_t>(eventCount);
    out->properties.count = propertyCount;
    out->properties.entries = reinterpret_cast<RuntimeProperty*>(cursor);
    cursor += sizeof(RuntimeProperty) * static_cast<size_t>(propertyCount);
    out->attributes.count = attributeCount;
    out->attributes.entries = reinterpret_cast<RuntimeAttribute*>(cursor);

    if (base) {
        OX_CLASSIC_ASSERT(out->methods.count >= base->methods.count);
        CopyEntries(out->methods.entries, base->methods.entries, base->methods.count);
        for (int32_t i = 0; i < base->methods.count; ++i) {
            RuntimeLockString(out->methods.entries[i].name);
            RuntimeLockString(out->methods.entries[i].linkName);
        }
        OX_CLASSIC_ASSERT(out->interfaceCount >= base->interfaceCount);
        CopyEntries(out->interfaces, base->interfaces, base->interfaceCount);
        OX_CLASSIC_ASSERT(out->events.count >= base->events.count);
        CopyEntries(out->events.entries, base->events.entries, base->events.count);
        for (int32_t i = 0; i < base->events.count; ++i) RuntimeLockString(out->events.entries[i].name);
        OX_CLASSIC_ASSERT(out->properties.count >= base->properties.count);
        CopyEntries(out->properties.entries, base->properties.entries, base->properties.count);
        for (int32_t i = 0; i < base->properties.count; ++i) {
            RuntimeLockString(out->properties.entries[i].name);
            RuntimeLockString(out->properties.entries[i].typeCode);
        }
    }
    out->super = base;
    out->next = sActiveClassList;
    sActiveClassList = out;
    NoteRuntimeClassesChanged();
    return out;
}

extern "C" OMBRIX_API void RuntimeDestroyClass(RuntimeClass* it)
{
    OX_CLASSIC_ASSERT(it);
    ForgetRuntimeClass(it);
    if (sActiveClassList == it) {
        sActiveClassList = it->next;
    } else {
        for (RuntimeClass* c = sActiveClassList; c; c = c->next) {
            if (c->next == it) {
                c->next = it->next;
                break;
            }
        }
    }
    for (int32_t i = 0; i < it->methods.count; ++i) {
        RuntimeUnlockString(it->methods.entries[i].name);
        RuntimeUnlockString(it->methods.entries[i].linkName);
    }
    for (int32_t i = 0; i < it->events.count; ++i) RuntimeUnlockString(it->events.entries[i].name);
    for (int32_t i = 0; i < it->properties.count; ++i) {
        RuntimeUnlockString(it->properties.entries[i].name);
        RuntimeUnlockString(it->properties.entries[i].typeCode);
    }
    for (int32_t i = 0; i < it->attributes.count; ++i) {
        RuntimeUnlockString(it->attributes.entries[i].name);
        RuntimeUnlockString(it->attributes.entries[i].value);
    }
    std::free(it->vtable);
    RuntimeUnlockString(it->name);
    std::free(it);
}

extern "C" OMBRIX_API RuntimeCode* RuntimeNewVtable(int32_t n)
{
    if (n <= 0) return nullptr;
    auto* table = static_cast<RuntimeCode*>(std::malloc(sizeof(RuntimeCode) * static_cast<size_t>(n)));
    if (!table) RaiseNilObjectException();
    return table;
}

extern "C" OMBRIX_API RuntimeAttribute* RuntimeAllocateAttributeTable(void* record, int32_t offset, int32_t count)
{
    OX_CLASSIC_ASSERT_TEXT(record, "buffer");
    using Pair = OMBRIX_TABLE(RuntimeAttribute);
    auto* pairs = reinterpret_cast<Pair*>(static_cast<unsigned char*>(record) + offset);
    RuntimeAttribute* table = nullptr;
    if (count > 0) {
        table = static_cast<RuntimeAttribute*>(std::calloc(static_cast<size_t>(count), sizeof(RuntimeAttribute)));
        if (!table) {
            RaiseNilObjectException();
            return nullptr;
        }
    }
    pairs[1].count = count > 0 ? count : 0;
    pairs[1].entries = table;
    return table;
}

extern "C" OMBRIX_API RuntimeClass* RuntimeGetClassList(void) { return sActiveClassList; }

extern "C" OMBRIX_API void SetClassListHead(RuntimeClass* cls)
{
    sActiveClassList = cls;
    NoteRuntimeClassesChanged();
}

const char* ClassNameOf(const RuntimeClass* cls) { return cls ? StringToCString(cls->name) : ""; }
