// Exceptions nobody handled: the App object's UnhandledException event, and
// the dialog and the end of the process when nothing takes them.
#include "AppTestSupport.h"

#include "core/startup/Startup.h"
#include "platform/appkit/Alert.h"

namespace {

using namespace apptest;
using Strings = std::vector<std::string>;

// StartupTest does not touch the alert history, so it is emptied here; otherwise an alert from an
// earlier test would be found by the checks for an empty history or a single alert.
class Unhandled : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        platform::appkit::ClearAlertHistory();
    }
};

// An App object whose Open event raises NilObjectException.
RuntimeObject* RegisterRaisingApp(AppBehaviour behaviour)
{
    // Replaces any open handler the caller passed. The event runs during the registration below,
    // so the exception has been dealt with by the time this function returns.
    behaviour.open = [] { RaiseNilObjectException(); };
    RuntimeObject* app = RuntimeNewObject(MakeAppClass(behaviour));
    RuntimeRegisterAppObject(app);
    return app;
}

TEST_F(Unhandled, AnExceptionInTheOpenEventReachesUnhandledException)
{
    RuntimeObject* app = RegisterRaisingApp({.unhandledException = [](RuntimeObject*) { return true; }});
    // Compares just the last two entries, so whatever start-up logged before the Open event does
    // not matter.
    Strings tail(Log().end() - 2, Log().end());
    EXPECT_EQ(tail, (Strings{"Open", "UnhandledException NilObjectException"}));
    EXPECT_TRUE(platform::appkit::AlertHistory().empty());
    // Gives back the reference from RuntimeNewObject. The one the registration holds is released
    // in TearDown through gApplicationObject.
    RuntimeUnlockObject(app);
}

TEST_F(Unhandled, WhenNothingHandlesItTheDialogExplainsAndTheApplicationEnds)
{
    // A handler that returns false and a class without the handler must end the same way, so both
    // go through the same checks.
    for (bool implemented : {true, false}) {
        Log().clear();
        platform::appkit::ClearAlertHistory();
        AppBehaviour behaviour;
        if (implemented) behaviour.unhandledException = [](RuntimeObject*) { return false; };
        testing::internal::CaptureStderr();
        RuntimeObject* app = RegisterRaisingApp(behaviour);
        std::string console = testing::internal::GetCapturedStderr();

        const char* message = "An exception of class NilObjectException was not handled.  The application must shut down.";
        EXPECT_EQ(console, std::string(message) + "\n");
        ASSERT_EQ(platform::appkit::AlertHistory().size(), 1u);
        const platform::appkit::AlertRequest& alert = platform::appkit::AlertHistory().back();
        EXPECT_EQ(alert.style, platform::appkit::AlertStyle::Stop);
        EXPECT_EQ(alert.message, message);
        EXPECT_EQ(alert.explanation, "");
        // The fake only logs and returns, which is why the test can go on after the application
        // has ended.
        EXPECT_EQ(Log().back(), "exitToShell 1");
        // The second round registers another App, so the first is taken down by hand: one unlock
        // for the reference from RuntimeNewObject and one for the registration's.
        gApplicationObject = nullptr;
        RuntimeUnlockObject(app);
        RuntimeUnlockObject(app);
    }
}

TEST_F(Unhandled, TheExplanationGivesTheMessageAndTheErrorNumberWhenThereAreAny)
{
    struct Row {
        const char* message;
        int32_t number;
        const char* explanation;
    };
    // A null or empty message and a zero number each leave out their part. The carriage return
    // belongs to the message part and is there even when no number follows; a negative number
    // counts as present.
    const Row rows[] = {
        {nullptr, 0, ""},
        {"", 0, ""},
        {"disk full", 0, "Exception Message: disk full\r"},
        {nullptr, -43, "Exception Error Number: -43"},
        {"no such file", 43, "Exception Message: no such file\rException Error Number: 43"},
    };
    for (const Row& row : rows) {
        RuntimeObject* exception = NewException(Compiled().outOfBounds, row.message, row.number);
        UnhandledExceptionText text = DescribeUnhandledException(exception);
        EXPECT_EQ(text.message,
                  "An exception of class OutOfBoundsException was not handled.  The application must shut down.");
        EXPECT_EQ(text.explanation, row.explanation) << (row.message ? row.message : "nil") << " " << row.number;
        RuntimeUnlockObject(exception);
    }
}

