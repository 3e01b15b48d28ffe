// The two interfaces of action sources and their receivers: two of the
// data-binding interfaces, defined here since the Timer implements the one
// and tells the other; the controls' CreateDataBindClasses registers them
// in their place among the rest.
#include "app/AppClasses.h"
#include "core/classes/ClassDefinition.h"

namespace {

constexpr uint32_t kInterfaceMethod = 0x4;

ParamRow sReceiverParams[] = {{.name = "receiver"}};

MethodRow sActionSourceMethods[] = {
    {.name = "addActionNotificationReceiver", OX_PARAMS(sReceiverParams), .flags = kInterfaceMethod},
    {.name = "removeActionNotificationReceiver", OX_PARAMS(sReceiverParams), .flags = kInterfaceMethod},
};

MethodRow sReceiverMethods[] = {
    {.name = "PerformAction", .flags = kInterfaceMethod},
};

} // namespace

ObjectDefinition* ActionNotificationReceiverClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "actionNotificationReceiver",
                                     .methods = sReceiverMethods,
                                     .isInterface = true,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

ObjectDefinition* ActionSourceClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "actionSource",
                                     .methods = sActionSourceMethods,
                                     .prepare = [] { sReceiverParams[0].parameterType = ActionNotificationReceiverClass(); },
                                     .isInterface = true,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}
