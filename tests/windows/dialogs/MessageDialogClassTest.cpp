// The MessageDialog class: a new dialog, its buttons' roles, captions and
// visibility as the alert shows them, the pressed button returned, the
// Icon range, nil objects; and the alert window's pixels, headless.
#include <gtest/gtest.h>

#include <ombrix/dialogs.h>
#include <ombrix/exceptions.h>

#include <cairo.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/AlertPanel.h"
#include "platform/appkit/WindowServer.h"
#include "platform/text/FontConfiguration.h"
#include "text/String.h"
#include "windows/DesktopTestClasses.h"
#include "windows/dialogs/DialogObjects.h"

namespace {

namespace appkit = platform::appkit;

// Fixture that runs alerts without a person. Its driver keeps each request in shown and answers
// with the button index in press, so a test sets up the dialog and press, shows it, and then
// checks the request and the returned button.
class MessageDialogClassTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterDesktopTestClasses();
    }
    void SetUp() override
    {
        previous_ = appkit::SetAlertDriver([this](const appkit::AlertRequest& alert) {
            shown.push_back(alert);
            // The window exists just while the alert is up, so its id and its picture have to be
            // taken here, inside the driver.
            window = appkit::CurrentAlertWindow();
            if (!pngPath.empty()) appkit::TheWindowServer().WritePNG(window, pngPath);
            // A negative press answers with the alert's default button, which is itself -1 when
            // there is none.
            if (press < 0) return alert.defaultButton;
            return press;
        });
        dialog = CreateInstance(MessageDialogClass());
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override
    {
        RuntimeUnlockObject(dialog);
        appkit::SetAlertDriver(previous_);
    }
    // Returns a borrowed pointer, valid while the dialog lives. Index 0 is the cancel button, 1
    // the action button and 2 the alternate one, an order that differs from the alert's.
    RuntimeObject* Button(intptr_t index)
    {
        RuntimeObject* b = MDButtonGetter(dialog, index);
        RuntimeUnlockObject(b);  // the dialog keeps its own reference
        return b;
    }

    RuntimeObject* dialog = nullptr;
    std::vector<appkit::AlertRequest> shown;
    // Counts in the alert's order of visible buttons, not in the dialog's.
    int press = -1;
    appkit::ServerWindowId window = appkit::kNoServerWindow;
    std::string pngPath;

private:
    appkit::AlertDriver previous_;
};

// Runs a setter and returns the name of the exception class it raised, or an empty string if it
// raised none. The message is written when the caller asks for it and the exception has one.
std::string Raised(void (*work)(RuntimeObject*, int32_t), RuntimeObject* o, int32_t v, std::string* message)
{
    std::string raised;
    OMBRIX_TRY { work(o, v); }
    OMBRIX_CATCH(e)
    {
        raised = StringToCString(e.get()->classPtr->name);
        auto* ex = reinterpret_cast<RuntimeExceptionObject*>(e.get());
        if (message && ex->Message) *message = StringToCString(ex->Message);
    }
    return raised;
}

TEST_F(MessageDialogClassTest, ANewDialogShowsOneStandardButtonAndAnswersIt)
{
    EXPECT_EQ(MDIconGetter(dialog), 0);
    RuntimeObject* pressed = MessageDialogShowModal(dialog);
    // Alert button 0 is the dialog's button 1, so the same object has to come back.
    EXPECT_EQ(pressed, Button(1));
    RuntimeUnlockObject(pressed);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"OK"}));
    EXPECT_EQ(shown[0].defaultButton, 0);
    EXPECT_EQ(shown[0].style, appkit::AlertStyle::Note);
    EXPECT_TRUE(MDBBooleanGetter(Button(1), 0));
    MDBBooleanSetter(Button(1), 0, false);  // the action button is always visible
    EXPECT_TRUE(MDBBooleanGetter(Button(1), 0));
    // The dialog's window is gone once it answered.
    EXPECT_FALSE(appkit::TheWindowServer().Exists(window));
}

