/*
 * Describes the class "Timer" to the runtime and binds its members to the functions and fields of
 * TimerControl. Reading a property goes to the field, while setting Mode, Period or Enabled goes
 * through a dedicated setter, because such a change must also replace or drop the platform timer.
 */
#include "app/AppClasses.h"
#include "app/Timer.h"
#include "core/classes/ClassDefinition.h"

namespace {

// Shared by the add and remove methods. Its type is missing here and is set by the prepare step in
// TimerClass.
ParamRow sReceiverParams[] = {{.name = "receiver"}};

MethodRow sTimerMethods[] = {
    {.name = "Reset", .method = OX_IMPL(RuntimeTimerReset)},
    {.name = "addActionNotificationReceiver", OX_PARAMS(sReceiverParams),
     .method = OX_IMPL(TimerAddActionNotificationReceiver)},
    {.name = "removeActionNotificationReceiver", OX_PARAMS(sReceiverParams),
     .method = OX_IMPL(TimerRemoveActionNotificationReceiver)},
};

// Only __oxf_mImp uses the plain intSetter, as no timer state depends on it. Enabled is boolean to
// the language but stored as an int32_t, hence intGetter.
PropertyRow sTimerProperties[] = {
    {.name = "__oxf_mImp", .type = &integerType, OX_FIELD(intGetter, intSetter, TimerControl, __oxf_mImp)},
    {.name = "Mode", .type = &integerType, OX_FIELD(intGetter, timerModeSetter, TimerControl, mode)},
    {.name = "Period", .type = &integerType, OX_FIELD(intGetter, timerPeriodSetter, TimerControl, period)},
    {.name = "Enabled", .type = &booleanType, OX_FIELD(intGetter, TimerEnabledSetter, TimerControl, enabled)},
};

EventRow sTimerEvents[] = {{.name = "Action"}};

} // namespace

ObjectDefinition* TimerClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Timer",
                                     .objectSize = sizeof(TimerControl),
                                     .initializer = OX_IMPL(RuntimeTimerConstructor),
                                     .finalizer = OX_IMPL(RuntimeTimerDestructor),
                                     .methods = sTimerMethods,
                                     .properties = sTimerProperties,
                                     .events = sTimerEvents,
                                     .interfaces = {ActionSourceClass()},
                                     .prepare = [] { sReceiverParams[0].parameterType = ActionNotificationReceiverClass(); },
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

const ObjectHook* TimerActionHook()
{
    // Makes sure the class is defined before its event row is read; CallTimerAction uses this hook
    // to find a Timer's Action code.
    TimerClass();
    return sTimerEvents[0].hook;
}
