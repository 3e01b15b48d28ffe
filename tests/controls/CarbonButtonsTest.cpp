// The push button, radio button and check box over the Control Manager:
// clicks from scripted input reported with the container, MouseDown taking
// the click, default and cancel buttons with the window, the pressed flash
// of PressButton on the test clock, radio groups, the mixed check box, and
// what the window shows.
#include <gtest/gtest.h>

#include <ombrix/windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "controls/carbon/CarbonButtons.h"
#include "controls/native/AppearanceSupport.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/carbon/Clock.h"
#include "platform/carbon/Controls.h"
#include "platform/carbon/Gestalt.h"
#include "platform/carbon/MouseTracking.h"
#include "tests/controls/ControlTestSupport.h"
#include "tests/controls/PassiveControlSupport.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeView.h"
#include "windows/views/RuntimeViewWindow.h"

namespace {

namespace carbon = platform::carbon;

// Logs what the panes report, with the pane's title.
struct Log {
    // The three delegates of a test append to this one list, so a single comparison checks both
    // the texts and their order across controls. Tests clear it before the step they measure.
    std::vector<std::string> lines;
    // Returned by PushButtonMouseDown. When true the delegate has taken the click, and the button
    // reports MouseUp instead of Action.
    bool takeMouseDown = false;
};

// Delegates are handed the container, while the title belongs to its worker, so the title is read
// through the worker pane. A worker that is null or not an OSControl gives "?", which then shows
// up in the log comparison.
std::string TitleOf(SubPane* pane)
{
    auto* worker = dynamic_cast<OSControl*>(pane->GetWorkerPane());
    if (!worker) return "?";
    // The local string keeps the UTF-8 bytes alive while they are copied out by length.
    string t = worker->getTitle().GetUTF8String();
    return std::string(t.CString(), size_t(t.Length()));
}

struct PushLog final : PushButtonDelegate {
    explicit PushLog(Log& log) : log(log) {}
    void PushButtonClicked(PushButton* b) override { log.lines.push_back(TitleOf(b) + ":Action"); }
    bool PushButtonMouseDown(PushButton* b, int x, int y) override
    {
        // The point arrives relative to the button: a press at 60,30 in the window on a button
        // whose left and top are 20 is logged as 40,10.
        log.lines.push_back(TitleOf(b) + ":MouseDown " + std::to_string(x) + "," + std::to_string(y));
        return log.takeMouseDown;
    }
    bool PushButtonMouseUp(PushButton* b, int x, int y) override
    {
        log.lines.push_back(TitleOf(b) + ":MouseUp " + std::to_string(x) + "," + std::to_string(y));
        return false;
    }
    void PushButtonGotFocus(PushButton* b) override { log.lines.push_back(TitleOf(b) + ":GotFocus"); }
    // A reference, not a copy, so the Log has to outlive the delegate.
    Log& log;
};

struct RadioLog final : RadioButtonDelegate {
    explicit RadioLog(Log& log) : log(log) {}
    void RadioButtonSet(RadioButton* b) override { log.lines.push_back(TitleOf(b) + ":Set"); }
    void RadioButtonUnset(RadioButton* b) override { log.lines.push_back(TitleOf(b) + ":Unset"); }
    Log& log;
};

struct CheckLog final : CheckBoxDelegate {
    explicit CheckLog(Log& log) : log(log) {}
    // The new state is logged as a number, so a box titled Mixed that ends up mixed gives
    // "Mixed:2".
    void CheckBoxChanged(CheckBox* b) override { log.lines.push_back(TitleOf(b) + ":" + std::to_string(b->GetState())); }
    Log& log;
};

// Takes x first like the rest of the tests, but a Carbon point stores the vertical part first,
// hence the swap: At(60, 30) holds {30, 60}. Passing false for down makes the step a release,
// which ends the scripted drag.
carbon::MouseStep At(int x, int y, bool down = true) { return {{int16_t(y), int16_t(x)}, down, nullptr}; }

// Gives each test a shown window on a headless window server, with the Appearance flags worked out
// afresh, and one log shared by the delegates. Tests make their own controls in that window and
// close them at the end.
class CarbonButtons : public control_test::ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // The server that was installed before is kept in server_ so that TearDown can put it
        // back.
        server_ = platform::appkit::SetWindowServer(std::make_unique<platform::appkit::HeadlessWindowServer>());
        // The flags are cleared before AppearanceSetup so that an earlier test's result does not
        // carry over into this one.
        ResetAppearanceFlags();
        AppearanceSetup();
        form_ = MakeForm({});
        WindowMove(&form_->header, 100, 100, 400, 300);
        RuntimeShowWindow(&form_->header);
    }
    void TearDown() override
    {
        // Scripted steps and Gestalt answers are global, so leftovers would reach the next test.
        carbon::ScriptMouseTracking({});
        carbon::ResetGestaltAnswers();
        ResetAppearanceFlags();
        ControlTest::TearDown();
        // Comes last, so that the base class still tears down with the headless server in place.
        platform::appkit::SetWindowServer(std::move(server_));
    }
    Window* Win() { return form_->mImp; }

    carbon::WindowRef Ref() { return ControlWindowOf(Win()); }
    // x and y are the press itself, in window coordinates; steps holds just what the mouse does
    // afterwards. The script has to be loaded before HandleClick, because the tracking consumes it
    // during that call.
    void Click(SubPane* container, int x, int y, std::vector<carbon::MouseStep> steps)
    {
        carbon::ScriptMouseTracking(std::move(steps));
        container->GetWorkerPane()->HandleClick(x, y, 0);
    }
    // Rect runs top, left, bottom, right, so {20, 20, 40, 100} is a button 80 wide and 20 high.
    // The caller closes the container.
    OSPushButtonContainer* Push(const char* title, Rect bounds)
    {
        return new OSPushButtonContainer(&push_, FontStructure{}, Win(), 0, bounds, string(title));
    }

    RuntimeView* form_ = nullptr;
    // Declared ahead of the delegates that refer to it, so it is built before them and destroyed
    // after them.
    Log log_;
    PushLog push_{log_};
    RadioLog radio_{log_};
    CheckLog check_{log_};
    std::unique_ptr<platform::appkit::WindowServer> server_;
};

