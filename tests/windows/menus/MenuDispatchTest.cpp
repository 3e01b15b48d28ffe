// Running a chosen item through its owners (focus control or container,
// focus pane, the windows and containers sharing the window's keyboard, the
// application, the Action event), and the enabling passes.
#include "MenuTestSupport.h"

#include <ombrix/application.h>

#include "../panes/PaneTestSupport.h"
#include "app/ApplicationClass.h"
#include "app/EventFocus.h"
#include "app/EventQueue.h"
#include "windows/menus/MenuClasses.h"
#include "windows/menus/MenuDispatch.h"

namespace menu_test {
namespace {

// What LoggedAction answers. SetUp puts it back to true, so a test that changes it does not affect
// the next one.
bool sActionAnswer = true;

bool LoggedAction(RuntimeObject* item)
{
    Log().push_back("Action:" + NameOf(item));
    return sActionAnswer;
}

// Logs each EnableMenu event, and for the one item named "EnabledByEvent" also enables it, which
// shows that an event can enable an item that the pass itself would leave disabled.
void LoggedEnableMenu(RuntimeObject* item)
{
    Log().push_back("EnableMenu:" + TextOf(item));
    if (NameOf(item) == "EnabledByEvent") RuntimeMenuItemEnabledSetter(item, 0, true);
}

void LoggedAppEnableMenuItems(RuntimeObject*) { Log().push_back("App.EnableMenuItems"); }

// A focus pane that answers menu commands of one name.
struct CommandPane : pane_test::TestPane {
    using TestPane::TestPane;
    // Logs before it answers, so the commands it declines show up in the order of the walk too.
    bool HandleRuntimeMenuCommand(RunMenuItem* item) override
    {
        Log().push_back("pane:" + NameOf(AsObject(item)));
        return NameOf(AsObject(item)) == answers;
    }
    void EnableMenuOptions() override { Log().push_back("pane.EnableMenuOptions"); }
    std::string answers;
};

// The owners the menu services report, for one test.
struct Owners {
    // The window reported as frontmost; null until a test sets one.
    Window* window = nullptr;
    bool takesPart = true;
    std::vector<MenuHandlerOwner> keyboard;  // the window's view first
    // While false, the focusControl service reports that no control has the focus, and the record
    // below is not read.
    bool hasControl = false;
    MenuFocusControl control;
    // Runs right after "Window.EnableMenuItems" is logged, in the place of a window's own handler;
    // left empty, the event is just logged.
    std::function<void()> windowEnableMenuItems;
};
// The service lambdas capture nothing and reach the running test's owners through this pointer.
Owners* sOwners = nullptr;

// Runs the dispatch against owners made up by each test in place of real windows and controls.
// SetUp points the menu services at the owners record, a test fills in who is in front, who has
// the focus and who shares the keyboard, and Log() then gives the order in which they were asked.
class MenuDispatch : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        InstallEventQueue();
        SetFocusPane(nullptr);
        sOwners = &owners;
        sActionAnswer = true;
        MenuServices& services = GetMenuServices();
        services.frontWindow = [] { return sOwners->window; };
        services.windowTakesPart = [](Window* w) { return w == sOwners->window && sOwners->takesPart; };
        services.keyboardOwners = [](Window*, std::vector<MenuHandlerOwner>& out) { out = sOwners->keyboard; };
        services.focusControl = [](SubPane*, MenuFocusControl& out) {
            if (!sOwners->hasControl) return false;
            out = sOwners->control;
            return true;
        };
        services.fireWindowEnableMenuItems = [](Window*) {
            Log().push_back("Window.EnableMenuItems");
            if (sOwners->windowEnableMenuItems) sOwners->windowEnableMenuItems();
        };
        // The two classes differ in the Action event alone. Having one makes an item count as
        // usable in the enabling pass and gives a click somewhere to end up; an EnableMenu event
        // does neither.
        actionItemClass = Subclass(MenuItemClass(), "ActionItem",
                                   {{kActionEvent, reinterpret_cast<RuntimeCode>(&LoggedAction)},
                                    {kEnableMenuEvent, reinterpret_cast<RuntimeCode>(&LoggedEnableMenu)}});
        eventItemClass = Subclass(MenuItemClass(), "EventItem",
                                  {{kEnableMenuEvent, reinterpret_cast<RuntimeCode>(&LoggedEnableMenu)}});
    }
    void TearDown() override
    {
        SetFocusPane(nullptr);
        sOwners = nullptr;
        MenuTest::TearDown();
    }
    // An item of the class (plain MenuItem when nil), named, with its index.
    HeldObject Item(const char* name, RuntimeClass* cls = nullptr, int32_t index = kNoMenuIndex)
    {
        // The name doubles as the text, so log lines built from NameOf and from TextOf read the
        // same for these items.
        HeldObject item = cls ? NewItem(cls, name, name) : NewItem(MenuItemClass(), name, name);
        RuntimeMenuItemIndexSetter(item.get(), 0, index);
        return item;
    }

