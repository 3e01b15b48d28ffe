#include <ombrix/system.h>

#include "app/services/Blowfish.h"
#include "app/services/SystemClasses.h"
#include "core/classes/ClassDefinition.h"
#include "values/memoryblock/MemoryBlock.h"

namespace {

ParamRow sInitParams[] = {{.name = "init", .parameterType = &stringType}};
ParamRow sBlockParams[] = {{.name = "block"}};
ParamRow sHalfParams[] = {
    {.name = "xl", .parameterType = &integerType, .byRef = 1},
    {.name = "xr", .parameterType = &integerType, .byRef = 1},
};

MethodRow sBlowfishMethods[] = {
    {.name = "Constructor", OX_PARAMS(sInitParams), .method = OX_IMPL(BlowfishInitialize)},
    {.name = "Encipher", OX_PARAMS(sHalfParams), .method = OX_IMPL(BlowfishEncipher)},
    {.name = "Encipher", OX_PARAMS(sBlockParams), .method = OX_IMPL(BlowfishEncipherByBlock)},
    {.name = "Decipher", OX_PARAMS(sHalfParams), .method = OX_IMPL(BlowfishDecipher)},
    {.name = "Decipher", OX_PARAMS(sBlockParams), .method = OX_IMPL(BlowfishDecipherByBlock)},
};

} // namespace

ObjectDefinition* BlowfishClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "_Blowfish",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(BlowfishObject),
                                     .methods = sBlowfishMethods,
                                     .prepare = [] { sBlockParams[0].parameterType = MemoryBlockClass(); },
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}
