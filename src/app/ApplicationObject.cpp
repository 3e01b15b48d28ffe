#include "app/ApplicationObject.h"

#include "core/Assert.h"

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
    ApplicationMethod code = nullptr;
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
        sCallFunction.code =
            services.findMethodByName ? services.findMethodByName(app, "_CallFunctionWithExceptionHandling") : nullptr;
    }
    if (!sCallFunction.code) ClassicAssertFailed(kSource, __LINE__, "fp");
    reinterpret_cast<void (*)(RuntimeObject*, void (*)())>(sCallFunction.code)(app, function);
}
