// The list of live objects, newest first, and its count.
#include "core/ObjectModel.h"

namespace {

RuntimeObject* sActiveObjectList = nullptr;
int32_t sCurrentObjectCount = 0;
uint64_t sGeneration = 0;

} // namespace

void LinkActiveObject(RuntimeObject* object)
{
    ++sCurrentObjectCount;
    ++sGeneration;
    object->previous = nullptr;
    object->next = sActiveObjectList;
    if (sActiveObjectList) sActiveObjectList->previous = object;
    sActiveObjectList = object;
}

void UnlinkActiveObject(RuntimeObject* object)
{
    if (object->previous)
        object->previous->next = object->next;
    else if (sActiveObjectList == object)
        sActiveObjectList = object->next;
    if (object->next) object->next->previous = object->previous;
    object->previous = nullptr;
    object->next = nullptr;
    ++sGeneration;
    --sCurrentObjectCount;
}

uint64_t ActiveObjectListGeneration() { return sGeneration; }

extern "C" OMBRIX_API RuntimeObject* GetActiveObjectListHead(void) { return sActiveObjectList; }

extern "C" OMBRIX_API int32_t CountAllocatedObjects(void) { return sCurrentObjectCount; }
