// The window toolbar model: toolbars and items with their attributes,
// command numbers, labels, help, images and enabling, attached to windows;
// the events a person's rearranging, removing and clicking send; the
// references the objects keep; the functions served by name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PortCanvas.h"
#include "platform/carbon/CarbonFunctions.h"
#include "platform/carbon/HIToolbar.h"
#include "platform/carbon/HIView.h"

namespace {

using namespace platform::carbon;
namespace cf = platform::corefoundation;
using carbon_test::TestWindow;

// Gives back a new string that the caller owns and must release. The length comes from strlen, so
// the terminating zero is not part of the string.
CFStringRef CF(const char* text)
{
    return cf::CFStringCreateWithBytes(reinterpret_cast<const uint8_t*>(text), cf::CFIndex(std::strlen(text)),
                                       cf::kCFStringEncodingUTF8, false);
}

// What the handlers heard, in the order the events came. Both handlers get its address as their
// data, so it has to outlive the last event sent to them.
struct Heard {
    std::vector<std::string> events;
};

// Turns a toolbar event into one line of text. A removal that carries its item reads "removed b";
// a layout change reads just "layout".
OSStatus ToolbarHandler(EventTarget*, CarbonEvent* event, void* data)
{
    auto* heard = static_cast<Heard*>(data);
    std::string line = event->Kind() == kEventToolbarItemRemoved ? "removed" : event->Kind() == kEventToolbarLayoutChanged ? "layout" : "other";
    HIToolbarItemRef item = nullptr;
    // The item parameter is optional here: an event without it keeps the bare word, so one handler
    // serves both kinds of event.
    if (event->GetParameter(kEventParamToolbarItem, typeHIToolbarItemRef, sizeof item, nullptr, &item) == noErr)
        line += " " + HIToolbarItemGetIdentifier(item);
    heard->events.push_back(line);
    // Listening only: the event stays unhandled, and what the toolbar does next does not depend on
    // this handler.
    return eventNotHandledErr;
}

// Records a click on an item, as in "perform a". Unlike ToolbarHandler it returns noErr, which
// marks the action as handled; the click test expects that same noErr from UserClickToolbarItem.
OSStatus ItemHandler(EventTarget*, CarbonEvent* event, void* data)
{
    HIToolbarItemRef item = nullptr;
    event->GetParameter(kEventParamDirectObject, typeHIToolbarItemRef, sizeof item, nullptr, &item);
    static_cast<Heard*>(data)->events.push_back("perform " + HIToolbarItemGetIdentifier(item));
    return noErr;
}

// Checks each test for leaks by comparing the live toolbars and items at its end with those at its
// start. A test must therefore give up every reference it created. Comparing with the starting
// counts, not with zero, keeps objects made elsewhere from disturbing the result.
class HIToolbarModel : public testing::Test {
protected:
    void SetUp() override
    {
        toolbars_ = CountLiveToolbars();
        items_ = CountLiveToolbarItems();
    }
    void TearDown() override
    {
        // The window holds a reference to its toolbar, so it must let go before the counts are
        // compared. Window 0 is the only one these tests attach a toolbar to.
        ForgetWindowToolbar(TestWindow(0));
        EXPECT_EQ(CountLiveToolbars(), toolbars_);
        EXPECT_EQ(CountLiveToolbarItems(), items_);
    }
    // The caller owns the item returned and must release it. The identifier string is released as
    // soon as the item exists, yet the tests read the identifier later, so the item cannot depend
    // on the caller's reference.
    HIToolbarItemRef Item(const char* id, OptionBits attributes = 0)
    {
        CFStringRef s = CF(id);
        HIToolbarItemRef item = nullptr;
        EXPECT_EQ(HIToolbarItemCreate(s, attributes, &item), noErr);
        cf::CFRelease(s);
        return item;
    }
    // Reads the order of the items back as text. The identifiers are copied into strings before
    // the list is released, so the result does not depend on the list.
    std::vector<std::string> Identifiers(HIToolbarRef toolbar)
    {
        HIToolbarItemListRef list = nullptr;
        EXPECT_EQ(HIToolbarCopyItems(toolbar, &list), noErr);
        std::vector<std::string> ids;
        for (size_t i = 0; i < HIToolbarItemListCount(list); ++i) ids.push_back(HIToolbarItemGetIdentifier(HIToolbarItemListAt(list, i)));
        HIToolbarItemListRelease(list);
        return ids;
    }
    size_t toolbars_ = 0, items_ = 0;
};

TEST_F(HIToolbarModel, ItemsCarryTheirStateAndTheToolbarHoldsThem)
{
    CFStringRef id = CF("com.example.toolbar");
    HIToolbarRef toolbar = nullptr;
    ASSERT_EQ(HIToolbarCreate(id, 0, &toolbar), noErr);
    cf::CFRelease(id);
    // Read after the creator's string was released: the toolbar has to keep the identifier by
    // itself.
    EXPECT_EQ(HIToolbarGetIdentifier(toolbar), "com.example.toolbar");
    HIToolbarItemRef open = Item("open"), save = Item("save");
    CFStringRef label = CF("Open"), help = CF("Opens a file");
    HIToolbarItemSetLabel(open, label);
    HIToolbarItemSetHelpText(open, help, nullptr);
    cf::CFRelease(label);
    cf::CFRelease(help);
    HIToolbarItemSetCommandID(open, 0x6F70656E);
    HIToolbarItemSetEnabled(save, false);
    // The second argument sets bits and the third clears them. Two bits are set, then the selected
    // bit is cleared, so only kHIToolbarItemCantBeRemoved is left.
    HIToolbarItemChangeAttributes(open, kHIToolbarItemSelected | kHIToolbarItemCantBeRemoved, 0);
    HIToolbarItemChangeAttributes(open, 0, kHIToolbarItemSelected);
    OptionBits attributes = 0;
    HIToolbarItemGetAttributes(open, &attributes);
    EXPECT_EQ(attributes, OptionBits(kHIToolbarItemCantBeRemoved));
    MenuCommand command = 0;
    HIToolbarItemGetCommandID(open, &command);
    EXPECT_EQ(command, MenuCommand(0x6F70656E));
    EXPECT_EQ(HIToolbarItemGetLabel(open), "Open");
    EXPECT_EQ(HIToolbarItemGetHelpText(open), "Opens a file");
    EXPECT_FALSE(HIToolbarItemIsEnabled(save));
    // An image: the item keeps the pixels, the handle goes.
    uint32_t pixels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    // Two by two pixels with 8 bytes to a row, which is two pixels of four bytes each.
    CGImageRef image = CGImageCreateWithImage(platform::quartz::Image::FromPixels(pixels, 2, 2, 8, platform::quartz::PixelFormat::ARGB32));
    HIToolbarItemSetImage(open, image);
    CGImageRelease(image);
    EXPECT_TRUE(HIToolbarItemGetImage(open));

    EXPECT_EQ(HIToolbarAppendItem(toolbar, open), noErr);
    // Index 0 puts "save" before "open", although "open" was added first. The refused append that
    // follows must leave this order alone, which the list read below confirms.
    EXPECT_EQ(HIToolbarInsertItemAtIndex(toolbar, save, 0), noErr);
    EXPECT_NE(HIToolbarAppendItem(toolbar, save), noErr);  // already shown
    EXPECT_EQ(HIToolbarItemGetToolbar(open), toolbar);
    EXPECT_EQ(Identifiers(toolbar), (std::vector<std::string>{"save", "open"}));
    // The toolbar holds its items: the creators' references can go.
    HIToolbarItemRelease(open);
    HIToolbarItemRelease(save);
    // Index 0 is "save", whose last reference was the toolbar's. One item is left then, so index 5
    // is out of range and must give an error without touching "open".
    EXPECT_EQ(HIToolbarRemoveItemAtIndex(toolbar, 0), noErr);
    EXPECT_NE(HIToolbarRemoveItemAtIndex(toolbar, 5), noErr);
    EXPECT_EQ(Identifiers(toolbar), std::vector<std::string>{"open"});
    // Standard items from their identifiers.
    HIToolbarItemRef separator = nullptr;
    CFStringRef sid = CF(kHIToolbarSeparatorIdentifier);
    EXPECT_EQ(HIToolbarCreateItemWithIdentifier(toolbar, sid, nullptr, &separator), noErr);
    cf::CFRelease(sid);
    HIToolbarItemGetAttributes(separator, &attributes);
    EXPECT_TRUE(attributes & kHIToolbarItemIsSeparator);
    // The toolbar takes its own reference here, so the creator's can go next; releasing the
    // toolbar must then free both remaining items, or the count in TearDown is off.
    HIToolbarAppendItem(toolbar, separator);
    HIToolbarItemRelease(separator);
    HIToolbarRelease(toolbar);
}

TEST_F(HIToolbarModel, APersonRearrangingRemovingAndClickingSendsTheEvents)
{
    HIToolbarRef toolbar = nullptr;
    // A toolbar may be made without an identifier.
    HIToolbarCreate(nullptr, 0, &toolbar);
    Heard heard;
    HIToolbarGetEventTarget(toolbar)->InstallEventHandler(
        &ToolbarHandler, {{kEventClassToolbar, kEventToolbarItemRemoved}, {kEventClassToolbar, kEventToolbarLayoutChanged}},
        &heard);
    // All three items report to the same list as the toolbar, so the order between item and
    // toolbar events would show too. Only "c" is marked as not removable.
    for (const char* id : {"a", "b", "c"}) {
        HIToolbarItemRef item = Item(id, std::strcmp(id, "c") == 0 ? OptionBits(kHIToolbarItemCantBeRemoved) : OptionBits(0));
        HIToolbarItemGetEventTarget(item)->InstallEventHandler(
            &ItemHandler, {{kEventClassToolbarItem, kEventToolbarItemPerformAction}}, &heard);
        HIToolbarAppendItem(toolbar, item);
        HIToolbarItemRelease(item);
    }
    // The target index is the place the item has after the move: "a" goes from 0 to 2, and a, b, c
    // becomes b, c, a.
    EXPECT_EQ(UserMoveToolbarItem(toolbar, 0, 2), noErr);
    EXPECT_EQ(Identifiers(toolbar), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(UserRemoveToolbarItem(toolbar, 0), noErr);
    EXPECT_NE(UserRemoveToolbarItem(toolbar, 0), noErr);  // "c" cannot be removed
    // The move gives one "layout"; removing "b" gives "removed b" and then "layout". The refused
    // removal of "c" sends nothing, and neither did the three appends made by the program while
    // the handler was installed.
    EXPECT_EQ(heard.events, (std::vector<std::string>{"layout", "removed b", "layout"}));
    // The list now reads c, a, so index 1 is "a" and index 0 is "c".
    HIToolbarItemListRef list = nullptr;
    HIToolbarCopyItems(toolbar, &list);
    heard.events.clear();
    EXPECT_EQ(UserClickToolbarItem(HIToolbarItemListAt(list, 1)), noErr);
    HIToolbarItemSetEnabled(HIToolbarItemListAt(list, 0), false);
    // A disabled item refuses the click before its handler runs, which is why "perform a" is the
    // only line heard.
    EXPECT_EQ(UserClickToolbarItem(HIToolbarItemListAt(list, 0)), eventNotHandledErr);
    EXPECT_EQ(heard.events, std::vector<std::string>{"perform a"});
    HIToolbarItemListRelease(list);
    // Two items are left, so 7 is no valid place to move from.
    EXPECT_NE(UserMoveToolbarItem(toolbar, 7, 0), noErr);
    HIToolbarRelease(toolbar);
}

TEST_F(HIToolbarModel, AWindowHoldsItsToolbarWithItsVisibilityAndAttributes)
{
    WindowRef w = TestWindow(0);
    HIToolbarRef toolbar = nullptr, found = nullptr;
    HIToolbarCreate(nullptr, 0, &toolbar);
    // A window without a toolbar is no error: the call succeeds and gives null.
    EXPECT_EQ(GetWindowToolbar(w, &found), noErr);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(SetWindowToolbar(w, toolbar), noErr);
    HIToolbarRelease(toolbar);  // the window keeps it
    GetWindowToolbar(w, &found);
    // The reference found is not released here, and the counts in TearDown still have to balance:
    // getting the toolbar does not hand over a reference.
    EXPECT_EQ(found, toolbar);
    // Attaching a toolbar does not show it; that takes a call of its own.
    EXPECT_FALSE(IsWindowToolbarVisible(w));
    ShowHideWindowToolbar(w, true, false);
    EXPECT_TRUE(IsWindowToolbarVisible(w));
    ChangeWindowAttributes(w, kWindowToolbarButtonAttribute, 0);
    // Compared as a whole, not bit by bit, so the window must have had no other attributes before.
    EXPECT_EQ(GetWindowAttributes(w), uint32_t(kWindowToolbarButtonAttribute));
    SetAutomaticControlDragTrackingEnabledForWindow(w, true);
    EXPECT_TRUE(IsAutomaticControlDragTrackingEnabledForWindow(w));
    // A null window and a null place for the result are both refused with an error.
    EXPECT_NE(SetWindowToolbar(nullptr, toolbar), noErr);
    EXPECT_NE(GetWindowToolbar(w, nullptr), noErr);
}

TEST(CarbonFunctions, TheToolbarFunctionsAreServedByNameAndATestCanWithholdOne)
{
    const char* names[] = {"CGImageRelease", "HIToolbarCreate", "HIToolbarAppendItem", "HIToolbarInsertItemAtIndex",
                           "HIToolbarRemoveItemAtIndex", "HIToolbarCopyItems", "HIToolbarCreateItemWithIdentifier",
                           "HIToolbarItemChangeAttributes", "HIToolbarItemGetAttributes", "HIToolbarItemCreate",
                           "HIToolbarItemGetToolbar", "HIToolbarItemGetCommandID", "HIToolbarItemSetCommandID",
                           "HIToolbarItemSetEnabled", "HIToolbarItemSetHelpText", "HIToolbarItemSetImage",
                           "HIToolbarItemSetLabel", "GetWindowToolbar", "SetWindowToolbar", "ShowHideWindowToolbar"};
    // The name is added to the message, since the loop would otherwise not tell which lookup
    // failed.
    for (const char* name : names) EXPECT_NE(CarbonFunctionNamed(name), nullptr) << name;
    // The lookup gives the address of the very function that a direct call reaches.
    EXPECT_EQ(CarbonFunctionNamed("HIToolbarCreate"), reinterpret_cast<void*>(&HIToolbarCreate));
    EXPECT_EQ(CarbonFunctionNamed("NoSuchFunction"), nullptr);
    // A withheld function looks the same as an unknown name. The setting lasts until it is undone,
    // so it is taken back below, or later lookups would still miss the function.
    WithholdCarbonFunction("SetWindowToolbar", true);
    EXPECT_EQ(CarbonFunctionNamed("SetWindowToolbar"), nullptr);
    WithholdCarbonFunction("SetWindowToolbar", false);
    EXPECT_NE(CarbonFunctionNamed("SetWindowToolbar"), nullptr);
    // A path counts by its last part, and the bare name is accepted as well. "NotCarbon.framework"
    // shows that merely ending in the right letters is not enough.
    struct Name {
        const char* text;
        bool carbon;
    } frameworks[] = {{"Carbon.framework", true},
                      {"/System/Library/Frameworks/Carbon.framework", true},
                      {"Carbon", true},
                      {"NotCarbon.framework", false},
                      {"AppKit.framework", false}};
    for (const Name& n : frameworks) EXPECT_EQ(IsCarbonFrameworkName(n.text), n.carbon) << n.text;
}

} // namespace
