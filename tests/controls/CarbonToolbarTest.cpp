// The toolbar pane over the window toolbar model: items by style, toggles
// kept exclusive, drop-down menus with scripted choices, resync after a
// person rearranges or removes items (with the references settled), the
// window's toolbar button, and the pane that does without when one of the
// twenty functions is missing.
#include <gtest/gtest.h>

#include <ombrix/menus.h>
#include <ombrix/toolbar.h>
#include <ombrix/windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/services/MacUtilities.h"
#include "controls/carbon/CarbonToolbar.h"
#include "platform/appkit/MenuTracking.h"
#include "platform/appkit/WindowServer.h"
#include "platform/carbon/CarbonFunctions.h"
#include "platform/carbon/HIToolbar.h"
#include "tests/controls/ControlTestSupport.h"
#include "windows/menus/MenuClasses.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeView.h"
#include "windows/views/RuntimeViewWindow.h"

namespace control_test {
namespace {

namespace carbon = platform::carbon;
namespace appkit = platform::appkit;

// A null string reads as empty, so a caption or menu text that was never set still gives a log
// entry instead of a crash.
std::string Text(stringStorage* s) { return s ? StringToCString(s) : ""; }

// The cast holds only for tool buttons: the object header sits at the start of ToolButtonObject,
// so both pointers name the same object. The caption is read in place and no reference is taken.
std::string CaptionOf(RuntimeObject* item)
{
    return Text(reinterpret_cast<ToolButtonObject*>(item)->mCaption);
}

// Both handlers take the receiver first and then the event's own arguments. They append to the
// shared log in call order, so a click on "Open" leaves "Action:Open".
void OnAction(RuntimeObject*, RuntimeObject* item) { Log().push_back("Action:" + CaptionOf(item)); }
void OnDropDown(RuntimeObject*, RuntimeObject* item, RuntimeObject* hit)
{
    // A null hit would be logged with nothing after the last colon, for instance
    // "DropDown:Colour:", which sets it apart from no event at all.
    stringStorage* text = hit ? RuntimeMenuItemTextGetter(hit, 0) : nullptr;
    Log().push_back("DropDown:" + CaptionOf(item) + ":" + Text(text));
    // Released only now, because Text reads the storage while the log entry is built.
    RuntimeUnlockString(text);
}

// The static makes the class once per process, and each later fixture gets the same pointer, so
// the class must hold nothing that belongs to one test.
RuntimeClass* LoggedToolbarClass()
{
    static RuntimeClass* cls = [] {
        TestClasses();
        Base(ToolItemClass());
        Base(ToolButtonClass());
        // Events are matched by name. A misspelt string here would still compile, and the mistake
        // would show only as entries absent from the log.
        return Subclass("LoggedToolbar", Base(ToolbarClass()),
                        {{"Action", RuntimeCode(&OnAction)}, {"DropDownMenuAction", RuntimeCode(&OnDropDown)}});
    }();
    return cls;
}

// Each test gets a shown form with one toolbar control on it, then calls Pane to put the pane over
// that control. Ref, ItemAt and Order go through pane_, so Pane has to run before them. Closing
// the pane is left to the test; TearDown does not do it.
class CarbonToolbar : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // Swapped in before the form is made, so the window is created and shown on the headless
        // server.
        server_ = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
        // Called at both ends of a test, since looking up the toolbar functions is static to the
        // pane class and does not belong to the fixture.
        ResetToolbarFunctions();
        form_ = MakeForm({{.name = "Bar", .bounds = {0, 0, 30, 400}, .cls = LoggedToolbarClass()}});
        RuntimeShowWindow(&form_->header);
        control_ = reinterpret_cast<ToolbarControl*>(Get(form_, "Bar"));
        // Cleared last, so that whatever opening the form may have logged does not count in a
        // test's expectations.
        Log().clear();
    }
    void TearDown() override
    {
        // Gives back the creation reference of each object the test made, while the base fixture
        // is still up.
        for (RuntimeObject* o : held_) RuntimeUnlockObject(o);
        held_.clear();
        ResetToolbarFunctions();
        ControlTest::TearDown();
        // The previous server returns only after the base teardown, which therefore still runs
        // against the headless one.
        appkit::SetWindowServer(std::move(server_));
    }
    // The pointer returned is borrowed: held_ keeps the creation reference until TearDown. A
    // button the pane has dropped can thus still be inspected, as the resync test does with its
    // reference count.
    ToolButtonObject* Button(const char* caption, int style, bool pushed = false, const char* help = nullptr)
    {
        RuntimeObject* o = RuntimeNewObject(Base(ToolButtonClass()));
        held_.push_back(o);
        stringStorage* s = StringFromCString(caption);
        ToolButtonCaptionSetter(o, 0, s);
        RuntimeUnlockString(s);
        ToolButtonStyleSetter(o, 0, style);
        // Set before Pane appends the button, so an item can start out selected, as "Italic" does
        // in the first test.
        ToolButtonPushedSetter(o, 0, pushed);
        if (help) {
            stringStorage* h = StringFromCString(help);
            ToolItemHelpTagSetter(o, 0, h);
            RuntimeUnlockString(h);
        }
        return reinterpret_cast<ToolButtonObject*>(o);
    }
    carbon::WindowRef Ref() { return reinterpret_cast<carbon::WindowRef>(GetSubPaneWindow(pane_)); }
    // The pane over the form's window, with the buttons appended.
    ToolbarImpMac* Pane(std::vector<ToolButtonObject*> buttons)
    {
        pane_ = new ToolbarImpMac(control_, {0, 0, 30, 400});
        for (ToolButtonObject* b : buttons) pane_->Append(b);
        return pane_;
    }
    // The list is copied afresh on each call, so the index is the item's present place in the
    // toolbar. After a move or removal the same index can give another item.
    carbon::HIToolbarItemRef ItemAt(size_t i)
    {
        carbon::HIToolbarItemListRef list = nullptr;
        carbon::HIToolbarCopyItems(pane_->mToolbar, &list);
        carbon::HIToolbarItemRef item = carbon::HIToolbarItemListAt(list, i);
        carbon::HIToolbarItemListRelease(list);  // the toolbar still holds it
        return item;
    }
    bool Selected(carbon::HIToolbarItemRef item)
    {
        // Starts at zero, so a failed read counts as not selected.
        carbon::OptionBits attributes = 0;
        carbon::HIToolbarItemGetAttributes(item, &attributes);
        return attributes & carbon::kHIToolbarItemSelected;
    }
    // Reads the pane's own list and not the toolbar's, so it also works when the pane has no
    // toolbar.
    std::vector<std::string> Order()
    {
        std::vector<std::string> captions;
        for (long i = 0; i < pane_->Count(); ++i) captions.push_back(CaptionOf(&pane_->Item(i)->item.header));
        return captions;
    }

