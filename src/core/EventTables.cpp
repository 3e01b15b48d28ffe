#include "core/EventTables.h"

#include <ombrix/exceptions.h>

#include "core/util/Assert.h"
#include "core/ObjectModel.h"
#include "text/String.h"

#include <cstdlib>
#include <cstring>
#include <string>

void FreePrivateEventTable(RuntimeObject* object)
{
    for (int32_t i = 0; i < object->classPtr->events.count; ++i) RuntimeUnlockString(object->eventTable[i].name);
    std::free(object->eventTable);
    object->eventTable = object->classPtr->events.entries;
}

extern "C" OMBRIX_API void RuntimeInstallInstanceEventHandler(RuntimeObject* object, stringStorage* eventName,
                                                              RuntimeCode handler)
{
    if (!object || !eventName) {
        RaiseNilObjectException();
        return;
    }
    if (!object->classPtr) return;
    RuntimeClass* cls = object->classPtr;
    const int32_t count = cls->events.count;
    if (!HasPrivateEventTable(object)) {
        if (count <= 0) return;
        auto* copy = static_cast<RuntimeEvent*>(std::malloc(sizeof(RuntimeEvent) * static_cast<size_t>(count)));
        if (!copy) return;
        std::memcpy(copy, cls->events.entries, sizeof(RuntimeEvent) * static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) RuntimeLockString(copy[i].name);
        object->eventTable = copy;
    }
    for (int32_t i = count - 1; i >= 0; --i) {
        RuntimeEvent& entry = object->eventTable[i];
        if (string(entry.name) != string(eventName)) continue;
        if (entry.vector) {
            std::string message = "Attempting to implement an event that was already implemented. Class ";
            message += ClassNameOf(cls);
            message += ", Event ";
            message += StringToCString(eventName);
            DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, __FILE__, __LINE__, "!entry.vector", message.c_str());
        }
        entry.vector = handler;
        return;
    }
}
