#include "core/entrypoints/StandardCursors.h"

#include <ombrix/globals.h>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassServices.h"
#include "core/entrypoints/NeighbourServices.h"

RuntimeObject* getStandardCursorObject(int32_t number)
{
    ObjectDefinition* mouseCursor = DefinitionOf(GetClassServices().mouseCursorClass);
    // Nothing to make without the class or before the application made its run-time class.
    if (!mouseCursor || !LookupObjectDefinition(mouseCursor)) return nullptr;
    RuntimeObject* cursor = CreateInstance(mouseCursor);
    auto setStandardCursor = GetNeighbourServices().setStandardCursor;
    if (cursor && setStandardCursor) setStandardCursor(cursor, number);
    return cursor;
}

extern "C" OMBRIX_API RuntimeObject* getArrowCursor(void) { return getStandardCursorObject(0); }
extern "C" OMBRIX_API RuntimeObject* getIBeamCursor(void) { return getStandardCursorObject(1); }
extern "C" OMBRIX_API RuntimeObject* getWatchCursor(void) { return getStandardCursorObject(4); }
