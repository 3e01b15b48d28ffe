// Toolbar, ToolItem and ToolButton on a designed window of the Cocoa back
// end: the item lists before and after the pane, index checks and the
// mapping of list indexes to the pane's buttons, references, rebuilds
// across toolbars, toggles, drop-downs and their widths, the generated
// identifiers, the person's customisation, and what the window shows.
#include <gtest/gtest.h>

#include <ombrix/menus.h>
#include <ombrix/toolbar.h>

#include <string>
#include <vector>

#include "cocoa/OXMenuController.h"
#include "cocoa/toolbar/ToolbarImpCocoa.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/PopUpButton.h"
#include "platform/appkit/RunLoop.h"
#include "platform/appkit/ToolTipRest.h"
#include "platform/appkit/TooltipWindow.h"
#include "platform/appkit/WindowServer.h"
#include "tests/controls/PassiveControlSupport.h"
#include "tests/controls/PopupTestSupport.h"
#include "windows/menus/CocoaMenu.h"
#include "windows/menus/MenuClasses.h"

namespace {

namespace appkit = platform::appkit;
using control_test::Log;
using control_test::RaisedBy;
using Strings = std::vector<std::string>;

// Casts without checking the class, so pass only tool items. A null item or one without a name
// gives "?", which keeps the event handlers' log lines usable.
std::string NameOf(RuntimeObject* item)
{
    auto* tool = reinterpret_cast<ToolItemObject*>(item);
    return tool && tool->mName ? StringToCString(tool->mName) : "?";
}

void OnAction(RuntimeObject*, RuntimeObject* item) { Log().push_back("Action " + NameOf(item)); }
void OnDropDown(RuntimeObject*, RuntimeObject* item, RuntimeObject* hit)
{
    // The text getter hands over a reference that is released below, after the log line has copied
    // the characters. A null hit is logged as "nil".
    stringStorage* s = hit ? RuntimeMenuItemTextGetter(hit, 0) : nullptr;
    Log().push_back("DropDownMenuAction " + NameOf(item) + " " + (s ? StringToCString(s) : "nil"));
    RuntimeUnlockString(s);
}

// The static local makes the subclass once per process, and every later call returns the same
// class. Its two handlers write to the shared Log(), which the click tests compare as a whole.
RuntimeClass* BarClass()
{
    static RuntimeClass* cls = control_test::Subclass(
        "Bar", control_test::Base(ToolbarClass()),
        {{"Action", RuntimeCode(&OnAction)}, {"DropDownMenuAction", RuntimeCode(&OnDropDown)}});
    return cls;
}

// Each helper that makes an object puts it in owned_, so the raw pointers the tests hold stay
// valid whatever a toolbar adds or removes, and TearDown gives the references back.
class ToolbarTest : public popup_test::PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        // The results are dropped: the calls are made for their effect on the two classes, ahead
        // of the lookups by which Button and PlainItem create objects.
        control_test::Base(ToolItemClass());
        control_test::Base(ToolButtonClass());
        BarClass();
    }
    void TearDown() override
    {
        // The objects are released while the base fixture is still set up, so its own TearDown has
        // to come last.
        for (RuntimeObject* o : owned_) RuntimeUnlockObject(o);
        owned_.clear();
        PopupTest::TearDown();
    }
    // A button (or plain item) named so, released at the end of the test.
    RuntimeObject* Button(const char* name, int32_t style = kToolStylePushButton, const char* caption = nullptr)
    {
        RuntimeObject* b = RuntimeNewObject(LookupObjectDefinition(ToolButtonClass()));
        stringSetter(b, offsetof(ToolItemObject, mName), S(name));
        // Style and caption go straight into the record because no toolbar holds the button yet.
        // Once a button is shown, a caption change has to go through ToolButtonCaptionSetter,
        // which rebuilds the native item.
        reinterpret_cast<ToolButtonObject*>(b)->mStyle = style;
        if (caption) reinterpret_cast<ToolButtonObject*>(b)->mCaption = popup_test::Str(caption);
        owned_.push_back(b);
        return b;
    }
    RuntimeObject* PlainItem(const char* name)
    {
        RuntimeObject* i = RuntimeNewObject(LookupObjectDefinition(ToolItemClass()));
        stringSetter(i, offsetof(ToolItemObject, mName), S(name));
        owned_.push_back(i);
        return i;
    }
    // A menu with the items, released at the end of the test.
    RuntimeObject* Menu(const Strings& titles)
    {
        // The menu is itself a menu item, and the titles become its children. Name and text are
        // set alike.
        RuntimeObject* base = RuntimeNewObject(LookupObjectDefinition(MenuItemClass()));
        RuntimeMenuItemTextSetter(base, 0, S("Menu"));
        for (const std::string& title : titles) {
            RuntimeObject* item = RuntimeNewObject(LookupObjectDefinition(MenuItemClass()));
            RuntimeMenuItemTextSetter(item, 0, S(title));
            RuntimeMenuItemNameSetter(item, 0, S(title));
            RuntimeMenuItemAutoEnableSetter(item, 0, false);
            RuntimeMenuItemAppend(base, item);
            // The parent keeps the child alive after the append, so the creating reference is
            // dropped here and only the parent goes into owned_.
            RuntimeUnlockObject(item);
        }
        owned_.push_back(base);
        return base;
    }
    // A form with one toolbar named T, its items appended before the pane by configure.
    RuntimeView* Bar(void (*configure)(RuntimeObject*) = nullptr)
    {
        // configure is a plain function pointer, so a lambda passed here can't capture anything;
        // what it needs must have static storage.
        return Form({{.name = "T", .bounds = {0, 0, 30, 300}, .cls = BarClass(), .configure = configure}});
    }
    RuntimeObject* ToolbarOf(RuntimeView* form) { return Object(form, "T"); }
    // The cast gives null when the control has no pane of the Cocoa kind. The helpers and tests
    // use the result unchecked, so call this only for a form whose toolbar is open.
    ToolbarImpCocoa* Pane(RuntimeView* form) { return dynamic_cast<ToolbarImpCocoa*>(Get(form, "T")->mImp); }
    appkit::Toolbar* NSBar(RuntimeView* form) { return Pane(form)->Controller()->toolbar(); }
    // Reads the native toolbar, not the control's list, so it shows the order after the person's
    // customisation as well. Standard items are told apart by identifier, the others by label.
    Strings Labels(RuntimeView* form)
    {
        Strings labels;
        for (auto& item : NSBar(form)->items())
            labels.push_back(item->IsStandard() ? std::string(item->itemIdentifier()) : std::string(item->label()));
        return labels;
    }
    // The index counts the items shown in the native toolbar, not the control's list, where plain
    // items count too. It isn't range checked.
    void ClickItem(RuntimeView* form, long index)
    {
        appkit::Toolbar* bar = NSBar(form);
        // The layout is worked out anew for each click, so items added, removed or rebuilt since
        // the last one are taken into account.
        const std::vector<appkit::Rect> places = bar->LayoutItems(bar->StripView()->bounds().size.width);
        const appkit::Rect r = places[size_t(index)];
        const appkit::Point at =
            bar->StripView()->convertPointToView({r.MinX() + r.size.width / 2, 20}, nullptr);
        Mouse(form, appkit::kLeftMouseDown, at);
        Mouse(form, appkit::kLeftMouseUp, at);
    }

    // Kept in order of creation: a test may take back() as the menu it has just made.
    std::vector<RuntimeObject*> owned_;
};

