// DockItem: a tile drawn through its Graphics and pushed as the window
// server's icon, headless; the application's icon on every window without
// its own; one Graphics until a push; ResetIcon; kind 0 and nil objects.
#include <gtest/gtest.h>

#include <ombrix/application.h>
#include <ombrix/exceptions.h>
#include <ombrix/graphics.h>
#include <ombrix/screens.h>

#include <memory>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "platform/appkit/WindowServer.h"
#include "windows/DesktopTestClasses.h"
#include "windows/dock/DockItem.h"

namespace {

namespace appkit = platform::appkit;

// Runs each test against its own headless window server holding one visible window, whose state
// shows what a DockItem has pushed.
class DockItemTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterDesktopTestClasses();
        // SetWindowServer returns the server it replaces. The fixture owns that one until TearDown
        // moves it back.
        previous_ = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
        appkit::ServerWindowDescription d;
        d.frame = {{10, 10}, {200, 100}};
        window = appkit::TheWindowServer().CreateWindow(d);
        appkit::TheWindowServer().OrderFront(window);
    }
    void TearDown() override { appkit::SetWindowServer(std::move(previous_)); }
    // Looks the state up anew on each call, so a check after a push reads the current icon. The
    // window has to exist, as the result is dereferenced unchecked.
    const appkit::ServerWindowState& State() { return *appkit::TheWindowServer().State(window); }

    appkit::ServerWindowId window = appkit::kNoServerWindow;

private:
    std::unique_ptr<appkit::WindowServer> previous_;
};

// The icon's pixel at the point, ARGB.
uint32_t IconPixel(const appkit::ServerWindowState& s, int x, int y)
{
    // Pixels lie row by row: on a tile 128 wide, point (10, 100) is element 100 * 128 + 10 =
    // 12810. With an empty icon, at() throws instead of reading out of bounds.
    return s.icon.at(size_t(y) * size_t(s.iconWidth) + size_t(x));
}

void Fill(RuntimeObject* g, uint32_t color, int x, int y, int w, int h)
{
    // The colour is given without alpha; the pushed icon has it with FF on top, so 0x336699 is
    // read back as 0xFF336699.
    graphicsForeColorSetter(g, 0, color);
    RuntimeGraphicsFillRect(g, x, y, w, h);
}

TEST_F(DockItemTest, AWindowTileIsPushedAsItsIcon)
{
    RuntimeObject* item = NewWindowDockItem(window);
    ASSERT_NE(item, nullptr);
    RuntimeObject* g = DockItemIconGraphicsGetter(item);
    ASSERT_NE(g, nullptr);
    RuntimeObject* again = DockItemIconGraphicsGetter(item);
    EXPECT_EQ(again, g) << "the same Graphics until a push";
    RuntimeUnlockObject(again);
    Fill(g, 0xFF0000, 0, 0, 128, 128);
    // Blue covers rows 64 to 127 of the red tile, which is why (10, 10) is expected red and (10,
    // 100) blue.
    Fill(g, 0x0000FF, 0, 64, 128, 64);
    EXPECT_TRUE(State().icon.empty()) << "nothing shows before UpdateNow";
    DockItemIconUpdate(item);
    // The size is asserted first because IconPixel works out its index from it.
    ASSERT_EQ(State().iconWidth, 128);
    ASSERT_EQ(State().iconHeight, 128);
    EXPECT_EQ(IconPixel(State(), 10, 10), 0xFFFF0000u);
    EXPECT_EQ(IconPixel(State(), 10, 100), 0xFF0000FFu);
    // After a push a new Graphics draws on the same picture.
    RuntimeObject* next = DockItemIconGraphicsGetter(item);
    EXPECT_NE(next, nullptr);
    Fill(next, 0x00FF00, 0, 0, 10, 10);
    DockItemIconUpdate(item);
    EXPECT_EQ(IconPixel(State(), 5, 5), 0xFF00FF00u);
    // The blue half was not drawn again, so finding it here shows that the new Graphics kept the
    // earlier picture.
    EXPECT_EQ(IconPixel(State(), 10, 100), 0xFF0000FFu);
    // ResetIcon: the window had no icon of its own.
    DockItemResetIcon(item);
    EXPECT_TRUE(State().icon.empty());
    RuntimeUnlockObject(next);
    RuntimeUnlockObject(g);
    RuntimeUnlockObject(item);
}

TEST_F(DockItemTest, TheApplicationIconGoesToEveryWindowWithoutItsOwn)
{
    // A plain zeroed record on the stack takes the place of a runtime object. Nothing destroys it
    // as an object would be, so the reference it keeps in DockItem is given up by hand at the end.
    ApplicationObject app{};
    RuntimeObject* item = AppDockItemGetter(&app.header, 0);
    ASSERT_NE(item, nullptr);
    RuntimeObject* same = AppDockItemGetter(&app.header, 0);
    EXPECT_EQ(same, item);
    RuntimeUnlockObject(same);
    // ResetIcon before any drawing puts back no image.
    DockItemResetIcon(item);
    EXPECT_TRUE(State().icon.empty());
    RuntimeObject* g = DockItemIconGraphicsGetter(item);
    Fill(g, 0x336699, 0, 0, 128, 128);
    DockItemIconUpdate(item);
    EXPECT_EQ(IconPixel(State(), 64, 64), 0xFF336699u);
    appkit::ServerWindowDescription d;
    d.frame = {{0, 0}, {50, 50}};
    // Made after the push, so its icon can't come from a loop over the windows that existed at
    // that time.
    const appkit::ServerWindowId later = appkit::TheWindowServer().CreateWindow(d);
    EXPECT_EQ(appkit::TheWindowServer().State(later)->icon, State().icon) << "a later window shows it too";
    DockItemResetIcon(item);
    EXPECT_TRUE(State().icon.empty());
    RuntimeUnlockObject(g);
    RuntimeUnlockObject(item);
    // Clears the field and drops the reference the application record held, on top of the one
    // released just above.
    RuntimeUnlockObject(std::exchange(app.DockItem, nullptr));
}

TEST_F(DockItemTest, AnItemOfKindNoneHasNoGraphicsAndNilRaises)
{
    // Made directly rather than through the window or application getter, so the item has neither
    // behind it. Its update is a call without effect, not an exception.
    RuntimeObject* item = CreateInstance(DockItemClass());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(DockItemIconGraphicsGetter(item), nullptr);
    DockItemIconUpdate(item);
    EXPECT_TRUE(State().icon.empty());
    RuntimeUnlockObject(item);
    // A window tile whose window is gone gives no Graphics.
    RuntimeObject* orphan = NewWindowDockItem(9999);
    EXPECT_EQ(DockItemIconGraphicsGetter(orphan), nullptr);
    RuntimeUnlockObject(orphan);
    std::string raised;
    OMBRIX_TRY { DockItemIconUpdate(nullptr); }
    // The name is copied out while the exception is held. If nothing is raised the string stays
    // empty and the check below fails.
    OMBRIX_CATCH(e) { raised = StringToCString(e.get()->classPtr->name); }
    EXPECT_EQ(raised, "NilObjectException");
}

} // namespace
