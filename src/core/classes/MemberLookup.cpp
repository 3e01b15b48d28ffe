// Finding what an object's class provides: the handler of an event, the
// function of a method by name.
#include <ombrix/objects.h>

#include "core/util/Assert.h"
#include "core/classes/ObjectDefinition.h"

RuntimeCode FindObjectCode(RuntimeObject* object, const ObjectHook* hook)
{
    if (!object || !object->eventTable || !hook) return nullptr;
    const RuntimeClass* cls = object->classPtr;
    if (!cls || cls->events.count == 0) return nullptr;
    // An index the table does not reach (the hook of a class the object's
    // class does not derive from) has no handler.
    if (hook->index < 0 || hook->index >= cls->events.count) return nullptr;
    return object->eventTable[hook->index].vector;
}

RuntimeCode FindMethodByName(RuntimeObject* object, const string& name)
{
    if (!object) return nullptr;
    const RuntimeClass* cls = object->classPtr;
    OX_CLASSIC_ASSERT_TEXT(cls, "classPtr");
    for (int32_t i = 0; i < cls->methods.count; ++i)
        if (string(cls->methods.entries[i].name) == name) return cls->methods.entries[i].function;
    return nullptr;
}
