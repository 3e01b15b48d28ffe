// The Control Manager stand-in: values through both call widths, the
// embedding tree, hit testing, tracking from scripted input, messages,
// control data, drawing into the current port, and Gestalt's table.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PortCanvas.h"
#include "tests/platform/ControlGolden.h"
#include "common/ManualClock.h"
#include "platform/appkit/WindowServer.h"
#include "platform/carbon/Appearance.h"
#include "platform/carbon/ControlKinds.h"
#include "platform/carbon/Controls.h"
#include "platform/carbon/Gestalt.h"
#include "platform/carbon/MouseTracking.h"
#include "platform/carbon/ResourceFile.h"

namespace {

using namespace platform::carbon;
using carbon_test::PortCanvas;
using carbon_test::TestWindow;

// Pascal strings: the first byte is the length, 5 for Group. A hex escape takes in each hex digit
// that follows, so a title starting with A to F would need its literal split after the length.
const uint8_t kTitle[] = "\x05Group";
const uint8_t kMark[] = "\x04Mark";

// Every control of a test is disposed of at the end.
// The tracking loops read scripted input: the process's window server is a
// headless one while they run.
class ControlManager : public testing::Test {
protected:
    // The server in place before the test is kept in previous_ and put back by TearDown.
    void SetUp() override
    {
        control_test::UseTestFonts();
        previous_ = platform::appkit::SetWindowServer(std::make_unique<platform::appkit::HeadlessWindowServer>());
    }
    void TearDown() override
    {
        platform::appkit::SetWindowServer(std::move(previous_));
        for (int i = 0; i < 4; ++i) KillControls(TestWindow(i));
        // An empty script drops steps a test left unread, which would otherwise feed the next
        // test's tracking.
        ScriptMouseTracking({});
        // Checked after the windows' controls are gone, so a control left over here was not
        // reached through the four test windows.
        EXPECT_EQ(CountLiveControls(), 0u);
    }
    // Makes a visible control in test window 0 with reference 0. Bounds are given as top, left,
    // bottom, right, so {0, 0, 16, 100} is 100 wide and 16 high; points are likewise vertical
    // first.
    ControlRef Make(int16_t procID, QDRect bounds, int16_t value = 0, int16_t minimum = 0, int16_t maximum = 100,
                    const uint8_t* title = nullptr)
    {
        return NewControl(TestWindow(0), bounds, title, true, value, minimum, maximum, procID, 0);
    }
    std::unique_ptr<platform::appkit::WindowServer> previous_;
};

// The cases run in order on one control, and each starts from the range the one before left.
// Moving one bound past the other drags the other along: after the third case the range is 0 to
// 60, a minimum of 10 and then a maximum of 5 give 5 to 5, and a minimum of 70 then lifts the
// maximum and the value to 70. Reordering the table changes the expected numbers.
TEST_F(ControlManager, ValuesPinToTheRangeAndTheNarrowCallsPinTo16Bits)
{
    ControlRef c = Make(kControlScrollBarProc, {0, 0, 16, 100}, 50);
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture and get the control as their
        // argument.
        void (*act)(ControlRef);
        int32_t value, minimum, maximum;
    } cases[] = {
        {"above the maximum", [](ControlRef c) { SetControl32BitValue(c, 500); }, 100, 0, 100},
        {"below the minimum", [](ControlRef c) { SetControl32BitValue(c, -3); }, 0, 0, 100},
        {"a maximum under the value", [](ControlRef c) { SetControl32BitValue(c, 80); SetControl32BitMaximum(c, 60); }, 60, 0, 60},
        {"a maximum under the minimum", [](ControlRef c) { SetControl32BitMinimum(c, 10); SetControl32BitMaximum(c, 5); }, 5, 5, 5},
        {"a minimum over the maximum", [](ControlRef c) { SetControl32BitMinimum(c, 70); }, 70, 70, 70},
        {"a wide range", [](ControlRef c) { SetControl32BitMinimum(c, -100000); SetControl32BitMaximum(c, 100000); SetControl32BitValue(c, 99999); }, 99999, -100000, 100000},
    };
    for (const Case& k : cases) {
        k.act(c);
        EXPECT_EQ(GetControl32BitValue(c), k.value) << k.what;
        EXPECT_EQ(GetControl32BitMinimum(c), k.minimum) << k.what;
        EXPECT_EQ(GetControl32BitMaximum(c), k.maximum) << k.what;
    }
    // The last case left 99999 in a range from -100000 to 100000; the narrow calls answer the
    // nearest 16-bit values, while the wide ones keep the full numbers.
    EXPECT_EQ(GetControlValue(c), 32767);
    EXPECT_EQ(GetControlMinimum(c), -32768);
    SetControlValue(c, -5);
    EXPECT_EQ(GetControl32BitValue(c), -5);
    EXPECT_EQ(GetControlValue(nullptr), 0);
    SetControlValue(nullptr, 3);  // nothing
}

