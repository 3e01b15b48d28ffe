#include "app/ApplicationObject.h"

#include <ombrix/objects.h>

#include "core/util/Assert.h"
#include "core/classes/ObjectDefinition.h"

ApplicationObjectServices& GetApplicationObjectServices()
{
    static constinit ApplicationObjectServices services;
    return services;
}

namespace {

constexpr const char* kSource = "Common/runtimemainloop";

// The method is looked up once and kept, together with the App object it
// came from (a new App object is looked up afresh).
struct CachedMethod {
    RuntimeObject* owner = nullptr;
    RuntimeCode code = nullptr;
};
CachedMethod sCallFunction;

} // namespace

void CallFunctionWithExceptionHandling(void (*function)())
{
    ApplicationObjectServices& services = GetApplicationObjectServices();
    RuntimeObject* app = services.applicationObject ? services.applicationObject() : nullptr;
    if (!app) ClassicAssertFailed(kSource, __LINE__, "whichObject");
    if (!function) ClassicAssertFailed(kSource, __LINE__, "function");
    if (!sCallFunction.code || sCallFunction.owner != app) {
        sCallFunction.owner = app;
        static const string kMethodName("_CallFunctionWithExceptionHandling");
        sCallFunction.code = FindMethodByName(app, kMethodName);
    }
    if (!sCallFunction.code) ClassicAssertFailed(kSource, __LINE__, "fp");
    reinterpret_cast<void (*)(RuntimeObject*, void (*)())>(sCallFunction.code)(app, function);
}

namespace detail {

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
    PendingWork work = tPending;
    work.invoke(work.context);
}

} // namespace

void RunWithContext(void (*invoke)(void*), void* context)
{
    PendingWork outer = tPending;
    tPending = {invoke, context};
    CallFunctionWithExceptionHandling(&RunPendingWork);
    tPending = outer;
}

} // namespace detail
