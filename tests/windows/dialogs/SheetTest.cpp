// Dialogs shown within a window of compiled code: the alert and the panel
// become sheets on its server window, a closed window's dialog runs
// application-modal, a quit asked for while a sheet is up is refused with a
// beep, and the window's DockItem is made once.
#include <gtest/gtest.h>

#include <ombrix/application.h>
#include <ombrix/dialogs.h>
#include <ombrix/screens.h>
#include <ombrix/windows.h>

#include <optional>
#include <utility>

#include "app/ApplicationClass.h"
#include "app/ApplicationQuit.h"
#include "app/EventQueue.h"
#include "core/classes/ClassDefinition.h"
#include "core/startup/Startup.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/FilePanel.h"
#include "platform/appkit/Window.h"
#include "platform/carbon/SysBeep.h"
#include "tests/windows/WindowBackends.h"
#include "windows/DesktopTestClasses.h"
#include "windows/dialogs/DialogObjects.h"
#include "windows/dialogs/SheetParent.h"
#include "windows/views/RuntimeView.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeViewWindow.h"
#include "windows/views/ViewLifecycle.h"

namespace {

namespace appkit = platform::appkit;

// Gives each test one compiled window on the Cocoa backend. The window lives inside the backend's
// lifetime: it is made after the backend goes in and closed before the backend is taken away, so
// the order of lines in SetUp and TearDown has to stay as it is.
class SheetTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterDesktopTestClasses();
        backend_.emplace(window_test::Backend::kCocoa);
        InstallEventQueue();
        window = RuntimeNewObject(PluginLookupObjectDefinition(WindowBaseClass()));
        WindowDefaultConstructor(window);
        // A fatal failure in SetUp keeps the test body from running, so the tests may read mImp
        // without checking it first.
        ASSERT_NE(reinterpret_cast<RuntimeView*>(window)->mImp, nullptr);
    }
    void TearDown() override
    {
        RuntimeCloseWindow(window);
        RuntimeUnlockObject(window);
        backend_.reset();
    }
    RuntimeObject* window = nullptr;

private:
    // Optional, so that SetUp and TearDown choose when the backend comes and goes, instead of the
    // fixture's own constructor and destructor.
    std::optional<window_test::ScopedBackend> backend_;
};

TEST_F(SheetTest, AMessageDialogWithinAWindowIsASheetOnIt)
{
    const appkit::ServerWindowId parent = SheetParentOf(window);
    ASSERT_NE(parent, appkit::kNoServerWindow);
    appkit::ServerWindowState sheet;
    appkit::AlertRequest seen;
    // The driver stands in for the user and runs while the alert is up. The state of the alert's
    // window is copied here so that the checks can read it after the dialog has returned.
    auto previous = appkit::SetAlertDriver([&](const appkit::AlertRequest& a) {
        seen = a;
        sheet = *appkit::TheWindowServer().State(appkit::CurrentAlertWindow());
        return 0;
    });
    RuntimeObject* dialog = CreateInstance(MessageDialogClass());
    RuntimeObject* pressed = MessageDialogShowModalWithin(dialog, window);
    // The driver's answer 0 comes back as the object that button number 1 gives. Both calls hand
    // over a reference, so the same object is unlocked twice at the end.
    RuntimeObject* action = MDButtonGetter(dialog, 1);
    EXPECT_EQ(pressed, action);
    EXPECT_EQ(seen.parent, parent);
    EXPECT_EQ(sheet.description.kind, appkit::ServerWindowKind::Sheet);
    EXPECT_EQ(sheet.description.transientFor, parent);
    // Nil runs application-modal.
    RuntimeUnlockObject(MessageDialogShowModalWithin(dialog, nullptr));
    // The second run went through the same driver and overwrote both records, so these checks see
    // the run without a parent.
    EXPECT_EQ(seen.parent, appkit::kNoServerWindow);
    EXPECT_EQ(sheet.description.kind, appkit::ServerWindowKind::Dialog);
    RuntimeUnlockObject(action);
    RuntimeUnlockObject(pressed);
    RuntimeUnlockObject(dialog);
    // The driver refers to locals of this test and must be taken out before they go out of scope.
    appkit::SetAlertDriver(previous);
}