// The property numbers used with the buttons are 0 for Visible, 1 for Default and 2 for Cancel.
TEST_F(MessageDialogClassTest, ButtonsKeepTheAlertOrderTagsAndKeys)
{
    string message("Save changes?"), explanation("100% of them & more"), caption("&Don't Save");
    MDTextSetter(dialog, 0, message.Storage());
    MDTextSetter(dialog, 1, explanation.Storage());
    MDBBooleanSetter(Button(0), 0, true);
    MDBBooleanSetter(Button(2), 0, true);
    // The ampersand is left out of the shown caption, while the one in the explanation stays.
    MDBCaptionSetter(Button(2), caption.Storage());
    struct Case {
        int press;
        // The alert puts the action button first, then cancel, then the alternate. Pressing 0
        // therefore gives dialog button 1, pressing 1 gives button 0, and pressing 2 gives button
        // 2.
        intptr_t answer;
    } cases[] = {{0, 1}, {1, 0}, {2, 2}};
    for (const Case& c : cases) {
        press = c.press;
        RuntimeObject* pressed = MessageDialogShowModal(dialog);
        EXPECT_EQ(pressed, Button(c.answer)) << c.press;
        RuntimeUnlockObject(pressed);
    }
    const appkit::AlertRequest& a = shown.back();
    EXPECT_EQ(a.buttons, (std::vector<std::string>{"OK", "Cancel", "Don't Save"}));
    EXPECT_EQ(a.message, "Save changes?");
    EXPECT_EQ(a.explanation, "100% of them & more");
    EXPECT_EQ(a.defaultButton, 0);
    EXPECT_EQ(a.cancelButton, 1);
    // Default False on the cancel button leaves no default at all.
    MDBBooleanSetter(Button(0), 1, false);
    EXPECT_FALSE(MDBBooleanGetter(Button(1), 1));
    // Moves the cancel role to the alternate button, which is third in the alert, so cancelButton
    // becomes 2.
    MDBBooleanSetter(Button(2), 2, true);
    press = -1;
    RuntimeUnlockObject(MessageDialogShowModal(dialog));
    // With no default the request carries -1, and the driver hands that same -1 back as its
    // answer.
    EXPECT_EQ(shown.back().defaultButton, -1);
    EXPECT_EQ(shown.back().cancelButton, 2);
}

TEST_F(MessageDialogClassTest, IconOutsideTheRangeRaisesAndIsKept)
{
    for (int32_t bad : {4, -2}) {
        std::string message;
        EXPECT_EQ(Raised(&MDIconSetter, dialog, bad, &message), "OutOfBoundsException");
        EXPECT_EQ(message, "The integer value " + std::to_string(bad) +
                               " is not in the range of enumerated icons for the MessageDialog class.");
        // A refused value leaves the old icon in place.
        EXPECT_EQ(MDIconGetter(dialog), 0);
    }
    MDIconSetter(dialog, 2);
    RuntimeUnlockObject(MessageDialogShowModal(dialog));
    EXPECT_EQ(shown.back().style, appkit::AlertStyle::Stop);
    // An index past the three buttons gives nil, with no exception.
    EXPECT_EQ(MDButtonGetter(dialog, 3), nullptr);
    EXPECT_EQ(Raised(&MDIconSetter, nullptr, 0, nullptr), "NilObjectException");
}

TEST_F(MessageDialogClassTest, AButtonOutlivingItsDialogReadsFalseAndEmpty)
{
    // Taken with the getter itself, not with Button, because this reference has to outlive the
    // dialog.
    RuntimeObject* cancel = MDButtonGetter(dialog, 0);
    RuntimeUnlockObject(dialog);
    // Gives TearDown a dialog to release.
    dialog = CreateInstance(MessageDialogClass());
    EXPECT_FALSE(MDBBooleanGetter(cancel, 2));
    EXPECT_EQ(MDBCaptionGetter(cancel), nullptr);
    // Without its dialog the button must also take a write and raise nothing.
    MDBBooleanSetter(cancel, 0, true);
    RuntimeUnlockObject(cancel);
}

// Draws one alert twice, once in its server window and once straight from the recorded request,
// and expects the same pixels from both.
TEST_F(MessageDialogClassTest, TheAlertWindowShowsWhatItsPanelDraws)
{
    string message("The document “Report” could not be saved."), explanation("The disk is full. Remove some files and try again.");
    MDTextSetter(dialog, 0, message.Storage());
    MDTextSetter(dialog, 1, explanation.Storage());
    MDIconSetter(dialog, 1);
    MDBBooleanSetter(Button(0), 0, true);
    const auto dir = std::filesystem::temp_directory_path();
    // A path set here makes the driver save the window while the alert is open.
    pngPath = (dir / ("alert-window-" + std::to_string(getpid()) + ".png")).string();
    RuntimeUnlockObject(MessageDialogShowModal(dialog));
    const std::string alone = (dir / ("alert-alone-" + std::to_string(getpid()) + ".png")).string();
    ASSERT_TRUE(appkit::WriteAlertPNG(shown.back(), alone));
    cairo_surface_t* a = cairo_image_surface_create_from_png(pngPath.c_str());
    cairo_surface_t* b = cairo_image_surface_create_from_png(alone.c_str());
    ASSERT_EQ(cairo_surface_status(a), CAIRO_STATUS_SUCCESS);
    // The sizes are compared first because memcmp reads the same number of bytes from both images,
    // a count worked out from the first one's stride and height.
    ASSERT_EQ(cairo_image_surface_get_width(a), cairo_image_surface_get_width(b));
    ASSERT_EQ(cairo_image_surface_get_height(a), cairo_image_surface_get_height(b));
    EXPECT_GE(cairo_image_surface_get_width(a), 452);
    const int bytes = cairo_image_surface_get_stride(a) * cairo_image_surface_get_height(a);
    EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b), size_t(bytes)), 0);
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
    // With this variable set, both pictures stay in the temporary folder to be looked at.
    if (!std::getenv("OMBRIX_KEEP_PNG")) {
        std::filesystem::remove(pngPath);
        std::filesystem::remove(alone);
    }
}

} // namespace
