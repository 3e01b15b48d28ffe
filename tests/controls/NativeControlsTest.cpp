// The panes over the Control Manager stand-in: OSControl's tracking and
// special backgrounds, the native Scroller (the slider form that no factory
// call of the language classes reaches) tracking from scripted input, the
// bar-position arithmetic, the 16-bit paths chosen through Gestalt, the
// Appearance flags and colours, the portable progress bar's ticker, and
// the bevel button's tracking, value and caption placement.
#include <gtest/gtest.h>

#include <ombrix/globals.h>
#include <ombrix/graphics.h>
#include <ombrix/windows.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/ManualClock.h"
#include "controls/bevel/BevelButton.h"
#include "controls/native/AppearanceSupport.h"
#include "controls/native/OSControl.h"
#include "controls/values/ProgressBar.h"
#include "controls/values/Scroller.h"
#include "core/startup/Startup.h"
#include "graphics/context/Graphics.h"
#include "graphics/language/RuntimeGraphics.h"
#include "platform/text/FontConfiguration.h"
#include "platform/carbon/Gestalt.h"
#include "platform/carbon/MouseTracking.h"
#include "platform/carbon/ResourceFile.h"
#include "tests/controls/ControlTestSupport.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeViewWindow.h"

namespace {

namespace carbon = platform::carbon;

// Logs the reports of a scroller.
class LogDelegate : public ScrollerDelegate {
public:
    void ScrollerValueChanged(Scroller*, long oldValue, long newValue) override
    {
        reports.push_back({oldValue, newValue});
    }
    // Pairs of old and new value, in the order they were reported.
    std::vector<std::pair<long, long>> reports;
};

// Gives each test a visible form on a headless window server. The Gestalt answers, the system
// version and the Appearance flags are global state that tests here alter, so both SetUp and
// TearDown bring them back to a known point.
class NativeControls : public control_test::ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The server that was in place is kept and goes back last in TearDown, after the base
        // class has cleaned up against the headless one.
        server_ = platform::appkit::SetWindowServer(std::make_unique<platform::appkit::HeadlessWindowServer>());
        // The system version as start-up reads it, whichever test ran before.
        ReadSystemVersion();
        // The flags are remembered between calls, so they are reset before AppearanceSetup works
        // them out again.
        ResetAppearanceFlags();
        AppearanceSetup();
        form_ = MakeForm({});
        WindowMove(&form_->header, 100, 100, 500, 400);
        RuntimeShowWindow(&form_->header);
    }
    void TearDown() override
    {
        // An empty script replaces steps that a test may have left unused.
        carbon::ScriptMouseTracking({});
        carbon::ResetGestaltAnswers();
        // Has to follow the reset of the answers, or the global version would keep the number a
        // test had scripted.
        ReadSystemVersion();
        ResetAppearanceFlags();
        ControlTest::TearDown();
        platform::appkit::SetWindowServer(std::move(server_));
    }
    SubPane* Window() { return form_->mImp; }
    // As start-up does.
    static void ReadSystemVersion()
    {
        // If Gestalt fails, the global keeps the value it had.
        int32_t version = 0;
        if (carbon::Gestalt(carbon::FourCharCode("sysv"), &version) == 0) gMacSystemVersion = version;
    }
    // A native scroll bar (live or not) or slider over the stand-in.
    Scroller* Native(int procID, Rect bounds, bool live, long maximum = 100)
    {
        auto* s = new Scroller(0, &log_, Window(), 0, bounds, procID, live, true, 0);
        // Setting the range can itself produce a report, so the log is emptied afterwards and a
        // test sees its own actions alone.
        s->SetMaximum(maximum);
        log_.reports.clear();
        return s;
    }
    // A press at the point, then the steps.
    void Press(SubPane* pane, int x, int y, std::vector<carbon::MouseStep> steps)
    {
        // The script must be in place before the click, because the tracking reads its steps while
        // HandleClick runs.
        carbon::ScriptMouseTracking(std::move(steps));
        pane->HandleClick(x, y, 0);
    }

    RuntimeView* form_ = nullptr;
    LogDelegate log_;
    std::unique_ptr<platform::appkit::WindowServer> server_;
};

// Takes x before y, but the step's point stores the vertical coordinate first, hence the swap. The
// null last member means that no callback runs at this step.
carbon::MouseStep At(int x, int y, bool down = true) { return {{int16_t(y), int16_t(x)}, down, nullptr}; }

