/*
 * Pulls objects one at a time from a cursor's NextObject event and keeps them, so that they can be
 * fetched again by index or counted. objectCursorNextObject is the one place that fills the list;
 * indexing and counting call it and give back the reference it returns. The constructor must have
 * run first, since the list is used without a null test.
 */
#include "app/ObjectCursor.h"

#include <ombrix/exceptions.h>

#include "app/AppClasses.h"

namespace {

ObjectCursorObject* AsCursor(RuntimeObject* object) { return reinterpret_cast<ObjectCursorObject*>(object); }

} // namespace

extern "C" OMBRIX_API void objectCursorConstructor(RuntimeObject* object)
{
    AsCursor(object)->items = new Array;
}

extern "C" OMBRIX_API void objectCursorDestructor(RuntimeObject* object)
{
    ObjectCursorObject* cursor = AsCursor(object);
    Array* items = cursor->items;
    // Detached before the releases, so code they run does not find the list through the cursor.
    cursor->items = nullptr;
    if (!items) return;
    for (int32_t i = 0; i < items->GetCount(); ++i)
        RuntimeUnlockObject(reinterpret_cast<RuntimeObject*>(items->GetElement(i)));
    delete items;
}

extern "C" OMBRIX_API RuntimeObject* objectCursorNextObject(RuntimeObject* object)
{
    if (!object) {
        RaiseNilObjectException();
        return nullptr;
    }
    ObjectCursorObject* cursor = AsCursor(object);
    // Once the event has delivered nil it is not called again.
    if (cursor->exhausted) return nullptr;
    RuntimeCode nextObject = FindObjectCode(object, ObjectCursorNextObjectHook());
    RuntimeObject* item = nextObject ? reinterpret_cast<RuntimeObject* (*)(RuntimeObject*)>(nextObject)(object) : nullptr;
    if (!item) {
        cursor->exhausted = 1;
        return nullptr;
    }
    // The caller gets the event's reference; the list keeps one of its own.
    RuntimeLockObject(item);
    cursor->items->AppendItem(reinterpret_cast<ArrayWord>(item));
    return item;
}

extern "C" OMBRIX_API RuntimeObject* objectCursorGetItem(RuntimeObject* object, int32_t index)
{
    if (!object) {
        RaiseNilObjectException();
        return nullptr;
    }
    if (index < 1) return nullptr;
    ObjectCursorObject* cursor = AsCursor(object);
    // Indexes start at 1: asking for item 3 with one item held fetches two more, then reads
    // element 2.
    while (cursor->items->GetCount() < index) {
        RuntimeObject* next = objectCursorNextObject(object);
        if (!next) return nullptr;
        RuntimeUnlockObject(next);
    }
    auto* item = reinterpret_cast<RuntimeObject*>(cursor->items->GetElement(index - 1));
    RuntimeLockObject(item);
    return item;
}

extern "C" OMBRIX_API int32_t objectCursorCountGetter(RuntimeObject* object)
{
    if (!object) {
        RaiseNilObjectException();
        return 0;
    }
    while (RuntimeObject* next = objectCursorNextObject(object)) RuntimeUnlockObject(next);
    // The event has run dry by now, so the list is complete.
    return AsCursor(object)->items->GetCount();
}
