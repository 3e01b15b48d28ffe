// The list of live objects, newest first, and its count.
#include "core/ObjectModel.h"

ActiveObjects gActiveObjects;

extern "C" OMBRIX_API RuntimeObject* GetActiveObjectListHead(void) { return gActiveObjects.head; }

extern "C" OMBRIX_API int32_t CountAllocatedObjects(void) { return gActiveObjects.count; }