    RuntimeView* form_ = nullptr;
    ToolbarControl* control_ = nullptr;
    ToolbarImpMac* pane_ = nullptr;
    // One reference per entry, released in TearDown.
    std::vector<RuntimeObject*> held_;
    // The server that was installed before the test, kept here to be put back.
    std::unique_ptr<appkit::WindowServer> server_;
};

TEST_F(CarbonToolbar, ItemsByStyleMirrorTheButtons)
{
    ToolbarImpMac* pane = Pane({Button("&Open", kToolStylePushButton, false, "Opens a file"),
                                Button("-", kToolStyleSeparator), Button("Bold", kToolStyleToggleButton),
                                Button("Italic", kToolStyleToggleButton, true), Button(" ", kToolStyleSpace),
                                Button("  ", kToolStyleFlexibleSpace), Button("Colour", kToolStyleDropDown)});
    // An assertion, because the checks below need a toolbar to look at.
    ASSERT_TRUE(pane->mUsesCarbon);
    carbon::HIToolbarRef toolbar = nullptr;
    carbon::GetWindowToolbar(Ref(), &toolbar);
    EXPECT_EQ(toolbar, pane->mToolbar);
    EXPECT_EQ(carbon::HIToolbarGetIdentifier(toolbar), "com.ombrixsoft.ombrix.toolbar");
    EXPECT_TRUE(carbon::IsWindowToolbarVisible(Ref()));
    EXPECT_TRUE(carbon::GetWindowAttributes(Ref()) & carbon::kWindowToolbarButtonAttribute);
    EXPECT_TRUE(carbon::IsAutomaticControlDragTrackingEnabledForWindow(Ref()));
    const std::string generic = "com.ombrixsoft.ombrix.genericToolItem";
    // Numbers are taken relative to the first item. Only items with a generic identifier use one
    // up: Open, Bold, Italic and Colour stand at 0, 2, 3 and 6 but get first, first + 1, first + 2
    // and first + 3. The separator and the spaces have the system's identifiers and an empty
    // label, whatever their caption.
    const int first = pane->Item(0)->mNativeItem;
    struct Want {
        std::string identifier, label;
        bool selected;
    } wants[] = {
        {generic + std::to_string(first), "Open", false},
        {carbon::kHIToolbarSeparatorIdentifier, "", false},
        {generic + std::to_string(first + 1), "Bold", false},
        {generic + std::to_string(first + 2), "Italic", true},
        {carbon::kHIToolbarSpaceIdentifier, "", false},
        {carbon::kHIToolbarFlexibleSpaceIdentifier, "", false},
        {generic + std::to_string(first + 3), "Colour", false},
    };
    for (size_t i = 0; i < std::size(wants); ++i) {
        carbon::HIToolbarItemRef item = ItemAt(i);
        EXPECT_EQ(carbon::HIToolbarItemGetIdentifier(item), wants[i].identifier) << i;
        EXPECT_EQ(carbon::HIToolbarItemGetLabel(item), wants[i].label) << i;
        EXPECT_EQ(Selected(item), wants[i].selected) << i;
        carbon::OptionBits attributes = 0;
        carbon::HIToolbarItemGetAttributes(item, &attributes);
        EXPECT_TRUE(attributes & carbon::kHIToolbarItemCantBeRemoved) << i;
        // The pane's list and the toolbar run in the same order, so one index serves both.
        EXPECT_EQ(pane->GetHIToolbarItemFromObject(pane->Item(long(i))), item) << i;
    }
    EXPECT_EQ(carbon::HIToolbarItemGetHelpText(ItemAt(0)), "Opens a file");
    // Removing a button removes its item.
    pane->Remove(1);
    // Bold moves from place 2 to place 1 once the separator is gone.
    EXPECT_EQ(carbon::HIToolbarItemGetLabel(ItemAt(1)), "Bold");
    pane->Close();
}