// The starting value of 300 lies above the maximum of 200 and is brought down to it at creation.
// The title goes in as a Pascal string and comes out as UTF-8, then the other way round.
TEST_F(ControlManager, NewControlBringsTheValueIntoTheRangeAndKeepsTitleAndReference)
{
    ControlRef c = NewControl(TestWindow(0), {0, 0, 20, 80}, kTitle, true, 300, 10, 200, kControlPushButtonProc, 77);
    EXPECT_EQ(GetControl32BitValue(c), 200);
    EXPECT_EQ(GetControlReference(c), 77);
    std::string title;
    EXPECT_TRUE(CopyControlTitleAsCFString(c, &title));
    EXPECT_EQ(title, "Group");
    SetControlTitleWithCFString(c, "Caf\xC3\xA9 \xE2\x9C\x93");  // é has a Mac Roman byte, ✓ has none
    // Room for the longest Pascal string: the length byte and 255 characters.
    uint8_t pascal[256];
    GetControlTitle(c, pascal);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pascal + 1), pascal[0]), "Caf\x8E ?");
    // Without a window no control is made, so nothing is left to dispose of.
    EXPECT_EQ(NewControl(nullptr, {0, 0, 1, 1}, nullptr, true, 0, 0, 1, 0, 0), nullptr);
}

// The bounds are nested: the button lies in inner, inner in outer, and the last button in neither.
// They are embedded from the outside in, so each embedder already has its place when the next
// control looks for the innermost one around it.
TEST_F(ControlManager, AutoEmbedFindsTheInnermostEmbedderAndDisposeTakesTheEmbedded)
{
    ControlRef outer = Make(kControlGroupBoxTextTitleProc, {0, 0, 200, 200});
    ControlRef inner = Make(kControlUserPaneProc, {10, 10, 100, 100});
    ControlRef button = Make(kControlPushButtonProc, {20, 20, 40, 80});
    ControlRef outside = Make(kControlPushButtonProc, {300, 300, 320, 380});
    ASSERT_EQ(AutoEmbedControl(outer, TestWindow(0)), noErr);
    ASSERT_EQ(AutoEmbedControl(inner, TestWindow(0)), noErr);
    ASSERT_EQ(AutoEmbedControl(button, TestWindow(0)), noErr);
    ASSERT_EQ(AutoEmbedControl(outside, TestWindow(0)), noErr);
    ControlRef parent = nullptr, root = nullptr;
    GetRootControl(TestWindow(0), &root);
    GetSuperControl(button, &parent);
    EXPECT_EQ(parent, inner);
    GetSuperControl(inner, &parent);
    EXPECT_EQ(parent, outer);
    GetSuperControl(outside, &parent);
    EXPECT_EQ(parent, root);
    EXPECT_EQ(EmbedControl(outer, button), errControlIsNotEmbedder);  // a push button embeds nothing
    EXPECT_EQ(EmbedControl(outer, inner), errControlIsNotEmbedder);   // nor into its own child
    // Only direct children count: inner is one, and the button inside it is not added.
    uint16_t count = 0;
    CountSubControls(outer, &count);
    EXPECT_EQ(count, 1);

    // Hiding a parent leaves the child's own flag alone. IsControlTrulyVisible takes the parents
    // into account, and so does hit testing: {30, 30} is inside the button, yet no part is hit.
    HideControl(outer);
    EXPECT_TRUE(IsControlVisible(button));
    EXPECT_FALSE(IsControlTrulyVisible(button));
    EXPECT_EQ(TestControl(button, {30, 30}), kControlNoPart);

    // The three are outer, inner and button; their references must not be used after this.
    // Comparing with the count before makes the root and the outside button irrelevant to the
    // check.
    size_t before = CountLiveControls();
    DisposeControl(outer);
    EXPECT_EQ(CountLiveControls(), before - 3);
    CountSubControls(root, &count);
    EXPECT_EQ(count, 1);
}