TEST_F(CarbonButtons, APushButtonReportsItsClickWithTheContainer)
{
    OSPushButtonContainer* ok = Push("&OK", {20, 20, 40, 100});
    OSPushButton* worker = ok->mWorker;
    ASSERT_TRUE(worker->MacControl());
    // The Appearance definition is expected here because SetUp ran with the Appearance Manager
    // present; the classic one is covered by a later test.
    EXPECT_EQ(worker->ProcID(), carbon::kControlPushButtonProc);
    EXPECT_EQ(TitleOf(ok), "OK");  // the '&' markers are not shown
    EXPECT_EQ(worker->GetOwnerPane(), ok);
    EXPECT_EQ(worker->Embedder(), ok);
    EXPECT_EQ(carbon::GetControlMaximum(worker->MacControl()), 1);
    // Every case presses at 60,30, which is inside the button, and steps says what follows.
    // 300,200 lies outside, so a release there gives no Action, while coming back to 50,30 before
    // the release does. In the last case the release at 70,35 is logged as 50,15, again less the
    // button's left and top of 20.
    struct Case {
        const char* what;
        bool takeMouseDown;
        std::vector<carbon::MouseStep> steps;
        std::vector<std::string> want;
    } cases[] = {
        {"released on the button", false, {At(60, 30, false)}, {"OK:MouseDown 40,10", "OK:Action"}},
        {"released off the button", false, {At(300, 200), At(300, 200, false)}, {"OK:MouseDown 40,10"}},
        {"dragged off and back", false, {At(300, 200), At(50, 30), At(50, 30, false)}, {"OK:MouseDown 40,10", "OK:Action"}},
        {"MouseDown took the click", true, {At(70, 35, false)}, {"OK:MouseDown 40,10", "OK:MouseUp 50,15"}},
    };
    for (const Case& c : cases) {
        log_.lines.clear();
        // Set anew for each case, so the case that takes the click cannot affect another.
        log_.takeMouseDown = c.takeMouseDown;
        Click(ok, 60, 30, c.steps);
        EXPECT_EQ(log_.lines, c.want) << c.what;
    }
    // A disabled button takes no click; the container enables the worker.
    ok->EnablePane(false, true);
    EXPECT_FALSE(worker->mEnabled);
    log_.lines.clear();
    // Called on the worker directly because Click drops the return value. No script is needed, as
    // the click is refused.
    EXPECT_FALSE(worker->HandleClick(60, 30, 0));
    EXPECT_TRUE(log_.lines.empty());
    ok->Close();
}