TEST_F(ToolbarTest, ItemsBeforeThePaneAreShownInListOrderAndPlainItemsCountOnly)
{
    // This toolbar never gets a window, so the appends and the insert at the front work on the
    // list alone.
    RuntimeObject* loose = RuntimeNewObject(BarClass());
    ToolbarAppendItem(loose, Button("a", kToolStylePushButton, "A"));
    ToolbarAppendItem(loose, PlainItem("plain"));
    ToolbarInsertItem(loose, 0, Button("b", kToolStylePushButton, "B"));
    EXPECT_EQ(ToolbarItemCount(loose), 3);
    RuntimeUnlockObject(loose);

    // Static because the lambda below becomes a plain function pointer and can't capture a local
    // array.
    static RuntimeObject* items[3];
    items[0] = Button("one", kToolStylePushButton, "One");
    items[1] = PlainItem("plain");
    items[2] = Button("two", kToolStyleToggleButton, "Two");
    RuntimeView* form = Bar([](RuntimeObject* t) {
        for (RuntimeObject* item : items) ToolbarAppendItem(t, item);
    });
    RuntimeObject* t = ToolbarOf(form);
    EXPECT_EQ(ToolbarItemCount(t), 3);
    // The plain item is in the list but has no button, hence three against two. From here on list
    // index and pane index differ for whatever follows it.
    EXPECT_EQ(Pane(form)->Count(), 2);
    EXPECT_EQ(Labels(form), (Strings{"One", "Two"}));
    // The creation locks the toolbar to the window's left, top and right.
    EXPECT_TRUE(Get(form, "T")->mLockLeft && Get(form, "T")->mLockTop && Get(form, "T")->mLockRight);
    // A list index after the plain item reaches the right button of the pane.
    ToolbarInsertItem(t, 2, Button("mid", kToolStylePushButton, "Mid"));
    // The list was one, plain, two. List index 2 less the one plain item before it is pane index
    // 1, between One and Two.
    EXPECT_EQ(Labels(form), (Strings{"One", "Mid", "Two"}));
    RuntimeObject* got = ToolbarGetItem(t, 1);
    EXPECT_EQ(NameOf(got), "plain");
    // ToolbarGetItem returns a reference of its own, which the caller must release.
    RuntimeUnlockObject(got);
    // The list is now one, plain, mid, two, so index 3 is Two, which sits at index 2 in the pane.
    ToolbarRemoveItem(t, 3);
    EXPECT_EQ(Labels(form), (Strings{"One", "Mid"}));
    ToolbarRemoveItem(t, 1);
    EXPECT_EQ(Labels(form), (Strings{"One", "Mid"})) << "the plain item has no button";
}

