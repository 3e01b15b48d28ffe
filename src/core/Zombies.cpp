/*
 * Turns a destroyed object into a trap: MakeZombie gives it a vtable and an event table of its
 * own, filled with functions that print the object's address and abort. The class's own tables are
 * left alone, since living instances use them.
 */
#include "core/Zombies.h"

#include <cstdio>
#include <cstdlib>

#include "core/ObjectModel.h"

extern "C" OMBRIX_API void ZombieObjectMethod(RuntimeObject* object)
{
    std::fprintf(stderr, "method called on destroyed object %p\n", static_cast<void*>(object));
    std::abort();
}

extern "C" OMBRIX_API void ZombieObjectEvent(RuntimeObject* object)
{
    std::fprintf(stderr, "event fired on destroyed object %p\n", static_cast<void*>(object));
    std::abort();
}

void MakeZombie(RuntimeObject* object)
{
    RuntimeClass* cls = object->classPtr;
    int32_t slots = cls ? cls->vtableCount : 0;
    RuntimeCode* vtable = RuntimeNewVtable(slots);
    for (int32_t i = 0; vtable && i < slots; ++i) vtable[i] = reinterpret_cast<RuntimeCode>(ZombieObjectMethod);
    object->vtable = vtable;
    int32_t events = cls ? cls->events.count : 0;
    // Without events, or when the allocation fails, the table is null and the loop below does
    // nothing.
    RuntimeEvent* table = events > 0 ? static_cast<RuntimeEvent*>(std::calloc(static_cast<size_t>(events), sizeof(RuntimeEvent))) : nullptr;
    for (int32_t i = 0; table && i < events; ++i) table[i].vector = reinterpret_cast<RuntimeCode>(ZombieObjectEvent);
    object->eventTable = table;
}
