// Message boxes: the text split into message and explanation, the button
// sets, icons and default buttons of the flag word, and the result codes
// of the pressed buttons, answered by a test driver.
#include <gtest/gtest.h>

#include <ombrix/globals.h>

#include <string>
#include <vector>

#include "platform/appkit/Alert.h"
#include "windows/MessageDialog.h"

namespace {

using platform::appkit::AlertRequest;
using platform::appkit::AlertStyle;

// Answers every alert by the caption of the button to press ("" presses
// none: the alert is closed); remembers what was shown.
class Driver {
public:
    // The installed function captures this, so a Driver must stay at its address for as long as it
    // is installed. The destructor puts the earlier driver back, which is why nested drivers have
    // to end in reverse order.
    Driver()
    {
        previous_ = platform::appkit::SetAlertDriver([this](const AlertRequest& alert) {
            // The request is recorded before an answer is chosen, so Last also shows alerts that
            // end up closed without a button.
            shown.push_back(alert);
            // Without a set answer the default button is pressed, or the cancel button if the
            // alert has no default.
            if (!answer) return alert.defaultButton >= 0 ? alert.defaultButton : alert.cancelButton;
            for (size_t i = 0; i < alert.buttons.size(); ++i)
                if (alert.buttons[i] == answer) return static_cast<int>(i);
            // No caption matched, which is how "" closes the alert.
            return -1;
        });
    }
    ~Driver() { platform::appkit::SetAlertDriver(previous_); }

    // Keeps the pointer, not a copy, so the caption must outlive the alerts that it answers. The
    // string literals used here do.
    void Press(const char* caption) { answer = caption; }
    // At least one alert must have been shown; back() on an empty vector is undefined.
    const AlertRequest& Last() const { return shown.back(); }
    // The caption of the default button, "" when there is none.
    std::string DefaultCaption() const
    {
        const AlertRequest& alert = Last();
        return alert.defaultButton >= 0 ? alert.buttons[alert.defaultButton] : "";
    }