TEST_F(CarbonButtons, DefaultAndCancelButtonsFollowTheWindow)
{
    OSPushButtonContainer* ok = Push("OK", {20, 20, 40, 100});
    OSPushButtonContainer* cancel = Push("Cancel", {20, 120, 40, 200});
    carbon::ControlRef found = nullptr;
    // Reads the default mark kept in the control itself, which is separate from the window's
    // record of its default button. The flag starts false, so a failed read counts as not default.
    auto defaultFlag = [](OSPushButtonContainer* b) {
        bool flag = false;
        carbon::GetControlData(b->mWorker->MacControl(), carbon::kControlButtonPart, carbon::kControlPushButtonDefaultTag,
                               sizeof flag, &flag, nullptr);
        return flag;
    };
    ok->setDefault(true);
    cancel->setCancel(true);
    EXPECT_TRUE(defaultFlag(ok));
    carbon::GetWindowDefaultButton(Ref(), &found);
    EXPECT_EQ(found, ok->mWorker->MacControl());
    carbon::GetWindowCancelButton(Ref(), &found);
    EXPECT_EQ(found, cancel->mWorker->MacControl());
    // The Window object names the worker, not the container, as its default and cancel pane.
    EXPECT_EQ(Win()->getDefaultPane(), ok->mWorker);
    EXPECT_EQ(Win()->getCancelPane(), cancel->mWorker);
    // Turning Default off passes nil to the window.
    ok->setDefault(false);
    // found still holds the cancel button's control here, so the check passes just when the call
    // writes nullptr.
    carbon::GetWindowDefaultButton(Ref(), &found);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(Win()->getDefaultPane(), nullptr);
    // Set while hidden, the flag is only stored; showing the button marks it
    // through the window's default-button update.
    ok->ShowPane(false);
    ok->setDefault(true);
    carbon::GetWindowDefaultButton(Ref(), &found);
    EXPECT_EQ(found, nullptr);
    ok->ShowPane(true);
    carbon::GetWindowDefaultButton(Ref(), &found);
    EXPECT_EQ(found, ok->mWorker->MacControl());
    // A disabled default button is not the window's default pane.
    ok->EnablePane(false, true);
    EXPECT_EQ(Win()->getDefaultPane(), nullptr);
    ok->Close();
    cancel->Close();
    // found holds the OK control from before, so this shows that the window no longer names a
    // closed button.
    carbon::GetWindowDefaultButton(Ref(), &found);
    EXPECT_EQ(found, nullptr);
}

// A clock that moves three ticks each time it is read (so that no wait
// sleeps in real time), and notes the highlight of the watched button as
// it is read.
struct FlashClock {
    // State sits in function statics because the clock source is a plain function pointer and can
    // carry none. It outlasts a test, so the test sets it before use.
    static double& Now()
    {
        static double now = 0;
        return now;
    }
    // Null means no button is watched, and Read then takes no sample.
    static carbon::ControlRef& Watched()
    {
        static carbon::ControlRef watched = nullptr;
        return watched;
    }
    static std::vector<int>& Seen()
    {
        static std::vector<int> seen;
        return seen;
    }
    static double Read()
    {
        // The highlight is sampled before the time moves on, giving one entry per read. A tick is
        // 1/60 second, so each read adds 0.05 seconds.
        if (Watched()) Seen().push_back(carbon::GetControlHilite(Watched()));
        return Now() += 3.0 / 60;
    }
};

