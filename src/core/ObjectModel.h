// The object model's internals shared by the library: object memory by zombie
// mode, the active-object list and destruction.
#pragma once

#include <ombrix/objects.h>

#include <cstddef>
#include <cstdint>

// Memory for an object of the given size, by zombie mode: the ordinary
// allocator, or whole pages of its own in mode 2. Nil when none is left.
void* AllocateObject(size_t size);
// Gives the memory back (mode 2: makes its pages inaccessible instead).
void DeallocateObject(RuntimeObject* object);

// Links the object at the head of the active-object list and counts it live.
void LinkActiveObject(RuntimeObject* object);
// Takes the object out of the list and counts it no longer live.
void UnlinkActiveObject(RuntimeObject* object);
// Changes whenever an object joins or leaves the list, so that a cached
// position in it can tell that it has gone stale.
uint64_t ActiveObjectListGeneration();

// Fires object-create for an array and links it as a live object.
void RegisterNewArrayInstance(RuntimeObject* array);

// Runs when an object's count reaches 0: destructors (which may resurrect the
// object), then, possibly after an enclosing destruction, the final phase.
void DestroyInstance(RuntimeObject* object);

// The class's name as a zero-terminated string, "" when it has none.
const char* ClassNameOf(const RuntimeClass* cls);

// Whether two names are equal ignoring ASCII letter case, as member names are
// compared (nil is the empty name).
bool NamesEqualIgnoringCase(const stringStorage* a, const stringStorage* b);
