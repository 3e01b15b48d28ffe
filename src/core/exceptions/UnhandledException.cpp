// The last line of defence: an exception no handler took is offered to the
// App object; when nothing takes it the application ends, after a dialog
// (also written to standard error) unless it was the EndException of a quit.
#include <ombrix/application.h>
#include <ombrix/exceptions.h>

#include <cstdio>
#include <string>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/exceptions/ExceptionClasses.h"
#include "core/ObjectModel.h"
#include "core/startup/Startup.h"
#include "core/startup/StartupServices.h"
#include "platform/appkit/Alert.h"
#include "text/String.h"

namespace {

std::string UTF8Of(stringStorage* storage)
{
    string text = string(storage).GetUTF8String();
    return std::string(text.CString(), size_t(text.Length()));
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with)
{
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
    return text;
}

} // namespace

bool IsExceptionOf(RuntimeObject* exception, const ObjectDefinition* defn)
{
    RuntimeClass* cls = defn ? LookupObjectDefinition(defn) : nullptr;
    return exception && cls && RuntimeObjectIsa(exception, cls);
}

UnhandledExceptionText DescribeUnhandledException(RuntimeObject* exception)
{
    UnhandledExceptionText text;
    text.message = ReplaceAll("An exception of class %1 was not handled.  The application must shut down.", "%1",
                              ClassNameOf(RuntimeClassOf(exception)));
    auto* fields = reinterpret_cast<RuntimeExceptionObject*>(exception);
    if (fields->Message && fields->Message->length > 0)
        text.explanation += "Exception Message: " + UTF8Of(fields->Message) + "\r";
    if (fields->ErrorNumber != 0) text.explanation += "Exception Error Number: " + std::to_string(fields->ErrorNumber);
    return text;
}

extern "C" OMBRIX_API bool UnhandledExceptionFilter(RuntimeObject* exception)
{
    StartupServices& services = GetStartupServices();
    if (services.tryApplicationUnhandledException && services.tryApplicationUnhandledException(exception))
        return true;
    if (services.isAppShuttingDown && services.isAppShuttingDown()) return true;
    UnhandledException(exception);
    return false;
}

extern "C" OMBRIX_API void UnhandledException(RuntimeObject* exception)
{
    if (!exception) return;
    if (IsExceptionOf(exception, EndExceptionClass())) {
        // A quit from compiled code: close the windows, then shut the
        // services down as the end of the run would, so that data files
        // are closed and temporary files deleted before the process ends.
        CallService(GetStartupServices().fireCloseEvents);
        ShutDownServices();
        ExitToShell(0);
        return;
    }

    UnhandledExceptionText text = DescribeUnhandledException(exception);
    std::string console = text.message + "\n";
    if (!text.explanation.empty()) console += ReplaceAll(text.explanation, "\r", "\n") + "\n";
    std::fputs(console.c_str(), stderr);
    std::fflush(stderr);

    platform::appkit::AlertRequest alert;
    alert.style = platform::appkit::AlertStyle::Stop;
    alert.message = text.message;
    alert.explanation = text.explanation;
    alert.buttons = {"OK"};
    alert.defaultButton = 0;
    platform::appkit::RunAlert(alert);
    ExitToShell(1);
}