TEST_F(ControlManager, FeaturesAndTheSpecialBackgroundMessage)
{
    ControlRef box = Make(kControlGroupBoxSecondaryTextTitleProc, {0, 0, 100, 100});
    ControlRef bar = Make(kControlScrollBarProc, {0, 0, 16, 100});
    uint32_t features = 0;
    GetControlFeatures(box, &features);
    // Masked to the two flags in question, so further features of the box do not matter.
    EXPECT_EQ(features & (kControlHasSpecialBackground | kControlSupportsEmbedding),
              kControlHasSpecialBackground | kControlSupportsEmbedding);
    GetControlFeatures(bar, &features);
    EXPECT_EQ(features & kControlHasSpecialBackground, 0u);
    // The background message changes the current port, so the canvas has to exist before it is
    // sent.
    PortCanvas canvas(10, 10);
    ControlBackgroundRec rec{32, true};
    EXPECT_EQ(SendControlMessage(box, kControlMsgSetUpBackground, &rec), noErr);
    EXPECT_EQ(canvas.port().backColor, kControlSpecialBackground);
    // The scroll bar lacks the feature bit and refuses the message that goes with it.
    EXPECT_EQ(SendControlMessage(bar, kControlMsgSetUpBackground, &rec), errMessageNotSupported);
    EXPECT_EQ(SendControlMessage(nullptr, kControlMsgIdle, nullptr), errNilControl);
}

TEST_F(ControlManager, ScrollBarPartsAlongTheBar)
{
    // 100 wide, 16 high: 16-pixel arrows, a track of 68, a knob of half of
    // it (view size 50 of a range of 50) at the start for value 0.
    ControlRef bar = Make(kControlScrollBarProc, {0, 0, 16, 100}, 0, 0, 50);
    // The knob is 34 pixels long, so at value 0 it covers 16 to 50, behind the first arrow.
    SetControlViewSize(bar, 50);
    struct Case {
        int16_t h;
        ControlPartCode part;
    } cases[] = {{2, kControlUpButtonPart}, {97, kControlDownButtonPart}, {20, kControlIndicatorPart},
                 {70, kControlPageDownPart}, {120, kControlNoPart}};
    // The points go along the bar: 2 and 97 are in the arrows, 20 in the knob, 70 in the track
    // after it, and 120 is past the end.
    for (const Case& k : cases) EXPECT_EQ(TestControl(bar, {8, k.h}), k.part) << k.h;
    // At the maximum the knob covers 50 to 84, so the same point at 20 now lies in the track
    // before it.
    SetControl32BitValue(bar, 50);
    EXPECT_EQ(TestControl(bar, {8, 20}), kControlPageUpPart);
    QDRect knob;
    ASSERT_EQ(GetControlRegion(bar, kControlIndicatorPart, &knob), noErr);
    EXPECT_EQ(knob.right, 84);
    EXPECT_EQ(knob.left, 50);

    DeactivateControl(bar);
    EXPECT_EQ(TestControl(bar, {8, 2}), kControlNoPart);
    ActivateControl(bar);
    // The inactive highlight turns hit testing off just as deactivating does, without
    // DeactivateControl being called.
    HiliteControl(bar, kControlInactivePart);
    EXPECT_EQ(TestControl(bar, {8, 2}), kControlNoPart);
    // Lifted again, or the next check would pass because of the highlight and not because of the
    // empty range.
    HiliteControl(bar, kControlNoPart);
    // Equal bounds: nothing to scroll, and the knob at its start.
    SetControl32BitMaximum(bar, 0);
    EXPECT_EQ(TestControl(bar, {8, 2}), kControlNoPart);
    ASSERT_EQ(GetControlRegion(bar, kControlIndicatorPart, &knob), noErr);
    EXPECT_EQ(knob.left, 16);
}

