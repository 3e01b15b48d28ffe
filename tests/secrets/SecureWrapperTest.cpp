// The single-line field's wrapper: password mode on and off carries the
// text, the focus and the selection across with no focus or selection
// report for the swap; the secure field made later starts with AppKit's
// defaults and takes only the settings made after it exists; text changes
// of the current field (typed in its editor) reach the controller, those of
// another field do not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocoa/panes/OXPaneController.h"
#include "cocoa/textfields/OXSecureField.h"
#include "platform/ControlGolden.h"
#include "platform/appkit/TextView.h"
#include "platform/appkit/Window.h"

namespace {

using namespace platform::appkit;
namespace objc = platform::objc;
using platform::quartz::MakeRect;

// Writes the reports it receives into one log in order of arrival, so a test can check both which
// came and in what sequence.
class LoggingController final : public OXPaneController {
    OX_OBJC_CLASS(LoggingController, OXPaneController)
public:
    static objc::Ref<LoggingController> Make() { return objc::Ref<LoggingController>::Adopt(new LoggingController); }
    BOOL becomeFirstResponderToDelegate() override
    {
        log.push_back("become");
        return objc::NO;
    }
    BOOL resignFirstResponderToDelegate() override
    {
        log.push_back("resign");
        return objc::NO;
    }
    // This method and the next are reached by selector through the registrations below the class,
    // so a new signature or name must be carried over there.
    void textDidChange(objc::Object*) { log.push_back("change"); }
    void textViewDidChangeSelection(objc::Object*) { log.push_back("selection"); }
    std::vector<std::string> log;

private:
    LoggingController() = default;
};

OX_OBJC_DEFINE_CLASS(LoggingController, "SecureWrapperTestController");
OX_OBJC_METHOD(LoggingController, "textDidChange:", &LoggingController::textDidChange);
OX_OBJC_METHOD(LoggingController, "textViewDidChangeSelection:", &LoggingController::textViewDidChangeSelection);

class SecureWrapperTest : public ::testing::Test {
protected:
    // The controller already exists here, made by its member initializer. It is also declared
    // before the wrapper, so it is destroyed after it.
    void SetUp() override
    {
        control_test::UseTestFonts();
        window = control_test::MakeWindow(240, 80);
        wrapper = OXSecureField::Make(MakeRect(10, 10, 200, 24), controller.get());
        other = TextField::Make(MakeRect(10, 44, 200, 24));
        window->contentView()->addSubview(wrapper.get());
        window->contentView()->addSubview(other.get());
    }
    void TearDown() override
    {
        // Ending the editing stops the field editor's caret timer.
        window->makeFirstResponder(nullptr);
        window->close();
    }
    void Type(const char* characters)
    {
        window->sendEvent(control_test::Key(window.get(), characters).get());
    }