TEST_F(CarbonButtons, PressButtonShowsThePressedLookForSixTicksThenClicks)
{
    OSPushButtonContainer* ok = Push("OK", {20, 20, 40, 100});
    // The extra half tick keeps readings away from whole ticks, where rounding errors from adding
    // 3/60 repeatedly could tip a truncated count either way.
    FlashClock::Now() = 5000 + 0.5 / 60;
    FlashClock::Seen().clear();
    FlashClock::Watched() = ok->mWorker->MacControl();
    auto previous = platform::appkit::SetClockSourceForTesting(&FlashClock::Read);
    const uint32_t start = carbon::TickCount();
    ok->PressButton();
    const uint32_t end = carbon::TickCount();
    // Cleared before the button is closed, since the static would otherwise keep a control that is
    // gone.
    FlashClock::Watched() = nullptr;
    platform::appkit::SetClockSourceForTesting(previous);
    EXPECT_EQ(log_.lines, std::vector<std::string>{"OK:Action"});
    EXPECT_GE(end - start, 6u);
    // The button was pressed while the clock ran, and released by the end.
    const std::vector<int>& seen = FlashClock::Seen();
    // Two steps of three ticks make up the six-tick flash, so at least two samples must be
    // pressed. Samples from before and after the press may be in the list too, which is why it is
    // not required to be all pressed.
    EXPECT_GE(std::count(seen.begin(), seen.end(), carbon::kControlButtonPart), 2);
    EXPECT_EQ(carbon::GetControlHilite(ok->mWorker->MacControl()), 0);
    // triggerPane presses it too; a disabled button does nothing.
    log_.lines.clear();
    ok->EnablePane(false, true);
    ok->PressButton();
    EXPECT_TRUE(log_.lines.empty());
    ok->Close();
}

TEST_F(CarbonButtons, RadioButtonsOfAGroupDeselectEachOther)
{
    std::vector<OSRadioButtonContainer*> radios;
    // Rows are 24 apart and 20 high: R0 spans 20 to 40, R1 44 to 64, R2 68 to 88. The casts are
    // needed because braces do not allow narrowing from int. Just R0 starts switched on.
    for (int i = 0; i < 3; ++i)
        radios.push_back(new OSRadioButtonContainer(&radio_, FontStructure{}, Win(), 0,
                                                    {int16_t(20 + 24 * i), 20, int16_t(40 + 24 * i), 140},
                                                    string(("R" + std::to_string(i)).c_str()), i == 0));
    EXPECT_EQ(radios[0]->getValue(), 1);
    EXPECT_EQ(radios[1]->mWorker->ProcID(), carbon::kControlRadioButtonProc);
    // Set by code: the group is reset first, then the set one reports.
    radios[2]->setValue(1);
    // R1 was already off and still reports Unset: the reset reports for the other buttons of the
    // group whatever their value was.
    EXPECT_EQ(log_.lines, (std::vector<std::string>{"R0:Unset", "R1:Unset", "R2:Set"}));
    EXPECT_EQ(radios[0]->getValue(), 0);
    // Clicked: the same.
    log_.lines.clear();
    // 54 falls in R1's row, 44 to 64.
    Click(radios[1], 30, 54, {At(30, 54, false)});
    EXPECT_EQ(radios[1]->getValue(), 1);
    EXPECT_EQ(radios[2]->getValue(), 0);
    EXPECT_EQ(log_.lines.back(), "R1:Set");
    // ResetRadio switches off and reports the change.
    log_.lines.clear();
    radios[1]->ResetRadio();
    EXPECT_EQ(log_.lines, std::vector<std::string>{"R1:Unset"});
    for (auto* r : radios) r->Close();
}

TEST_F(CarbonButtons, ClickingAMixedCheckBoxUnchecksIt)
{
    auto* box = new OSCheckBoxContainer(&check_, FontStructure{}, Win(), 0, {20, 20, 40, 160}, string("Mixed"), kMixed);
    EXPECT_EQ(box->GetState(), kMixed);
    // The maximum is 2 so that the control can hold the mixed value as well as 0 and 1.
    EXPECT_EQ(carbon::GetControlMaximum(box->mWorker->MacControl()), 2);
    // A click on a mixed box goes to unchecked, not checked; from there clicks alternate between
    // the two plain states.
    struct Step {
        CheckedState before, after;
    } steps[] = {{kMixed, kUnchecked}, {kUnchecked, kChecked}, {kChecked, kUnchecked}};
    for (const Step& s : steps) {
        box->SetState(s.before);
        // Cleared after SetState, so that just the click's own report is compared.
        log_.lines.clear();
        Click(box, 30, 30, {At(30, 30, false)});
        EXPECT_EQ(box->GetState(), s.after) << s.before;
        EXPECT_EQ(log_.lines, std::vector<std::string>{"Mixed:" + std::to_string(int(s.after))});
    }
    // getValue is 1 when checked or mixed; setValue out of range keeps the state and reports.
    box->setValue(2);
    // Mixed is value 2 and reads back as 2. It is also the state that the out-of-range 7 below
    // must leave in place, and the report then carries the kept 2.
    EXPECT_EQ(box->getValue(), 2);
    log_.lines.clear();
    box->setValue(7);
    EXPECT_EQ(box->GetState(), kMixed);
    EXPECT_EQ(log_.lines, std::vector<std::string>{"Mixed:2"});
    box->Close();
}