// The action is a plain function without a context argument, so it reports through globals; a test
// sets the count to zero before it tracks.
int gActions;
std::vector<ControlPartCode> gActionParts;
void CountAction(ControlRef, ControlPartCode part)
{
    ++gActions;
    gActionParts.push_back(part);
}

// The repeats depend on a clock that only the script moves, so the test does not wait and its
// count is exact. Each step gives a point, whether the button is down, and a function to run when
// the step is read.
TEST_F(ControlManager, AHeldArrowRepeatsOnTheClockWhileTheMouseStaysOnIt)
{
    test_support::ManualClock clock;
    ControlRef bar = Make(kControlScrollBarProc, {0, 0, 16, 100}, 0, 0, 50);
    gActions = 0;
    gActionParts.clear();
    // Here s is captured by value because it is gone once advance returns; the clock is captured
    // by reference and outlives the script.
    auto advance = [&](double s) { return [&clock, s] { clock.Advance(s); }; };
    // Held for the first delay and two periods, then moved off (no repeat)
    // and back on, then released over the arrow.
    ScriptMouseTracking({{{8, 2}, true, advance(0.1)},
                         {{8, 2}, true, advance(kControlRepeatDelay + 0.001)},
                         {{8, 3}, true, advance(kControlRepeatPeriod + 0.001)},
                         {{8, 60}, true, advance(kControlRepeatPeriod + 0.001)},
                         {{8, 2}, true, advance(kControlRepeatPeriod + 0.001)},
                         {{8, 2}, false, nullptr}});
    // The 0.1 s of the first step brings no repeat. The next two steps each pass the time due by
    // 0.001 s and bring one each, the step at 60 is off the arrow and brings none, and coming back
    // brings the fourth action.
    EXPECT_EQ(TrackControl(bar, {8, 2}, &CountAction), kControlUpButtonPart);
    EXPECT_EQ(gActions, 4);  // the press, two repeats, the return
    // Tracking takes the highlight away at the end, and the next line checks that it read the
    // script to its last step.
    EXPECT_EQ(GetControlHilite(bar), 0);
    EXPECT_EQ(PendingMouseSteps(), 0u);

    // Released elsewhere: the part is not answered.
    ScriptMouseTracking({{{8, 60}, false, nullptr}});
    EXPECT_EQ(TrackControl(bar, {8, 97}, &CountAction), kControlNoPart);
    // Without a script the press is a click: one action, released at once.
    gActions = 0;
    // 97 lies in the far arrow, which runs from 84 to 100.
    EXPECT_EQ(TrackControl(bar, {8, 97}, &CountAction), kControlDownButtonPart);
    EXPECT_EQ(gActions, 1);
}

// The knob is taken at 20 and dragged to 37 and then 54, which is 17 and 34 pixels: 17 / 34 * 50 =
// 25, then 50. Both kinds end at 50. The live one changes its value and calls the action at each
// of the two moves, while the other stays at 0 with no action until the release.
TEST_F(ControlManager, TheThumbMovesTheValueLiveOrAtTheRelease)
{
    for (int16_t procID : {kControlScrollBarLiveProc, kControlScrollBarProc}) {
        ControlRef bar = Make(procID, {0, 0, 16, 100}, 0, 0, 50);
        SetControlViewSize(bar, 50);  // a knob of 34 in a track of 68: 34 pixels of travel
        gActions = 0;
        std::vector<int32_t> seen;
        // A step's function runs before its point takes effect, so the first value noted is the
        // result of the move to 37 and the second that of the move to 54.
        ScriptMouseTracking({{{8, 37}, true, nullptr},
                             {{8, 54}, true, [&] { seen.push_back(GetControl32BitValue(bar)); }},
                             {{8, 54}, false, [&] { seen.push_back(GetControl32BitValue(bar)); }}});
        EXPECT_EQ(TrackControl(bar, {8, 20}, &CountAction), kControlIndicatorPart);
        bool live = procID == kControlScrollBarLiveProc;
        EXPECT_EQ(GetControl32BitValue(bar), 50) << procID;
        // Both functions have run by the time TrackControl returns, so seen holds two entries.
        EXPECT_EQ(seen[1], live ? 50 : 0) << procID;
        EXPECT_EQ(gActions, live ? 2 : 0) << procID;
        EXPECT_EQ(seen[0], live ? 25 : 0) << procID;  // half way after 17 of 34 pixels
    }
}

