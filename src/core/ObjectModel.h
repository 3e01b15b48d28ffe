// The object model's internals shared by the library: object memory by zombie
// mode, the active-object list and destruction.
#pragma once

#include <ombrix/objects.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <malloc.h>

#include "core/util/BlockCache.h"
#include "platform/trace/ObjectProbes.h"

// Zombie mode 2: whole pages per object, made inaccessible at destruction.
void* AllocateObjectPages(size_t size);
void RetireObjectPages(RuntimeObject* object);

// Freed object blocks of 56 to 296 bytes (glibc's own sizes for requests of
// 48 to 288), kept per thread for the next objects of their size.
using ObjectBlocks = BlockCache<56, 16, 16, 64>;

// Memory for an object of the given size, by zombie mode: a kept or new
// malloc block, or whole pages of its own in mode 2. Nil when none is left.
inline void* AllocateObject(size_t size)
{
    if (gZombieState == 2) [[unlikely]]
        return AllocateObjectPages(size);
    return ObjectBlocks::Take(size);
}

// Gives the memory back: kept for the thread's next object of its size or
// freed (mode 2: makes its pages inaccessible instead).
inline void DeallocateObject(RuntimeObject* object)
{
    if (gZombieState == 2) [[unlikely]] {
        if (object) RetireObjectPages(object);
        return;
    }
    if (!object) return;
    if (!ObjectBlocks::Keep(object, malloc_usable_size(object))) std::free(object);
}

// The list of live objects, newest first, and its count. The generation
// changes whenever an object joins or leaves the list, so that a cached
// position in it can tell that it has gone stale.
struct ActiveObjects {
    RuntimeObject* head = nullptr;
    int32_t count = 0;
    uint64_t generation = 0;
};
extern ActiveObjects gActiveObjects;

// Links the object at the head of the active-object list and counts it live.
inline void LinkActiveObject(RuntimeObject* object)
{
    ++gActiveObjects.count;
    ++gActiveObjects.generation;
    object->previous = nullptr;
    object->next = gActiveObjects.head;
    if (gActiveObjects.head) gActiveObjects.head->previous = object;
    gActiveObjects.head = object;
}

// Takes the object out of the list and counts it no longer live.
inline void UnlinkActiveObject(RuntimeObject* object)
{
    if (object->previous)
        object->previous->next = object->next;
    else if (gActiveObjects.head == object)
        gActiveObjects.head = object->next;
    if (object->next) object->next->previous = object->previous;
    object->previous = nullptr;
    object->next = nullptr;
    ++gActiveObjects.generation;
    --gActiveObjects.count;
}

inline uint64_t ActiveObjectListGeneration() { return gActiveObjects.generation; }

// Fires object-create for an array and links it as a live object.
void RegisterNewArrayInstance(RuntimeObject* array);

// Runs when an object's count reaches 0: destructors (which may resurrect the
// object), then, possibly after an enclosing destruction, the final phase.
void DestroyInstance(RuntimeObject* object);

// Whether the object is a delegate (of the one delegate class).
bool IsDelegateObject(const RuntimeObject* object);

// RuntimeLockObject and RuntimeUnlockObject, inline for the library's own hot
// paths: nil and objects whose count is 0 are left alone; the object-lock and
// object-unlock probes fire when enabled.
void FireLockProbe(RuntimeObject* object);
void FireUnlockProbe(RuntimeObject* object);

inline void LockObject(RuntimeObject* object)
{
    if (!object || object->refCount == 0) return;
    ++object->refCount;
    if (platform::trace::ObjectLockEnabled()) FireLockProbe(object);
}

inline void UnlockObject(RuntimeObject* object)
{
    if (!object || object->refCount <= 0) return;
    --object->refCount;
    if (platform::trace::ObjectUnlockEnabled()) FireUnlockProbe(object);
    if (object->refCount == 0) DestroyInstance(object);
}

// The class's name as a zero-terminated string, "" when it has none.
const char* ClassNameOf(const RuntimeClass* cls);

