/*
 * Describes ConsoleApplication and ServiceApplication to the class system through static tables of
 * events, methods and properties, and keeps the one global application object. Each class function
 * fills its definition at the first call and returns the same one afterwards. Some row types are
 * other classes, which a static table cannot name, so they are patched in just before the
 * definition is made. The initializer makes a new instance the global object.
 */
#include "app/ConsoleApplication.h"

#include <ombrix/threads.h>

#include "app/ApplicationVersion.h"
#include "app/startup/ClassRows.h"
#include "app/threads/ThreadClasses.h"
#include "core/classes/ClassDefinition.h"

// Weak declarations let the program link without these two functions; an absent one has a null
// address.
ObjectDefinition* PollableInterface() __attribute__((weak));
extern "C" void RuntimeDoEvents(int32_t milliseconds) __attribute__((weak));

namespace {

RuntimeObject* sGlobalConsoleAppObject = nullptr;

EventRow sConsoleEvents[] = {
    {.name = "Run", .params = "args() as String", .returnType = "Integer"},
    {.name = "UnhandledException", .params = "error As RuntimeException"},
};

EventRow sServiceEvents[] = {
    {.name = "Stop", .params = "shuttingDown as Boolean"},
    {.name = "Pause"},
    {.name = "Resume"},
    {.name = "DontDaemonize", .returnType = "Boolean"},
};

// DoEvents called without an argument gets 10 milliseconds.
ParamRow sDoEventsParams[] = {{.name = "milliseconds", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 10}};
// The kUnresolvedClassType entries are placeholders until ConsoleApplicationClass replaces them.
ParamRow sAddPollableParams[] = {{.name = "item", .parameterType = &kUnresolvedClassType}};
ParamRow sRemovePollableParams[] = {{.name = "item", .parameterType = &kUnresolvedClassType}};
ParamRow sSleepParams[] = {{.name = "milliseconds", .parameterType = &integerType}};

MethodRow sConsoleMethods[] = {
    {.name = "DoEvents", OX_PARAMS(sDoEventsParams), .method = OX_IMPL(RuntimeDoEvents)},
    {.name = "Daemonize", .returnType = &booleanType, .method = OX_IMPL(DaemonizeApp)},
    {.name = "_AddPollableObject", OX_PARAMS(sAddPollableParams), .method = OX_IMPL(ApplicationAddPollableObject)},
    {.name = "_RemovePollableObject", OX_PARAMS(sRemovePollableParams),
     .method = OX_IMPL(ApplicationRemovePollableObject)},
    {.name = "YieldToNextThread", .method = OX_IMPL(YieldToNextThread)},
    {.name = "SleepCurrentThread", OX_PARAMS(sSleepParams), .method = OX_IMPL(AppSleepCurrentThread)},
};

// CurrentThread must stay the first row, because its type is patched by index 0.
PropertyRow sConsoleProperties[] = {
    {.name = "CurrentThread", .type = &kUnresolvedClassType, OX_GETTER(OMBRGetCurrentThread)},
    OX_APPLICATION_VERSION_ROWS,
};

} // namespace

ObjectDefinition* ConsoleApplicationClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        // These assignments must come before DefineClass, which is handed the tables holding them.
        // ClassTypeOr receives the function itself rather than its result, as PollableInterface
        // may be absent.
        sConsoleProperties[0].type = ThreadClass();
        sAddPollableParams[0].parameterType = ClassTypeOr(PollableInterface);
        sRemovePollableParams[0].parameterType = ClassTypeOr(PollableInterface);
        DefineClass(sDefinition, {
                                     .name = "ConsoleApplication",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(ConsoleApplicationObject),
                                     .initializer = OX_IMPL(ConsoleApplicationInitializer),
                                     .methods = KeepResolvedRows(sConsoleMethods),
                                     .properties = KeepResolvedRows(sConsoleProperties),
                                     .events = sConsoleEvents,
                                     .consoleSafe = true,
                                 });
    }
    return &sDefinition;
}

ObjectDefinition* ServiceApplicationClass()
{
    static ObjectDefinition sDefinition;
    // Evaluating the super field defines ConsoleApplication first if nobody has asked for it yet.
    // The service class adds events but no fields, hence the same object size.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "ServiceApplication",
                                     .super = ConsoleApplicationClass(),
                                     .objectSize = sizeof(ConsoleApplicationObject),
                                     .events = sServiceEvents,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

RuntimeObject* GetConsoleApplicationObject() { return sGlobalConsoleAppObject; }

void SetConsoleApplicationObject(RuntimeObject* object)
{
    RuntimeObject* old = sGlobalConsoleAppObject;
    // The new object is locked before the old one is unlocked. If both are the same object and
    // this holds its last reference, the reverse order would release it while it is still needed.
    RuntimeLockObject(object);
    sGlobalConsoleAppObject = object;
    RuntimeUnlockObject(old);
}

extern "C" OMBRIX_API void ConsoleApplicationInitializer(RuntimeObject* app)
{
    reinterpret_cast<ConsoleApplicationObject*>(app)->reserved = nullptr;
    SetConsoleApplicationObject(app);
}

extern "C" OMBRIX_API bool DaemonizeApp(RuntimeObject*) { return true; }

extern "C" OMBRIX_API void ServiceApplicationQuit(RuntimeObject* app, int32_t)
{
    // Makes sure the class is defined before the hook of its Stop row is read below.
    ServiceApplicationClass();
    // Row 0 must remain Stop, since the handler is cast to that event's signature. Without a
    // handler nothing happens; otherwise shuttingDown is passed as false.
    if (RuntimeCode handler = FindObjectCode(app, sServiceEvents[0].hook))
        reinterpret_cast<void (*)(RuntimeObject*, bool)>(handler)(app, false);
}
