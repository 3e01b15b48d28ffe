/*
 * Reports failed checks. Both run-time entry points meet in DisplayRuntimeErrorAlert, which writes
 * to standard error and then calls the current delegate, a GUIAssert if none is installed. The
 * classic form uses no delegate: it prints one line and aborts.
 */
#include "core/util/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/appkit/Alert.h"

namespace {

AssertDelegate* sAssertDelegate = nullptr;

ConsoleAssert& ConsoleReporter()
{
    // Created on first use and never freed, so reports work during exit.
    static ConsoleAssert* reporter = new ConsoleAssert;
    return *reporter;
}

// A length-prefixed text of at most 255 bytes, as the alert's parameters are.
std::string Param(const char* text)
{
    std::string s = text ? text : "";
    if (s.size() > 255) s.resize(255);
    return s;
}

// The search resumes behind the inserted text, so a replacement that itself contains the pattern
// cannot loop forever. The pattern must not be empty.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with)
{
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
    return text;
}

} // namespace

bool ConsoleAssert::AssertFired(const char* file, long line, const char* condition, const char* message)
{
    char buffer[1024];
    // snprintf cuts a longer report at 1023 characters and still ends it with a null byte.
    snprintf(buffer, sizeof buffer,
             "Runtime Error\nPlease report what caused this error along with the information below.\n"
             "%s: %d\nFailure Condition: %s\n%s",
             file ? file : "", static_cast<int>(line), condition ? condition : "", message ? message : "");
    fputs(buffer, stderr);
    fflush(stderr);
    return true;
}

bool GUIAssert::AssertFired(const char* file, long line, const char* condition, const char* message)
{
    std::string location = file ? file : "";
    if (line != 0) location += ":" + std::to_string(line);

    std::string text = "Runtime Error\r\rLocation: ^0\rFailure Condition: ^1\rFailure Message: ^2";
    text = ReplaceAll(text, "^0", Param(location.c_str()));
    text = ReplaceAll(text, "^1", Param(condition));
    text = ReplaceAll(text, "^2", Param(message));

    platform::appkit::AlertRequest alert;
    alert.style = platform::appkit::AlertStyle::Caution;
    alert.message = text;
    alert.explanation = "Please report what caused this error along with all of the details above.";
    alert.buttons = {"Continue", "Quit"};
    alert.defaultButton = 1;
    alert.cancelButton = -1;
    // Answer 0 is the first button, "Continue". Any other ends the process through exit, which
    // still runs exit handlers and static destructors, unlike the abort of the classic form.
    if (platform::appkit::RunAlert(alert) == 0) return true;
    std::exit(EXIT_FAILURE);
}

// Only the pointer is kept, so the delegate must outlive its use here. Passing null makes the next
// report install the GUIAssert again.
void InstallAssertDelegate(AssertDelegate* delegate) { sAssertDelegate = delegate; }

AssertDelegate* GetCurrentAssertDelegate() { return sAssertDelegate; }

void ClassicAssertFailed(const char* file, unsigned line, const char* condition)
{
    fprintf(stderr, "%s:%u: failed assertion `%s'\n", file, line, condition);
    fflush(stderr);
    std::abort();
}

extern "C" OMBRIX_API void DisplayRuntimeErrorAlert(long code, long severity, const char* file, long line,
                                                    const char* condition, const char* message)
{
    (void)code;
    (void)severity;
    // Written first, so that the text is already out if the delegate ends the process.
    ConsoleReporter().AssertFired(file, line, condition, message);
    if (!sAssertDelegate) {
        static GUIAssert* gui = new GUIAssert;
        sAssertDelegate = gui;
    }
    // The answer is not passed on: a delegate that wants to stop the program must end it itself,
    // as GUIAssert does.
    sAssertDelegate->AssertFired(file, line, condition, message);
}

extern "C" OMBRIX_API void DisplayRuntimeError(long severity, const char* file, long line, const char* condition,
                                               const char* message)
{
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, severity, file, line, condition, message);
}