TEST_F(SheetTest, AFileDialogWithinAWindowRunsAsASheet)
{
    appkit::PanelRequest seen;
    auto previous = appkit::SetPanelDriver([&](const appkit::PanelRequest& r) {
        seen = r;
        // No value means that nothing was chosen, which the dialog reports as nil, so there is no
        // result to unlock.
        return std::nullopt;
    });
    RuntimeObject* dialog = CreateInstance(OpenDialogClass());
    EXPECT_EQ(FolderItemDialogShowWithin(dialog, window), nullptr);
    EXPECT_EQ(seen.sheetParent, SheetParentOf(window));
    // The equality above would also hold if both sides were kNoServerWindow; this line rules that
    // out.
    EXPECT_NE(seen.sheetParent, appkit::kNoServerWindow);
    RuntimeUnlockObject(dialog);
    appkit::SetPanelDriver(previous);
}

TEST_F(SheetTest, AQuitWhileASheetIsUpBeepsAndClosesNothing)
{
    PluginLookupObjectDefinition(ObjectClass());
    RuntimeObject* app = RuntimeNewObject(PluginLookupObjectDefinition(ApplicationClass()));
    RuntimeObject* savedApp = std::exchange(gApplicationObject, app);
    // Filled in by the driver and checked after the dialog returns. Each field starts with the
    // value the checks reject, so a driver that did not run makes the test fail.
    struct Seen {
        bool mayQuit = true;
        uint32_t beeps = 0;
        bool parentIsKey = false;
    } seen;
    auto previous = appkit::SetAlertDriver([&](const appkit::AlertRequest&) {
        const uint32_t before = platform::carbon::BeepCount();
        // Two separate requests, the question and the quit itself, both made while the sheet is
        // up. Each is refused with one beep, hence the 2 expected below.
        seen.mayQuit = TestApplicationQuit();
        ApplicationQuit(app, 0);
        seen.beeps = platform::carbon::BeepCount() - before;
        Window* pane = reinterpret_cast<RuntimeView*>(window)->mImp;
        // A quit that went through would leave mImp null; the guard lets the checks below report
        // that.
        seen.parentIsKey = pane && pane->IsActive();
        return 0;
    });
    RuntimeObject* dialog = CreateInstance(MessageDialogClass());
    RuntimeUnlockObject(MessageDialogShowModalWithin(dialog, window));
    appkit::SetAlertDriver(previous);
    EXPECT_FALSE(seen.mayQuit);
    EXPECT_EQ(seen.beeps, 2u) << "one beep for each refused request";
    EXPECT_TRUE(seen.parentIsKey) << "the sheet's parent is brought to the front";
    EXPECT_NE(reinterpret_cast<RuntimeView*>(window)->mImp, nullptr) << "the window stays open";
    EXPECT_EQ(ApplicationFields(app)->quitting, 0);

    // A sheet window begun on the window refuses the quit the same way.
    Window* parent = reinterpret_cast<RuntimeView*>(window)->mImp;
    {
        Window sheet(Rect{0, 0, 100, 200}, Window::sheetWindow);
        sheet.SelectWindow(parent, 0);
        // Without this link the refusal below would say nothing about sheets, so the test stops
        // here if it is missing.
        ASSERT_NE(sheet.GetWindowImp()->GetNSWindow()->sheetParent(), nullptr);
        const uint32_t before = platform::carbon::BeepCount();
        EXPECT_FALSE(TestApplicationQuit());
        EXPECT_EQ(platform::carbon::BeepCount(), before + 1);
        sheet.HideWindow();
    }
    RuntimeUnlockObject(dialog);
    // The saved application goes back before the test's own is unlocked, so the global does not
    // point at a released object.
    gApplicationObject = savedApp;
    RuntimeUnlockObject(app);
}

TEST_F(SheetTest, AWindowsDockItemIsMadeOnce)
{
    RuntimeObject* item = WindowDockItemGetter(window);
    ASSERT_NE(item, nullptr);
    // The getter hands out a reference on each call: one item, fetched twice, needs two unlocks.
    RuntimeObject* again = WindowDockItemGetter(window);
    EXPECT_EQ(again, item);
    RuntimeObject* g = DockItemIconGraphicsGetter(item);
    EXPECT_NE(g, nullptr);
    RuntimeUnlockObject(g);
    RuntimeUnlockObject(again);
    RuntimeUnlockObject(item);
}

} // namespace