    std::vector<AlertRequest> shown;
    const char* answer = nullptr;

private:
    platform::appkit::AlertDriver previous_;
};

// Holds a runtime string for the length of a call. A temporary converts to the storage pointer by
// itself and is unlocked at the end of the full expression, after the call has returned.
struct Text {
    explicit Text(const char* s) : storage(StringFromCString(s)) {}
    ~Text() { RuntimeUnlockString(storage); }
    operator stringStorage*() const { return storage; }
    stringStorage* storage;
};

TEST(MessageBoxes, ADoubledLineEndingSplitsMessageFromExplanation)
{
    Driver driver;
    struct Case {
        const char* text;
        const char* message;
        const char* explanation;
    };
    // Only the first doubled line ending splits, so the explanation of the fourth case keeps its
    // own. At the very start it would leave an empty message, and the text then stays whole.
    const Case cases[] = {
        {"Saved.\r\rYour changes are on disk.", "Saved.", "Your changes are on disk."},
        {"\r\rStarts with the separator", "\r\rStarts with the separator", ""},
        {"One line\rand another", "One line\rand another", ""},
        {"First\r\rsecond\r\rthird", "First", "second\r\rthird"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        RuntimeMsgBox(Text(c.text));
        // Without an explanation the alert shows the message as its informative text.
        const bool alone = !*c.explanation;
        EXPECT_EQ(driver.Last().message, alone ? "" : c.message) << c.text;
        EXPECT_EQ(driver.Last().explanation, alone ? c.message : c.explanation) << c.text;
    }
    // A null text behaves like an empty one and still shows a single OK button.
    RuntimeMsgBox(nullptr);
    EXPECT_EQ(driver.Last().message, "");
    EXPECT_EQ(driver.Last().explanation, "");
    EXPECT_EQ(driver.Last().buttons, (std::vector<std::string>{"OK"}));
    EXPECT_EQ(driver.Last().style, AlertStyle::Note);
}

TEST(MessageBoxes, ButtonSetsAnswerTheirResultCodes)
{
    Driver driver;
    struct Case {
        int32_t flags;
        const char* press;
        int32_t result;
    };
    // A result code belongs to the button, not to its place in the alert: set 2 shows Retry first,
    // yet Retry gives 4 and Abort 3. Set 9 is outside the known sets and answers like a plain OK
    // box.
    const Case cases[] = {
        {0, "OK", 1},         {1, "OK", 1},       {1, "Cancel", 2},  {2, "Abort", 3},    {2, "Retry", 4},
        {2, "Ignore", 5},     {3, "Yes", 6},      {3, "No", 7},      {3, "Cancel", 2},   {4, "Yes", 6},
        {4, "No", 7},         {5, "Retry", 4},    {5, "Cancel", 2},  {9, "OK", 1},       {1, "", 2},
        {4, "", 2},  // closing counts as the cancel button: its preset code, though set 4 shows none
    };
    for (const Case& c : cases) {
        driver.Press(c.press);
        EXPECT_EQ(VB_RuntimeMsgBox(Text("Question?"), c.flags, Text("Title")), c.result)
            << "set " << c.flags << " pressing \"" << c.press << "\"";
        EXPECT_EQ(driver.Last().title, "Title");
    }
    driver.Press(nullptr);
    EXPECT_EQ(VB_RuntimeMsgBox(Text("Plain"), 0, nullptr), 1) << "the default button answers";
}

TEST(MessageBoxes, FlagsChooseTheButtonsIconAndDefault)
{
    Driver driver;
    struct Case {
        int32_t flags;
        std::vector<std::string> buttons;
        AlertStyle style;
        const char* defaultButton;
    };
    // The flag word is a sum: the button set, the icon in steps of 16 and the default button in
    // steps of 256. So 4 + 256 + 16 is Yes and No with the stop icon and the second button as
    // default. The default is counted in the set's own order, not the one shown: in set 3 the
    // second is No, though Cancel stands there. A number past the last button leaves no default.
    const Case cases[] = {
        {0, {"OK"}, AlertStyle::None, "OK"},
        {0 + 256, {"OK"}, AlertStyle::None, ""},
        {1, {"OK", "Cancel"}, AlertStyle::None, "OK"},
        {1 + 256, {"OK", "Cancel"}, AlertStyle::None, "Cancel"},
        {1 + 512, {"OK", "Cancel"}, AlertStyle::None, ""},
        {2, {"Retry", "Abort", "Ignore"}, AlertStyle::None, "Abort"},
        {2 + 256, {"Retry", "Abort", "Ignore"}, AlertStyle::None, "Retry"},
        {2 + 512, {"Retry", "Abort", "Ignore"}, AlertStyle::None, "Ignore"},
        {2 + 768, {"Retry", "Abort", "Ignore"}, AlertStyle::None, ""},
        {3 + 256, {"Yes", "Cancel", "No"}, AlertStyle::None, "No"},
        {3 + 512, {"Yes", "Cancel", "No"}, AlertStyle::None, "Cancel"},
        {4 + 32, {"Yes", "No"}, AlertStyle::Question, "Yes"},
        {4 + 256 + 16, {"Yes", "No"}, AlertStyle::Stop, "No"},
        {5 + 256 + 48, {"Retry", "Cancel"}, AlertStyle::Caution, "Cancel"},
        {5 + 64, {"Retry", "Cancel"}, AlertStyle::Note, "Retry"},
        {0 + 80, {"OK"}, AlertStyle::Note, "OK"},  // an icon value outside the table keeps the note icon
    };
    for (const Case& c : cases) {
        // The result is ignored; the driver's record of the request is what gets checked.
        VB_RuntimeMsgBox(Text("Message"), c.flags, nullptr);
        EXPECT_EQ(driver.Last().buttons, c.buttons) << c.flags;
        EXPECT_EQ(driver.Last().style, c.style) << c.flags;
        EXPECT_EQ(driver.DefaultCaption(), c.defaultButton) << c.flags;
    }
}

TEST(MessageDialogs, TheConfigurationPresetsTheResultCodes)
{
    MessageDialog dialog;
    EXPECT_EQ(dialog.icon, kMessageIconNote);
    EXPECT_EQ(dialog.defaultButton, kDefaultButtonAction);
    EXPECT_FALSE(dialog.cancelButton->visible);
    EXPECT_FALSE(dialog.alternateButton->visible);
    EXPECT_EQ(dialog.actionButton->Dialog(), &dialog);
    // The three codes start at 0, which is none of the expected values, so the checks below show
    // that the call wrote them even for an unknown set.
    long action = 0, cancel = 0, alternate = 0;
    dialog.SetVBButtonConfiguration(7, &action, &cancel, &alternate);
    EXPECT_EQ(action, 1);
    EXPECT_EQ(cancel, 2);
    EXPECT_EQ(alternate, 5);
    EXPECT_FALSE(dialog.cancelButton->visible) << "a set above 5 changes nothing";
    EXPECT_EQ(dialog.defaultButton, kDefaultButtonAction);
}

} // namespace
