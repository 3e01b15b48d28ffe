// The AppKit stand-in's scroller, slider and progress indicator: parts and
// what a press, a held part, a drag and an option-click send; the slider's
// knob and track; the indeterminate bar's frames; each control and state
// against golden pictures.
#include <gtest/gtest.h>

#include <vector>

#include "ControlGolden.h"
#include "Probe.h"
#include "common/ManualClock.h"
#include "platform/appkit/ProgressIndicator.h"
#include "platform/appkit/RunLoop.h"
#include "platform/appkit/Scroller.h"
#include "platform/appkit/Slider.h"

namespace {

namespace appkit = platform::appkit;
namespace objc = platform::objc;
using appkit::BarPart;

// Records the scroller's hit part at each action.
class PartLog : public objc::Object {
    OX_OBJC_CLASS(PartLog, objc::Object)
public:
    // Both kinds of control share this one action, so the sender's dynamic type picks the list: a
    // scroller adds its hit part to parts, a slider adds its current value to values. The state is
    // read while the action runs, so each entry shows what a target would see at that moment, and
    // the length of a list is the number of actions sent.
    void scrolled(objc::Object* sender)
    {
        if (auto* s = dynamic_cast<appkit::Scroller*>(sender)) parts.push_back(BarPart(s->hitPart()));
        if (auto* s = dynamic_cast<appkit::Slider*>(sender)) values.push_back(s->intValue());
    }
    std::vector<BarPart> parts;
    std::vector<int> values;
};
OX_OBJC_DEFINE_CLASS(PartLog, "TestPartLog");
// The selector string must match the one the tests pass to SelectorFromString, since that name is
// what ties a control's action to this method.
OX_OBJC_METHOD(PartLog, "scrolled:", &PartLog::scrolled);

class ValueControlLook : public testing::Test {
protected:
    void SetUp() override { control_test::UseTestFonts(); }
    // A limit date in the distant past makes the run loop handle what is already due and return
    // without waiting, so a test moves the clock first and then calls this.
    void RunTimers() { appkit::RunLoop::currentRunLoop()->runMode_beforeDate(appkit::kDefaultRunLoopMode, appkit::kDistantPast); }
    // Declared before log_, so it is constructed first and destroyed last. It also exists before
    // SetUp chooses the fonts.
    control_test::HeadlessScope server_;
    // As a fixture member the log outlives the windows and controls, which are locals of each
    // test, so a control's target stays valid for as long as the control can send to it.
    objc::Ref<PartLog> log_ = objc::Ref<PartLog>::Adopt(new PartLog);
};

TEST_F(ValueControlLook, ScrollerPartsAlongTheBar)
{
    objc::Ref<appkit::Scroller> s = appkit::Scroller::Make({{0, 0}, {200, 15}});
    // With a travel of 170 - 43 = 127, the value 0.5 puts the knob from 15 + 63.5 = 78.5 to 121.5.
    // So 30 falls in the slot before it, 100 on it and 170 after it, while 197 is past the slot's
    // end at 185.
    s->setFloatValue_knobProportion(0.5f, 0.25f);
    // 15-point arrows, a track of 170, a knob of 43 (a quarter, rounded) half way.
    struct Case {
        double x;
        BarPart part;
    } cases[] = {{3, BarPart::DecrementLine}, {197, BarPart::IncrementLine}, {30, BarPart::DecrementPage},
                 {100, BarPart::Knob},        {170, BarPart::IncrementPage}, {-1, BarPart::None}};
    for (const Case& c : cases) EXPECT_EQ(s->testPart({c.x, 7}), c.part) << c.x;
    EXPECT_EQ(s->Layout().knob.size.width, 43);
    // A bar too short for a knob has a slot only.
    objc::Ref<appkit::Scroller> tiny = appkit::Scroller::Make({{0, 0}, {40, 15}});
    EXPECT_FALSE(tiny->Layout().hasKnob);
    EXPECT_EQ(tiny->testPart({20, 7}), BarPart::KnobSlot);
}

TEST_F(ValueControlLook, AHeldArrowRepeatsFromTheRunLoopTimerUntilRelease)
{
    test_support::ManualClock clock;
    objc::Ref<appkit::Window> window = control_test::MakeWindow(220, 40);
    objc::Ref<appkit::Scroller> s = appkit::Scroller::Make({{10, 10}, {200, 15}});
    window->contentView()->addSubview(s.get());
    s->setTarget(log_.get());
    s->setAction(objc::SelectorFromString("scrolled:"));
    // Window x 205 is 195 in the scroller, inside the far arrow that starts at 185. The press
    // itself sends the first action, before any timer has run.
    window->sendEvent(control_test::Mouse(window.get(), appkit::kLeftMouseDown, 205, 17).get());
    EXPECT_EQ(log_->parts, std::vector<BarPart>{BarPart::IncrementLine});
    EXPECT_TRUE(s->IsRepeating());
    clock.Advance(0.2);
    RunTimers();
    EXPECT_EQ(log_->parts.size(), 1u);  // before the first delay
    // The time held is now 0.35 s, past the first delay, which gives the first repeat. The further
    // 0.07 s below gives the second, so the count of three is the press and two repeats.
    clock.Advance(0.15);
    RunTimers();
    clock.Advance(0.07);
    RunTimers();
    EXPECT_EQ(log_->parts.size(), 3u);
    // Off the arrow the timer runs on without acting.
    window->sendEvent(control_test::Mouse(window.get(), appkit::kLeftMouseDragged, 100, 17).get());
    clock.Advance(0.07);
    RunTimers();
    EXPECT_EQ(log_->parts.size(), 3u);
    // Release has to end the repeat even though the mouse is no longer over the arrow. The full
    // second that follows would show any timer left running as extra entries.
    window->sendEvent(control_test::Mouse(window.get(), appkit::kLeftMouseUp, 100, 17).get());
    EXPECT_FALSE(s->IsRepeating());
    clock.Advance(1);
    RunTimers();
    EXPECT_EQ(log_->parts.size(), 3u);
}

TEST_F(ValueControlLook, TheKnobFollowsTheMouseAndAnOptionClickJumpsIt)
{
    objc::Ref<appkit::Window> window = control_test::MakeWindow(220, 40);
    objc::Ref<appkit::Scroller> s = appkit::Scroller::Make({{10, 10}, {200, 15}});
    window->contentView()->addSubview(s.get());
    s->setTarget(log_.get());
    s->setAction(objc::SelectorFromString("scrolled:"));
    s->setFloatValue_knobProportion(0, 0.25f);  // a knob of 43 at 15: 127 points of travel
    // Window x 40 is 30 in the scroller, on the knob, which spans 15 to 58 at value 0. The drag of
    // 63.5 points is half of the 127 points of travel, hence the value 0.5. The log holds a single
    // entry for the whole press, drag and release.
    window->sendEvent(control_test::Mouse(window.get(), appkit::kLeftMouseDown, 40, 17).get());
    window->sendEvent(control_test::Mouse(window.get(), appkit::kLeftMouseDragged, 40 + 63.5, 17).get());
    window->sendEvent(control_test::Mouse(window.get(), appkit::kLeftMouseUp, 40 + 63.5, 17).get());
    EXPECT_EQ(log_->parts, std::vector<BarPart>{BarPart::Knob});
    EXPECT_NEAR(s->doubleValue(), 0.5, 1e-9);
    log_->parts.clear();
    // The event is built by hand because it must carry the option modifier. Its location is taken
    // from an ordinary mouse event, so it uses the same window coordinates as the others.
    appkit::EventRecord r{.type = appkit::kLeftMouseDown, .location = {0, 0}, .modifierFlags = appkit::kAlternateKeyMask,
                          .windowNumber = window->windowNumber(), .window = window.get()};
    // Near the end of the slot: the knob centred there reaches the end.
    r.location = control_test::Mouse(window.get(), appkit::kLeftMouseDown, 190, 17)->locationInWindow();
    r.clickCount = 1;
    window->sendEvent(appkit::Event::Make(r).get());
    window->sendEvent(control_test::Mouse(window.get(), appkit::kLeftMouseUp, 190, 17).get());
    // An option-click in the slot reports KnobSlot where a plain click would report a page part.
    // Scroller x 180 would centre the knob from 158.5, beyond its last position of 185 - 43 = 142,
    // so the value stops at 1.
    EXPECT_EQ(log_->parts, std::vector<BarPart>{BarPart::KnobSlot});
    EXPECT_NEAR(s->doubleValue(), 1.0, 1e-9);  // the knob's centre at the point: the end
}

TEST_F(ValueControlLook, SliderTrackClickAndDrag)
{
    objc::Ref<appkit::Window> window = control_test::MakeWindow(220, 40);
    objc::Ref<appkit::Slider> s = appkit::Slider::Make({{10, 10}, {200, 23}});
    window->contentView()->addSubview(s.get());
    s->setMaxValue(100);
    s->setTarget(log_.get());
    s->setAction(objc::SelectorFromString("scrolled:"));
    // A click in the track moves the knob's centre there: 8 + 184 * t.
    window->sendEvent(control_test::Mouse(window.get(), appkit::kLeftMouseDown, 10 + 8 + 92, 21).get());
    window->sendEvent(control_test::Mouse(window.get(), appkit::kLeftMouseUp, 10 + 8 + 92, 21).get());
    EXPECT_EQ(s->intValue(), 50);
    EXPECT_EQ(log_->values, std::vector<int>{50});
    // Continuous: an action at each movement; released far outside: the end.
    s->setContinuous(true);
    // This press at the value already held adds no entry; the 50 in the list below is from the
    // first click. Window x 156 gives (146 - 8) / 184 = 0.75, so 75. At 400 the value is held at
    // 100, logged once for the drag and once for the release.
    window->sendEvent(control_test::Mouse(window.get(), appkit::kLeftMouseDown, 110, 21).get());
    window->sendEvent(control_test::Mouse(window.get(), appkit::kLeftMouseDragged, 156, 21).get());
    window->sendEvent(control_test::Mouse(window.get(), appkit::kLeftMouseDragged, 400, 21).get());
    window->sendEvent(control_test::Mouse(window.get(), appkit::kLeftMouseUp, 400, 21).get());
    EXPECT_EQ(log_->values, (std::vector<int>{50, 75, 100, 100}));
    // Equal bounds keep the knob at the start.
    s->setMinValue(100);
    EXPECT_EQ(s->Layout().knob.origin.x, 0);
}

TEST_F(ValueControlLook, AnIndeterminateBarMovesOnItsTimerUntilStopped)
{
    test_support::ManualClock clock;
    objc::Ref<appkit::ProgressIndicator> p = appkit::ProgressIndicator::Make({{0, 0}, {100, 20}});
    p->setIndeterminate(true);
    p->startAnimation(nullptr);
    std::vector<double> phases;
    for (int i = 0; i < 3; ++i) {
        // Slightly more than one period makes the timer due despite rounding, while the excess
        // over three rounds, 0.03 of a period, is too small for an extra firing. Each firing moves
        // the phase by 2.
        clock.Advance(appkit::ProgressIndicator::kAnimationPeriod * 1.01);
        RunTimers();
        phases.push_back(p->AnimationPhase());
    }
    EXPECT_EQ(phases, (std::vector<double>{2, 4, 6}));
    p->stopAnimation(nullptr);
    clock.Advance(1);
    RunTimers();
    EXPECT_EQ(p->AnimationPhase(), 6);
}

TEST_F(ValueControlLook, EachControlAndState)
{
    objc::Ref<appkit::Window> window = control_test::MakeWindow(260, 200);
    appkit::View* content = window->contentView();
    // Generic because each control is held in a Ref of its own type.
    auto add = [&](const auto& view) { content->addSubview(view.get()); };
    objc::Ref<appkit::Scroller> h = appkit::Scroller::Make({{10, 10}, {200, 15}});
    h->setFloatValue_knobProportion(0.3f, 0.2f);
    add(h);
    objc::Ref<appkit::Scroller> off = appkit::Scroller::Make({{10, 30}, {200, 11}});
    off->setControlSize(appkit::kSmallControlSize);
    off->setFloatValue_knobProportion(1.0f, 0.5f);
    off->setEnabled(false);
    add(off);
    // No orientation is set on this scroller or on the upright slider below; their frames are
    // simply taller than wide.
    objc::Ref<appkit::Scroller> v = appkit::Scroller::Make({{230, 10}, {15, 180}});
    v->setFloatValue_knobProportion(0.0f, 0.1f);
    add(v);
    objc::Ref<appkit::Slider> above = appkit::Slider::Make({{10, 50}, {200, 23}});
    above->setMaxValue(10);
    above->setDoubleValue(3);
    // Eleven marks over 0 to 10 give one per unit, so the value 3 sits on the fourth. The five
    // marks of the next slider are 2.5 apart, with its knob on the last.
    above->setNumberOfTickMarks(11);
    above->setTickMarkPosition(appkit::kTickMarkAbove);
    add(above);
    objc::Ref<appkit::Slider> below = appkit::Slider::Make({{10, 80}, {200, 23}});
    below->setMaxValue(10);
    below->setDoubleValue(10);
    below->setNumberOfTickMarks(5);
    below->setEnabled(false);
    add(below);
    objc::Ref<appkit::Slider> upright = appkit::Slider::Make({{205, 60}, {23, 130}});
    upright->setMaxValue(4);
    upright->setDoubleValue(1);
    add(upright);
    objc::Ref<appkit::ProgressIndicator> determinate = appkit::ProgressIndicator::Make({{10, 120}, {180, 20}});
    determinate->setDoubleValue(40);
    add(determinate);
    objc::Ref<appkit::ProgressIndicator> spinning = appkit::ProgressIndicator::Make({{10, 150}, {180, 20}});
    // The animation is not started, so the bar is drawn at its initial phase and the picture does
    // not depend on time.
    spinning->setIndeterminate(true);
    add(spinning);
    window->display();
    control_test::ExpectWindowMatchesGolden(window.get(), "value-controls", 24);
}

} // namespace
