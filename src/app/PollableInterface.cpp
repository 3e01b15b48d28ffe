/*
 * Defines the interface "_Pollable" on first request, with _Poll as its one method.
 * RuntimeObjectPoll calls entry 0 of an implementer's method table, so _Poll has to stay the first
 * row.
 */
#include "app/AppClasses.h"
#include "core/classes/ClassDefinition.h"

namespace {

MethodRow sPollableMethods[] = {{.name = "_Poll", .flags = 0x4}};

} // namespace

ObjectDefinition* PollableInterface()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "_Pollable",
                                     .methods = sPollableMethods,
                                     .isInterface = true,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}
