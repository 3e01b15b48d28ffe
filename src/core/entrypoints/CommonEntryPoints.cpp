// Small entry points for the language's global functions and the
// compiler's helpers: time, beeping, the hook compiled loops call, user
// cancel, cursors, colours, the App and System objects, windows, focus,
// DoEvents, Apple events, URLs and numeric conversions.
#include "core/entrypoints/CommonEntryPoints.h"

#include <ombrix/exceptions.h>
#include <ombrix/globals.h>

#include <cstring>

#include "core/util/Assert.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/entrypoints/NeighbourServices.h"
#include "core/startup/Startup.h"
#include "core/entrypoints/ToolboxHelpers.h"
#include "platform/appkit/SystemColors.h"
#include "platform/carbon/Clock.h"
#include "platform/carbon/InternetConfig.h"
#include "platform/carbon/SysBeep.h"
#include "platform/carbon/UserCancel.h"
#include "text/TextEncoding.h"

// The class definitions of other subsystems; nil-addressed while they are
// not part of the build.
ObjectDefinition* MouseCursorClass() __attribute__((weak));
ObjectDefinition* SystemClass() __attribute__((weak));

namespace {

uint32_t sLastTick = 0;      // the tick of the last background-task pass
uint32_t sLastStopCheck = 0; // the tick of the last user-cancel check
bool sStopChecked = false;   // whether a user-cancel check has run yet

NeighbourServices& Services() { return GetNeighbourServices(); }

uint32_t Packed(platform::appkit::RGBColor16 color)
{
    return (uint32_t(color.red / 257) << 16) | (uint32_t(color.green / 257) << 8) | uint32_t(color.blue / 257);
}

uint32_t ThemeColor(int32_t index) { return Services().themeColor ? Services().themeColor(index) : 0; }

// Visits the library's open windows, front to back.
template <typename Visit>
void ForEachWindow(Visit&& visit)
{
    if (!Services().forEachWindow) return;
    Services().forEachWindow(
        [](RuntimeObject* window, void* refcon) { return (*static_cast<Visit*>(refcon))(window); }, &visit);
}

} // namespace

// ---- Time and sound ----

extern "C" OMBRIX_API uint32_t RuntimeTicks(void) { return platform::carbon::TickCount(); }

extern "C" OMBRIX_API double RuntimeMicroseconds(void)
{
    const uint64_t micro = platform::carbon::Microseconds();
    return double(uint32_t(micro >> 32)) * 65536.0 * 65536.0 + double(uint32_t(micro));
}

extern "C" OMBRIX_API void RuntimeBeep(void) { platform::carbon::SysBeep(0); }

// ---- Background work for compiled loops ----

extern "C" OMBRIX_API void RuntimeBackgroundTask(void)
{
    const uint32_t now = RuntimeTicks();
    if (now == sLastTick) return;
    sLastTick = now;
    if (Services().triggerBackgroundTasks) Services().triggerBackgroundTasks(true);
    // At the first call, after more than 60 ticks, and when the counter went back.
    if (!sStopChecked || now < sLastStopCheck || now - sLastStopCheck > 60) {
        sStopChecked = true;
        if (Services().checkCommandStop) Services().checkCommandStop();
        sLastStopCheck = now;
    }
    if (gDebugBuild) {
        if (Services().netIdle) Services().netIdle(true);
        if (Services().pollPollableList) Services().pollPollableList();
        if (InterruptKeyPressed() && Services().debugBreakASAP) Services().debugBreakASAP();
    }
    // The tick the work ended in, so that work lasting a tick does not run
    // the tasks again at once.
    sLastTick = RuntimeTicks();
}

void ResetBackgroundTaskTimingForTesting()
{
    sLastTick = 0;
    sLastStopCheck = 0;
    sStopChecked = false;
}

bool InterruptKeyPressed() { return platform::carbon::CheckEventQueueForInterruptKey(); }

extern "C" OMBRIX_API bool getUserCancelled(void)
{
    return Services().hasCommandStop && Services().hasCommandStop();
}

// ---- Cursors and colours ----

RuntimeObject* getStandardCursorObject(int32_t number)
{
    if (!MouseCursorClass) return nullptr;
    RuntimeObject* cursor = CreateInstance(MouseCursorClass());
    if (cursor && Services().setStandardCursor) Services().setStandardCursor(cursor, number);
    return cursor;
}

extern "C" OMBRIX_API RuntimeObject* getArrowCursor(void) { return getStandardCursorObject(0); }
extern "C" OMBRIX_API RuntimeObject* getIBeamCursor(void) { return getStandardCursorObject(1); }
extern "C" OMBRIX_API RuntimeObject* getWatchCursor(void) { return getStandardCursorObject(4); }

