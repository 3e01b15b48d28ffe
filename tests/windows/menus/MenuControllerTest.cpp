// The platform side of menus: installing a menu bar as the main menu, the
// special items moved into the application menu, standard edit actions,
// validation, key equivalents reaching the language's menu click, and
// contextual pop-ups.
#include "MenuTestSupport.h"

#include <ombrix/application.h>

#include "cocoa/OXMenuController.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuBar.h"
#include "platform/appkit/MenuTracking.h"
#include "platform/appkit/WindowServer.h"
#include "platform/objc/Send.h"
#include "windows/menus/MenuClasses.h"

namespace menu_test {
namespace {

namespace appkit = platform::appkit;
namespace objc = platform::objc;
using Strings = std::vector<std::string>;

appkit::Menu* MainMenu() { return appkit::Application::Shared()->mainMenu(); }
// Relies on the application menu being the first item of the main menu. That still holds once a
// bar is installed, since the bar's menus come after "Apple".
appkit::Menu* ApplicationMenu() { return MainMenu()->itemAtIndex(0)->submenu(); }

// Asks the item's menu controller by selector for the platform item, so tests can compare the
// platform's tree with the language's.
appkit::MenuItem* PlatformItem(RuntimeObject* item)
{
    return objc::Send<appkit::MenuItem*>(Imp(item)->GetMenuController(), objc::SelectorFromString("nsMenuItem"));
}

// A separator is listed as "-" instead of being left out, so a position in the result is also the
// item's index in the menu.
std::vector<std::string> Titles(appkit::Menu* menu)
{
    std::vector<std::string> titles;
    for (long i = 0; i < menu->numberOfItems(); ++i)
        titles.push_back(menu->itemAtIndex(i)->isSeparatorItem() ? "-" : menu->itemAtIndex(i)->title());
    return titles;
}

// Serves as the compiled Action of test subclasses. True means that the choice was handled, and
// the log shows which item ran it.
bool LoggedOwnAction(RuntimeObject* item)
{
    Log().push_back("Action:" + TextOf(item));
    return true;
}

class MenuController : public MenuTest {};

TEST_F(MenuController, TheApplicationMenuIsFilledAtLaunch)
{
    // No bar has been installed yet, so the application menu stands alone.
    ASSERT_EQ(MainMenu()->numberOfItems(), 1);
    EXPECT_STREQ(MainMenu()->itemAtIndex(0)->title(), "Apple");
    const std::vector<std::string> titles = Titles(ApplicationMenu());
    ASSERT_EQ(titles.size(), 7u);
    EXPECT_EQ(titles[0], "Services");
    EXPECT_EQ(titles[1], "-");
    // rfind with position 0 is a test for a prefix. The rest of the title is left open here, and
    // likewise for Quit.
    EXPECT_EQ(titles[2].rfind("Hide ", 0), 0u);
    EXPECT_EQ(titles[3], "Hide Others");
    EXPECT_EQ(titles[4], "Show All");
    EXPECT_EQ(titles[6].rfind("Quit ", 0), 0u);
    appkit::MenuItem* hideOthers = ApplicationMenu()->itemAtIndex(3);
    EXPECT_STREQ(hideOthers->keyEquivalent(), "h");
    EXPECT_EQ(hideOthers->keyEquivalentModifierMask(), appkit::kMenuCommandKey | appkit::kMenuOptionKey);
    EXPECT_STREQ(ApplicationMenu()->itemAtIndex(6)->keyEquivalent(), "q");
}

TEST_F(MenuController, ABarBecomesTheMainMenuAndItsQuitItemMovesToTheApplicationMenu)
{
    // The handler is attached to kOwnActionEvent, the event of the quit and preferences classes;
    // the pop-up test further down uses kActionEvent for an ordinary item.
    RuntimeClass* quitClass =
        Subclass(QuitMenuItemClass(), "MyQuit", {{kOwnActionEvent, reinterpret_cast<RuntimeCode>(&LoggedOwnAction)}});
    HeldObject bar = NewItem(MenuBarClass(), nullptr);
    HeldObject file = NewItem(MenuItemClass(), "File");
    HeldObject open = NewItem(MenuItemClass(), "Open…", "FileOpen");
    HeldObject quit = NewItem(quitClass, "Quit", "FileQuit");
    Append(bar.get(), file.get());
    Append(file.get(), open.get());
    Append(file.get(), quit.get());
    // The test makes no install call of its own; after the appends the bar's File menu already
    // stands behind "Apple".
    EXPECT_EQ(Titles(MainMenu()), (Strings{"Apple", "File"}));
    EXPECT_EQ(Titles(PlatformItem(file.get())->submenu()), (Strings{"Open…"})) << "Quit left the File menu";
    EXPECT_EQ(RuntimeMenuItemCount(file.get()), 2) << "the language tree keeps it";
    // The application menu's Quit runs the language item's click.
    ApplicationMenu()->performActionForItemAtIndex(ApplicationMenu()->numberOfItems() - 1);
    // Quit is the last entry of the application menu, hence the index of count minus one. A single
    // log line shows that choosing it there ran the language item's handler once.
    EXPECT_EQ(Log(), (Strings{"Action:Quit"}));
}

TEST_F(MenuController, PreferencesItemsOfTwoBarsLandAtTwoAndThreeAndStay)
{
    HeldObject first = NewItem(MenuBarClass(), nullptr), second = NewItem(MenuBarClass(), nullptr);
    HeldObject edit1 = NewItem(MenuItemClass(), "Edit"), edit2 = NewItem(MenuItemClass(), "Tools");
    HeldObject prefs1 = NewItem(PrefsMenuItemClass(), "Preferences…"), prefs2 = NewItem(PrefsMenuItemClass(), "Options…");
    Imp(first.get())->BecomeMenubar();
    Append(first.get(), edit1.get());
    Append(edit1.get(), prefs1.get());
    // The second bar takes the first one's place in the main menu, so "Edit" is gone and "Tools"
    // is shown. The preferences item of the first bar stays behind in the application menu.
    Imp(second.get())->BecomeMenubar();
    Append(second.get(), edit2.get());
    Append(edit2.get(), prefs2.get());
    EXPECT_EQ(Titles(MainMenu()), (Strings{"Apple", "Tools"}));
    Imp(first.get())->BecomeMenubar();
    // Read after switching back to the first bar: the two items keep the order in which they
    // arrived, at 2 and 3, behind "Services" and the separator.
    const Strings titles = Titles(ApplicationMenu());
    ASSERT_GE(titles.size(), 4u);
    EXPECT_EQ(titles[2], "Preferences…");
    EXPECT_EQ(titles[3], "Options…");
}

TEST_F(MenuController, StandardEditNamesGoToTheFirstResponderAndValidationFollowsEnabling)
{
    HeldObject edit = NewItem(MenuItemClass(), "Edit");
    HeldObject copy = NewItem(MenuItemClass(), "Copy", "EditCopy");
    HeldObject find = NewItem(MenuItemClass(), "Find", "EditFind");
    Append(edit.get(), copy.get());
    Append(edit.get(), find.get());
    // The item's name picks the action. "EditCopy" becomes the platform's copy: with no target,
    // which Cocoa sends along the responder chain, so a focused text field can take it. "EditFind"
    // has no such counterpart here and gets the general menuAction:.
    EXPECT_EQ(PlatformItem(copy.get())->action(), objc::SelectorFromString("copy:"));
    EXPECT_EQ(PlatformItem(copy.get())->target(), nullptr);
    EXPECT_EQ(PlatformItem(find.get())->action(), objc::SelectorFromString("menuAction:"));
    appkit::Menu* menu = PlatformItem(edit.get())->submenu();
    // Validation runs on update, so the first check needs this call. The setter further down shows
    // in the platform item without another one.
    menu->update();
    EXPECT_TRUE(PlatformItem(find.get())->isEnabled());
    RuntimeMenuItemEnabledSetter(find.get(), 0, false);
    EXPECT_FALSE(PlatformItem(find.get())->isEnabled()) << "setEnabled: NO makes the validation answer NO";
}

TEST_F(MenuController, CommandKeysReachTheLanguagesMenuClick)
{
    RuntimeObject* app = MakeApplicationObject();
    // Static because the handler is passed as a plain function pointer and so can't capture a
    // local. It is reset by hand so that a repeated run starts from zero.
    static int sSaves = 0;
    sSaves = 0;
    ApplicationAddMenuHandler(app, Text("FileSaveAs"), reinterpret_cast<void*>(+[](RuntimeObject*, int32_t) {
        ++sSaves;
        return true;
    }));
    HeldObject bar = NewItem(MenuBarClass(), nullptr);
    HeldObject file = NewItem(MenuItemClass(), "File");
    HeldObject save = NewItem(MenuItemClass(), "Save As…", "FileSaveAs");
    HeldObject off = NewItem(MenuItemClass(), "Revert", "FileRevert");
    Append(bar.get(), file.get());
    Append(file.get(), save.get());
    Append(file.get(), off.get());
    // The text is taken apart into the letter and its modifiers, so it answers to "s" with both
    // command and shift, as the injected keys below show.
    RuntimeMenuItemCommandKeySetter(save.get(), 0, Text("Cmd-Shift-S"));
    RuntimeMenuItemCommandKeySetter(off.get(), 0, Text("Cmd-R"));
    AppMenuBarSetter(app, 0, bar.get());
    // Sends the key press through the application's event handling rather than to the menu itself,
    // so the whole way from key to handler is covered.
    auto key = [](const char* chars, unsigned long flags) {
        appkit::Application::Shared()->InjectEvent(appkit::Event::keyEventWithType(
            appkit::kKeyDown, {0, 0}, flags, 0, 0, nullptr, chars, chars, false, 1));
    };
    key("s", appkit::kMenuCommandKey);  // without shift: no match
    EXPECT_EQ(sSaves, 0);
    key("s", appkit::kMenuCommandKey | appkit::kMenuShiftKey);
    EXPECT_EQ(sSaves, 1);
    // Revert has no handler: the enabling pass of the opening disables it and the key does nothing.
    EXPECT_FALSE(MainMenu()->performKeyEquivalent("r", appkit::kMenuCommandKey));
    // The application lets go of the bar before the held items are released at the end of the
    // test.
    AppMenuBarSetter(app, 0, nullptr);
}

TEST_F(MenuController, PopUpRunsTheChoiceOrAnswersItWhenNobodyTakesIt)
{
    // Declared before the scoped guard that installs it, so it is destroyed after the guard has
    // taken it out again.
    appkit::ScriptedMenuDriver driver;
    appkit::ScopedMenuDriver scoped(&driver);
    RuntimeClass* actionClass =
        Subclass(MenuItemClass(), "Act", {{kActionEvent, reinterpret_cast<RuntimeCode>(&LoggedOwnAction)}});
    HeldObject menu = NewItem(MenuItemClass(), "Context");
    HeldObject act = NewItem(actionClass, "Act", "Act");
    HeldObject plain = NewItem(MenuItemClass(), "Plain", "Plain");
    HeldObject more = NewItem(MenuItemClass(), "More");
    HeldObject deep = NewItem(MenuItemClass(), "Deep", "Deep");
    Append(menu.get(), act.get());
    Append(menu.get(), plain.get());
    Append(menu.get(), more.get());
    Append(more.get(), deep.get());
    // Plain items are not enabled by the pop-up's enabling pass (no owner could take them) unless
    // AutoEnable is off, which keeps them as they are.
    RuntimeMenuItemAutoEnableSetter(plain.get(), 0, false);
    RuntimeMenuItemAutoEnableSetter(deep.get(), 0, false);

    // A script names the titles to pick, one for each menu level: {"More", "Deep"} goes through
    // the submenu, and an empty script dismisses the pop-up.
    driver.Script({"Act"});
    // Nil comes back both when a handler took the choice and when the pop-up was dismissed. The
    // log line below is what tells the two cases apart.
    EXPECT_EQ(RuntimeMenuItemPopUp(menu.get(), 40, 50), nullptr) << "its Action took it";
    EXPECT_EQ(Log(), (Strings{"Action:Act"}));
    driver.Script({"Plain"});
    // An unhandled choice is returned with a reference of its own. Adopt takes that over without
    // adding another.
    HeldObject chosen = HeldObject::Adopt(RuntimeMenuItemPopUp(menu.get(), 40, 50));
    EXPECT_EQ(chosen.get(), plain.get());
    driver.Script({"More", "Deep"});
    HeldObject deeper = HeldObject::Adopt(RuntimeMenuItemPopUp(menu.get(), 40, 50));
    EXPECT_EQ(deeper.get(), deep.get());
    driver.Script({});
    EXPECT_EQ(RuntimeMenuItemPopUp(menu.get(), 40, 50), nullptr) << "dismissed";
    // One tracking for each of the four pop-ups, the dismissed one included.
    EXPECT_EQ(driver.trackings, 4);
}

TEST_F(MenuController, WithoutADriverAPopUpIsDismissed)
{
    HeldObject menu = NewItem(MenuItemClass(), "Context");
    HeldObject item = NewItem(MenuItemClass(), "Only", "Only");
    Append(menu.get(), item.get());
    EXPECT_EQ(RuntimeMenuItemPopUp(menu.get(), 10, 10), nullptr);
}

} // namespace
} // namespace menu_test

