// The sequence of entry points a compiled application calls: the start
// callback, the platform application, the built-in classes, the run and
// the shut-down that follows it.
#include "core/startup/Startup.h"

#include <cstdlib>

#include "core/util/Assert.h"
#include "core/startup/StartupServices.h"

RuntimeObject* gApplicationObject = nullptr;
bool gDebugBuild = false;

namespace {

RuntimeStartCallback gInitAfterFramework = nullptr;
bool sRunStarted = false;
// Nonzero only while the mainloop service is running; read through InMainLoop.
uint8_t gInMainLoop = 0;

} // namespace

extern "C" OMBRIX_API void RunFrameworkInitialization(RuntimeStartCallback callback)
{
    OX_CLASSIC_ASSERT_TEXT(callback, "fpCallback");
    gInitAfterFramework = callback;
}

void RunStartCallback()
{
    if (gInitAfterFramework) gInitAfterFramework();
}

extern "C" OMBRIX_API void RuntimeInit(void) { CallService(GetStartupServices().initCocoa); }

extern "C" OMBRIX_API void DebugRuntimeInit(void)
{
    // Set before RuntimeInit, so whatever initCocoa runs already sees the flag.
    gDebugBuild = true;
    RuntimeInit();
}

extern "C" OMBRIX_API void RuntimeInitExternalClasses(void)
{
    StartupServices& services = GetStartupServices();
    CallService(services.createApplicationClass);
    CallService(services.createControlClasses);
    CallService(services.createIntrinsicFunctions);
    CallService(services.loadPlugins);
}

// Reached from the end of RuntimeRun and from UnhandledException when an EndException ends the
// program. It keeps no record of having run.
void ShutDownServices()
{
    StartupServices& services = GetStartupServices();
    CallService(services.netTerm);
    CallService(services.destroyFloaters);
    CallService(services.releaseEventFilter);
    CallService(services.serialShutdown);
    CallService(services.shutdownInternetConfig);
    CallService(services.stopAllSounds);
    CallService(services.shutdownPrinter);
    CallService(services.appearanceShutdown);
    CallService(services.editControlShellShutdown);
    CallService(services.runShutdownAll);
}

extern "C" OMBRIX_API void RuntimeRun(void)
{
    // Only the first call runs; a later or nested one returns at once, since nothing but the test
    // reset clears the flag.
    if (sRunStarted) return;
    sRunStarted = true;

    StartupServices& services = GetStartupServices();
    gInMainLoop = 1;
    CallService(services.mainloop);
    gInMainLoop = 0;

    // Read after the loop, and nil for a console application, whose object is kept by its own
    // service. Close fires before the unlock because the event needs the object alive, and the
    // services shut down only after that.
    if (RuntimeObject* app = gApplicationObject) {
        if (services.fireApplicationEvent) services.fireApplicationEvent(app, ApplicationEvent::Close);
        // The Application finalizer clears gApplicationObject when this was
        // the last reference; otherwise the pointer is left as it is.
        RuntimeUnlockObject(app);
    }
    ShutDownServices();
}

extern "C" OMBRIX_API int32_t RuntimeExit(void) { return 0; }

extern "C" OMBRIX_API bool RuntimeThreed(void)
{
    StartupServices& services = GetStartupServices();
    // A missing entry counts as false, so without threeDLook the answer is false. When both
    // services answer true, the appearance manager wins and the result is also false.
    bool threed = services.threeDLook && services.threeDLook();
    bool appearance = services.appearanceManagerInstalled && services.appearanceManagerInstalled();
    return threed && !appearance;
}

extern "C" OMBRIX_API void CarbonDebug(stringStorage*) {}

extern "C" OMBRIX_API void RebuildMacMenuBar(void) {}

void ExitToShell(int status)
{
    // An installed exit service replaces std::exit completely; if it returns, so does this
    // function, and callers must be ready for that.
    if (auto exitToShell = GetStartupServices().exitToShell) {
        exitToShell(status);
        return;
    }
    std::exit(status);
}

bool InMainLoop() { return gInMainLoop != 0; }

void ResetStartupForTesting()
{
    gInitAfterFramework = nullptr;
    sRunStarted = false;
    gInMainLoop = 0;
    gApplicationObject = nullptr;
    gDebugBuild = false;
    ResetApplicationObjectForTesting();
    ResetPlatformStartupForTesting();
    ResetStoredFilesForTesting();
}