// The button is 80 wide, so 100 is outside it and 40 inside. Each note shows the state left by the
// step before: highlighted by the press, plain after leaving, highlighted again after the return.
// The answer depends on where the mouse is released.
TEST_F(ControlManager, APressedButtonFollowsTheMouse)
{
    ControlRef button = Make(kControlPushButtonProc, {0, 0, 20, 80});
    std::vector<ControlPartCode> hilites;
    auto note = [&] { hilites.push_back(GetControlHilite(button)); };
    ScriptMouseTracking({{{10, 100}, true, note}, {{10, 40}, true, note}, {{10, 40}, false, note}});
    EXPECT_EQ(TrackControl(button, {10, 10}, nullptr), kControlButtonPart);
    EXPECT_EQ(hilites, (std::vector<ControlPartCode>{kControlButtonPart, kControlNoPart, kControlButtonPart}));
    ScriptMouseTracking({{{10, 100}, false, nullptr}});
    EXPECT_EQ(TrackControl(button, {10, 10}, nullptr), kControlNoPart);
    EXPECT_EQ(TrackControl(button, {50, 10}, nullptr), kControlNoPart);  // missed
}

// Data is stored under a part and a tag, and each kind of control accepts only its own tags: the
// progress bar's flag is refused by the push button.
TEST_F(ControlManager, ControlDataByTag)
{
    ControlRef progress = Make(kControlProgressBarProc, {0, 0, 16, 100});
    ControlRef button = Make(kControlPushButtonProc, {0, 0, 20, 80});
    bool yes = true;
    EXPECT_EQ(SetControlData(progress, 0, kControlProgressBarIndeterminateTag, 1, &yes), noErr);
    EXPECT_EQ(SetControlData(button, 0, kControlProgressBarIndeterminateTag, 1, &yes), errDataNotSupported);
    // Stored under part 10; the read further down asks for part 0 with the same tag and finds
    // nothing.
    EXPECT_EQ(SetControlData(button, 10, kControlPushButtonDefaultTag, 1, &yes), noErr);
    uint16_t size = kControlSizeLarge;
    EXPECT_EQ(SetControlData(progress, 0, kControlSizeTag, sizeof size, &size), noErr);
    uint16_t read = 0;
    size_t actual = 0;
    EXPECT_EQ(GetControlData(progress, 0, kControlSizeTag, sizeof read, &read, &actual), noErr);
    EXPECT_EQ(read, kControlSizeLarge);
    EXPECT_EQ(actual, sizeof size);
    uint8_t small = 0;
    // One byte of room for a two-byte value is no error: actual reports the full 2, which lets a
    // caller notice the cut.
    EXPECT_EQ(GetControlData(progress, 0, kControlSizeTag, 1, &small, &actual), noErr);  // cut, size told
    EXPECT_EQ(actual, 2u);
    EXPECT_EQ(GetControlData(button, 0, kControlPushButtonDefaultTag, 1, &small, nullptr), errDataNotSupported);  // other part
    EXPECT_EQ(GetControlDataSize(nullptr, 0, kControlSizeTag, &actual), errNilControl);
}

TEST_F(ControlManager, IdleAnimatesAnIndeterminateProgressBar)
{
    PortCanvas canvas(120, 20);
    ControlRef progress = Make(kControlProgressBarProc, {2, 2, 18, 102});
    // The bar starts out determinate, so this call must leave the phase at 0.
    IdleControls(TestWindow(0));
    EXPECT_EQ(GetControlAnimationPhase(progress), 0);  // determinate: nothing moves
    bool yes = true;
    SetControlData(progress, 0, kControlProgressBarIndeterminateTag, 1, &yes);
    // Read after the tag is set, so a redraw caused by setting it is not counted among the four.
    uint32_t draws = GetControlDrawCount(progress);
    // The phase moves by 4 with each idle call and wraps at 16, so the fourth call is back at 0.
    // Each call also draws once, hence draws + 4.
    for (int32_t want : {4, 8, 12, 0}) {
        IdleControls(TestWindow(0));
        EXPECT_EQ(GetControlAnimationPhase(progress), want);
    }
    EXPECT_EQ(GetControlDrawCount(progress), draws + 4);
}

