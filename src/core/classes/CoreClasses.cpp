// The root class and the two stream interfaces every subsystem builds on.
#include "core/classes/ClassDefinition.h"

namespace {

constexpr uint32_t kInterfaceMethod = 0x4;

ParamRow sReadParams[] = {
    {.name = "Count", .parameterType = &integerType},
    {.name = "encoding", .parameterType = nullptr, .hasDefault = 1, .defaultValue = 0},
};

MethodRow sReadableMethods[] = {
    {.name = "Read", .returnType = &stringType, OX_PARAMS(sReadParams), .flags = kInterfaceMethod},
    {.name = "EOF", .returnType = &booleanType, .flags = kInterfaceMethod},
    {.name = "ReadError", .returnType = &booleanType, .flags = kInterfaceMethod},
};

ParamRow sWriteParams[] = {
    {.name = "text", .parameterType = &stringType},
};

MethodRow sWriteableMethods[] = {
    {.name = "Write", OX_PARAMS(sWriteParams), .flags = kInterfaceMethod},
    {.name = "Flush", .flags = kInterfaceMethod},
    {.name = "WriteError", .returnType = &booleanType, .flags = kInterfaceMethod},
};

} // namespace

ObjectDefinition* ObjectClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) DefineClass(sDefinition, {.name = "Object", .consoleSafe = true});
    return &sDefinition;
}

ObjectDefinition* ReadableInterface()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Readable",
                                     .methods = sReadableMethods,
                                     .prepare = [] {
                                         if (TextEncodingClass) sReadParams[1].parameterType = TextEncodingClass();
                                     },
                                     .isInterface = true,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

ObjectDefinition* WriteableInterface()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Writeable",
                                     .methods = sWriteableMethods,
                                     .isInterface = true,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}
