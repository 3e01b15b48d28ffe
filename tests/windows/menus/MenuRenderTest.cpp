// What open menus, pop-ups, contextual menus and the menu bar look like:
// rendered through the headless window server to PNG (kept with
// OMBRIX_KEEP_PNG=<folder>), and the menu bar's dock reserving its band.
#include "MenuTestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "platform/appkit/Application.h"
#include "windows/controls/RuntimeControl.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuBar.h"
#include "platform/appkit/MenuDrawing.h"
#include "platform/appkit/MenuTracking.h"
#include "platform/appkit/WindowServer.h"
#include "platform/objc/Send.h"
#include "platform/text/FontConfiguration.h"
#include "windows/menus/ContextualMenu.h"
#include "windows/menus/MenuClasses.h"

namespace menu_test {
namespace {

namespace appkit = platform::appkit;

// A headless server for the test, with the test fonts.
class MenuRender : public MenuTest {
protected:
    // The base SetUp also installs a headless server and keeps the one it finds, so the swaps
    // nest: previous_ holds the server from before the test, the base holds the one made here, and
    // the test itself runs on the base's.
    void SetUp() override
    {
        // The static loads the font file once per process, while the assertion still checks the
        // result for each test.
        static const bool fonts = platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
        ASSERT_TRUE(fonts);
        previous_ = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
        MenuTest::SetUp();
    }
    void TearDown() override
    {
        // This undoes SetUp in reverse. If previous_ went back first, the base would then
        // reinstall the server it had saved, the one made in this fixture's SetUp, and leave it in
        // place after the test.
        MenuTest::TearDown();
        appkit::SetWindowServer(std::move(previous_));
    }
    // Where a PNG goes: the kept folder, else a temporary file removed after.
    std::string PNGPath(const std::string& name)
    {
        // A kept file is not recorded in temporary_, so the destructor leaves it alone.
        if (const char* keep = std::getenv("OMBRIX_KEEP_PNG")) return std::string(keep) + "/" + name + ".png";
        // The process id keeps test processes that run at the same time off each other's files:
        // menu-edit in process 1234 becomes menu-edit1234.png.
        const auto path = std::filesystem::temp_directory_path() / (name + std::to_string(getpid()) + ".png");
        // Recorded before anything is written, which is fine because removing a path that does not
        // exist is not an error.
        temporary_.push_back(path);
        return path.string();
    }
    ~MenuRender() override
    {
        for (const auto& path : temporary_) std::filesystem::remove(path);
    }