    control_test::HeadlessScope headless;
    objc::Ref<LoggingController> controller = LoggingController::Make();
    objc::Ref<Window> window;
    objc::Ref<OXSecureField> wrapper;
    objc::Ref<TextField> other;
};

TEST_F(SecureWrapperTest, PasswordOnAndOffKeepsTextFocusAndSelectionWithoutReports)
{
    // The focus goes to the wrapper's current field, which is the plain one until password mode is
    // turned on.
    window->makeFirstResponder(wrapper->field());
    ASSERT_TRUE(wrapper->isFirstResponder());
    for (const char* c : {"a", "b", "c", "d"}) Type(c);
    wrapper->setSelectedRange({1, 2});
    EXPECT_EQ(wrapper->selectedRange(), (Range{1, 2}));
    // Focusing, typing and selecting may have logged entries, so the log is emptied to hold only
    // what the swap causes.
    controller->log.clear();

    wrapper->setSecure(objc::YES);
    EXPECT_TRUE(wrapper->secure());
    EXPECT_TRUE(wrapper->isFirstResponder());
    EXPECT_EQ(wrapper->selectedRange(), (Range{1, 2}));
    EXPECT_EQ(wrapper->secureField()->SecretView(), "abcd");
    EXPECT_TRUE(wrapper->textField()->isHidden());
    // The plain field must be out of editing as well as hidden, since the secure field now holds
    // the focus.
    EXPECT_FALSE(wrapper->textField()->IsBeingEdited());
    EXPECT_EQ(controller->log, std::vector<std::string>{}) << "no focus or selection report for the swap";

    Type("X");  // typed into the secret, over the selection
    // The selection at 1 with length 2 covers "bc", so the X turns "abcd" into "aXd" and leaves
    // the caret at 2.
    EXPECT_EQ(wrapper->StringValue(), "aXd");
    // The order counts: the change is reported before the selection.
    EXPECT_EQ(controller->log, (std::vector<std::string>{"change", "selection"}));
    controller->log.clear();

    wrapper->setSecure(objc::NO);
    EXPECT_FALSE(wrapper->secure());
    EXPECT_TRUE(wrapper->isFirstResponder());
    EXPECT_EQ(wrapper->StringValue(), "aXd");
    // The caret set by typing in the secure field comes across to the plain one: position 2,
    // nothing selected.
    EXPECT_EQ(wrapper->selectedRange(), (Range{2, 0}));
    EXPECT_TRUE(wrapper->secureField()->SecretView().empty()) << "the secret is wiped when the plain field takes over";
    EXPECT_EQ(controller->log, std::vector<std::string>{});

    // Turning it off again swaps nothing but gives the focus and selection back.
    wrapper->setSelectedRange({0, 1});
    // The mode is already off, so this call must leave the selection just set as it is.
    wrapper->setSecure(objc::NO);
    EXPECT_EQ(wrapper->selectedRange(), (Range{0, 1}));
}

// Settings are made once before the secure field exists and once after, and both fields are read
// each time.
TEST_F(SecureWrapperTest, TheSecureFieldTakesOnlyLaterSettings)
{
    const platform::quartz::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    wrapper->setTextColor(red);
    wrapper->setAlignment(TextAlignment::Right);
    wrapper->setSecure(objc::YES);
    // Fetched only after password mode is on, since the field is made by that switch.
    OXNSSecureTextField* secure = wrapper->secureField();
    EXPECT_EQ(secure->textColor().red, 0) << "AppKit's default colour";
    EXPECT_EQ(secure->alignment(), TextAlignment::Natural);
    // The early colour did reach the plain field, so the default seen on the secure field is not a
    // lost call.
    EXPECT_EQ(wrapper->textField()->textColor().red, 1);
    wrapper->setTextColor(blue);
    wrapper->setAlignment(TextAlignment::Center);
    EXPECT_EQ(secure->textColor().blue, 1);
    EXPECT_EQ(secure->alignment(), TextAlignment::Center);
    // Later settings go to both fields: the hidden plain field follows too, and so is up to date
    // when it returns.
    EXPECT_EQ(wrapper->textField()->alignment(), TextAlignment::Center);
}

TEST_F(SecureWrapperTest, OnlyTheCurrentFieldsChangesReachTheController)
{
    // Typing in the unrelated field comes first, so a change that wrongly got through would show
    // before the wrapper's field is used.
    window->makeFirstResponder(other.get());
    Type("z");
    EXPECT_EQ(std::count(controller->log.begin(), controller->log.end(), "change"), 0);
    window->makeFirstResponder(wrapper->field());
    Type("y");
    // Only "change" entries are counted, because moving the focus and the caret can log entries of
    // other kinds.
    EXPECT_EQ(std::count(controller->log.begin(), controller->log.end(), "change"), 1);
    EXPECT_EQ(wrapper->StringValue(), "y");
}

TEST_F(SecureWrapperTest, AttributesApplyToThePlainFieldsWholeText)
{
    // Asked while the text is still empty, so there is no character that could carry an attribute.
    EXPECT_EQ(wrapper->attribute(NSUnderlineStyleAttributeName), nullptr) << "empty: no attribute";
    wrapper->SetStringValue("hello");
    // Code 1 stands for the underline here: adding it gives the underline style the value 1, and
    // removing it takes the attribute away.
    wrapper->addAttribute(1);
    wrapper->addAttribute(7);  // no such code
    const AttributeValue* underline = wrapper->attribute(NSUnderlineStyleAttributeName);
    // Stops the test on null, because the next line dereferences the pointer.
    ASSERT_NE(underline, nullptr);
    EXPECT_EQ(std::get<int64_t>(*underline), 1);
    wrapper->removeAttribute(1);
    // Looked up afresh, as the pointer from before the removal says nothing about the present
    // state.
    EXPECT_EQ(wrapper->attribute(NSUnderlineStyleAttributeName), nullptr);
    // Adding and removing the attribute must leave the characters untouched.
    EXPECT_EQ(wrapper->StringValue(), "hello");
}

} // namespace
