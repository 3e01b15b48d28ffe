// The Runtime module: the program's view of its live objects, by index in
// the active-object list (0 the newest), and of its memory.
#include "core/RuntimeModule.h"

#include "core/util/Assert.h"
#include "core/classes/ClassDefinition.h"
#include "core/ObjectModel.h"

#include <cstdio>
#include <cstring>

namespace {

// Any identifier must not reveal the address, yet stay the same for the
// object's life.
constexpr uint64_t kIdentifierMask = 0x5A17C3E94D2B86F1ULL;

// The last index asked for and the object found there. The cache is only
// used while the list has not changed since: an object created or destroyed
// in between moves the indexes, and a destroyed object must not be handed
// out again.
struct IndexCache {
    int32_t lastIdx = -1;
    RuntimeObject* lastObj = nullptr;
    uint64_t generation = 0;
};

IndexCache sCache;

RuntimeObject* FindObjectByIdx(int32_t index)
{
    if (index < 0) return nullptr;
    RuntimeObject* found = nullptr;
    const bool valid = sCache.lastObj && sCache.generation == ActiveObjectListGeneration();
    if (valid && index == sCache.lastIdx)
        found = sCache.lastObj;
    else if (valid && index == sCache.lastIdx + 1)
        found = sCache.lastObj->next;
    else if (valid && index == sCache.lastIdx - 1)
        found = sCache.lastObj->previous;
    else {
        found = GetActiveObjectListHead();
        for (int32_t i = 0; found && i < index; ++i) found = found->next;
    }
    sCache.lastIdx = index;
    sCache.lastObj = found;
    sCache.generation = ActiveObjectListGeneration();
    return found;
}

} // namespace

extern "C" OMBRIX_API int32_t RuntimeDebugObjectCount(void)
{
    int32_t count = 0;
    for (RuntimeObject* o = GetActiveObjectListHead(); o; o = o->next) ++count;
    return count;
}

extern "C" OMBRIX_API int32_t RuntimeDebugObjectID(int32_t index)
{
    RuntimeObject* object = FindObjectByIdx(index);
    if (!object) return 0;
    uint64_t id = reinterpret_cast<uintptr_t>(object) ^ kIdentifierMask;
    return static_cast<int32_t>(static_cast<uint32_t>(id ^ (id >> 32)));
}

extern "C" OMBRIX_API stringStorage* RuntimeDebugObjectClass(int32_t index)
{
    RuntimeObject* object = FindObjectByIdx(index);
    if (!object) return nullptr;
    RuntimeClass* defn = object->classPtr;
    OX_CLASSIC_ASSERT(defn);
    OX_CLASSIC_ASSERT(defn->name);
    RuntimeLockString(defn->name);
    return defn->name;
}

extern "C" OMBRIX_API int32_t RuntimeDebugObjectRefs(int32_t index)
{
    RuntimeObject* object = FindObjectByIdx(index);
    return object ? object->refCount : 0;
}

extern "C" OMBRIX_API int32_t RuntimeDebugMemoryUsed(void)
{
    // The process's private resident memory: what it alone keeps in memory,
    // the counterpart of private pages plus pages no other process shares.
    FILE* file = std::fopen("/proc/self/smaps_rollup", "re");
    if (!file) return 0;
    char line[256];
    unsigned long long kilobytes = 0;
    while (std::fgets(line, sizeof line, file)) {
        unsigned long long value = 0;
        if (std::sscanf(line, "Private_Clean: %llu kB", &value) == 1 ||
            std::sscanf(line, "Private_Dirty: %llu kB", &value) == 1)
            kilobytes += value;
    }
    std::fclose(file);
    unsigned long long bytes = kilobytes * 1024;
    return bytes > 0x7FFFFFFFULL ? 0x7FFFFFFF : static_cast<int32_t>(bytes);
}

namespace {

ParamRow sIndexParams[] = {{.name = "index", .parameterType = &integerType}};

MethodRow sRuntimeMethods[] = {
    {.name = "ObjectID", .returnType = &integerType, OX_PARAMS(sIndexParams), .method = OX_IMPL(RuntimeDebugObjectID),
     .flags = 0x4},
    {.name = "ObjectClass", .returnType = &stringType, OX_PARAMS(sIndexParams),
     .method = OX_IMPL(RuntimeDebugObjectClass), .flags = 0x4},
    {.name = "ObjectRefs", .returnType = &integerType, OX_PARAMS(sIndexParams),
     .method = OX_IMPL(RuntimeDebugObjectRefs), .flags = 0x4},
};

PropertyRow sRuntimeProperties[] = {
    {.flags = 0x4, .name = "ObjectCount", .type = &integerType, OX_GETTER(RuntimeDebugObjectCount)},
    {.flags = 0x4, .name = "MemoryUsed", .type = &integerType, OX_GETTER(RuntimeDebugMemoryUsed)},
};

} // namespace

ObjectDefinition* RuntimeDebugClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Runtime",
                                     .methods = sRuntimeMethods,
                                     .properties = sRuntimeProperties,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}