TEST_F(CarbonButtons, WithoutTheAppearanceManagerTheClassicDefinitionsAreUsed)
{
    // SetUp has already run the detection, so the answer is removed and the detection repeated.
    // This has to come before the controls are made, as they take their definition from its
    // result.
    carbon::RemoveGestaltAnswer(0x61707072);  // 'appr'
    ResetAppearanceFlags();
    AppearanceSetup();
    ASSERT_FALSE(AppearanceManagerInstalled());
    OSPushButtonContainer* ok = Push("OK", {20, 20, 40, 100});
    auto* box = new OSCheckBoxContainer(&check_, FontStructure{}, Win(), 0, {50, 20, 70, 160}, string("Box"), kUnchecked);
    EXPECT_EQ(ok->mWorker->ProcID(), carbon::pushButProc + carbon::useWFont);
    EXPECT_EQ(box->mWorker->ProcID(), carbon::checkBoxProc + carbon::useWFont);
    // The default ring takes room around the button.
    Rect update;
    // Bounds reach 4 beyond the button: top 20 becomes 16 and right 100 becomes 104. The room is
    // already there before the button is made the default.
    ASSERT_TRUE(ok->mWorker->UpdateBounds(&update));
    EXPECT_EQ(update.top, 16);
    EXPECT_EQ(update.right, 104);
    ok->setDefault(true);
    carbon::ControlRef found = nullptr;
    carbon::GetWindowDefaultButton(Ref(), &found);
    EXPECT_EQ(found, ok->mWorker->MacControl());
    Click(box, 30, 60, {At(30, 60, false)});
    EXPECT_EQ(box->GetState(), kChecked);
    ok->Close();
    box->Close();
}

TEST_F(CarbonButtons, WhatTheWindowShows)
{
    OSPushButtonContainer* ok = Push("OK", {20, 20, 42, 110});
    ok->setDefault(true);
    OSPushButtonContainer* cancel = Push("Cancel", {20, 130, 42, 220});
    auto* radio = new OSRadioButtonContainer(&radio_, FontStructure{}, Win(), 0, {60, 20, 80, 160}, string("Radio"), 1);
    auto* box = new OSCheckBoxContainer(&check_, FontStructure{}, Win(), 0, {90, 20, 110, 160}, string("Mixed"), kMixed);
    auto* off = new OSCheckBoxContainer(&check_, FontStructure{}, Win(), 0, {120, 20, 140, 160}, string("Off"), kUnchecked);
    off->EnablePane(false, true);
    control_test::UsePassiveTestFonts();
    // Large enough for the controls, which reach 220 across and 140 down.
    control_test::Canvas canvas(240, 150);
    const std::vector<SubPane*> panes{ok, cancel, radio, box, off};
    for (SubPane* p : panes) p->GetWorkerPane()->DrawIntoOffscreen(canvas.g());
    // The picture is for looking at; the assertion checks just that it was written.
    ASSERT_TRUE(canvas.WritePNG(control_test::ArtifactPath("carbon-buttons.png")));
    // Each button inked its place; the default one in the accent colour.
    for (SubPane* p : panes) {
        const Rect& r = p->mBounds;
        // Some white must remain and some must be covered. For OK, 22 by 90, the white count has
        // to lie between 1 and 1979, so both an undrawn and a completely filled button fail.
        EXPECT_GT(canvas.Count(0xFFFFFF, r, 0), 0);
        EXPECT_LT(canvas.Count(0xFFFFFF, r, 0), (r.bottom - r.top) * (r.right - r.left));
    }
    // Both points are 10 in from the left and 11 down from the top of their button, so the same
    // spot is compared in the default and the plain one.
    EXPECT_NE(canvas.At(30, 31), canvas.At(140, 31));
    for (SubPane* p : panes) p->Close();
}

} // namespace
