// The Control Manager's tabs control, its tab-info records of both
// versions, the content rectangle, tracking a tab from scripted input, the
// control's event target with the call to the next handler (a draw handler
// that clips the content area out), the theme's tab-pane background, and
// the window's default and cancel buttons.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "PortCanvas.h"
#include "platform/appkit/WindowServer.h"
#include "platform/carbon/Appearance.h"
#include "platform/carbon/Controls.h"
#include "platform/carbon/Gestalt.h"
#include "platform/carbon/HIView.h"
#include "platform/carbon/MouseTracking.h"
#include "platform/carbon/Regions.h"
#include "platform/carbon/TabsLook.h"
#include "tests/platform/ControlGolden.h"

namespace {

using namespace platform::carbon;
namespace cf = platform::corefoundation;
using carbon_test::PortCanvas;
using carbon_test::TestWindow;

// The string returned belongs to the caller, who must release it.
CFStringRef CF(const char* text)
{
    return cf::CFStringCreateWithBytes(reinterpret_cast<const uint8_t*>(text), cf::CFIndex(std::strlen(text)),
                                       cf::kCFStringEncodingUTF8, false);
}

// Copies the string out as UTF-8 and leaves the reference with the caller. The result is built
// from the number of bytes written, so no terminating zero is needed; text beyond the 256 bytes of
// the buffer is cut off.
std::string Text(CFStringRef s)
{
    char buffer[256];
    cf::CFIndex used = 0;
    cf::CFStringGetBytes(s, cf::CFRange{0, cf::CFStringGetLength(s)}, cf::kCFStringEncodingUTF8, 0, false,
                         reinterpret_cast<uint8_t*>(buffer), sizeof buffer, &used);
    return std::string(buffer, size_t(used));
}

// Gives each test the test fonts and a headless window server, and afterwards undoes what outlives
// a test: the server, the controls, the scripted mouse and the Gestalt answers. The last check
// expects no live control at all, so controls may only be made in windows 0 to 3.
class TabsControl : public testing::Test {
protected:
    void SetUp() override
    {
        control_test::UseTestFonts();
        previous_ = platform::appkit::SetWindowServer(std::make_unique<platform::appkit::HeadlessWindowServer>());
    }
    void TearDown() override
    {
        platform::appkit::SetWindowServer(std::move(previous_));
        // Disposes of whatever controls a test left in its windows, so the tests need not do it
        // themselves.
        for (int i = 0; i < 4; ++i) KillControls(TestWindow(i));
        // An empty script and reset answers keep one test's mouse input or pretended system from
        // reaching the next.
        ScriptMouseTracking({});
        ResetGestaltAnswers();
        EXPECT_EQ(CountLiveControls(), 0u);
    }
    // Tabs named as given, in a 300 x 160 control at (10, 10).
    ControlRef Tabs(std::vector<const char*> names, uint16_t size = kControlTabSizeLarge)
    {
        // Each name is a reference made here and released after the control is created; the
        // control has to keep the names by itself. The rectangle is top, left, bottom, right.
        std::vector<ControlTabEntry> entries;
        for (const char* n : names) entries.push_back({CF(n), true});
        ControlRef c = nullptr;
        EXPECT_EQ(CreateTabsControl(TestWindow(0), {10, 10, 170, 310}, size, kControlTabDirectionNorth,
                                    uint16_t(entries.size()), entries.data(), &c),
                  noErr);
        for (auto& e : entries) cf::CFRelease(e.name);
        return c;
    }
    // Gives "?" when the part is no tab, which differs from "", the name of a tab that exists
    // without one. The name in the record comes with a reference of its own, released here.
    std::string TabName(ControlRef c, int16_t tab)
    {
        ControlTabInfoRecV1 info;
        if (GetControlData(c, tab, kControlTabInfoTag, sizeof info, &info, nullptr) != noErr) return "?";
        std::string name = Text(info.name);
        cf::CFRelease(info.name);
        return name;
    }
    std::unique_ptr<platform::appkit::WindowServer> previous_;
};

TEST_F(TabsControl, TabsArePartsFromOneAndTheValueIsTheSelectedTab)
{
    ControlRef c = Tabs({"One", "Two", "Three"});
    EXPECT_EQ(GetControlProcID(c), kControlTabLargeProc);
    EXPECT_EQ(GetControl32BitValue(c), 1);
    EXPECT_EQ(GetControl32BitMinimum(c), 1);
    EXPECT_EQ(GetControl32BitMaximum(c), 3);
    EXPECT_EQ(TabName(c, 2), "Two");
    // The maximum is the number of tabs: growing adds empty ones, shrinking
    // drops the last and brings the selection along.
    SetControl32BitValue(c, 3);
    // Tab 3 was selected and no longer exists, so the selection falls back to 2, the new last tab.
    SetControl32BitMaximum(c, 2);
    EXPECT_EQ(GetControl32BitValue(c), 2);
    EXPECT_EQ(TabName(c, 3), "?");
    // Without tabs there is nothing to select, so the value and the minimum both go to 0 instead
    // of 1.
    SetControl32BitMaximum(c, 0);
    EXPECT_EQ(GetControl32BitValue(c), 0);
    EXPECT_EQ(GetControl32BitMinimum(c), 0);
    SetControl32BitMaximum(c, 2);
    EXPECT_EQ(GetControl32BitValue(c), 1);
    // The tabs added again are new ones: "One" does not come back.
    EXPECT_EQ(TabName(c, 1), "");
    // Made by NewControl with the small ID, a tabs control starts without tabs.
    ControlRef small = NewControl(TestWindow(0), {0, 0, 100, 100}, nullptr, true, 0, 0, 0, kControlTabSmallProc, 0);
    EXPECT_EQ(GetControl32BitMaximum(small), 0);
    EXPECT_EQ(GetControl32BitValue(small), 0);
    // Starts as null to show that a failed creation leaves it alone. The first call has no window;
    // the second claims two tabs but gives no entries.
    ControlRef bad = nullptr;
    EXPECT_NE(CreateTabsControl(nullptr, {0, 0, 1, 1}, 0, 0, 0, nullptr, &bad), noErr);
    EXPECT_NE(CreateTabsControl(TestWindow(0), {0, 0, 1, 1}, 0, 0, 2, nullptr, &bad), noErr);
    EXPECT_EQ(bad, nullptr);
}

TEST_F(TabsControl, TabInfoRecordsOfBothVersionsAndSystemsThatTakeOnlyTheFirst)
{
    ControlRef c = Tabs({"A", "B"});
    ControlTabInfoRecV1 v1;
    v1.name = CF("Größe");
    EXPECT_EQ(SetControlData(c, 2, kControlTabInfoTag, sizeof v1, &v1), noErr);
    EXPECT_EQ(TabName(c, 2), "Größe");
    // Parts outside the tabs are refused.
    EXPECT_EQ(SetControlData(c, 3, kControlTabInfoTag, sizeof v1, &v1), errInvalidPartCode);
    // Tabs count from one, so 0 is refused just as 3 is with two tabs.
    EXPECT_EQ(SetControlData(c, 0, kControlTabInfoTag, sizeof v1, &v1), errInvalidPartCode);
    // Version 0: a length-prefixed name in Mac Roman.
    ControlTabInfoRec v0;
    // The first byte holds the length. The last letter is the single Mac Roman byte 0x8E, so the
    // name has four bytes here, though the same text takes five in UTF-8.
    v0.name[0] = 4;
    std::memcpy(v0.name + 1, "Caf\x8E", 4);
    EXPECT_EQ(SetControlData(c, 1, kControlTabInfoTag, sizeof v0, &v0), noErr);
    EXPECT_EQ(TabName(c, 1), "Café");
    ControlTabInfoRec back;
    size_t actual = 0;
    EXPECT_EQ(GetControlData(c, 2, kControlTabInfoTag, sizeof back, &back, &actual), noErr);
    EXPECT_EQ(actual, sizeof back);
    // A name set through version 1 reads back through version 0, converted to Mac Roman. The
    // literal is split before "e" because that letter would otherwise be read as part of the hex
    // escape.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back.name + 1), back.name[0]), "Gr\x9A\xA7" "e");
    // Before 10.1 the version-1 record is refused; version 0 still works.
    SetGestaltAnswer(0x73797376, 0x1004);
    // The same record was accepted above, so the answer also counts for a control that already
    // exists. The refused call must leave version 0 usable.
    EXPECT_EQ(SetControlData(c, 1, kControlTabInfoTag, sizeof v1, &v1), errDataNotSupported);
    EXPECT_EQ(SetControlData(c, 1, kControlTabInfoTag, sizeof v0, &v0), noErr);
    // Released only now, since the calls above still pass the record that holds it.
    cf::CFRelease(v1.name);
    // A size that is neither record is refused.
    EXPECT_EQ(SetControlData(c, 1, kControlTabInfoTag, 3, "abc"), errDataNotSupported);
}

TEST_F(TabsControl, TheContentRectangleLiesInsideTheFrameBelowTheTabs)
{
    // Both sizes use the same frame, so only the top of the content differs, by the height of the
    // tab row.
    for (uint16_t size : {kControlTabSizeLarge, kControlTabSizeSmall}) {
        ControlRef c = Tabs({"One", "Two"}, size);
        QDRect content, viaData, viaRegion;
        ASSERT_EQ(GetTabContentRect(c, &content), noErr);
        EXPECT_EQ(content.top, 10 + TabRowHeight(size) + 4);
        // The content keeps four pixels inside the frame: 10 + 4 = 14 at the left, 170 - 4 = 166
        // at the bottom and 310 - 4 = 306 at the right.
        EXPECT_EQ(content.left, 14);
        EXPECT_EQ(content.bottom, 166);
        EXPECT_EQ(content.right, 306);
        // The rectangle can be had in three ways, by its own call, as control data and as a region
        // of the control, and all must agree.
        EXPECT_EQ(GetControlData(c, 0, kControlTabContentRectTag, sizeof viaData, &viaData, nullptr), noErr);
        EXPECT_EQ(viaData, content);
        EXPECT_EQ(GetControlRegion(c, kControlContentMetaPart, &viaRegion), noErr);
        EXPECT_EQ(viaRegion, content);
        DisposeControl(c);
    }
    // A push button has no content area: a real control of the wrong kind gives
    // errDataNotSupported, and a null one an error too.
    ControlRef button = NewControl(TestWindow(0), {0, 0, 20, 80}, nullptr, true, 0, 0, 1, kControlPushButtonProc, 0);
    QDRect r;
    EXPECT_EQ(GetTabContentRect(button, &r), errDataNotSupported);
    EXPECT_NE(GetTabContentRect(nullptr, &r), noErr);
}

TEST_F(TabsControl, APressOnATabSelectsItWhenReleasedThereAndADisabledTabIsNotHit)
{
    ControlRef c = Tabs({"One", "Two", "Three"});
    // Worked out from the same rectangle, names and size that Tabs uses, so the points below hit
    // the real tabs. If the rectangle in Tabs changes, this one must change with it.
    TabsLayout layout = LayoutTabs({10, 10, 170, 310}, {"One", "Two", "Three"}, kControlTabSizeLarge);
    auto centre = [&](int tab) {
        // Tabs count from one and the layout's list from zero. A QDPoint takes the vertical
        // coordinate first.
        const QDRect& r = layout.tabs[size_t(tab - 1)];
        return QDPoint{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
    };
    EXPECT_EQ(TestControl(c, centre(2)), 2);
    EXPECT_EQ(TestControl(c, {100, 100}), kControlNoPart);  // the content area
    // Released on the tab: selected; dragged off first and released elsewhere: not.
    QDPoint two = centre(2), three = centre(3);
    // Each entry is a mouse position and whether the button is down: here it is held on the tab
    // and then let go there.
    ScriptMouseTracking({{two, true, nullptr}, {two, false, nullptr}});
    EXPECT_EQ(TrackControl(c, two, nullptr), 2);
    EXPECT_EQ(GetControl32BitValue(c), 2);
    ScriptMouseTracking({{{100, 100}, true, nullptr}, {{100, 100}, false, nullptr}});
    // The press starts on tab 3, but the script has the mouse in the content area throughout, so
    // no part is reported and tab 2 stays selected.
    EXPECT_EQ(TrackControl(c, three, nullptr), kControlNoPart);
    EXPECT_EQ(GetControl32BitValue(c), 2);
    const bool off = false;
    EXPECT_EQ(SetControlData(c, 3, kControlTabEnabledFlagTag, sizeof off, &off), noErr);
    // The point is still on tab 3; only the flag makes the hit test pass it over.
    EXPECT_EQ(TestControl(c, three), kControlNoPart);
}

// Clips the content area out of the drawing of the tabs control, as a
// panel does that draws its own content there.
OSStatus ClipContentOut(EventTarget* callRef, CarbonEvent* event, void* userData)
{
    // Counts its runs through the user data, so the test can see that it ran exactly once.
    ++*static_cast<int*>(userData);
    ControlRef control = nullptr;
    if (event->GetParameter(kEventParamDirectObject, typeControlRef, sizeof control, nullptr, &control) != noErr)
        return eventNotHandledErr;
    RgnHandle saved = NewRgn(), clip = NewRgn();
    // The clip found is kept, so the handler narrows what was there and can put it back exactly.
    GetClip(saved);
    QDRect content;
    GetTabContentRect(control, &content);
    RectRgn(clip, content);
    // What was drawable before, less the content area. The destination is also one of the sources,
    // which DiffRgn allows.
    DiffRgn(saved, clip, clip);
    SetClip(clip);
    // Runs the remaining handlers and the control's own drawing while the narrowed clip is set.
    // Restoring the clip before this call would let the content area be painted.
    OSStatus status = CallNextEventHandler(callRef, event);
    SetClip(saved);
    DisposeRgn(saved);
    DisposeRgn(clip);
    // The drawing has been done by now, so a chain that nobody claimed is still reported as
    // handled; other results pass through.
    return status == eventNotHandledErr ? noErr : status;
}

// Counts the event and leaves it unhandled, so that it goes on to the control's own drawing.
OSStatus CountOnly(EventTarget*, CarbonEvent*, void* userData)
{
    ++*static_cast<int*>(userData);
    return eventNotHandledErr;
}

TEST_F(TabsControl, ADrawHandlerThatCallsTheNextHandlerKeepsTheContentAreaUnpainted)
{
    // The port belongs to the window the control is in. The canvas leaves a margin of 10 pixels on
    // every side of the control.
    PortCanvas canvas(320, 180, TestWindow(0));
    ControlRef c = Tabs({"General", "Colours", "Advanced"});
    QDRect content;
    GetTabContentRect(c, &content);
    DrawControlInCurrentPort(c);
    // Taken from the middle of the content area while no handler is installed, so it is the colour
    // that must be missing there later.
    const uint32_t pane = canvas.At(150, 100);
    EXPECT_NE(pane, 0xFFFFFFu);  // the tab-pane background
    canvas.ExpectMatchesGolden("tabs-control");

    // The handlers: the later one clips and calls the next, which only
    // counts and passes on to the control's own drawing.
    int outer = 0, inner = 0;
    EventTarget* target = GetControlEventTarget(c);
    // Asking again gives the same target, so both handlers end up on one chain.
    ASSERT_EQ(target, GetControlEventTarget(c));
    // The order matters: the handler installed last runs first, so the clipping one has to follow
    // this one to surround it.
    target->InstallEventHandler(&CountOnly, {{kEventClassControl, kEventControlDraw}}, &inner);
    target->InstallEventHandler(&ClipContentOut, {{kEventClassControl, kEventControlDraw}}, &outer);
    // Without this the first drawing would still fill the content area and hide whether the second
    // left it alone.
    canvas.Clear();
    DrawControlInCurrentPort(c);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(canvas.At(150, 100), 0xFFFFFFu);                 // the content area left alone
    EXPECT_EQ(canvas.CountInked(content.left, content.top, content.right, content.bottom), 0);
    // The content starts at 14, so this is x 11, between the frame's edge at 10 and the content:
    // painted, although the content beside it is not.
    EXPECT_EQ(canvas.At(content.left - 3, 100), pane);         // the frame's inside margin painted
    EXPECT_NE(canvas.CountInked(10, 10, 310, content.top), 0);  // the tabs
    // Calling the next handler outside a handler does nothing.
    CarbonEvent* stray = CarbonEvent::Create(kEventClassControl, kEventControlDraw, 0);
    // No event is being sent to the target here, so there is no next handler to go on to.
    EXPECT_EQ(CallNextEventHandler(target, stray), eventNotHandledErr);
    stray->Release();
}

TEST_F(TabsControl, TheTabPaneBackgroundAndTheSpecialBackgroundOfTheTabsControl)
{
    PortCanvas canvas(40, 40);
    // The background shows in the port's back colour, which is read back and differs in meaning
    // only by the active or inactive state asked for.
    EXPECT_EQ(ApplyThemeBackground(kThemeBackgroundTabPane, {0, 0, 10, 10}, kThemeStateActive, 32, true), noErr);
    QDColor back;
    GetBackColor(&back);
    EXPECT_EQ(back, TabPaneColor(true));
    ApplyThemeBackground(kThemeBackgroundTabPane, {0, 0, 10, 10}, kThemeStateInactive, 32, true);
    GetBackColor(&back);
    EXPECT_EQ(back, TabPaneColor(false));
    // A number that is no known background is refused with an error.
    EXPECT_NE(ApplyThemeBackground(99, {0, 0, 10, 10}, kThemeStateActive, 32, true), noErr);
    ControlRef c = Tabs({"One"});
    ControlBackgroundRec rec{32, true};
    // Black is set first, so that the match below can only come from the message and not from an
    // earlier colour.
    RGBBackColor({0, 0, 0});
    EXPECT_EQ(SendControlMessage(c, kControlMsgSetUpBackground, &rec), noErr);
    GetBackColor(&back);
    EXPECT_EQ(back, TabPaneColor(true));
}

TEST_F(TabsControl, TheWindowsDefaultAndCancelButtons)
{
    WindowRef w = TestWindow(1);
    ControlRef ok = NewControl(w, {0, 0, 20, 80}, nullptr, true, 0, 0, 1, kControlPushButtonProc, 0);
    ControlRef other = NewControl(w, {30, 0, 50, 80}, nullptr, true, 0, 0, 1, kControlPushButtonProc, 0);
    // Asks the button itself, not the window, so the test sees that setting the window's default
    // button reaches the control. The flag starts false and stays so if nothing is returned.
    auto isDefault = [](ControlRef c) {
        bool flag = false;
        GetControlData(c, kControlEntireControl, kControlPushButtonDefaultTag, sizeof flag, &flag, nullptr);
        return flag;
    };
    ControlRef found = nullptr;
    EXPECT_EQ(GetWindowDefaultButton(w, &found), noErr);
    // A window without a default button succeeds and gives null.
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(SetWindowDefaultButton(w, ok), noErr);
    EXPECT_TRUE(isDefault(ok));
    EXPECT_EQ(SetWindowDefaultButton(w, other), noErr);
    // A window has one default button at a time: choosing another takes the mark off the first.
    EXPECT_FALSE(isDefault(ok));
    EXPECT_TRUE(isDefault(other));
    GetWindowDefaultButton(w, &found);
    EXPECT_EQ(found, other);
    // Null is allowed here and means no default button; the mark has to go from the old one.
    EXPECT_EQ(SetWindowDefaultButton(w, nullptr), noErr);
    EXPECT_FALSE(isDefault(other));
    // Another window's control is refused.
    ControlRef elsewhere = NewControl(TestWindow(2), {0, 0, 20, 80}, nullptr, true, 0, 0, 1, kControlPushButtonProc, 0);
    EXPECT_NE(SetWindowDefaultButton(w, elsewhere), noErr);
    // The cancel button is kept apart from the default one, so the same control can be both, as
    // the next step makes it.
    EXPECT_EQ(SetWindowCancelButton(w, ok), noErr);
    GetWindowCancelButton(w, &found);
    EXPECT_EQ(found, ok);
    // A disposed control stops being either.
    SetWindowDefaultButton(w, ok);
    // The window must forget the button in both roles, or it would go on handing out a control
    // that no longer exists.
    DisposeControl(ok);
    GetWindowDefaultButton(w, &found);
    EXPECT_EQ(found, nullptr);
    GetWindowCancelButton(w, &found);
    EXPECT_EQ(found, nullptr);
}

} // namespace