// The draw count goes up only when drawing really happens: 0 with the pen hidden although the
// value changed, 1 for the change to 30, 2 for the explicit draw under the clip. The hidden
// control at the end adds nothing.
TEST_F(ControlManager, DrawingReachesThePortOnlyWithThePenShownAndInsideTheClip)
{
    PortCanvas canvas(120, 40);
    ControlRef bar = Make(kControlScrollBarProc, {0, 0, 16, 100}, 0, 0, 50);
    HidePen();
    SetControl32BitValue(bar, 25);
    EXPECT_EQ(GetControlDrawCount(bar), 0u);
    // Undoes the HidePen above; the two have to balance for drawing to come through again.
    ShowPen();
    SetControl32BitValue(bar, 30);
    EXPECT_EQ(GetControlDrawCount(bar), 1u);
    SetControl32BitValue(bar, 30);  // no change, no drawing
    EXPECT_EQ(GetControlDrawCount(bar), 1u);
    // Wipes the ink of the draw just counted, which was not clipped and would spoil the check
    // right of 50.
    canvas.Clear();
    // Top, left, bottom, right again: the clip ends at 50 across, in the middle of the 100-wide
    // bar. CountInked takes its corners horizontal first.
    ClipRect({0, 0, 40, 50});
    DrawControlInCurrentPort(bar);
    EXPECT_GT(canvas.CountInked(0, 0, 50, 16), 0);
    EXPECT_EQ(canvas.CountInked(50, 0, 120, 40), 0);
    ClearClip();
    HideControl(bar);
    DrawControlInCurrentPort(bar);
    EXPECT_EQ(GetControlDrawCount(bar), 2u);
}

// Compares one picture of many kinds and states with a stored image: a pressed arrow, tick marks,
// both sorts of progress bar, titles, a deactivated bar. Changing a position or value here changes
// the picture, and the stored image with it.
TEST_F(ControlManager, EachKindDrawnInTheLook)
{
    PortCanvas canvas(260, 150);
    ControlRef h = Make(kControlScrollBarProc, {4, 4, 20, 150}, 30, 0, 100);
    SetControlViewSize(h, 25);
    ControlRef v = Make(kControlScrollBarLiveProc, {4, 160, 120, 176}, 0, 0, 10);
    HiliteControl(v, kControlDownButtonPart);
    // Variants are added to the base procID; this one asks for tick marks.
    Make(kControlSliderProc + kControlSliderHasTickMarks, {28, 4, 52, 150}, 3, 0, 10);
    Make(kControlProgressBarProc, {60, 4, 74, 150}, 40, 0, 100);
    ControlRef inde = Make(kControlProgressBarProc, {80, 4, 94, 150}, 0, 0, 100);
    bool yes = true;
    // No idle call follows, so the phase stays at its start and the picture is the same on each
    // run.
    SetControlData(inde, 0, kControlProgressBarIndeterminateTag, 1, &yes);
    Make(kControlGroupBoxTextTitleProc, {100, 4, 146, 150}, 0, 0, 0, kTitle);
    ControlRef off = Make(kControlScrollBarProc, {124, 160, 140, 250}, 0, 0, 10);
    DeactivateControl(off);
    Make(kControlCheckBoxProc, {120, 180, 136, 256}, 1, 0, 2, kMark);
    // Creating and changing the controls may already have drawn, so the picture starts from an
    // empty canvas and comes from DrawControls alone.
    canvas.Clear();
    ControlRef root = nullptr;
    GetRootControl(TestWindow(0), &root);
    DrawControls(TestWindow(0));
    canvas.ExpectMatchesGolden("carbon-controls");
}