TEST_F(CarbonToolbar, TogglesStayExclusiveAndEveryClickIsAnAction)
{
    ToolbarImpMac* pane = Pane({Button("Open", kToolStylePushButton), Button("Left", kToolStyleToggleButton, true),
                                Button("Right", kToolStyleToggleButton)});
    ToolButtonObject* left = pane->Item(1);
    ToolButtonObject* right = pane->Item(2);
    // Pushing Right has to release Left in both places: the button's mPushed and the item's
    // selected attribute.
    EXPECT_EQ(carbon::UserClickToolbarItem(ItemAt(2)), carbon::noErr);
    EXPECT_TRUE(right->mPushed);
    EXPECT_FALSE(left->mPushed);
    EXPECT_TRUE(Selected(ItemAt(2)));
    EXPECT_FALSE(Selected(ItemAt(1)));
    carbon::UserClickToolbarItem(ItemAt(2));  // pushed again: released
    EXPECT_FALSE(right->mPushed);
    EXPECT_FALSE(Selected(ItemAt(2)));
    carbon::UserClickToolbarItem(ItemAt(0));
    // Both clicks on Right are reported, the one that releases it included.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Action:Right", "Action:Right", "Action:Open"}));
    // Pushed by code.
    pane->ToggleButton(left, true);
    EXPECT_TRUE(Selected(ItemAt(1)));
    pane->ToggleButton(left, false);
    EXPECT_FALSE(Selected(ItemAt(1)));
    pane->ToggleButton(pane->Item(0), true);  // a push button has no pushed look
    EXPECT_FALSE(Selected(ItemAt(0)));
    pane->Close();
}

TEST_F(CarbonToolbar, DropDownMenusTakeTheScriptedChoiceAndNoAction)
{
    appkit::ScriptedMenuDriver driver;
    // Declared after the driver, so it is destroyed first and never outlives the driver it points
    // to.
    appkit::ScopedMenuDriver scoped(&driver);
    RuntimeObject* menu = RuntimeNewObject(Base(MenuItemClass()));
    held_.push_back(menu);
    for (const char* name : {"Red", "Green"}) {
        RuntimeObject* item = RuntimeNewObject(Base(MenuItemClass()));
        stringStorage* s = StringFromCString(name);
        RuntimeMenuItemTextSetter(item, 0, s);
        RuntimeMenuItemAutoEnableSetter(item, 0, false);
        RuntimeUnlockString(s);
        RuntimeMenuItemAppend(menu, item);
        // The menu keeps the item from here on, so the creation reference is dropped at once and
        // the item does not go into held_.
        RuntimeUnlockObject(item);
    }
    ToolButtonObject* colour = Button("Colour", kToolStyleDropDown);
    ToolButtonDropDownMenuSetter(&colour->item.header, 0, menu);
    ToolbarImpMac* pane = Pane({colour, Button("Plain", kToolStyleSeparateDropDown)});
    driver.Script({"Green"});
    EXPECT_EQ(carbon::UserClickToolbarItem(ItemAt(0)), carbon::noErr);
    driver.Script({});  // dismissed
    carbon::UserClickToolbarItem(ItemAt(0));
    carbon::UserClickToolbarItem(ItemAt(1));  // no menu: nothing
    // Three clicks give one entry: the dismissed menu reports nothing, and neither does the button
    // without a menu. No "Action:" entry appears for a drop-down.
    EXPECT_EQ(Log(), std::vector<std::string>{"DropDown:Colour:Green"});
    // The dismissed menu was still tracked; the button without one never got that far.
    EXPECT_EQ(driver.trackings, 2);
    pane->Close();
}

