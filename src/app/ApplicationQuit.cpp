/*
 * Decides whether the application may quit and carries a permitted quit out. TestApplicationQuit
 * asks in order the sheets, the CancelClose event and the windows, and the first refusal ends the
 * test; ApplicationQuit then either raises EndException for a quit from code or signals the main
 * loop's shutdown. The flag sInAppUnhandledEvent links the exception event with the quit, so a
 * quit requested in that event takes the shutdown way.
 */
#include "app/ApplicationQuit.h"

#include <ombrix/application.h>
#include <ombrix/exceptions.h>

#include <cmath>

#include "app/ApplicationClass.h"
#include "app/MainLoop.h"
#include "app/threads/RuntimeThread.h"
#include "app/TrayItems.h"
#include "core/exceptions/ExceptionClasses.h"
#include "core/startup/Startup.h"
#include "platform/appkit/Clock.h"
#include "platform/carbon/SysBeep.h"

namespace {

bool sInAppUnhandledEvent = false;

// Clears the quitting byte of the App object whichever way the test ends.
class QuitTestScope {
public:
    explicit QuitTestScope(RuntimeObject* app) : mApp(app)
    {
        // The reference keeps the App object alive through the test, so the destructor can still
        // clear the byte.
        RuntimeLockObject(mApp);
        ApplicationFields(mApp)->quitting = 1;
    }
    ~QuitTestScope()
    {
        ApplicationFields(mApp)->quitting = 0;
        RuntimeUnlockObject(mApp);
    }
    QuitTestScope(const QuitTestScope&) = delete;
    QuitTestScope& operator=(const QuitTestScope&) = delete;

private:
    RuntimeObject* mApp;
};

// Asks one window to close for the quit; false stops the walk.
bool CloseWindowForQuit(Window* window, void*)
{
    ApplicationServices& services = GetApplicationServices();
    // Windows that are not the library's have no say, so the walk goes on past them.
    if (!services.isRuntimeViewWindow || !services.isRuntimeViewWindow(window)) return true;
    RuntimeView* view = services.windowView ? services.windowView(window) : nullptr;
    // A library window without a view cannot be closed, which refuses the quit.
    if (!view) return false;
    bool cancelled = services.unifiedClose && services.unifiedClose(view, true);
    return !cancelled;
}

} // namespace

ApplicationServices& GetApplicationServices()
{
    static constinit ApplicationServices services;
    return services;
}

bool FireApplicationCancelCloseEvent()
{
    RuntimeObject* app = gApplicationObject;
    RuntimeCode handler = FindApplicationHandler(app, ApplicationHook::CancelClose);
    if (!handler) return false;
    return reinterpret_cast<bool (*)(RuntimeObject*)>(handler)(app);
}

bool TestApplicationQuit()
{
    RuntimeObject* app = gApplicationObject;
    if (!app) return true;
    // A second quit request made while the test runs, for instance from CancelClose, is refused
    // here instead of starting a nested walk.
    if (ApplicationFields(app)->quitting) return false;
    QuitTestScope scope(app);

    ApplicationServices& services = GetApplicationServices();
    if (Window* parent = services.frontSheetParent ? services.frontSheetParent() : nullptr) {
        platform::carbon::SysBeep(3);
        if (services.selectWindow) services.selectWindow(parent);
        return false;
    }
    if (FireApplicationCancelCloseEvent()) return false;
    if (services.iterateRuntimeWindowList && !services.iterateRuntimeWindowList(&CloseWindowForQuit, nullptr))
        return false;
    // Comes last, since a refused quit must leave the tray items in place.
    KillAllTrayItems();
    return true;
}

extern "C" OMBRIX_API void ApplicationQuit(RuntimeObject*, int32_t fromCode)
{
    if (!TestApplicationQuit()) return;
    if (fromCode && !sInAppUnhandledEvent) {
        KillAllRunningThreadsExceptMain();
        RaiseExceptionClass(EndExceptionClass());
        return;
    }
    SignalShutdown();
}

extern "C" OMBRIX_API void OX_ApplicationQuit(int32_t) { ApplicationQuit(gApplicationObject, 1); }

bool InApplicationUnhandledEvent() { return sInAppUnhandledEvent; }

bool TryApplicationUnhandledException(RuntimeObject* error)
{
    if (IsExceptionOf(error, ThreadEndExceptionClass())) return true;
    if (IsExceptionOf(error, EndExceptionClass())) return false;
    // An exception that escapes the event itself is not offered to it again.
    if (sInAppUnhandledEvent) return false;
    struct EventScope {
        EventScope() { sInAppUnhandledEvent = true; }
        ~EventScope() { sInAppUnhandledEvent = false; }
    } scope;
    RuntimeObject* app = gApplicationObject;
    RuntimeCode handler = FindApplicationHandler(app, ApplicationHook::UnhandledException);
    if (!handler) return false;
    return reinterpret_cast<bool (*)(RuntimeObject*, RuntimeObject*)>(handler)(app, error);
}

uint32_t GetCurrentEventTimeInTicks()
{
    uint32_t ticks = 0;
    auto pumped = GetApplicationServices().pumpedEventTicks;
    if (pumped && pumped(&ticks)) return ticks;
    // Seconds become 60ths, rounded to the nearest: 1.51 s gives 90.6, plus 0.5 is 91.1, so 91.
    double value = std::floor(platform::appkit::MonotonicSeconds() * 60 + 0.5);
    // Going through 64 bits makes a count past 32 bits wrap around; converting such a double
    // directly would be undefined.
    return uint32_t(uint64_t(value));
}