namespace menu_test {
namespace {

TEST_F(MenuController, HidingTheApplicationIconifiesItsWindowsOnly)
{
    // Replaced for this test so that the document window and the menu bar's window are on one
    // fresh server, whose states can be read.
    auto previous = platform::appkit::SetWindowServer(std::make_unique<platform::appkit::HeadlessWindowServer>());
    platform::appkit::WindowServer& server = platform::appkit::TheWindowServer();
    platform::appkit::ServerWindowDescription document;
    document.frame = {{40, 60}, {200, 100}};
    const auto w = server.CreateWindow(document);
    server.OrderFront(w);
    // The menu bar's window has to exist for its state to be looked up below.
    platform::appkit::RefreshMenuBar(true);
    // The application menu's Hide (index 2) and Hide Others / Show All, as chosen.
    ApplicationMenu()->update();
    // Hide Others and then Show All are chosen while the window is still up, so the check after
    // them shows that neither one minimizes it.
    ApplicationMenu()->performActionForItemAtIndex(3);
    ApplicationMenu()->performActionForItemAtIndex(4);
    EXPECT_FALSE(server.State(w)->minimized) << "other applications' windows are not ours";
    ApplicationMenu()->performActionForItemAtIndex(2);
    EXPECT_TRUE(server.State(w)->minimized);
    EXPECT_FALSE(server.State(platform::appkit::MenuBarWindow())->minimized);
    // Both windows are destroyed while their server is still installed; the previous server goes
    // back last.
    platform::appkit::DestroyMenuBarWindow();
    server.DestroyWindow(w);
    platform::appkit::SetWindowServer(std::move(previous));
}

} // namespace
} // namespace menu_test