TEST_F(NativeControls, TheNativeSliderThumbReportsEachMovementOnceWithTheTrueOldValue)
{
    // 200 wide: the knob travels 184 points for a range of 100.
    Scroller* slider = newSlider(&log_, Window(), 0, {10, 10, 30, 210}, true, 0);
    ASSERT_TRUE(slider->MacControl());
    EXPECT_EQ(slider->ProcID(), 49);
    slider->SetMaximum(100);
    // newSlider bypasses the Native helper, so the log is cleared by hand after the range is set.
    log_.reports.clear();
    // With 184 points for 100 values, 46 points make 25 and 92 make 50. The repeated step at 92
    // and the release there bring no new value and so no third report.
    Press(slider, 18, 20, {At(18 + 46, 20), At(18 + 92, 20), At(18 + 92, 20), At(18 + 92, 20, false)});
    EXPECT_EQ(log_.reports, (std::vector<std::pair<long, long>>{{0, 25}, {25, 50}}));
    EXPECT_EQ(slider->GetValue(), 50);
    slider->Close();
}

TEST_F(NativeControls, WithoutLiveFeedbackTheThumbSetsTheValueOnRelease)
{
    Scroller* slider = newSlider(&log_, Window(), 0, {10, 10, 30, 210}, false, 0);
    // The live slider above has variant 49; without live feedback it is 48.
    EXPECT_EQ(slider->ProcID(), 48);
    slider->SetMaximum(100);
    log_.reports.clear();
    std::vector<long> during;
    // The callback of the middle step samples the value while the button is still down. It reads 0
    // although the thumb stands at 50, and the single report at release goes straight from 0 to
    // 50.
    Press(slider, 18, 20, {At(18 + 46, 20), {{20, 18 + 92}, true, [&] { during.push_back(slider->GetValue()); }},
                           At(18 + 92, 20, false)});
    EXPECT_EQ(during, std::vector<long>{0});
    EXPECT_EQ(log_.reports, (std::vector<std::pair<long, long>>{{0, 50}}));
    slider->Close();
}

TEST_F(NativeControls, AHeldArrowStepsByTheLineStepOnTheClockAndAPageByThePageStep)
{
    // Time moves only when a step advances this clock, so the repeats come without real waiting.
    test_support::ManualClock clock;
    Scroller* bar = Native(carbon::kControlScrollBarLiveProc, {10, 10, 26, 210}, true);
    bar->SetLineStep(3);
    bar->SetPageStep(20);
    // The seconds are captured by value because the returned function runs after tick has
    // returned; the clock is captured by reference so that all steps advance the same one.
    auto tick = [&](double s) { return [&clock, s] { clock.Advance(s); }; };
    // Pressed on the down arrow (the right end) and held for two repeats.
    Press(bar, 205, 18, {{{18, 205}, true, tick(carbon::kControlRepeatDelay + 0.01)},
                         {{18, 205}, true, tick(carbon::kControlRepeatPeriod + 0.01)},
                         At(205, 18, false)});
    // Three line steps of 3: one at the press, one after the initial delay and one after the
    // shorter repeat period. The extra 0.01 puts each step just past its threshold.
    EXPECT_EQ(bar->GetValue(), 9);
    EXPECT_EQ(log_.reports.size(), 3u);
    log_.reports.clear();
    // The page area after the knob: one page at the press.
    Press(bar, 190, 18, {At(190, 18, false)});
    // One page step of 20 on top of 9.
    EXPECT_EQ(bar->GetValue(), 29);
    // At the end the arrow changes nothing and reports nothing.
    bar->SetValue(100);
    // Drops whatever the jump to 100 logged, so that an empty log below speaks for the press
    // alone.
    log_.reports.clear();
    Press(bar, 205, 18, {At(205, 18, false)});
    EXPECT_TRUE(log_.reports.empty());
    bar->Close();
}

TEST_F(NativeControls, WithoutTheAppearanceManagerTheLibraryDragsTheThumbItself)
{
    Scroller* bar = Native(carbon::kControlScrollBarLiveProc, {10, 10, 26, 258}, true);
    // The bar is created while the Appearance Manager is still reported, so the tracking that
    // follows is what runs without it.
    carbon::RemoveGestaltAnswer(carbon::FourCharCode("appr"));
    ResetAppearanceFlags();
    AppearanceSetup();
    ASSERT_FALSE(AppearanceManagerInstalled());
    // 248 long: 200 points between the arrow allowances for 100 values.
    Press(bar, 34, 18, {At(134, 18), At(134, 18, false)});
    // The 248 points lose 24 at each end, leaving 2 points per value, so a drag of 100 points
    // gives 50.
    EXPECT_EQ(bar->GetValue(), 50);
    // The mouse far off the bar puts the value back where the drag began.
    Press(bar, 134, 18, {At(180, 18), At(180, 200), At(180, 200, false)});
    EXPECT_EQ(bar->GetValue(), 50);
    bar->Close();
}