// The state is saved with a text colour set and the rest of the port as new. Then the colour, the
// background and the pen level are all changed, so that each has something to be restored from.
TEST_F(ControlManager, ThemeDrawingStateRestoresThePort)
{
    PortCanvas canvas(10, 10);
    RGBForeColor({1, 2, 3});
    ThemeDrawingState state = nullptr;
    ASSERT_EQ(GetThemeDrawingState(&state), noErr);
    RGBForeColor({9, 9, 9});
    SetThemeBackground(kThemeBrushDialogBackgroundActive, 32, true);
    HidePen();
    size_t live = CountLiveThemeDrawingStates();
    // The true also disposes of the state, which is why the live count falls by one; the state
    // must not be used after this.
    SetThemeDrawingState(state, true);
    EXPECT_EQ(canvas.port().foreColor, (QDColor{1, 2, 3}));
    EXPECT_EQ(canvas.port().backColor, (QDColor{0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_EQ(canvas.port().penLevel, 0);
    EXPECT_EQ(CountLiveThemeDrawingStates(), live - 1);
    QDColor inactive;
    EXPECT_EQ(GetThemeTextColor(kThemeTextColorBevelButtonInactive, 32, true, &inactive), noErr);
    EXPECT_NE(inactive, (QDColor{0, 0, 0}));
    // Noted first because the registration belongs to the process: the pair of calls has to leave
    // it as it was found, whatever that was.
    int before = IsAppearanceClient();
    RegisterAppearanceClient();
    EXPECT_TRUE(IsAppearanceClient());
    UnregisterAppearanceClient();
    EXPECT_EQ(int(IsAppearanceClient()), before);
}

// The table is shared by the process and no fixture cleans up here, so the test resets it itself.
// It makes all three kinds of change: one answer replaced, one removed and one added.
TEST(Gestalt, ATestChangesTheTableAndResetRestoresIt)
{
    int32_t answer = 0;
    // Asserted before the table is touched, so stopping here leaves nothing changed for other
    // tests.
    ASSERT_EQ(Gestalt(FourCharCode("sysv"), &answer), 0);
    EXPECT_EQ(answer, kGestaltSystemVersion);
    for (OSType selector : {FourCharCode("appr"), FourCharCode("apvr"), FourCharCode("cntl"), FourCharCode("cbon")})
        EXPECT_EQ(Gestalt(selector, &answer), 0) << selector;
    SetGestaltAnswer(FourCharCode("sysv"), 0x0845);
    RemoveGestaltAnswer(FourCharCode("appr"));
    SetGestaltAnswer(FourCharCode("zzzz"), 7);
    EXPECT_EQ(Gestalt(FourCharCode("sysv"), &answer), 0);
    EXPECT_EQ(answer, 0x0845);
    EXPECT_EQ(Gestalt(FourCharCode("appr"), &answer), gestaltUndefSelectorErr);
    EXPECT_EQ(Gestalt(FourCharCode("zzzz"), &answer), 0);
    EXPECT_EQ(answer, 7);
    // One call undoes the lot: the added selector is unknown again and the removed one answers as
    // at the start.
    ResetGestaltAnswers();
    EXPECT_EQ(Gestalt(FourCharCode("zzzz"), &answer), gestaltUndefSelectorErr);
    EXPECT_EQ(Gestalt(FourCharCode("appr"), &answer), 0);
    EXPECT_EQ(answer, kGestaltAppearanceExists);
}

} // namespace

// value starts at -1, so the 20 must have been written by the call. An unknown metric and a null
// place for the answer are both refused with -50.
TEST(AppearanceStandIn, ThemeMetricsAnswerTheLooksListHeaderHeightAndRefuseOthers)
{
    int32_t value = -1;
    EXPECT_EQ(platform::carbon::GetThemeMetric(platform::carbon::kThemeMetricListHeaderHeight, &value), 0);
    EXPECT_EQ(value, 20);
    EXPECT_EQ(platform::carbon::GetThemeMetric(9999, &value), -50);
    EXPECT_EQ(platform::carbon::GetThemeMetric(platform::carbon::kThemeMetricListHeaderHeight, nullptr), -50);
}