TEST_F(CarbonToolbar, ResyncFollowsAPersonAndSettlesTheReferences)
{
    ToolbarImpMac* pane = Pane({Button("A", kToolStylePushButton), Button("B", kToolStylePushButton),
                                Button("C", kToolStylePushButton)});
    carbon::UserMoveToolbarItem(pane->mToolbar, 0, 2);
    // Moving place 0 to place 2 turns A, B, C into B, C, A. The pane has followed without the test
    // calling Resync.
    EXPECT_EQ(Order(), (std::vector<std::string>{"B", "C", "A"}));
    // An item the person may remove: the dropped button is let go.
    ToolButtonObject* b = pane->Item(0);
    // Includes the reference in held_, so the object outlives its removal from the pane and the
    // count can be compared afterwards.
    const int32_t before = b->item.header.refCount;
    // The last argument names the attributes to clear. Items start out with this one set, and the
    // removal below would be refused without this step.
    carbon::HIToolbarItemChangeAttributes(ItemAt(0), 0, carbon::kHIToolbarItemCantBeRemoved);
    EXPECT_EQ(carbon::UserRemoveToolbarItem(pane->mToolbar, 0), carbon::noErr);
    EXPECT_EQ(Order(), (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(b->item.header.refCount, before - 1);
    // The rest keep exactly the one reference of the vector.
    const int32_t a = pane->Item(1)->item.header.refCount;
    // Nothing has changed since the last sync, so a count that moved here would mean a reference
    // leaked or given up twice.
    pane->Resync();
    EXPECT_EQ(pane->Item(1)->item.header.refCount, a);
    // Items that cannot be removed stay.
    EXPECT_NE(carbon::UserRemoveToolbarItem(pane->mToolbar, 0), carbon::noErr);
    pane->Close();
}

TEST_F(CarbonToolbar, TheWindowsToolbarButtonTogglesTheToolbar)
{
    ToolbarImpMac* pane = Pane({Button("A", kToolStylePushButton)});
    ASSERT_TRUE(carbon::IsWindowToolbarVisible(Ref()));
    // The handler is given only the window and finds the pane from it. Each call flips the
    // toolbar, and mVisible has to follow.
    ToolbarImpMac::SwitchModeHandler(GetSubPaneWindow(pane));
    EXPECT_FALSE(carbon::IsWindowToolbarVisible(Ref()));
    EXPECT_FALSE(pane->mVisible);
    ToolbarImpMac::SwitchModeHandler(GetSubPaneWindow(pane));
    EXPECT_TRUE(carbon::IsWindowToolbarVisible(Ref()));
    pane->VisibilityChanged(false);
    EXPECT_FALSE(carbon::IsWindowToolbarVisible(Ref()));
    // A second pane on the same window uses the toolbar already there.
    auto* second = new ToolbarImpMac(control_, {0, 0, 30, 400});
    EXPECT_EQ(second->mToolbar, pane->mToolbar);
    second->Close();
    pane->Close();
}

TEST_F(CarbonToolbar, WithOneFunctionMissingThePaneIsOnlyAToolbarImp)
{
    // Shows that the lookup works to begin with, so the null below can only come from withholding
    // the function.
    EXPECT_EQ(GetFrameworkFuncFromName(string("Carbon.framework"), string("HIToolbarItemSetLabel")),
              reinterpret_cast<void*>(&carbon::HIToolbarItemSetLabel));
    // Must come before Pane, as the pane is expected to be without Carbon from the start.
    carbon::WithholdCarbonFunction("HIToolbarItemSetLabel", true);
    EXPECT_EQ(GetFrameworkFuncFromName(string("Carbon.framework"), string("HIToolbarItemSetLabel")), nullptr);
    EXPECT_FALSE(ToolbarImpMac::InitToolbarFunctions());
    ToolbarImpMac* pane = Pane({Button("A", kToolStylePushButton), Button("B", kToolStyleToggleButton)});
    EXPECT_FALSE(pane->mUsesCarbon);
    EXPECT_EQ(pane->mToolbar, nullptr);
    carbon::HIToolbarRef toolbar = nullptr;
    carbon::GetWindowToolbar(Ref(), &toolbar);
    EXPECT_EQ(toolbar, nullptr);
    // The buttons are still kept in order, and the toggle and removal below have to work with no
    // native item behind them. ItemAt is of no use here, since mToolbar is null.
    EXPECT_EQ(Order(), (std::vector<std::string>{"A", "B"}));
    pane->ToggleButton(pane->Item(1), true);
    pane->Remove(0);
    EXPECT_EQ(Order(), std::vector<std::string>{"B"});
    pane->Close();
    // Given back, the missing one is looked up at the next try.
    carbon::WithholdCarbonFunction("HIToolbarItemSetLabel", false);
    // An earlier failure must not stick: the same call that returned false above now succeeds.
    EXPECT_TRUE(ToolbarImpMac::InitToolbarFunctions());
}

} // namespace
} // namespace control_test
