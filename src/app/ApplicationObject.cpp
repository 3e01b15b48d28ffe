/*
 * Provides the slow path and the context passing for running work under the App object's exception
 * handling. The method found by name is cached with its owner for the inline caller, and work with
 * a context travels through a thread-local slot, since the method takes a plain function.
 */
#include "app/ApplicationObject.h"

#include <ombrix/objects.h>

#include "core/util/Assert.h"
#include "core/classes/ObjectDefinition.h"

namespace detail {

constinit ApplicationObjectServices gApplicationObjectServices;
constinit CachedAppMethod gCallFunctionMethod;

namespace {
constexpr const char* kSource = "Common/runtimemainloop";
}

void CallFunctionWithExceptionHandlingSlow(RuntimeObject* app, void (*function)())
{
    if (!app) ClassicAssertFailed(kSource, __LINE__, "whichObject");
    if (!function) ClassicAssertFailed(kSource, __LINE__, "function");
    // A method cached for another App object is not reused; the lookup then replaces owner and
    // code together.
    if (!gCallFunctionMethod.code || gCallFunctionMethod.owner != app) {
        static const string kMethodName("_CallFunctionWithExceptionHandling");
        gCallFunctionMethod = {app, reinterpret_cast<void (*)(RuntimeObject*, void (*)())>(
                                        FindMethodByName(app, kMethodName))};
    }
    if (!gCallFunctionMethod.code) ClassicAssertFailed(kSource, __LINE__, "fp");
    gCallFunctionMethod.code(app, function);
}

bool HasApplicationObject()
{
    ApplicationObjectServices& services = GetApplicationObjectServices();
    return services.applicationObject && services.applicationObject();
}

namespace {

// The work of the innermost RunWithContext on this thread; the function
// handed to CallFunctionWithExceptionHandling takes no arguments.
struct PendingWork {
    void (*invoke)(void*);
    void* context;
};
thread_local PendingWork tPending{};

void RunPendingWork()
{
    // Copied first, because the work may itself call RunWithContext and overwrite the slot.
    PendingWork work = tPending;
    work.invoke(work.context);
}

} // namespace

void RunWithContext(void (*invoke)(void*), void* context)
{
    PendingWork outer = tPending;
    tPending = {invoke, context};
    CallFunctionWithExceptionHandling(&RunPendingWork);
    // Restores the enclosing call's work; for an outermost call that is the null pair.
    tPending = outer;
}

} // namespace detail
