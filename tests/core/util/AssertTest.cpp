/*
 * Checks how a failed assertion is reported: as text on stderr, through a replaceable delegate, as
 * a GUI alert, or by ending the process. The installed delegate and the alert driver are global,
 * so each test that replaces one saves the previous value and puts it back before its checks. That
 * order matters, because a failing ASSERT returns early and would leave a pointer to a local
 * object installed. The cases that end the process run in a child process.
 */
#include "core/util/Assert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/appkit/Alert.h"

namespace {

struct Report {
    std::string file;
    long line;
    std::string condition;
    std::string message;
};

// Takes the place of the real reaction to a failure. It copies the texts, so they stay valid after
// the call, stores null ones as empty strings, and returns true so that execution goes on.
class RecordingAssert final : public AssertDelegate {
public:
    std::vector<Report> reports;
    bool AssertFired(const char* file, long line, const char* condition, const char* message) override
    {
        reports.push_back({file ? file : "", line, condition ? condition : "", message ? message : ""});
        return true;
    }
};

TEST(Assert, InstalledDelegateReceivesReportAndConsoleWritesFirst)
{
    RecordingAssert recorder;
    AssertDelegate* previous = GetCurrentAssertDelegate();
    InstallAssertDelegate(&recorder);
    testing::internal::CaptureStderr();
    DisplayRuntimeErrorAlert(131, 4, "Common/thing", 12, "x != 0", "boom");
    std::string err = testing::internal::GetCapturedStderr();
    InstallAssertDelegate(previous);

    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].file, "Common/thing");
    EXPECT_EQ(recorder.reports[0].line, 12);
    EXPECT_EQ(recorder.reports[0].condition, "x != 0");
    // One call feeds both outputs: the delegate gets the parts separately, while stderr gets them
    // joined into one text with no line break at the end.
    EXPECT_EQ(err,
              "Runtime Error\nPlease report what caused this error along with the information below.\n"
              "Common/thing: 12\nFailure Condition: x != 0\nboom");
}

TEST(Assert, ConsoleReportIsCutAt1024Bytes)
{
    RecordingAssert recorder;
    AssertDelegate* previous = GetCurrentAssertDelegate();
    InstallAssertDelegate(&recorder);
    std::string longMessage(5000, 'm');
    testing::internal::CaptureStderr();
    DisplayRuntimeError(4, "f", 1, nullptr, longMessage.c_str());
    std::string err = testing::internal::GetCapturedStderr();
    InstallAssertDelegate(previous);
    // The 5000 characters alone exceed the limit. 1023 are left, which is 1024 less one for the
    // terminating zero.
    EXPECT_EQ(err.size(), 1023u);
}

TEST(Assert, GuiAlertTextAndContinue)
{
    platform::appkit::AlertRequest seen;
    auto previousDriver = platform::appkit::SetAlertDriver([&](const platform::appkit::AlertRequest& a) {
        seen = a;
        // The result is an index into the buttons: 0 picks "Continue", which makes AssertFired
        // return true.
        return 0;  // Continue
    });
    GUIAssert gui;
    EXPECT_TRUE(gui.AssertFired("src/file.cpp", 0, nullptr, "msg"));
    platform::appkit::SetAlertDriver(previousDriver);

    EXPECT_EQ(seen.message, "Runtime Error\r\rLocation: src/file.cpp\rFailure Condition: \rFailure Message: msg");
    EXPECT_EQ(seen.explanation, "Please report what caused this error along with all of the details above.");
    ASSERT_EQ(seen.buttons.size(), 2u);
    EXPECT_EQ(seen.buttons[0], "Continue");
    EXPECT_EQ(seen.buttons[1], "Quit");
    EXPECT_EQ(seen.defaultButton, 1);
    EXPECT_EQ(seen.style, platform::appkit::AlertStyle::Caution);
}

TEST(Assert, GuiAlertWithLineAndLongTextsCutAt255)
{
    platform::appkit::AlertRequest seen;
    auto previousDriver = platform::appkit::SetAlertDriver([&](const platform::appkit::AlertRequest& a) {
        seen = a;
        return 0;
    });
    std::string longCondition(300, 'c');
    GUIAssert gui;
    gui.AssertFired("f.cpp", 42, longCondition.c_str(), nullptr);
    platform::appkit::SetAlertDriver(previousDriver);
    EXPECT_NE(seen.message.find("Location: f.cpp:42\r"), std::string::npos);
    // The "\r" directly after 255 characters proves the cut; a longer condition would have another
    // c there.
    EXPECT_NE(seen.message.find("Failure Condition: " + std::string(255, 'c') + "\r"), std::string::npos);
}

TEST(AssertDeathTest, GuiQuitEndsProcessAndClassicAborts)
{
    // No driver is installed, so the alert is answered with its default, button 1, which is Quit.
    // That is an ordinary exit with a failure status, while the classic assertion below must print
    // its text as it dies.
    EXPECT_EXIT(
        {
            GUIAssert gui;
            gui.AssertFired("f", 1, "c", "m");  // headless: the default button is Quit
        },
        testing::ExitedWithCode(EXIT_FAILURE), "");
    EXPECT_DEATH(ClassicAssertFailed("Universal/x.h", 7, "p"), "Universal/x.h:7: failed assertion `p'");
}

TEST(Assert, CheckMacroEvaluatesToCondition)
{
    RecordingAssert recorder;
    AssertDelegate* previous = GetCurrentAssertDelegate();
    InstallAssertDelegate(&recorder);
    testing::internal::CaptureStderr();
    bool ok = OX_CHECK_TEXT(1 + 1 == 3, "not sum");
    // Called for its effect: it ends the capture, which has to happen before another one can
    // start. The text itself is not checked.
    testing::internal::GetCapturedStderr();
    InstallAssertDelegate(previous);
    EXPECT_FALSE(ok);
    ASSERT_EQ(recorder.reports.size(), 1u);
    // The given text replaces the expression 1 + 1 == 3 as the reported condition.
    EXPECT_EQ(recorder.reports[0].condition, "not sum");
    EXPECT_TRUE(OX_CHECK(true));
}

} // namespace