    Owners owners;
    RuntimeClass* actionItemClass = nullptr;
    RuntimeClass* eventItemClass = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(MenuDispatch, TheWindowComesBeforeTheApplication)
{
    pane_test::TestWindow window;
    owners.window = &window;
    Owner view("window"), app("app");
    // The second argument is the handler's answer: true takes the choice, false declines it and
    // lets the walk go on.
    view.Handle("FileSave", true);
    owners.keyboard = {view.AsOwner()};
    RuntimeObject* application = MakeApplicationObject();
    Text name("FileSave");
    ApplicationAddMenuHandler(application, name, reinterpret_cast<void*>(+[](RuntimeObject*, int32_t) {
        Log().push_back("app:FileSave");
        return true;
    }));
    // The index is handed to the handler and logged as the last part of "window:FileSave:3". An
    // item without one logs kNoMenuIndex, the -2147483648 seen in later tests.
    HeldObject item = Item("FileSave", nullptr, 3);
    EXPECT_EQ(RuntimeMenuItemClick(item.get(), 0, nullptr), 1);
    // A handled choice refreshes the menus (the window's EnableMenuItems shows the pass).
    EXPECT_EQ(Log(), (Strings{"window:FileSave:3", "Window.EnableMenuItems"}));
    // A window that takes no part (a platform dialog) leaves the choice to the application.
    Log().clear();
    // The window is still in front, but neither its handler nor its EnableMenuItems appears in the
    // log below.
    owners.takesPart = false;
    EXPECT_EQ(RuntimeMenuItemClick(item.get(), 0, nullptr), 1);
    EXPECT_EQ(Log(), (Strings{"app:FileSave"}));
}

TEST_F(MenuDispatch, DecliningHandlersPassTheChoiceOnToTheActionEvent)
{
    pane_test::TestWindow window;
    owners.window = &window;
    Owner view("window"), inner("container");
    view.Handle("EditFind", false);
    inner.Handle("EditFind", false);
    // The list is walked from its end: the container, added last, is asked before the window's
    // view.
    owners.keyboard = {view.AsOwner(), inner.AsOwner()};
    HeldObject item = Item("EditFind", actionItemClass);
    EXPECT_EQ(RuntimeMenuItemClick(item.get(), 0, nullptr), 1);
    EXPECT_EQ(Log(), (Strings{"container:EditFind:-2147483648", "window:EditFind:-2147483648", "Action:EditFind",
                              "Window.EnableMenuItems"}));

    // Action answering False: still 1, without refreshing the menus.
    Log().clear();
    sActionAnswer = false;
    EXPECT_EQ(RuntimeMenuItemClick(item.get(), 0, nullptr), 1);
    // Checking the last entry is enough to rule out a refresh, which would have logged
    // "Window.EnableMenuItems" after the Action.
    EXPECT_EQ(Log().back(), "Action:EditFind");

    // No Action: 1 when a handler existed but declined, 0 when none existed.
    HeldObject plain = Item("EditFind");
    // The result does not say whether the choice was carried out. It is 1 as soon as some handler
    // existed, even if it declined, and 0 if nobody had one.
    EXPECT_EQ(RuntimeMenuItemClick(plain.get(), 0, nullptr), 1);
    HeldObject nobody = Item("Nobody");
    EXPECT_EQ(RuntimeMenuItemClick(nobody.get(), 0, nullptr), 0);
}

TEST_F(MenuDispatch, FocusControlThenFocusPaneThenWindow)
{
    pane_test::TestWindow window;
    owners.window = &window;
    auto* field = new CommandPane(&window, "field", Rect{10, 10, 30, 100});
    field->SetFocus();
    // The pane steps in this test need the focus to have really moved, so the test stops here if
    // it has not.
    ASSERT_EQ(GetFocusPane(), field);
    Owner control("control"), view("window");
    control.Handle("EditCopy", false);
    view.Handle("EditCopy", true);
    view.Handle("EditPaste", true);
    owners.hasControl = true;
    owners.control.control = control.AsOwner();
    owners.keyboard = {view.AsOwner()};
    // The pane takes this command and declines every other, EditCopy among them.
    field->answers = "EditPaste";

    HeldObject copy = Item("EditCopy"), paste = Item("EditPaste");
    EXPECT_EQ(RuntimeMenuItemClick(copy.get(), 0, nullptr), 1);
    // Control and pane both decline, then the window takes it. The two last entries belong to the
    // refresh that follows a handled choice: the focus pane first, then the window.
    EXPECT_EQ(Log(), (Strings{"control:EditCopy:-2147483648", "pane:EditCopy", "window:EditCopy:-2147483648",
                              "pane.EnableMenuOptions", "Window.EnableMenuItems"}));
    Log().clear();
    // The control has no handler for EditPaste and so leaves no log line. The window has a willing
    // one that must not run, as the pane has already taken the choice.
    EXPECT_EQ(RuntimeMenuItemClick(paste.get(), 0, nullptr), 1);
    EXPECT_EQ(Log().front(), "pane:EditPaste") << "the pane's command handling answers before the window";
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "window:EditPaste:-2147483648"), 0);
}