TEST_F(NativeControls, ValueFromAPointIsGuardedAndComputedIn64Bits)
{
    // The slop is a global that could shift the result, so it is zeroed to compare the plain
    // arithmetic.
    gValueSlop = 0;
    // Each 248-point bar has its track from 24 to 224. Point 124 gives 100 * 100 / 200 = 50; the
    // inverted bar at 74 first gives 25, then 100 - 25 = 75. A 40-point bar has no track left
    // after two allowances of 24 and answers 0 instead of dividing by a length that is not
    // positive. In the last case 200 times the maximum does not fit in 32 bits.
    struct Case {
        const char* what;
        Rect bounds;
        int32_t maximum;
        Point point;
        bool vertical, inverted;
        long want;
    } cases[] = {
        {"the start of the track", {0, 0, 16, 248}, 100, {8, 24}, false, false, 0},
        {"the middle", {0, 0, 16, 248}, 100, {8, 124}, false, false, 50},
        {"past the end", {0, 0, 16, 248}, 100, {8, 400}, false, false, 100},
        {"before the start", {0, 0, 16, 248}, 100, {8, -50}, false, false, 0},
        {"vertical, inverted", {0, 0, 248, 16}, 100, {74, 8}, true, true, 75},
        {"a bar no longer than its arrows", {0, 0, 16, 40}, 100, {8, 30}, false, false, 0},
        {"a range near 2^31", {0, 0, 16, 248}, std::numeric_limits<int32_t>::max(), {8, 224}, false, false,
         std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        Scroller* bar = Native(carbon::kControlScrollBarProc, c.bounds, false, c.maximum);
        // Places the native control exactly on the table's rectangle, so that the points can be
        // given in the same coordinates.
        carbon::SetControlBounds(bar->MacControl(), {c.bounds.top, c.bounds.left, c.bounds.bottom, c.bounds.right});
        EXPECT_EQ(CalcValueFromPoint(bar->MacControl(), c.vertical, c.point, c.inverted), c.want) << c.what;
        bar->Close();
    }
    // A null control answers 0.
    EXPECT_EQ(CalcValueFromPoint(nullptr, false, {0, 0}, false), 0);
}

TEST_F(NativeControls, TheSixteenBitCallsOnSystemsBefore85AreChosenThroughGestalt)
{
    // Scripting the answer is not enough by itself: the version check goes by gMacSystemVersion,
    // so it is read again before the bar is made. 0x0845 stands for 8.4.5, just below the 8.5
    // limit.
    carbon::SetGestaltAnswer(carbon::FourCharCode("sysv"), 0x0845);
    ReadSystemVersion();
    Scroller* bar = Native(carbon::kControlScrollBarProc, {10, 10, 26, 210}, false, 100000);
    // 100000 does not fit in a signed 16-bit value, so the maximum is held at 32767, and the later
    // value of 40000 stops there too.
    EXPECT_EQ(bar->GetMaximum(), 32767);
    bar->SetValue(40000);
    EXPECT_EQ(bar->GetValue(), 32767);
    EXPECT_EQ(carbon::GetControl32BitValue(bar->MacControl()), 32767);
    bar->Close();
    carbon::ResetGestaltAnswers();
    ReadSystemVersion();
    // A new bar is made because the first one was set up with the shortened maximum. With the real
    // version back, 40000 passes unchanged.
    bar = Native(carbon::kControlScrollBarProc, {10, 10, 26, 210}, false, 100000);
    bar->SetValue(40000);
    EXPECT_EQ(bar->GetValue(), 40000);
    bar->Close();
}

TEST_F(NativeControls, AnUprightNativeSliderMirrorsItsValue)
{
    // 200 tall and 23 wide, so the slider stands upright. The native control counts the other way,
    // and a value of 30 is stored there as 100 - 30 = 70.
    Scroller* slider = newSlider(&log_, Window(), 0, {10, 10, 210, 33}, true, 0);
    slider->SetMaximum(100);
    slider->SetValue(30);
    EXPECT_EQ(slider->GetValue(), 30);
    EXPECT_EQ(carbon::GetControl32BitValue(slider->MacControl()), 70);
    // Turned on its side, the native value is mirrored back.
    slider->MovePane({10, 10, 33, 210}, false);
    EXPECT_EQ(slider->GetValue(), 30);
    EXPECT_EQ(carbon::GetControl32BitValue(slider->MacControl()), 30);
    slider->Close();
}

TEST_F(NativeControls, WheelAndRangeChangesReport)
{
    // The wheel's last argument is the vertical movement, which a horizontal bar declines by
    // returning false so that something else may use it.
    Scroller* bar = Native(carbon::kControlScrollBarProc, {10, 10, 26, 210}, false);
    bar->SetLineStep(16);
    bar->SetValue(2);
    log_.reports.clear();
    EXPECT_FALSE(bar->HandleMouseWheel(0, 0, 0, 3));  // across a horizontal bar
    EXPECT_TRUE(bar->HandleMouseWheel(0, 0, 3, 0));
    // Three notches of 16 added to the starting 2.
    EXPECT_EQ(bar->GetValue(), 50);
    bar->SetMaximum(20);  // the value comes in, reported
    // The log was not cleared in between, so it holds the wheel's change and then the drop from 50
    // to the new maximum of 20.
    EXPECT_EQ(log_.reports, (std::vector<std::pair<long, long>>{{2, 50}, {50, 20}}));
    bar->Close();
}

// An OSControl push button that logs what it is told.
class LoggingButton : public OSControl {
public:
    LoggingButton(SubPane* parent, Rect bounds)
        : OSControl(FontStructure{}, parent, 0, bounds, string("OK"), carbon::kControlPushButtonProc, 0, 0, 1)
    {
    }
    void Clicked() override { log.push_back("Clicked"); }
    bool MouseDown(int x, int y) override
    {
        // The coordinates are logged too, so a test can tell the press point from the release
        // point.
        log.push_back("MouseDown " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    bool MouseUp(int x, int y) override
    {
        log.push_back("MouseUp " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    std::vector<std::string> log;
};

TEST_F(NativeControls, OSControlTracksWithTheControlManagerOrItself)
{
    auto* button = new LoggingButton(Window(), {10, 10, 30, 90});
    carbon::QDRect bounds;
    carbon::GetControlBounds(button->MacControl(), &bounds);
    EXPECT_EQ(bounds, (carbon::QDRect{10, 10, 30, 90}));  // moved in place from far off
    EXPECT_EQ(button->getTitle().CompareWithCase(string("OK")), 0);
    Press(button, 20, 20, {At(200, 200), At(40, 20, false)});
    // The Control Manager tracks here: the excursion to 200,200 leaves no entry, and the release
    // is logged at the point where it happened. Clicked is absent because it arrives through
    // HandleAction, called next.
    EXPECT_EQ(button->log, (std::vector<std::string>{"MouseDown 20,20", "MouseUp 40,20"}));
    EXPECT_EQ(button->HandleAction(2000), 1);
    EXPECT_EQ(button->log.back(), "Clicked");
    // The library's own tracking: captured, then released on the part.
    button->log.clear();
    // From here the highlight follows the mouse: set on the press, cleared when dragged out to
    // 200, and a release back inside counts as a click. MouseDown and MouseUp are not called on
    // this path, so the log holds Clicked alone.
    button->SetOwnTracking(true);
    EXPECT_TRUE(button->HandleClick(20, 20, 0));
    EXPECT_EQ(carbon::GetControlHilite(button->MacControl()), carbon::kControlButtonPart);
    button->HandleMouseDrag(200, 20);
    EXPECT_EQ(carbon::GetControlHilite(button->MacControl()), 0);
    button->HandleMouseDrag(25, 20);
    button->HandleMouseUp(25, 20);
    EXPECT_EQ(button->log, std::vector<std::string>{"Clicked"});
    // A rectangle whose right is left of its left gives an empty width.
    button->MovePane({10, 50, 30, 40}, false);
    carbon::GetControlBounds(button->MacControl(), &bounds);
    EXPECT_EQ(bounds.right, bounds.left);
    EXPECT_FALSE(button->HandleClick(500, 500, 0));
    button->Close();
}

TEST_F(NativeControls, TheSpecialBackgroundOfAnEnclosingGroupBoxIsSetUp)
{
    auto* box = new OSControl(FontStructure{}, Window(), 0, {10, 10, 200, 200}, string("Box"),
                              carbon::kControlGroupBoxTextTitleProc, 0, 0, 0);
    auto* inside = new OSControl(FontStructure{}, box, 0, {40, 40, 60, 120}, string("In"),
                                 carbon::kControlCheckBoxProc, 0, 0, 1);
    auto* outside = new OSControl(FontStructure{}, Window(), 0, {300, 300, 320, 380}, string("Out"),
                                  carbon::kControlCheckBoxProc, 0, 0, 1);
    // The native controls have to be nested like the panes, since the group box is found as the
    // super control of the check box inside it.
    carbon::ControlRef parent = nullptr;
    carbon::GetSuperControl(inside->MacControl(), &parent);
    EXPECT_EQ(parent, box->MacControl());
    carbon::GrafPort port;
    // Makes the local port current, so the colours set below land where the test can read them.
    carbon::PortScope scope(&port);
    // Outside the box the background comes out white. Inside it must differ from white, and the
    // exact shade is left open.
    EstablishSpecialBackground(outside);
    EXPECT_EQ(port.backColor, (carbon::QDColor{0xFFFF, 0xFFFF, 0xFFFF}));
    EstablishSpecialBackground(inside);
    EXPECT_NE(port.backColor, (carbon::QDColor{0xFFFF, 0xFFFF, 0xFFFF}));
    outside->Close();
    box->Close();
}

TEST_F(NativeControls, TheGlobalColourFunctionsAnswerTheThemeColours)
{
    struct Case {
        uint32_t (*function)();
        int index;
    };
    // Pairs each colour function with the theme index it has to agree with.
    const Case cases[] = {{&getFrameColor, 0},     {&getFillColor, 1},      {&getTextColor, 2},
                          {&getLightTingeColor, 3}, {&getDarkTingeColor, 4}, {&getLightBevelColor, 5},
                          {&getDarkBevelColor, 6}};
    for (const Case& c : cases) {
        uint32_t packed = 0;
        KaleidoscopeColor(c.index, nullptr, &packed);
        EXPECT_EQ(c.function(), packed) << c.index;
    }
    // Fixed values are checked as well, because the loop above would still pass if both ways of
    // asking were wrong alike.
    EXPECT_EQ(getFillColor(), 0x00DDDDDDu);
    EXPECT_EQ(getLightTingeColor(), 0x00FFFFFFu);
    EXPECT_EQ(getDarkBevelColor(), 0x00AAAAAAu);
}

TEST_F(NativeControls, AppearanceFlagsFromGestaltAndTheThemeColours)
{
    EXPECT_TRUE(AppearanceManagerInstalled());
    EXPECT_EQ(AppearanceManagerVersion(), carbon::kGestaltAppearanceVersion);
    EXPECT_TRUE(ControlManager2Installed());
    EXPECT_FALSE(KaleidoscopeInstalled());
    RGBColor rgb{};
    uint32_t packed = 0;
    // Either output may be null: this call fills both, the next just the packed colour, and the
    // third just the RGB one. Index 9 lies beyond the seven that the colour functions use and
    // gives black.
    KaleidoscopeColor(3, &rgb, &packed);
    EXPECT_EQ(packed, 0x00FFFFFFu);
    KaleidoscopeColor(1, nullptr, &packed);
    EXPECT_EQ(packed, 0x00DDDDDDu);
    KaleidoscopeColor(9, &rgb, nullptr);
    EXPECT_EQ(rgb, (RGBColor{0, 0, 0}));
    carbon::RemoveGestaltAnswer(carbon::FourCharCode("appr"));
    // Removing the answer changes nothing until the remembered flags are reset and set up again.
    ResetAppearanceFlags();
    AppearanceSetup();
    EXPECT_FALSE(AppearanceManagerInstalled());
    EXPECT_EQ(AppearanceManagerVersion(), 0);
    // The saver restores nothing it has not stored, and the colours before 1.1.
    carbon::GrafPort port;
    carbon::PortScope scope(&port);
    AppearanceThemeStateSaver saver;
    // Restoring before anything is stored has to be harmless and leave the saver unstored.
    saver.RestoreState();
    EXPECT_FALSE(saver.IsStored());
    carbon::RGBForeColor({1, 2, 3});
    saver.StoreState();
    // Overwrites the stored colour, so that finding 1, 2, 3 again proves the restore; the
    // Appearance Manager is absent by now.
    carbon::RGBForeColor({9, 9, 9});
    saver.RestoreState();
    EXPECT_EQ(port.foreColor, (carbon::QDColor{1, 2, 3}));
}

TEST_F(NativeControls, TheBarPositionAndTheTickerUnderTheTestClock)
{
    test_support::ManualClock clock;
    struct Case {
        // The usable width is the pane's less 3, so 500 of 2000 in 103 points gives 25. Values
        // outside the range are held to 0 and 100, and a maximum of 0 gives 0 without a division.
        // The last case multiplies the largest int by 1000, which needs more than 32 bits.
        int value, maximum, width, want;
    } cases[] = {{500, 2000, 103, 25}, {-5, 100, 103, 0}, {150, 100, 103, 100}, {50, 0, 103, 0},
                 {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 1003, 1000}};
    for (const Case& c : cases) {
        auto* bar = new ProgressBar(Window(), 0, {10, 10, 26, int16_t(10 + c.width)}, c.value, c.maximum);
        EXPECT_EQ(bar->CalcBarPos(), c.want) << c.value << "/" << c.maximum;
        bar->Close();
    }
    // A maximum of 0 makes the bar indeterminate, the state in which it animates.
    auto* bar = new ProgressBar(Window(), 0, {40, 10, 56, 113}, 0, 0);
    bar->ActivateTicker();
    ASSERT_TRUE(bar->IsAnimating());
    std::vector<int32_t> phases;
    // Each round moves the clock 10 ticks and runs the background tasks by hand. The phase grows
    // by 4 and wraps at 16, hence 4, 8, 12, 0, 4.
    for (int i = 0; i < 5; ++i) {
        clock.AdvanceTicks(10);
        TriggerBackgroundTasks(false);
        phases.push_back(bar->mPhase);
    }
    EXPECT_EQ(phases, (std::vector<int32_t>{4, 8, 12, 0, 4}));
    // A real maximum stops the animation, and the phase stays at 4 even after another 10 ticks.
    // Going back to 0 starts it again without a new ActivateTicker call.
    bar->SetMaximum(100);
    EXPECT_FALSE(bar->IsAnimating());
    clock.AdvanceTicks(10);
    TriggerBackgroundTasks(false);
    EXPECT_EQ(bar->mPhase, 4);
    bar->SetMaximum(0);
    EXPECT_TRUE(bar->IsAnimating());
    // The Carbon form keeps a progress control of its own.
    bar->MakeNativeControl();
    // The maximum is still 0 when the native control is made, so that control has to start out
    // indeterminate.
    bool indeterminate = false;
    carbon::GetControlData(bar->NativeControl(), 0, carbon::kControlProgressBarIndeterminateTag, 1, &indeterminate, nullptr);
    EXPECT_TRUE(indeterminate);
    // Later changes to the bar must reach the native control as well.
    bar->SetMaximum(50);
    bar->SetValue(20);
    EXPECT_EQ(carbon::GetControl32BitValue(bar->NativeControl()), 20);
    // The height grows from 16 to 20 points, which moves the native control to its large size.
    bar->MovePane({40, 10, 60, 113}, false);
    uint16_t size = 0;
    carbon::GetControlData(bar->NativeControl(), 0, carbon::kControlSizeTag, sizeof size, &size, nullptr);
    EXPECT_EQ(size, carbon::kControlSizeLarge);
    bar->Close();
}

// Logs the bevel delegate's calls; may close the button's window when pressed.
class BevelLog : public BevelButtonDelegate {
public:
    void BevelButtonClicked(BevelButton*) override { calls.push_back("Clicked"); }
    void BevelButtonDown(BevelButton* b) override
    {
        // Logged before the close, so nothing here touches the button once it has been closed.
        calls.push_back("Down");
        if (closeOnDown) b->Close();
    }
    std::vector<std::string> calls;
    bool closeOnDown = false;
};

// A context that measures each character 7 wide with an ascent of 9 and
// records where text is drawn.
class MeasuringGraphics : public Graphics {
public:
    explicit MeasuringGraphics(Pane* pane) : Graphics(pane) {}
    // Fixed metrics make the placement sums exact whatever fonts are installed: "Name" is 28 wide.
    double StringWidth(const string& text, bool) override { return 7.0 * double(text.Length()); }
    int32_t FontAscent() override { return 9; }
    void DrawString(const string& text, int32_t h, int32_t v, const Rect*) override
    {
        // Copies the text by its length, so the record does not depend on the string that was
        // passed in.
        drawn.push_back({std::string(text.CString(), size_t(text.Length())), h, v});
    }
    struct Text {
        std::string text;
        int32_t h, v;
    };
    std::vector<Text> drawn;
};

TEST_F(NativeControls, BevelButtonTrackingValueAndSortDirection)
{
    BevelLog log;
    auto* b = new BevelButton(&log, FontStructure{}, Window(), 0, {10, 10, 30, 110}, string("Name"), 1);
    // In, out and in again: one click; in then out: none.
    EXPECT_TRUE(b->HandleClick(20, 20, 0));
    // Leaving and coming back does not repeat Down, and where the button is released decides
    // whether Clicked follows.
    b->HandleMouseDrag(200, 20);
    b->HandleMouseDrag(30, 20);
    b->HandleMouseUp(30, 20);
    b->HandleClick(20, 20, 0);
    b->HandleMouseDrag(200, 20);
    b->HandleMouseUp(200, 20);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Down", "Clicked", "Down"}));
    // Setting 1 on a button that already has 1 turns the sort direction round, so it goes 1, -1,
    // 1. Setting 0 twice leaves the direction alone.
    struct Case {
        long set, value, direction;
    } cases[] = {{1, 1, 1}, {1, 1, -1}, {1, 1, 1}, {0, 0, 1}, {0, 0, 1}};
    for (const Case& c : cases) {
        b->setValue(c.set);
        EXPECT_EQ(b->getValue(), c.value);
        EXPECT_EQ(b->mSortDirection, c.direction);
    }
    // An unsortable header ignores the mouse: it declines the click, and entering it does not set
    // the hover state.
    b->SetSortable(false);
    b->HandleMouseEnter();
    EXPECT_FALSE(b->HandleClick(20, 20, 0));
    EXPECT_EQ(b->mHover, 0);
    b->Close();
}

TEST_F(NativeControls, ABevelDelegateThatClosesTheButtonEndsTheClick)
{
    BevelLog log;
    log.closeOnDown = true;
    auto* b = new BevelButton(&log, FontStructure{}, Window(), 0, {10, 10, 30, 110}, string("Name"), 1);
    // The delegate closes the button in the middle of this call, which must still return true
    // without going on to track. For the same reason the test has no Close of its own.
    EXPECT_TRUE(b->HandleClick(20, 20, 0));
    EXPECT_EQ(log.calls, std::vector<std::string>{"Down"});
}

TEST_F(NativeControls, BevelCaptionPlacementInPixels)
{
    auto* b = new BevelButton(nullptr, FontStructure{}, Window(), 0, {10, 10, 30, 110}, string("Name"), 1);
    MeasuringGraphics g(b);
    // The button spans 10 to 110 and the caption is 28 wide. AlignDecimal is placed like
    // AlignRight, and its offset of 7 does not push it past the 5-point margin. For AlignLeft, 15
    // - 40 would fall outside the button, so the caption is held at 11.
    struct Case {
        alignmentOptions alignment;
        long offset, value;
        int32_t x;
    } cases[] = {
        {AlignLeft, 0, 0, 15},             // left + 5
        {AlignCenter, 0, 0, 10 + 36},      // left + (100 - 28) / 2
        {AlignRight, 0, 0, 110 - 28 - 5},  // ends 5 before the right edge
        {AlignRight, 0, 1, 110 - 28 - 20}, // 15 kept for the sort arrow
        {AlignRight, 30, 1, 110 - 28 - 20},  // the offset cannot move it further right
        {AlignDecimal, 7, 0, 110 - 28 - 5},
        {AlignLeft, -40, 0, 11},           // at least left + 1
    };
    for (const Case& c : cases) {
        // The fields are written directly, because going through setValue could also turn the sort
        // direction.
        b->mAlignment = c.alignment;
        b->mAlignmentOffset = int32_t(c.offset);
        b->mValue = int32_t(c.value);
        EXPECT_EQ(b->CaptionOrigin(&g).h, c.x) << c.alignment << " " << c.offset << " " << c.value;
        // Ascent 9 plus height 20, halved in integers, is 14; less 1 and added to the top of 10,
        // the baseline is at 23.
        EXPECT_EQ(b->CaptionOrigin(&g).v, 10 + (9 + 20) / 2 - 1);
    }
    // Too wide for the button: drawn from left + 5 and cut with "...".
    b->mAlignment = AlignCenter;
    b->mAlignmentOffset = 0;
    // 23 characters at 7 each need 161 points, while 90 remain between the two 5-point margins. At
    // most 12 characters fit, the three dots included.
    b->setTitle(string("A very long column name"));
    b->DrawButtonContent(&g);
    ASSERT_EQ(g.drawn.size(), 1u);
    EXPECT_EQ(g.drawn[0].h, 15);
    EXPECT_EQ(g.drawn[0].text.substr(g.drawn[0].text.size() - 3), "...");
    EXPECT_LE(7 * int(g.drawn[0].text.size()), 90);
    b->Close();
}

} // namespace

namespace {

// Per channel within the tolerance; OMBRIX_UPDATE_GOLDENS writes the golden.
void ExpectPNGMatchesGolden(const std::string& drawn, const std::string& name, int tolerance)
{
    std::string golden = std::string(OMBRIX_SOURCE_DIR) + "/tests/controls/golden/" + name + ".png";
    // In update mode the fresh drawing replaces the golden and nothing is compared, so such a run
    // passes without checking the picture.
    if (std::getenv("OMBRIX_UPDATE_GOLDENS")) {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        std::filesystem::copy_file(drawn, golden, std::filesystem::copy_options::overwrite_existing);
        return;
    }
    cairo_surface_t* a = cairo_image_surface_create_from_png(drawn.c_str());
    cairo_surface_t* b = cairo_image_surface_create_from_png(golden.c_str());
    // For a file it cannot read, cairo returns a surface in an error state rather than null, so
    // the status is what tells that the golden is missing.
    ASSERT_EQ(cairo_surface_status(b), CAIRO_STATUS_SUCCESS) << "no golden image " << golden;
    // The sizes must agree before the loop, which uses the first image's bounds to index both.
    ASSERT_EQ(cairo_image_surface_get_width(a), cairo_image_surface_get_width(b));
    ASSERT_EQ(cairo_image_surface_get_height(a), cairo_image_surface_get_height(b));
    long differing = 0;
    for (int y = 0; y < cairo_image_surface_get_height(a); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(a); ++x) {
            // The stride is in bytes, so the row offset is added to the byte pointer before the
            // cast to 32-bit pixels.
            uint32_t p = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a))[x];
            uint32_t q = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b))[x];
            // Compares the three low bytes of a pixel, skipping the top one. With a tolerance of
            // 24, 0x80 against 0x98 still passes and 0x99 does not. The break counts a pixel once
            // however many channels differ.
            for (int shift = 0; shift <= 16; shift += 8)
                if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > tolerance) {
                    ++differing;
                    break;
                }
        }
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
    // A single pixel beyond the tolerance fails the comparison, and the message gives the path of
    // the drawing for a look.
    EXPECT_EQ(differing, 0) << name << ": the drawing is at " << drawn;
}