TEST_F(Unhandled, TheConsoleGetsTheExplanationOneLineAPart)
{
    RuntimeObject* exception = NewException(Compiled().nilObject, "gone", 5);
    testing::internal::CaptureStderr();
    UnhandledException(exception);
    // The console text is the alert's text with each carriage return turned into a newline and one
    // more newline at the end. The alert itself, checked below, keeps the carriage return.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "An exception of class NilObjectException was not handled.  The application must shut down.\n"
              "Exception Message: gone\nException Error Number: 5\n");
    EXPECT_EQ(platform::appkit::AlertHistory().back().explanation, "Exception Message: gone\rException Error Number: 5");
    RuntimeUnlockObject(exception);
}

TEST_F(Unhandled, AnEndExceptionClosesTheWindowsShutsDownAndEndsQuietly)
{
    RuntimeObject* exception = NewException(Compiled().endException);
    testing::internal::CaptureStderr();
    UnhandledException(exception);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The whole log can be compared because no App was registered and SetUp emptied it. The order
    // counts: close events come first, the shut-down tasks run after the services have ended, and
    // the exit has status 0, not 1.
    EXPECT_EQ(Log(), (Strings{"fireCloseEvents", "netTerm", "destroyFloaters", "releaseEventFilter", "serialShutdown",
                              "shutdownInternetConfig", "stopAllSounds", "shutdownPrinter", "appearanceShutdown",
                              "editControlShellShutdown", "runShutdownAll", "exitToShell 0"}));
    EXPECT_TRUE(platform::appkit::AlertHistory().empty());
    RuntimeUnlockObject(exception);
}

TEST_F(Unhandled, WhileShuttingDownTheFilterTakesTheException)
{
    GetStartupServices().isAppShuttingDown = [] { return true; };
    RuntimeObject* exception = NewException(Compiled().nilObject);
    // True means the exception was taken. The empty log and alert history show that it was dropped
    // without a dialog or an exit.
    EXPECT_TRUE(UnhandledExceptionFilter(exception));
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(platform::appkit::AlertHistory().empty());
    RuntimeUnlockObject(exception);
}

TEST_F(Unhandled, AThreadEndExceptionNeverReachesTheEventNorTheDialog)
{
    RuntimeObject* app = RuntimeNewObject(MakeAppClass({.unhandledException = [](RuntimeObject*) { return false; }}));
    // Set directly instead of by registration, which would run start-up and fill the log. TearDown
    // releases the object's one reference through this pointer, so the test does not unlock it.
    gApplicationObject = app;
    RuntimeObject* exception = NewException(Compiled().threadEndException);
    EXPECT_TRUE(UnhandledExceptionFilter(exception));
    EXPECT_TRUE(Log().empty());
    RuntimeUnlockObject(exception);
}

TEST_F(Unhandled, TheProcessEndsWithAFailureStatusAfterTheDialog)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The fake would return and the process would live on; with no hook set, the process really
    // exits. The thread-safe style repeats the test, this line included, in the child process.
    GetStartupServices().exitToShell = nullptr;
    RuntimeObject* exception = NewException(Compiled().nilObject, "bad", 2);
    EXPECT_EXIT(UnhandledException(exception), testing::ExitedWithCode(1),
                "An exception of class NilObjectException was not handled.  The application must shut down.\n"
                "Exception Message: bad\nException Error Number: 2");
    // The statement under EXPECT_EXIT ran in the child, so this process still owns its exception
    // and must release it.
    RuntimeUnlockObject(exception);
}

} // namespace