TEST_F(MenuDispatch, AFocusedContainerTriesItsOwnKeyboardBeforeThePaneAndTheWindow)
{
    pane_test::TestWindow window;
    owners.window = &window;
    auto* field = new CommandPane(&window, "field", Rect{10, 10, 30, 100});
    field->SetFocus();
    Owner outer("outer"), inner("inner"), view("window");
    // Everyone declines, so the walk runs to its end and the log shows its whole order.
    for (Owner* o : {&outer, &inner, &view}) o->Handle("Go", false);
    owners.hasControl = true;
    owners.control.isContainer = true;
    owners.control.ownKeyboard = true;
    // Walked from the end like the window's list, so inner comes before outer.
    owners.control.shared = {outer.AsOwner(), inner.AsOwner()};
    owners.keyboard = {view.AsOwner()};
    HeldObject item = Item("Go", nullptr, 0);
    EXPECT_EQ(RuntimeMenuItemClick(item.get(), 0, nullptr), 1);
    EXPECT_EQ(Log(), (Strings{"inner:Go:0", "outer:Go:0", "pane:Go", "window:Go:0"}));

    // A container that shares its parent's keyboard is left to the window's walk.
    Log().clear();
    owners.control.ownKeyboard = false;
    // The shared list is now passed over. Inner and outer are missing from the log because this
    // test's window list names just the view; a container meant to be reached that way has to be
    // in that list.
    EXPECT_EQ(RuntimeMenuItemClick(item.get(), 0, nullptr), 1);
    EXPECT_EQ(Log(), (Strings{"pane:Go", "window:Go:0"})) << "declined everywhere: no refresh";
}

// A bar: File (Open with a window handler, Close with AutoEnable clear and a
// handler, Print with an Action, Gone with nothing) and Edit (Undo enabled
// by its EnableMenu event).
struct Bar {
    // The order of the fields matters: the test fills the record by position.
    HeldObject bar, file, open, close, print, gone, edit, undo;
};