TEST_F(NativeControls, BevelHeadersOutInAndPressed)
{
    // The fonts are fixed before anything is drawn, because the golden contains text and another
    // font would change its pixels.
    ASSERT_TRUE(platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf"));
    RuntimeObject* offscreen = RuntimeGraphicsNewOffscreen(330, 24);
    Graphics* g = ContextOf(offscreen);
    FontStructure font{.name = "System", .size = 12.0f};
    struct State {
        const char* caption;
        int32_t value;
        bool pressed;
        alignmentOptions alignment;
    } states[] = {{"Name", 0, false, AlignLeft}, {"Size", 1, false, AlignRight}, {"A long caption here", 0, true, AlignCenter}};
    // Buttons 104 wide are placed every 108 points, at 2, 110 and 218. The last ends at 322,
    // within the 330 of the offscreen.
    int16_t left = 2;
    for (const State& s : states) {
        auto* b = new BevelButton(nullptr, font, Window(), 0, {2, left, 22, int16_t(left + 104)}, string(s.caption), 1);
        // The state is written straight into the fields, so the pressed look is drawn without
        // scripting a mouse press.
        b->mValue = s.value;
        b->mPressed = s.pressed;
        b->mAlignment = s.alignment;
        b->DrawHeaders(g);
        // The button can go at once, as its pixels are already in the offscreen.
        b->Close();
        left = int16_t(left + 108);
    }
    std::string path = testing::TempDir() + "bevel-headers.png";
    // The picture has to be written out before the offscreen is released on the next line.
    ASSERT_TRUE(RuntimeGraphicsWriteOffscreenPNG(offscreen, path.c_str()));
    RuntimeUnlockObject(offscreen);
    ExpectPNGMatchesGolden(path, "bevel-headers", 24);
}

} // namespace