TEST_F(ToolbarTest, IndexesOutsideTheListAreQuietExceptInsert)
{
    RuntimeView* form = Bar();
    RuntimeObject* t = ToolbarOf(form);
    ToolbarAppendItem(t, Button("a", kToolStylePushButton, "A"));
    EXPECT_EQ(ToolbarGetItem(t, -1), nullptr);
    EXPECT_EQ(ToolbarGetItem(t, 1), nullptr);
    ToolbarRemoveItem(t, 1);
    ToolbarRemoveItem(t, -1);
    EXPECT_EQ(ToolbarItemCount(t), 1);
    // A real button, so that the exception can only come from the index and not from a missing
    // item.
    RuntimeObject* b = Button("b");
    for (int32_t index : {-1, 2}) EXPECT_EQ(RaisedBy([&] { ToolbarInsertItem(t, index, b); }), "OutOfBoundsException");
    // A refused insert must leave both the list and the pane as they were, so both counts are
    // checked.
    EXPECT_EQ(ToolbarItemCount(t), 1);
    EXPECT_EQ(Pane(form)->Count(), 1);
    EXPECT_EQ(RaisedBy([&] { ToolbarAppendItem(t, nullptr); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([&] { ToolbarAppendItem(nullptr, b); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([] { ToolButtonCaptionSetter(nullptr, 0, nullptr); }), "NilObjectException");
}

TEST_F(ToolbarTest, RemovingAShownButtonReleasesBothReferences)
{
    RuntimeView* form = Bar();
    RuntimeObject* t = ToolbarOf(form);
    RuntimeObject* b = Button("a", kToolStylePushButton, "A");
    // Taken after Button has stored its own reference, so the difference below is what the toolbar
    // adds: two references while the button is shown, none after removal.
    const int32_t base = b->refCount;
    ToolbarAppendItem(t, b);
    EXPECT_EQ(b->refCount, base + 2);
    ToolbarRemoveItem(t, 0);
    EXPECT_EQ(b->refCount, base);
    EXPECT_TRUE(Pane(form)->Controller()->Items().empty()) << "the controller's entry goes too";
}

TEST_F(ToolbarTest, ACaptionChangeRebuildsTheButtonInEveryToolbarAtItsPlace)
{
    RuntimeView* first = Bar();
    RuntimeView* second = Bar();
    // One button object sits in two toolbars at once, so its setter has to find and rebuild a
    // native item in each of them.
    RuntimeObject* shared = Button("s", kToolStylePushButton, "Old");
    for (RuntimeView* form : {first, second}) {
        ToolbarAppendItem(ToolbarOf(form), Button("x", kToolStylePushButton, "X"));
        ToolbarAppendItem(ToolbarOf(form), shared);
        ToolbarAppendItem(ToolbarOf(form), Button("y", kToolStylePushButton, "Y"));
    }
    // In each toolbar the three appends used the numbers 0 to 2 and this rebuild takes 3, which
    // leaves the counter at 4. Each controller counts for itself.
    ToolButtonCaptionSetter(shared, 0, S("New"));
    for (RuntimeView* form : {first, second}) EXPECT_EQ(Labels(form), (Strings{"X", "New", "Y"}));
    // Each rebuild makes a fresh identifier; the numbers only grow.
    EXPECT_EQ(Pane(first)->Controller()->UniqueID(), 4u);
    EXPECT_EQ(ToolbarItemCount(ToolbarOf(first)), 3);
}

TEST_F(ToolbarTest, GeneratedIdentifiersAreNeverReused)
{
    RuntimeView* form = Bar();
    RuntimeObject* t = ToolbarOf(form);
    for (const char* name : {"a", "b", "c"}) ToolbarAppendItem(t, Button(name, kToolStylePushButton, name));
    Strings ids;
    for (auto& item : NSBar(form)->items()) ids.push_back(item->itemIdentifier());
    EXPECT_EQ(ids, (Strings{"com.ombrixsoft.ombrix.genericToolItem0", "com.ombrixsoft.ombrix.genericToolItem1",
                            "com.ombrixsoft.ombrix.genericToolItem2"}));
    // Removing "b" frees number 1, but the next button still gets 3. It stands at position 2,
    // after "a" and "c", so position and number no longer agree.
    ToolbarRemoveItem(t, 1);
    ToolbarAppendItem(t, Button("d", kToolStylePushButton, "d"));
    EXPECT_EQ(std::string(NSBar(form)->ItemAt(2)->itemIdentifier()), "com.ombrixsoft.ombrix.genericToolItem3");
}

TEST_F(ToolbarTest, PushedShowsOnlyForToggleButtonsAndDropDownMenusOnlyForDropDowns)
{
    RuntimeView* form = Bar();
    RuntimeObject* t = ToolbarOf(form);
    RuntimeObject* push = Button("push", kToolStylePushButton, "Push");
    RuntimeObject* toggle = Button("toggle", kToolStyleToggleButton, "Toggle");
    ToolbarAppendItem(t, push);
    ToolbarAppendItem(t, toggle);
    // A rebuild would take a new identifier, so an unchanged counter at the end proves that none
    // of the setters in between rebuilt an item.
    const unsigned long ids = Pane(form)->Controller()->UniqueID();
    // The value is stored and read back for a push button too, yet the native toolbar selects
    // nothing.
    ToolButtonPushedSetter(push, 0, true);
    EXPECT_TRUE(ToolButtonPushedGetter(push, 0));
    EXPECT_EQ(std::string(NSBar(form)->selectedItemIdentifier()), "");
    ToolButtonPushedSetter(toggle, 0, true);
    EXPECT_EQ(std::string(NSBar(form)->selectedItemIdentifier()), NSBar(form)->ItemAt(1)->itemIdentifier());
    // A menu on a push button is stored and rebuilds nothing.
    ToolButtonDropDownMenuSetter(push, 0, Menu({"x"}));
    EXPECT_EQ(Pane(form)->Controller()->UniqueID(), ids);
    // Menu() puts its result at the end of owned_ and nothing has been created since, so back() is
    // the menu just set.
    EXPECT_EQ(AsObject(reinterpret_cast<ToolButtonObject*>(push)->mDropDownMenu), owned_.back());
}

TEST_F(ToolbarTest, ClicksRaiseActionAndToggleButtonsActAsOneGroup)
{
    RuntimeView* form = Bar();
    RuntimeObject* t = ToolbarOf(form);
    RuntimeObject* push = Button("push", kToolStylePushButton, "Push");
    RuntimeObject* left = Button("left", kToolStyleToggleButton, "Left");
    RuntimeObject* right = Button("right", kToolStyleToggleButton, "Right");
    for (RuntimeObject* b : {push, left, right}) ToolbarAppendItem(t, b);
    // Gives left then right as digits, so "10" means that only the left one is pushed.
    auto pushed = [&] {
        return std::to_string(ToolButtonPushedGetter(left, 0)) + std::to_string(ToolButtonPushedGetter(right, 0));
    };
    ClickItem(form, 0);
    EXPECT_EQ(pushed(), "00");
    ClickItem(form, 1);
    EXPECT_EQ(pushed(), "10");
    EXPECT_EQ(std::string(NSBar(form)->selectedItemIdentifier()), NSBar(form)->ItemAt(1)->itemIdentifier());
    // Pushing the right button releases the left one. Clicking it once more releases it too, so
    // the group may end with nothing pushed.
    ClickItem(form, 2);
    EXPECT_EQ(pushed(), "01");
    ClickItem(form, 2);
    EXPECT_EQ(pushed(), "00");
    EXPECT_EQ(std::string(NSBar(form)->selectedItemIdentifier()), "");
    // The click that releases a toggle button raises Action just like the one that pushes it,
    // hence "right" twice.
    EXPECT_EQ(Log(), (Strings{"Action push", "Action left", "Action right", "Action right"}));
    // A disabled item takes no click.
    ToolItemEnabledSetter(push, 0, false);
    Log().clear();
    ClickItem(form, 0);
    EXPECT_TRUE(Log().empty());
}

TEST_F(ToolbarTest, ADropDownsChoiceRaisesDropDownMenuAction)
{
    RuntimeView* form = Bar();
    RuntimeObject* t = ToolbarOf(form);
    RuntimeObject* drop = Button("drop", kToolStyleDropDown, "Drop");
    // Here the menu is set before the append, so the item is built with it at once; the end of the
    // test covers a change on a shown item.
    ToolButtonDropDownMenuSetter(drop, 0, Menu({"Red", "Green", "Blue"}));
    ToolbarAppendItem(t, drop);
    appkit::ToolbarItem* item = NSBar(form)->ItemAt(0);
    auto* popup = dynamic_cast<appkit::PopUpButton*>(item->view());
    // Asserted, not just expected, because the pointer is used for the click below.
    ASSERT_NE(popup, nullptr);
    // Plain titles: 9 points a character, 20 more.
    EXPECT_EQ(item->minSize().width, 3 * 9 + 20);
    // The range runs from the narrowest title to the widest: Red has 3 characters, giving 47, and
    // Green has 5, giving 65.
    EXPECT_EQ(item->maxSize().width, 5 * 9 + 20);
    // The choice has to be queued before the mouse goes down, since that press opens the menu.
    driver_.Script({"Green"});
    const appkit::Point at = popup->convertPointToView({10, 10}, nullptr);
    Mouse(form, appkit::kLeftMouseDown, at);
    Mouse(form, appkit::kLeftMouseUp, at);
    EXPECT_EQ(Log(), (Strings{"DropDownMenuAction drop Green"}));
    // A new menu rebuilds the item around it.
    ToolButtonDropDownMenuSetter(drop, 0, Menu({"Cyan"}));
    // Cyan has 4 characters, so the width is 56. The count of one shows that the new item replaced
    // the old one.
    EXPECT_EQ(NSBar(form)->ItemAt(0)->maxSize().width, 4 * 9 + 20);
    EXPECT_EQ(NSBar(form)->Count(), 1);
}

TEST_F(ToolbarTest, AttributedTitlesSizeTheDropDownFromTheirText)
{
    RuntimeObject* menu = Menu({"Wide entry", "i"});
    CocoaMenu* imp = MenuImpOf(menu);
    OXMenuController* c = OXMenuController::ControllerOf(imp->Children()[0]);
    // Only the first child becomes bold. The second stays plain, so one call covers both ways of
    // measuring.
    c->setBold(true);
    // The start values are extremes that any real width replaces. The shift needs a long of 64
    // bits.
    long widest = 0, narrowest = 1L << 40;
    OXToolbarController::computeWidthForItem(AsMenuItem(menu), &widest, &narrowest);
    // One plain character is 9 points, without the 20 extra that the item's own sizes include.
    // "Wide entry" has 10 characters, so 90 would mean it was counted as plain text.
    EXPECT_EQ(narrowest, 9);
    EXPECT_NE(widest, 90) << "the bold title is measured";
    EXPECT_GT(widest, 40);
}

TEST_F(ToolbarTest, TheStandardItemsAndThePersonsCustomisation)
{
    RuntimeView* form = Bar();
    RuntimeObject* t = ToolbarOf(form);
    for (int32_t style : {kToolStyleSeparator, kToolStyleSpace, kToolStyleFlexibleSpace})
        ToolbarAppendItem(t, Button("std", style));
    ToolbarAppendItem(t, Button("a", kToolStylePushButton, "A"));
    EXPECT_EQ(Labels(form), (Strings{appkit::kToolbarSeparatorItemIdentifier, appkit::kToolbarSpaceItemIdentifier,
                                     appkit::kToolbarFlexibleSpaceItemIdentifier, "A"}));
    appkit::Toolbar* bar = NSBar(form);
    // Moves the last item, A, to the front, as the person would by dragging. Only the native
    // toolbar is addressed.
    bar->MoveItem(3, 0);
    EXPECT_EQ(Labels(form).front(), "A");
    EXPECT_FALSE(bar->AddAllowedItem("not.allowed", 0));
    // A second space is accepted although one is already there, so the four items become five. The
    // refused identifier before it added nothing.
    EXPECT_TRUE(bar->AddAllowedItem(appkit::kToolbarSpaceItemIdentifier, 1));
    EXPECT_EQ(bar->Count(), 5);
    // The default set is empty: restoring it empties the toolbar.
    bar->RestoreDefaultItems();
    EXPECT_EQ(bar->Count(), 0);
    EXPECT_EQ(ToolbarItemCount(t), 4) << "the control's list is the language's";
}

// Moved on only by the test, so the resting time passes without waiting. It is global because the
// clock source is a plain function.
double gTipClock = 5000;
double TipClock() { return gTipClock; }

TEST_F(ToolbarTest, AnItemsHelpTagShowsAsItsToolTipWhenTheMouseRests)
{
    const appkit::ClockSource saved = appkit::SetClockSourceForTesting(&TipClock);
    RuntimeView* form = Bar();
    RuntimeObject* t = ToolbarOf(form);
    RuntimeObject* open = Button("open", kToolStylePushButton, "Open");
    // Set before the append, so the native item is built with its tool tip.
    ToolItemHelpTagSetter(open, 0, S("Opens a file"));
    ToolbarAppendItem(t, open);
    ToolbarAppendItem(t, Button("plain", kToolStylePushButton, "Plain"));
    appkit::Toolbar* bar = NSBar(form);
    EXPECT_EQ(std::string(bar->ItemAt(0)->toolTip()), "Opens a file");
    // Worked out once, after both items are in, so the places hold for both rests.
    const std::vector<appkit::Rect> places = bar->LayoutItems(bar->StripView()->bounds().size.width);
    auto rest = [&](long index) {
        const appkit::Rect r = places[size_t(index)];
        const appkit::Point at = bar->StripView()->convertPointToView({r.MinX() + 5, 20}, nullptr);
        // The order matters: the move starts the rest, the clock then passes the delay, and the
        // run loop pass lets what has come due happen.
        Mouse(form, appkit::kMouseMoved, at);
        gTipClock += appkit::kToolTipRestDelay;
        appkit::RunLoop::currentRunLoop()->limitDateForMode(appkit::kDefaultRunLoopMode);
    };
    rest(0);
    ASSERT_NE(appkit::ShownToolTip(), nullptr);
    EXPECT_EQ(appkit::ShownToolTip()->tooltip(), "Opens a file");
    // Moving on to an item without a help tag must also take away the tip still showing from the
    // first.
    rest(1);
    EXPECT_EQ(appkit::ShownToolTip(), nullptr) << "an item without a help tag shows none";
    appkit::HideToolTip();
    appkit::SetClockSourceForTesting(saved);
}

TEST_F(ToolbarTest, TheContentSitsBelowTheStripAndBothDraw)
{
    // Set before the form is made, so that the popup has its rows by the time it opens.
    popup_test::Script().initialRows = {"One", "Two"};
    RuntimeView* form = Form({{.name = "T", .bounds = {0, 0, 30, 300}, .cls = BarClass()},
                              {.name = "P", .bounds = {20, 20, 40, 180}, .cls = popup_test::Classes().popup}});
    RuntimeObject* t = ToolbarOf(form);
    RuntimeObject* icon = Button("open", kToolStylePushButton, "Open");
    ToolbarAppendItem(t, icon);
    RuntimeObject* toggle = Button("bold", kToolStyleToggleButton, "Bold");
    ToolbarAppendItem(t, toggle);
    ToolbarAppendItem(t, Button("sep", kToolStyleSeparator));
    RuntimeObject* drop = Button("colour", kToolStyleDropDown, "Colour");
    ToolButtonDropDownMenuSetter(drop, 0, Menu({"Red", "Green"}));
    ToolbarAppendItem(t, drop);
    ToolbarAppendItem(t, Button("flex", kToolStyleFlexibleSpace));
    ToolbarAppendItem(t, Button("help", kToolStylePushButton, "Help"));
    ToolItemEnabledSetter(Button("off"), 0, false);
    // Done after the append, so it reaches the native item already shown and the picture has Bold
    // selected.
    ToolButtonPushedSetter(toggle, 0, true);
    appkit::Window* window = NativeWindow(form);
    // The strip takes its height from the window's content, so the controls' view is shorter by
    // just that much.
    EXPECT_EQ(window->contentView()->frame().size.height, window->contentSize().height - appkit::Toolbar::kStripHeight);
    window->display();
    control_test::ExpectWindowMatchesGolden(window, "toolbar-window", 2);
    // A click below the strip still reaches the control under it.
    driver_.Script({"Two"});
    Click(form, Get(form, "P"));
    // Rows count from zero, so "Two" is 1. A click offset by the strip's height would miss the
    // popup and leave the scripted choice unused.
    EXPECT_EQ(RuntimeComboBoxSelectionGetter(Object(form, "P"), 0), 1);
}

} // namespace
