/*
 * Describes the class "ObjectCursor" to the runtime through static tables of methods, properties
 * and events, and defines it on the first request. The tables stay writable because they are not
 * complete as written: the prepare step sets the methods' return types, and the event's hook is
 * read from its row only after the definition has been requested.
 */
#include "app/AppClasses.h"
#include "app/ObjectCursor.h"
#include "core/classes/ClassDefinition.h"

namespace {

ParamRow sGetItemParams[] = {{.name = "Value", .parameterType = &integerType}};

MethodRow sCursorMethods[] = {
    {.name = "NextObject", .method = OX_IMPL(objectCursorNextObject)},
    {.name = "GetItem", OX_PARAMS(sGetItemParams), .method = OX_IMPL(objectCursorGetItem)},
};

PropertyRow sCursorProperties[] = {
    {.name = "Count", .type = &integerType, OX_GETTER(objectCursorCountGetter)},
};

EventRow sCursorEvents[] = {{.name = "NextObject", .returnType = "Object"}};

} // namespace

ObjectDefinition* ObjectCursorClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "ObjectCursor",
                                     .objectSize = sizeof(ObjectCursorObject),
                                     .initializer = OX_IMPL(objectCursorConstructor),
                                     .finalizer = OX_IMPL(objectCursorDestructor),
                                     .methods = sCursorMethods,
                                     .properties = sCursorProperties,
                                     .events = sCursorEvents,
                                     .prepare =
                                         [] {
                                             // Neither row names a return type in the table; this
                                             // gives both NextObject and GetItem the type that
                                             // ObjectClass() returns.
                                             for (MethodRow& row : sCursorMethods) row.returnType = ObjectClass();
                                         },
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

const ObjectHook* ObjectCursorNextObjectHook()
{
    // Called for its effect, not its result: the event row above names no hook, so the class has
    // to be defined before the hook is read.
    ObjectCursorClass();
    return sCursorEvents[0].hook;
}