TEST_F(MenuDispatch, AWholeBarPassDisablesThenEnablesWhatAnOwnerCouldTake)
{
    pane_test::TestWindow window;
    owners.window = &window;
    Owner view("window");
    view.Handle("FileOpen", true);
    view.Handle("FileClose", true);
    owners.keyboard = {view.AsOwner()};
    // The subclass attaches the EnableMenuItems hook so that the log shows when, or whether, the
    // application's event runs.
    RuntimeObject* app = MakeApplicationObject(
        Subclass(ApplicationClass(), "TestApp",
                 {{int(ApplicationHook::EnableMenuItems), reinterpret_cast<RuntimeCode>(&LoggedAppEnableMenuItems)}}));
    // By position: bar, file, open, close, print, gone, edit, undo. The last is named
    // "EnabledByEvent", the name LoggedEnableMenu looks for.
    Bar b{NewItem(MenuBarClass(), nullptr), NewItem(eventItemClass, "File"), Item("FileOpen"), Item("FileClose"),
          Item("FilePrint", actionItemClass), Item("Gone"), NewItem(eventItemClass, "Edit"),
          Item("EnabledByEvent", eventItemClass)};
    for (RuntimeObject* i : {b.open.get(), b.close.get(), b.print.get(), b.gone.get()}) Append(b.file.get(), i);
    Append(b.edit.get(), b.undo.get());
    Append(b.bar.get(), b.file.get());
    Append(b.bar.get(), b.edit.get());
    // With AutoEnable off the pass does not look for an owner. Close therefore stays disabled
    // although the window handles it, and Undo can be enabled by its own event alone.
    RuntimeMenuItemAutoEnableSetter(b.close.get(), 0, false);
    RuntimeMenuItemAutoEnableSetter(b.undo.get(), 0, false);
    AppMenuBarSetter(app, 0, b.bar.get());

    enableMenuItems();
    auto enabled = [](const HeldObject& item) { return RuntimeMenuItemEnabledGetter(item.get(), 0); };
    EXPECT_TRUE(enabled(b.file));
    EXPECT_TRUE(enabled(b.open));
    EXPECT_FALSE(enabled(b.close)) << "AutoEnable clear: stays disabled despite its handler";
    EXPECT_TRUE(enabled(b.print)) << "an Action event counts";
    EXPECT_FALSE(enabled(b.gone));
    EXPECT_TRUE(enabled(b.undo)) << "its EnableMenu event enabled it";
    // Menu by menu, each parent before its children, and after the whole tree the window and then
    // the application. Open, Close and Gone are missing because plain items have no EnableMenu
    // event.
    EXPECT_EQ(Log(), (Strings{"EnableMenu:File", "EnableMenu:FilePrint", "EnableMenu:Edit", "EnableMenu:EnabledByEvent",
                              "Window.EnableMenuItems", "App.EnableMenuItems"}));

    // Opening one menu: nothing else is disabled and its items are not disabled first.
    RuntimeMenuItemEnabledSetter(b.gone.get(), 0, true);
    RuntimeMenuItemEnabledSetter(b.close.get(), 0, true);
    Log().clear();
    EnableMenuItemsFor(b.edit.get());
    EXPECT_TRUE(enabled(b.gone));
    EXPECT_TRUE(enabled(b.close));
    EXPECT_EQ(Log().front(), "EnableMenu:Edit");

    // Modal: every leaf disabled unless a window's EnableMenuItems enables
    // it; the application's event does not run.
    Log().clear();
    owners.windowEnableMenuItems = [&] { RuntimeMenuItemEnabledSetter(b.open.get(), 0, true); };
    // True asks for the modal pass. Undo ends up disabled although its EnableMenu event would
    // enable it: the log holds no EnableMenu line, so that event did not run.
    EnableMenus(true, nullptr, nullptr);
    EXPECT_TRUE(enabled(b.open));
    for (const HeldObject* leaf : {&b.close, &b.print, &b.gone, &b.undo}) EXPECT_FALSE(enabled(*leaf));
    EXPECT_EQ(Log(), (Strings{"Window.EnableMenuItems"}));
    // Takes the bar away from the application before the record's references are released at the
    // end of the test.
    AppMenuBarSetter(app, 0, nullptr);
}

TEST_F(MenuDispatch, QuitAndPreferencesItemsRunTheirOwnActionFirst)
{
    // Static because the handler below is a plain function pointer without captures; reset so that
    // a repeated run counts from zero.
    static int sQuitCalls = 0;
    sQuitCalls = 0;
    RuntimeClass* quitClass = Subclass(QuitMenuItemClass(), "MyQuit",
                                       {{kOwnActionEvent, reinterpret_cast<RuntimeCode>(+[](RuntimeObject*) {
                                             ++sQuitCalls;
                                             return true;  // handled: no quit
                                         })}});
    HeldObject quit = NewItem(quitClass, "Quit", "FileQuit");
    EXPECT_EQ(RuntimeMenuItemClick(quit.get(), 0, nullptr), 1);
    EXPECT_EQ(sQuitCalls, 1);
    // Not a test subclass, so no handler from this test is involved and the click still answers 1.
    HeldObject prefs = NewItem(PrefsMenuItemClass(), "Preferences", "Prefs");
    EXPECT_EQ(RuntimeMenuItemClick(prefs.get(), 0, nullptr), 1) << "the runtime's own Action answers";
}

} // namespace
} // namespace menu_test