extern "C" OMBRIX_API uint32_t getFrameColor(void) { return ThemeColor(0); }
extern "C" OMBRIX_API uint32_t getFillColor(void) { return ThemeColor(1); }
extern "C" OMBRIX_API uint32_t getTextColor(void) { return ThemeColor(2); }
extern "C" OMBRIX_API uint32_t getLightTingeColor(void) { return ThemeColor(3); }
extern "C" OMBRIX_API uint32_t getDarkTingeColor(void) { return ThemeColor(4); }
extern "C" OMBRIX_API uint32_t getLightBevelColor(void) { return ThemeColor(5); }
extern "C" OMBRIX_API uint32_t getDarkBevelColor(void) { return ThemeColor(6); }

extern "C" OMBRIX_API uint32_t GetDisabledTextColor(void)
{
    return Packed(platform::appkit::ThemeTextColor(platform::appkit::kThemeTextColorDisabled, 32, true));
}

extern "C" OMBRIX_API uint32_t getHilightColor(void) { return Packed(platform::appkit::HighlightColor()); }

extern "C" OMBRIX_API bool IsCMMClick(void) { return Services().isContextualClick && Services().isContextualClick(); }

// ---- Objects ----

extern "C" OMBRIX_API RuntimeObject* getAppObject(void)
{
    RuntimeObject* app = Services().applicationObject ? Services().applicationObject() : nullptr;
    RuntimeLockObject(app);
    return app;
}

extern "C" OMBRIX_API RuntimeObject* getSystemObject(void)
{
    return SystemClass ? CreateInstance(SystemClass()) : nullptr;
}

extern "C" OMBRIX_API RuntimeObject* getAppleEventTarget(stringStorage*, stringStorage*) { return nullptr; }

extern "C" OMBRIX_API RuntimeObject* newAppleEventTarget(stringStorage*, stringStorage*, stringStorage*,
                                                         stringStorage*)
{
    return nullptr;
}

uint32_t FourCharCodeOf(const string& text)
{
    if (text.Length() == 0) return 0x3F3F3F3F; // '????'
    const string roman = ConvertEncoding(text, kEncodingMacRoman);
    uint32_t code = 0;
    for (long i = 0; i < 4; ++i)
        code = (code << 8) | (i < roman.Length() ? static_cast<unsigned char>(roman[i]) : 0u);
    return code;
}

extern "C" OMBRIX_API RuntimeObject* newAppleEventObject(stringStorage* eventClass, stringStorage* eventID,
                                                         stringStorage* signature)
{
    if (!Services().newAppleEvent) return nullptr;
    const string target(signature);
    return Services().newAppleEvent(FourCharCodeOf(string(eventClass)), FourCharCodeOf(string(eventID)),
                                    target.Length() ? FourCharCodeOf(target) : 0);
}

// ---- Windows and focus ----

extern "C" OMBRIX_API int32_t getWindowCount(void)
{
    int32_t count = 0;
    ForEachWindow([&](RuntimeObject*) {
        ++count;
        return true;
    });
    return count;
}

extern "C" OMBRIX_API RuntimeObject* getWindow(int32_t index)
{
    RuntimeObject* found = nullptr;
    if (index < 0) return nullptr;
    int32_t i = 0;
    ForEachWindow([&](RuntimeObject* window) {
        if (i++ != index) return true;
        found = window;
        return false;
    });
    RuntimeLockObject(found);
    return found;
}

extern "C" OMBRIX_API void formSetFocus(RuntimeObject* control)
{
    if (!control) return;
    void* pane = Services().paneOfControl ? Services().paneOfControl(control) : nullptr;
    if (pane) {
        if (Services().setFocusPane) Services().setFocusPane(pane);
    } else if (Services().setControlFocus) {
        Services().setControlFocus(control);
    }
}

extern "C" OMBRIX_API void clearFocus(void)
{
    if (Services().invalidateFocus) Services().invalidateFocus();
}

extern "C" OMBRIX_API void* WindowToWindowPtr(RuntimeObject* window)
{
    return Services().windowHandle && window ? Services().windowHandle(window) : nullptr;
}

extern "C" OMBRIX_API void RuntimeDoEvents(int32_t milliseconds)
{
    if (Services().modalEvents) Services().modalEvents(false, false);
    if (milliseconds >= 0 && Services().threadSleepCurrent) Services().threadSleepCurrent(milliseconds);
}

void InvalidateChangedBackdrops()
{
    if (Services().invalidateChangedBackdrops) Services().invalidateChangedBackdrops();
}

// ---- URLs ----

int32_t LaunchURL(const string& url, bool)
{
    // Without Internet Config nothing can open the URL, and that is a failure.
    if (!ConnectToInternetConfig()) return platform::carbon::kICLaunchFailedErr;
    const string roman = ConvertEncoding(url, kEncodingMacRoman);
    long start = 0;
    long end = roman.Length();
    return platform::carbon::ICLaunchURL(InternetConfigInstance(), "", roman.CString(), roman.Length(), &start,
                                         &end);
}

extern "C" OMBRIX_API void GlobalShowURL(stringStorage* url) { LaunchURL(string(url), true); }

// ---- Compiler helpers ----

extern "C" OMBRIX_API void RuntimeNilObject(void) { RaiseNilObjectException(); }
