// The System module's own members: mouse and pen state, the keyboard
// script, Gestalt, the environment, the command line, the system log and
// localized strings.
#include <ombrix/exceptions.h>
#include <ombrix/system.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/services/SystemClasses.h"
#include "app/services/SystemLog.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/exceptions/ExceptionClasses.h"
#include "core/startup/Startup.h"
#include "core/util/NumberText.h"
#include "platform/appkit/InputState.h"
#include "platform/carbon/Gestalt.h"
#include "platform/carbon/KeyScript.h"
#include "platform/corefoundation/LocalizedString.h"
#include "text/String.h"
#include "text/TextEncoding.h"

namespace appkit = platform::appkit;
namespace carbon = platform::carbon;

// Part of the media services; without them there is no QuickTime.
bool IsQuicktimeInstalled() __attribute__((weak));

extern "C" {
OMBRIX_API double gTabletPenPressure = 0;
OMBRIX_API int32_t gTabletPenType = 0;
OMBRIX_API uint32_t gTabletPenButtons = 0;
}

namespace {

// The arguments, empty when start-up has not kept them.
int ArgumentCount() { return gArgv ? gArgc : 0; }

// The syslog priority of a log level; unknown levels are informational.
int PriorityOfLevel(int32_t level)
{
    if (level >= kLogLevelEmergency && level <= kLogLevelDebug) return level - kLogLevelEmergency;
    return 6;
}

// The text as UTF-8 bytes, zero bytes included.
std::string UTF8Text(stringStorage* s)
{
    const string utf8 = string(s).GetUTF8String();
    return std::string(utf8.CString(), size_t(utf8.Length()));
}

bool HasZeroByte(const std::string& text) { return text.find('\0') != std::string::npos; }

} // namespace

extern "C" OMBRIX_API int32_t getMouseX(RuntimeObject*) { return int32_t(appkit::CurrentMouseLocation().x); }

extern "C" OMBRIX_API int32_t getMouseY(RuntimeObject*) { return int32_t(appkit::CurrentMouseLocation().y); }

extern "C" OMBRIX_API bool getMouseDown(RuntimeObject*) { return appkit::PressedMouseButtons() & 1; }

extern "C" OMBRIX_API int32_t systemGetKeyScript(RuntimeObject*)
{
    return carbon::GetScriptManagerVariable(carbon::smKeyScript);
}

extern "C" OMBRIX_API void systemSetKeyScript(RuntimeObject*, intptr_t, int32_t script)
{
    carbon::KeyScript(int16_t(script));
}

extern "C" OMBRIX_API bool QTInstalledGetter(RuntimeObject*) { return IsQuicktimeInstalled && IsQuicktimeInstalled(); }

extern "C" OMBRIX_API RuntimeObject* systemGetQTInstallStatus(RuntimeObject*)
{
    return CreateInstance(QuicktimeInstallStatusClass());
}

extern "C" OMBRIX_API double SystemGetPenPressure(RuntimeObject*) { return gTabletPenPressure; }

extern "C" OMBRIX_API int32_t SystemGetPenType(RuntimeObject*) { return gTabletPenType; }

extern "C" OMBRIX_API bool SystemGetPenButton(RuntimeObject*, int32_t index)
{
    if (index < 0 || index > 31) return false;
    return (gTabletPenButtons >> index) & 1;
}

extern "C" OMBRIX_API bool systemGestalt(RuntimeObject*, stringStorage* code, int32_t* result)
{
    if (!result) {
        RaiseNilObjectException();
        return false;
    }
    *result = 0;
    return carbon::Gestalt(StringToFourCharCode(string(code)), result) == 0;
}

extern "C" OMBRIX_API stringStorage* SystemGetCommandLine(RuntimeObject*)
{
    static string sCommandLine;
    static bool sBuilt = false;
    if (!sBuilt) {
        std::string text;
        for (int i = 0; i < ArgumentCount(); ++i) {
            if (i) text += ' ';
            if (gArgv[i]) text += gArgv[i];
        }
        sCommandLine = string::FromBytes(text.data(), text.size(), GetSystemEncoding());
        sBuilt = true;
    }
    return sCommandLine.ExtractStringStorage();
}

extern "C" OMBRIX_API stringStorage* SystemGetEnvVariable(RuntimeObject*, stringStorage* name)
{
    const std::string key = UTF8Text(name);
    // No variable has a zero byte in its name: the C name would be a shorter, other one.
    if (key.empty() || HasZeroByte(key)) return nullptr;
    const char* value = std::getenv(key.c_str());
    if (!value) return nullptr;
    string text = string::FromBytes(value, std::strlen(value), kEncodingASCII);
    // Values beyond ASCII are the environment's UTF-8, not ASCII.
    if (!text.ContainsOnlyASCII()) text.SetEncoding(kEncodingUTF8);
    return text.ExtractStringStorage();
}

extern "C" OMBRIX_API void SystemSetEnvVariable(RuntimeObject*, stringStorage* name, stringStorage* value)
{
    const std::string key = UTF8Text(name);
    if (key.empty()) return;
    const std::string text = UTF8Text(value);
    // A zero byte would cut the name or the value short and set another
    // variable or another value: refused, and nothing changes.
    if (HasZeroByte(key) || HasZeroByte(text)) {
        RaiseExceptionClassWMessage(UnsupportedFormatExceptionClass(),
                                    string("An environment variable's name and value cannot hold a zero byte."), 0);
        return;
    }
    // setenv refuses a name with "=" in it and changes nothing.
    setenv(key.c_str(), text.c_str(), 1);
}

extern "C" OMBRIX_API void SystemLogger(RuntimeObject*, int32_t level, stringStorage* message)
{
    const std::string text = UTF8Text(message);
    if (text.empty()) return;
    const char* identity = ArgumentCount() > 0 ? gArgv[0] : nullptr;
    if (auto write = GetSystemLogSink().write) write(identity, PriorityOfLevel(level), text.c_str());
}

extern "C" OMBRIX_API void SystemDebugLogger(RuntimeObject*, stringStorage* message)
{
    const string text(message);
    if (text.Length() == 0) return;
    std::fwrite(text.CString(), 1, size_t(text.Length()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

extern "C" OMBRIX_API stringStorage* SystemGetLocalizedString(RuntimeObject*, stringStorage* name,
                                                              stringStorage* defaultValue)
{
    const std::string key = UTF8Text(name);
    const std::string answer = platform::corefoundation::CFBundleCopyLocalizedString(key, UTF8Text(defaultValue), "");
    if (answer == key) return string(defaultValue).ExtractStringStorage();
    return string::FromBytes(answer.data(), answer.size(), kEncodingUTF8).ExtractStringStorage();
}
