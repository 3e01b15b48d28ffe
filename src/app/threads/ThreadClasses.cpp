/*
 * Describes the four threading classes to the language's class system through static tables of
 * constants, parameters, methods, properties and events. Each accessor function owns one static
 * definition, fills it from the tables on its first call and returns the same pointer from then
 * on. The tables tie language names to the functions that implement them, so a signature change
 * there needs a matching row here. Mutex builds on CriticalSection, and the Run event's hook can
 * be read only after Thread has been defined.
 */
#include "app/threads/ThreadClasses.h"

#include <ombrix/threads.h>

#include "app/threads/LockObjects.h"
#include "app/threads/ThreadObject.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/Resolver.h"

namespace {

// The first five are the values ThreadGetState returns. The other three are priorities, which are
// slot counts in the round-robin list: a HighPriority thread owns 10 slots against 5 for a normal
// one, so it gets about twice the turns.
ConstantRow sThreadConstants[] = {
    {0, "Running", 1, "0"},        {0, "Waiting", 1, "1"},        {0, "Suspended", 1, "2"},
    {0, "Sleeping", 1, "3"},       {0, "NotRunning", 1, "4"},     {0, "LowestPriority", 1, "1"},
    {0, "NormalPriority", 1, "5"}, {0, "HighPriority", 1, "10"},
};

// Leaving out wakeEarly means false.
ParamRow sSleepParams[] = {
    {.name = "milliseconds", .parameterType = &integerType},
    {.name = "wakeEarly", .parameterType = &booleanType, .hasDefault = 1, .defaultValue = 0},
};

MethodRow sThreadMethods[] = {
    {.name = "Run", .method = OX_IMPL(threadRun)},
    {.name = "Suspend", .method = OX_IMPL(ThreadSuspend)},
    {.name = "Resume", .method = OX_IMPL(ThreadResume)},
    {.name = "Sleep", OX_PARAMS(sSleepParams), .method = OX_IMPL(ThreadSleep)},
    {.name = "Kill", .method = OX_IMPL(ThreadKill)},
};

// ThreadID and State have no setter: both are derived from the thread's record. StackSize can be
// written only while the thread is not running, Priority at any time.
PropertyRow sThreadProperties[] = {
    {.name = "StackSize", .type = &integerType, OX_GETTER(ThreadGetStackSize), OX_SETTER(ThreadSetStackSize)},
    {.name = "ThreadID", .type = &integerType, OX_GETTER(ThreadGetID)},
    {.name = "Priority", .type = &integerType, OX_GETTER(ThreadGetPriority), OX_SETTER(ThreadSetPriority)},
    {.name = "State", .type = &integerType, OX_GETTER(ThreadGetState)},
};

// ThreadRunHook takes the first row by its index, so Run has to stay first if events are added.
EventRow sThreadEvents[] = {
    {.name = "Run"},
};

// The default of 1 agrees with what SemaphoreInitializer stores, so a semaphore made without an
// argument admits one thread at a time.
ParamRow sSemaphoreConstructorParams[] = {
    {.name = "initialCount", .parameterType = &integerType, .hasDefault = 1, .defaultValue = 1},
};

MethodRow sSemaphoreMethods[] = {
    {.name = "Constructor", OX_PARAMS(sSemaphoreConstructorParams), .method = OX_IMPL(Semaphore_Constructor)},
    {.name = "Signal", .method = OX_IMPL(Semaphore_Signal)},
    {.name = "TrySignal", .returnType = &booleanType, .method = OX_IMPL(Semaphore_TrySignal)},
    {.name = "Release", .method = OX_IMPL(semaphore_release)},
};

MethodRow sCriticalSectionMethods[] = {
    {.name = "Enter", .method = OX_IMPL(criticalsection_enter)},
    {.name = "TryEnter", .returnType = &booleanType, .method = OX_IMPL(CriticalSection_TryEnter)},
    {.name = "Leave", .method = OX_IMPL(criticalsection_leave)},
};

// There is no default, so a Mutex has to be given a name.
ParamRow sMutexConstructorParams[] = {
    {.name = "name", .parameterType = &stringType},
};

// Enter, TryEnter and Leave carry the same names as the rows of CriticalSection, the superclass,
// but lead to the mutex's own functions.
MethodRow sMutexMethods[] = {
    {.name = "Constructor", OX_PARAMS(sMutexConstructorParams), .method = OX_IMPL(MutexContructor)},
    {.name = "Enter", .method = OX_IMPL(MutexLock)},
    {.name = "TryEnter", .returnType = &booleanType, .method = OX_IMPL(MutexTryLock)},
    {.name = "Leave", .method = OX_IMPL(MutexUnlock)},
};

} // namespace

ObjectDefinition* ThreadClass()
{
    static ObjectDefinition sDefinition;
    // The guard covers the whole setup, so the constants and the two debugger entries are also
    // added just once. The definition is static: its address stays valid for the life of the
    // process, and callers must not delete it.
    if (!sDefinition.IsDefined()) {
        DefineClass(sDefinition, {
                                     .name = "Thread",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(ThreadObject),
                                     .initializer = OX_IMPL(ThreadInitializer),
                                     .methods = sThreadMethods,
                                     .properties = sThreadProperties,
                                     .events = sThreadEvents,
                                     .consoleSafe = true,
                                 });
        // The length comes from the table itself, so a new constant needs no other change.
        FillConstants(&sDefinition, sThreadConstants, static_cast<int32_t>(std::size(sThreadConstants)));
        // The debugger finds the running threads by these names.
        AddRelocEntry("DebuggerThreadCount", reinterpret_cast<RuntimeCode>(&DebuggerThreadCount));
        AddRelocEntry("DebuggerThreadLookup", reinterpret_cast<RuntimeCode>(&DebuggerThreadLookup));
    }
    return &sDefinition;
}

ObjectDefinition* SemaphoreClass()
{
    static ObjectDefinition sDefinition;
    // The initializer and finalizer are a pair: one allocates the wait queue, the other deletes
    // it. The object size must be that of SemaphoreObject, since the functions cast the plain
    // object pointer to that type.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Semaphore",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(SemaphoreObject),
                                     .initializer = OX_IMPL(SemaphoreInitializer),
                                     .finalizer = OX_IMPL(SemaphoreFinalizer),
                                     .methods = sSemaphoreMethods,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

ObjectDefinition* CriticalSectionClass()
{
    static ObjectDefinition sDefinition;
    // Mutex names this definition as its superclass, so this may first run from within MutexClass.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "CriticalSection",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(CriticalSectionObject),
                                     .initializer = OX_IMPL(CriticalSectionInitializer),
                                     .finalizer = OX_IMPL(CriticalSectionFinalizer),
                                     .methods = sCriticalSectionMethods,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

ObjectDefinition* MutexClass()
{
    static ObjectDefinition sDefinition;
    // Calling CriticalSectionClass for the super field makes sure that the superclass is defined
    // before Mutex is.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Mutex",
                                     .super = CriticalSectionClass(),
                                     .objectSize = sizeof(MutexObject),
                                     .initializer = OX_IMPL(MutexInitializer),
                                     .finalizer = OX_IMPL(MutexFinalizer),
                                     .methods = sMutexMethods,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

const ObjectHook* ThreadRunHook()
{
    // The event row is written with a name only. Defining the class first lets the hook be read
    // from a table the class system has processed, even when no one has asked for Thread before.
    ThreadClass();
    return sThreadEvents[0].hook;
}