    std::unique_ptr<appkit::WindowServer> previous_;
    std::vector<std::filesystem::path> temporary_;
};

// An Edit menu with every kind of row.
struct EditMenu {
    // MakeEditMenu fills these by position, so the order here must match its initialiser list; a
    // swap would still compile and give an item another one's title.
    HeldObject edit, undo, separator, cut, copy, paste, bold, check, more, deep;
};

EditMenu MakeEditMenu()
{
    EditMenu m{NewItem(MenuItemClass(), "Edit"),       NewItem(MenuItemClass(), "Undo", "EditUndo"),
               NewItem(MenuItemClass(), "-"),          NewItem(MenuItemClass(), "Cut", "EditCut"),
               NewItem(MenuItemClass(), "Copy", "EditCopy"), NewItem(MenuItemClass(), "Paste", "EditPaste"),
               NewItem(MenuItemClass(), "Bold Title"), NewItem(MenuItemClass(), "Show Ruler"),
               NewItem(MenuItemClass(), "More"),       NewItem(MenuItemClass(), "Deeper")};
    // The order of this list gives the row numbers the tests rely on: Undo 0, the separator 1, Cut
    // 2, Copy 3, Paste 4, Bold Title 5, Show Ruler 6, More 7. Deeper goes under More and is not a
    // row of Edit.
    for (RuntimeObject* i : {m.undo.get(), m.separator.get(), m.cut.get(), m.copy.get(), m.paste.get(), m.bold.get(),
                             m.check.get(), m.more.get()})
        Append(m.edit.get(), i);
    Append(m.more.get(), m.deep.get());
    RuntimeMenuItemCommandKeySetter(m.undo.get(), 0, Text("Cmd-Z"));
    RuntimeMenuItemCommandKeySetter(m.cut.get(), 0, Text("Cmd-X"));
    RuntimeMenuItemCommandKeySetter(m.copy.get(), 0, Text("Cmd-C"));
    RuntimeMenuItemCommandKeySetter(m.paste.get(), 0, Text("Cmd-Shift-V"));
    RuntimeMenuItemBoldSetter(m.bold.get(), 0, true);
    RuntimeMenuItemCheckedSetter(m.check.get(), 0, true);
    RuntimeMenuItemEnabledSetter(m.paste.get(), 0, false);
    return m;
}

appkit::Menu* SubmenuOf(RuntimeObject* item)
{
    // The platform item is fetched by sending a selector by name to the item's menu controller; if
    // that gives null, so does this function, and a caller must check before using the menu.
    auto* ns = platform::objc::Send<appkit::MenuItem*>(Imp(item)->GetMenuController(),
                                                        platform::objc::SelectorFromString("nsMenuItem"));
    return ns ? ns->submenu() : nullptr;
}

TEST_F(MenuRender, AnOpenMenuShowsTitlesKeysChecksDisabledRowsSeparatorsAndArrows)
{
    EditMenu m = MakeEditMenu();
    appkit::Menu* menu = SubmenuOf(m.edit.get());
    ASSERT_NE(menu, nullptr);
    const appkit::MenuLayout layout = appkit::LayoutMenu(menu);
    // The separator counts as a row and Deeper does not, which makes eight. A wrong count has to
    // stop the test here, since rows 1, 5 and 6 are indexed below.
    ASSERT_EQ(layout.rows.size(), 8u);
    EXPECT_EQ(layout.rows[1].size.height, appkit::kMenuSeparatorHeight);
    // The 5 is the highlighted row, Bold Title, which the pixel comparison below relies on.
    const appkit::ServerWindowId w = appkit::OpenMenuWindow(menu, {100, 80}, 5);
    appkit::WindowServer& server = appkit::TheWindowServer();
    const appkit::ServerWindowState* state = server.State(w);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->description.kind, appkit::ServerWindowKind::Popup);
    EXPECT_EQ(state->description.frame.size.width, layout.size.width);
    ASSERT_TRUE(server.WritePNG(w, PNGPath("menu-edit")));
    // The highlighted row is drawn in the selection colour; a separator row is not.
    cairo_surface_t* s = server.Backing(w);
    const auto pixel = [&](double x, double y) {
        // Rows are a stride apart and pixels four bytes, so (5, 2) starts at 2 * stride + 20. The
        // fourth byte is left out of the value, and only the colour bytes are compared.
        const uint8_t* p = cairo_image_surface_get_data(s) + int(y) * cairo_image_surface_get_stride(s) + 4 * int(x);
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    };
    // (Undo, Cut and Copy go to the first responder, and nothing here answers them: disabled.)
    const appkit::Rect boldRow = layout.rows[5];
    // Both samples sit at the same offset inside their rows, 5 across and 2 down, so the highlight
    // is what should tell them apart.
    EXPECT_NE(pixel(5, boldRow.origin.y + 2), pixel(5, layout.rows[6].origin.y + 2));
    server.DestroyWindow(w);
}

TEST_F(MenuRender, APopUpWindowShowsWhileTheDriverChooses)
{
    EditMenu m = MakeEditMenu();
    appkit::ScriptedMenuDriver driver;
    appkit::ScopedMenuDriver scoped(&driver);
    std::vector<appkit::ServerWindowId> seen;
    // The driver calls this for each menu window while it is still open. The picture must be taken
    // here, because both windows are gone once the pop-up call returns.
    driver.seen = [&](appkit::Menu*, appkit::ServerWindowId w) {
        seen.push_back(w);
        EXPECT_TRUE(appkit::TheWindowServer().State(w)->visible);
        appkit::TheWindowServer().WritePNG(w, PNGPath("popup-" + std::to_string(seen.size())));
    };
    // Nothing in this test handles Deeper, so automatic enabling is turned off to keep it
    // choosable.
    RuntimeMenuItemAutoEnableSetter(m.deep.get(), 0, false);
    // The script is a path of titles: More opens the submenu and Deeper is the choice made in it.
    driver.Script({"More", "Deeper"});
    HeldObject chosen = HeldObject::Adopt(RuntimeMenuItemPopUp(m.edit.get(), 30, 40));
    EXPECT_EQ(chosen.get(), m.deep.get());
    ASSERT_EQ(seen.size(), 2u) << "the menu and its submenu opened";
    for (appkit::ServerWindowId w : seen) EXPECT_FALSE(appkit::TheWindowServer().Exists(w)) << "closed after";
}

void LoggedRow(RuntimeObject*, stringStorage* text) { Log().push_back("Action:" + std::string(string(text).CString())); }

TEST_F(MenuRender, AContextualMenuControlPopsItsRowsUpAndReportsTheChosenRow)
{
    // Its own event, Action, follows the Control's.
    RuntimeClass* base = LookupObjectDefinition(ContextualMenuClass());
    // Subclass takes handlers by event index, so the index is looked up by name. It stays -1 when
    // no event matches, and the assertion then stops the test before the index is used.
    int action = -1;
    for (int32_t i = 0; i < base->events.count; ++i)
        if (std::strcmp(StringToCString(base->events.entries[i].name), "Action") == 0) action = i;
    ASSERT_GE(action, 0);
    // The new class is destroyed in the base TearDown, after the control below has gone out of
    // scope with the test body.
    RuntimeClass* cls = Subclass(ContextualMenuClass(), "MyContext", {{action, reinterpret_cast<RuntimeCode>(&LoggedRow)}});
    HeldObject control = HeldObject::Adopt(RuntimeNewObject(cls));
    EXPECT_TRUE(RuntimeObjectIsa(control.get(), LookupObjectDefinition(ControlClass())));  // a Control without a pane
    contextualMenuResetContent(control.get());  // never had rows: nothing
    contextualMenuAddRow(control.get(), Text("Cut"));
    contextualMenuAddSeparator(control.get());
    contextualMenuAddRow(control.get(), Text("Paste"));
    appkit::ScriptedMenuDriver driver;
    appkit::ScopedMenuDriver scoped(&driver);
    int opened = 0;
    driver.seen = [&](appkit::Menu* menu, appkit::ServerWindowId w) {
        // The count runs across all three openings. Only the first has the three rows Cut,
        // separator and Paste; the last has just one and would fail the check below.
        if (++opened > 1) return;
        EXPECT_EQ(menu->numberOfItems(), 3);
        appkit::TheWindowServer().WritePNG(w, PNGPath("contextual"));
    };
    driver.Script({"Paste"});
    contextualMenuOpen(control.get());
    EXPECT_EQ(Log(), (std::vector<std::string>{"Action:Paste"}));
    // An empty script chooses nothing, so the log must still hold its single entry afterwards.
    driver.Script({});
    contextualMenuOpen(control.get());  // dismissed: no Action
    EXPECT_EQ(Log().size(), 1u);
    contextualMenuResetContent(control.get());
    contextualMenuAddRow(control.get(), Text("Again"));  // a new context
    driver.Script({"Again"});
    contextualMenuOpen(control.get());
    EXPECT_EQ(Log().back(), "Action:Again");
}

TEST_F(MenuRender, TheMenuBarIsADockThatTheScreensVisibleAreaLeavesOut)
{
    appkit::SetMenuBarApplicationName("Demo");
    HeldObject bar = NewItem(MenuBarClass(), nullptr);
    HeldObject file = NewItem(MenuItemClass(), "File");
    EditMenu m = MakeEditMenu();
    Append(bar.get(), file.get());
    Append(bar.get(), m.edit.get());
    appkit::WindowServer& server = appkit::TheWindowServer();
    // Read before the bar is shown, as the baseline for both later checks: the top edge moves down
    // by kMenuBarHeight while the bar is visible and returns to this value when it is hidden.
    const double top = server.Screens().front().visibleFrame.origin.y;
    appkit::RefreshMenuBar(true);
    const appkit::ServerWindowId w = appkit::MenuBarWindow();
    ASSERT_NE(w, appkit::kNoServerWindow);
    EXPECT_EQ(server.State(w)->description.kind, appkit::ServerWindowKind::Dock);
    EXPECT_EQ(server.Screens().front().visibleFrame.origin.y, top + appkit::kMenuBarHeight);
    ASSERT_TRUE(server.WritePNG(w, PNGPath("menubar")));
    // Hiding the menu bar unmaps it and gives the band back; twice hidden, once shown: shown.
    qmbHideMenuBar();
    qmbHideMenuBar();
    EXPECT_FALSE(server.State(w)->visible);
    EXPECT_EQ(server.Screens().front().visibleFrame.origin.y, top);
    qmbShowMenuBar();
    EXPECT_TRUE(server.State(w)->visible);
    EXPECT_FALSE(qmbMenuBarHidden());
    // A click on the Edit title tracks its menu and performs the choice.
    appkit::ScriptedMenuDriver driver;
    appkit::ScopedMenuDriver scoped(&driver);
    driver.Script({});
    // File was appended first and Edit second, yet Edit is title 2, because the application menu
    // built in the base SetUp comes before them.
    const appkit::Rect title = appkit::MenuBarTitleFrame(2);
    ASSERT_FALSE(title.IsEmpty());
    // The point lies 3 inside the title's left edge. With an empty script no item is picked, so
    // the tracking count is what proves that the click opened the menu.
    EXPECT_TRUE(appkit::ClickMenuBar({title.origin.x + 3, 5}));
    EXPECT_EQ(driver.trackings, 1);
}

} // namespace
} // namespace menu_test
