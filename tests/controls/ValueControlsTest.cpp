// Slider, ScrollBar and ProgressBar on a designed window: properties before
// and after the pane, the routers' guard against re-entry, what arrows,
// pages, the knob, the wheel and keys report, mouse coordinates relative
// to the control, the Cocoa controllers' fault fixes, and what the window
// shows.
#include <gtest/gtest.h>

#include <ombrix/objects.h>

#include <functional>
#include <string>
#include <vector>

#include "cocoa/controls/CocoaProgressBar.h"
#include "cocoa/controls/CocoaScroller.h"
#include "cocoa/controls/CocoaSlider.h"
#include "common/ManualClock.h"
#include "controls/values/ProgressBar.h"
#include "controls/values/ScrollerClasses.h"
#include "platform/appkit/RunLoop.h"
#include "tests/controls/ButtonTestSupport.h"
#include "windows/panes/WindowPane.h"

namespace {

namespace appkit = platform::appkit;
using control_test::Log;
using control_test::NameOf;

// What the designer set on the value controls made next.
struct ValueScript {
    // Defaults give a range of 0 to 100 starting at 0. Tests that give expected values without
    // setting steps count on the line step of 1 and the page step of 10.
    int32_t minimum = 0, value = 0, maximum = 100, lineStep = 1, pageStep = 10;
    bool live = true, acceptFocus = false;
    int32_t tickStyle = 0;
    // These become the return values of the MouseDown and MouseWheel handlers; true means the
    // handler has dealt with the event and the control should not act on it.
    bool mouseDownTakes = false, wheelTakes = false;
    std::function<void(RuntimeObject*)> inValueChanged;  // run once
};
// A static inside the function, shared by the handlers and initializers below, which are plain
// functions with no access to the fixture. The fixture resets it around each test.
ValueScript& Script()
{
    static ValueScript script;
    return script;
}


// Logs the value as it stands when the event arrives, before the scripted work can change it. So a
// nested change shows in the property afterwards but not in this entry.
void OnValueChanged(RuntimeObject* o)
{
    Log().push_back(NameOf(o) + ":ValueChanged " + std::to_string(scrollerPropGetter(o, 1)));
    // The work is moved out before it runs, so an event raised from inside it would find nothing
    // to run and could not recurse.
    if (auto work = std::move(Script().inValueChanged)) {
        // Needed because a moved-from std::function is left in an unspecified state; clearing it
        // makes sure the work runs once.
        Script().inValueChanged = nullptr;
        work(o);
    }
}
bool OnMouseDown(RuntimeObject* o, int32_t x, int32_t y)
{
    Log().push_back(NameOf(o) + ":MouseDown " + std::to_string(x) + "," + std::to_string(y));
    return Script().mouseDownTakes;
}
void OnMouseUp(RuntimeObject* o, int32_t x, int32_t y)
{
    Log().push_back(NameOf(o) + ":MouseUp " + std::to_string(x) + "," + std::to_string(y));
}
// Logs the point first and then the two deltas, in the form "name:MouseWheel x,y dx,dy" that the
// tests compare whole.
bool OnMouseWheel(RuntimeObject* o, int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    Log().push_back(NameOf(o) + ":MouseWheel " + std::to_string(x) + "," + std::to_string(y) + " " +
                    std::to_string(dx) + "," + std::to_string(dy));
    return Script().wheelTakes;
}

// Installed as the class initializer, so it writes the fields of a new object directly, with no
// setter in between. It does not copy acceptFocus, and it does not bring the value into range:
// that is left to the pane.
void SliderInit(RuntimeObject* o)
{
    auto* s = reinterpret_cast<SliderControl*>(o);
    const ValueScript& v = Script();
    s->mMinimum = v.minimum, s->mValue = v.value, s->mMaximum = v.maximum;
    s->mLineStep = v.lineStep, s->mPageStep = v.pageStep, s->mLiveScroll = v.live, s->mTickStyle = v.tickStyle;
}
// Same as SliderInit except for the last field: a scroll bar takes acceptFocus where a slider
// takes the tick style.
void BarInit(RuntimeObject* o)
{
    auto* s = reinterpret_cast<ScrollBarControl*>(o);
    const ValueScript& v = Script();
    s->mMinimum = v.minimum, s->mValue = v.value, s->mMaximum = v.maximum;
    s->mLineStep = v.lineStep, s->mPageStep = v.pageStep, s->mLiveScroll = v.live, s->mAcceptFocus = v.acceptFocus;
}
// A progress bar has no minimum or steps to fill in, so just the value and the maximum are taken
// from the script.
void ProgressInit(RuntimeObject* o)
{
    auto* p = reinterpret_cast<ProgressBarControl*>(o);
    p->mValue = Script().value;
    p->mMaximum = Script().maximum;
}

struct ValueClasses {
    RuntimeClass *slider, *bar, *progress;
};
// Builds the three classes on the first call and returns the same ones afterwards, so all tests
// share them. What varies from test to test comes from Script() at the time an object is made.
const ValueClasses& Classes()
{
    static const ValueClasses classes = [] {
        button_test::Classes();
        // The same handlers serve all three classes. The casts to RuntimeCode drop the signatures,
        // so the compiler will not notice a handler whose parameters do not match its event.
        std::vector<std::pair<const char*, RuntimeCode>> events = {
            {"ValueChanged", RuntimeCode(&OnValueChanged)}, {"MouseDown", RuntimeCode(&OnMouseDown)},
            {"MouseUp", RuntimeCode(&OnMouseUp)}, {"MouseWheel", RuntimeCode(&OnMouseWheel)}};
        ValueClasses c{};
        c.slider = control_test::Subclass("Slide", control_test::Base(SliderClass()), events);
        c.bar = control_test::Subclass("Bar", control_test::Base(ScrollBarClass()), events);
        c.progress = control_test::Subclass("Progress", control_test::Base(ProgressBarClass()), events);
        // The initializers have to be in place before the first form is built, or its controls
        // would miss the scripted values.
        c.slider->initializer = &SliderInit;
        c.bar->initializer = &BarInit;
        c.progress->initializer = &ProgressInit;
        return c;
    }();
    return classes;
}

// Fixture for the value controls. A test first fills in Script(), then builds its form, because
// the initializers read the script when the controls are made; changing the script later affects
// the handlers and the next form, not controls that already exist.
class ValueControls : public button_test::ButtonTest {
protected:
    void SetUp() override
    {
        Classes();
        ButtonTest::SetUp();
        // Starts each test from the defaults, whatever an earlier one left in the script.
        Script() = ValueScript{};
    }
    void TearDown() override
    {
        // Reset before the base class tears down, so a handler that has not run yet cannot run
        // during the teardown.
        Script() = ValueScript{};
        ButtonTest::TearDown();
    }
    RuntimeView* One(RuntimeClass* cls, const char* name, Rect bounds)
    {
        return Form({{.name = name, .bounds = bounds, .cls = cls}});
    }
    // The runtime functions take the object header and not the control, so each call goes through
    // this.
    RuntimeObject* Object(RuntimeView* form, const char* name) { return &Get(form, name)->header; }
    // Gives the native view behind a control; the cast yields null if the handle is not a view.
    appkit::View* View(RuntimeView* form, const char* name) { return dynamic_cast<appkit::View*>(Get(form, name)->mImp->getControlHandle()); }
    // A point of the control's view (its own y-down coordinates) in the window's base space.
    appkit::Point At(RuntimeView* form, const char* name, double x, double y)
    {
        appkit::View* view = View(form, name);
        // Converting to a null view means converting to window base coordinates, which is what the
        // mouse helpers expect.
        return view->convertPointToView({x, y}, nullptr);
    }
    // The mouse moves there first: the wheel's point is where the mouse is.
    void Wheel(RuntimeView* form, appkit::Point base, double dx, double dy)
    {
        Mouse(form, appkit::kMouseMoved, base);
        appkit::Window* window = NativeWindow(form);
        // The event is built by hand because it needs the two deltas, then sent through the window
        // so that it takes the normal route to the view under the point.
        appkit::EventRecord r{.type = appkit::kScrollWheel, .location = base, .windowNumber = window->windowNumber(),
                              .window = window};
        r.deltaX = dx;
        r.deltaY = dy;
        window->sendEvent(appkit::Event::Make(r).get());
    }
    void Set(RuntimeView* form, const char* name, intptr_t selector, int32_t value)
    {
        scrollerPropSetter(Object(form, name), selector, value);
    }
    int32_t Read(RuntimeView* form, const char* name, intptr_t selector) { return scrollerPropGetter(Object(form, name), selector); }
};

// Selectors for scrollerPropGetter and scrollerPropSetter, one pair of functions that serves both
// sliders and scroll bars. The numbers are part of that interface and cannot be reordered here.
constexpr intptr_t kMinimum = 0, kValue = 1, kMaximum = 2, kLineStep = 3, kPageStep = 4, kAcceptFocus = 5;

// The scripted fields are written before the pane exists, and the pane then takes them over. That
// may correct the value but must not look like a change made by the user.
TEST_F(ValueControls, PropertiesBeforeThePaneAreStoredAndReachItWithoutValueChanged)
{
    Script().minimum = 5;
    Script().value = 150;  // beyond the maximum: the pane brings it in
    Script().maximum = 100;
    Script().lineStep = 3;
    Script().pageStep = 20;
    Script().acceptFocus = true;
    RuntimeView* form = Form({{.name = "S", .bounds = {10, 10, 30, 200}, .cls = Classes().slider},
                              {.name = "B", .bounds = {40, 10, 56, 200}, .cls = Classes().bar}});
    // Bringing 150 down to 100 raised no ValueChanged. The streamed text is evaluated only on
    // failure, so front() is not called on an empty log.
    EXPECT_TRUE(Log().empty()) << Log().front();
    // The slider reads 0 for accept focus although the script asks for it, since its initializer
    // does not copy that field; the scroll bar's does and reads 1. The value reads 100 on both,
    // having been brought down from 150.
    struct Case {
        const char* name;
        intptr_t selector;
        int32_t want;
    } cases[] = {
        {"S", kMinimum, 5}, {"S", kValue, 100}, {"S", kMaximum, 100}, {"S", kLineStep, 3}, {"S", kPageStep, 20},
        {"S", kAcceptFocus, 0}, {"B", kMinimum, 5}, {"B", kValue, 100}, {"B", kMaximum, 100}, {"B", kLineStep, 3},
        {"B", kPageStep, 20}, {"B", kAcceptFocus, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(form, c.name, c.selector), c.want) << c.name << " " << c.selector;
    // Afterwards the pane and the field both take the value.
    Set(form, "B", kAcceptFocus, 0);
    EXPECT_EQ(Read(form, "B", kAcceptFocus), 0);
    // The getter above may be answered by the pane, so the field is read as well to show that the
    // two agree.
    EXPECT_EQ(reinterpret_cast<ScrollBarControl*>(Object(form, "B"))->mAcceptFocus, 0);
    EXPECT_EQ(scrollerPropGetter(Object(form, "B"), 6), 0);  // no such selector
    // A null object reads as 0 and raises nothing.
    EXPECT_EQ(scrollerPropGetter(nullptr, 1), 0);
}

TEST_F(ValueControls, AValueSetInsideValueChangedRaisesNoSecondEvent)
{
    for (RuntimeClass* cls : {Classes().slider, Classes().bar}) {
        RuntimeView* form = One(cls, "V", {10, 10, 30, 200});
        // Each of the three sets could report on its own: Value goes to 70, the new maximum brings
        // it down to 60, and the minimum of 1 leaves it there. None of them may add an entry while
        // the first event is still running.
        Script().inValueChanged = [](RuntimeObject* o) {
            scrollerPropSetter(o, kValue, 70);
            scrollerPropSetter(o, kMaximum, 60);
            scrollerPropSetter(o, kMinimum, 1);
        };
        Set(form, "V", kValue, 40);
        // The entry says 40 because it was written before the nested sets; the property read next
        // says 60.
        EXPECT_EQ(Log(), (std::vector<std::string>{"V:ValueChanged 40"})) << StringToCString(cls->name);
        EXPECT_EQ(Read(form, "V", kValue), 60);
        Log().clear();
        // 10 lies within the new range of 1 to 60, and the scripted work has been used up, so this
        // gives one plain event.
        Set(form, "V", kValue, 10);  // the guard is down again
        EXPECT_EQ(Log(), (std::vector<std::string>{"V:ValueChanged 10"}));
        Log().clear();
    }
}

// Presses each part of the bar once and then drags the knob. The points come from the view's own
// layout, so the test does not fix the sizes of arrows and knob.
TEST_F(ValueControls, ScrollBarActionsAndWhatEachReports)
{
    Script().value = 50;
    RuntimeView* form = One(Classes().bar, "B", {20, 20, 36, 220});  // horizontal, 200 long
    auto* bar = dynamic_cast<CocoaScroller*>(Get(form, "B")->mImp);
    ASSERT_TRUE(bar);
    appkit::Scroller* view = controller(bar)->scroller();
    const appkit::ScrollBarLayout layout = view->Layout();
    auto centre = [](const appkit::Rect& r) { return appkit::Point{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; };
    appkit::Point knob = centre(layout.knob);
    // The rows follow on from each other, starting at 50: one line step up gives 51, one down 50,
    // a page of 10 up 60 and a page down 50. The page points lie 3 points inside the track, next
    // to an arrow and so well away from the knob.
    struct Case {
        const char* what;
        appkit::Point press;
        int32_t value;
    } cases[] = {
        {"the increment arrow", centre(layout.incrementArrow), 51},
        {"the decrement arrow", centre(layout.decrementArrow), 50},
        {"the page after the knob", {layout.incrementArrow.origin.x - 3, 8}, 60},
        {"the page before the knob", {layout.decrementArrow.origin.x + layout.decrementArrow.size.width + 3, 8}, 50},
    };
    for (const Case& c : cases) {
        Log().clear();
        Mouse(form, appkit::kLeftMouseDown, view->convertPointToView(c.press, nullptr));
        Mouse(form, appkit::kLeftMouseUp, view->convertPointToView(c.press, nullptr));
        EXPECT_EQ(Read(form, "B", kValue), c.value) << c.what;
        // x is cut to a whole number just as the event reports it, and y is 8, the middle of a bar
        // 16 high. No MouseUp is expected, because the handler did not take the press.
        EXPECT_EQ(Log(), (std::vector<std::string>{"B:MouseDown " + std::to_string(int(c.press.x)) + ",8",
                                                   "B:ValueChanged " + std::to_string(c.value)}))
            << c.what;
    }
    // The knob dragged to the end: one report per movement, ending at the maximum.
    Log().clear();
    // The knob's centre was measured before the clicks. It still holds because the four rows end
    // at 50, the value they started from.
    Mouse(form, appkit::kLeftMouseDown, view->convertPointToView(knob, nullptr));
    Mouse(form, appkit::kLeftMouseDragged, view->convertPointToView({knob.x + 30, knob.y}, nullptr));
    // 400 points is more than the whole bar, so the knob stops at its end and the value at the
    // maximum.
    Mouse(form, appkit::kLeftMouseDragged, view->convertPointToView({knob.x + 400, knob.y}, nullptr));
    Mouse(form, appkit::kLeftMouseUp, view->convertPointToView({knob.x + 400, knob.y}, nullptr));
    // The press and the two movements make three entries; the release adds none, since the value
    // was already reported.
    ASSERT_EQ(Log().size(), 3u);
    EXPECT_EQ(Log().back(), "B:ValueChanged 100");
    EXPECT_EQ(Read(form, "B", kValue), 100);
}

// The opposite of the drag above: with live scrolling off, movements must leave the property alone
// until the button is let go.
TEST_F(ValueControls, WithoutLiveScrollTheDraggedKnobSetsTheValueOnceOnRelease)
{
    Script().live = false;
    RuntimeView* form = One(Classes().bar, "B", {20, 20, 36, 220});
    appkit::Scroller* view = controller(dynamic_cast<CocoaScroller*>(Get(form, "B")->mImp))->scroller();
    appkit::Rect k = view->Layout().knob;
    appkit::Point knob{k.origin.x + k.size.width / 2, 8};
    Mouse(form, appkit::kLeftMouseDown, view->convertPointToView(knob, nullptr));
    Mouse(form, appkit::kLeftMouseDragged, view->convertPointToView({knob.x + 40, 8}, nullptr));
    Mouse(form, appkit::kLeftMouseDragged, view->convertPointToView({knob.x + 80, 8}, nullptr));
    // Two movements have been made and the value is still the one from before the drag.
    EXPECT_EQ(Read(form, "B", kValue), 0);
    Mouse(form, appkit::kLeftMouseUp, view->convertPointToView({knob.x + 80, 8}, nullptr));
    ASSERT_EQ(Log().size(), 2u);  // MouseDown, then one ValueChanged
    // The exact value depends on the knob's size, so the test asks just that it moved and that the
    // event and the property agree.
    EXPECT_GT(Read(form, "B", kValue), 0);
    EXPECT_EQ(Log().back(), "B:ValueChanged " + std::to_string(Read(form, "B", kValue)));
}

TEST_F(ValueControls, WheelOnAScrollBarMovesByLineStepsAndFiresMouseWheel)
{
    Script().value = 50;
    Script().lineStep = 16;
    Script().maximum = 1000;
    RuntimeView* form = One(Classes().bar, "B", {20, 20, 220, 36});  // vertical
    appkit::Point inside = At(form, "B", 8, 10);
    // Three rows at a line step of 16 make 48, so the value goes from 50 to 98.
    Wheel(form, inside, 0, -3);  // the delta is negated: +3 rows down
    EXPECT_EQ(Read(form, "B", kValue), 50 + 48);
    // The bar has already moved when MouseWheel arrives, so a handler that reads the value sees
    // 98. The point is relative to the control, not to the window.
    EXPECT_EQ(Log(), (std::vector<std::string>{"B:ValueChanged 98", "B:MouseWheel 8,10 0,3"}));
    Log().clear();
    // A sideways delta has no effect on a vertical bar, but the handler still hears of it, with
    // its sign turned from -2 to 2.
    Wheel(form, inside, -2, 0);  // across the bar: no move, the event still fires
    EXPECT_EQ(Read(form, "B", kValue), 98);
    EXPECT_EQ(Log(), (std::vector<std::string>{"B:MouseWheel 8,10 2,0"}));
}

TEST_F(ValueControls, MouseDownThatTakesTheClickKeepsTheScrollerFromTrackingAndGetsMouseUp)
{
    Script().mouseDownTakes = true;
    RuntimeView* form = One(Classes().bar, "B", {30, 40, 46, 240});
    // The bar is 200 long and starts at x 40, y 30 in the form. 190,5 is counted from the bar's
    // own corner, and the log must show the same numbers, without the offset.
    appkit::Point p = At(form, "B", 190, 5);  // on the increment arrow
    Mouse(form, appkit::kLeftMouseDown, p);
    Mouse(form, appkit::kLeftMouseUp, p);
    EXPECT_EQ(Log(), (std::vector<std::string>{"B:MouseDown 190,5", "B:MouseUp 190,5"}));
    // Had the arrow acted on the press, the value would now be 1.
    EXPECT_EQ(Read(form, "B", kValue), 0);
}

// One bar is taken through a series of range changes, and both the property and the native knob
// are checked after each. The steps depend on the values left by the earlier ones.
TEST_F(ValueControls, ARangeChangeBringsTheValueInAndMovesTheKnob)
{
    Script().value = 80;
    RuntimeView* form = One(Classes().bar, "B", {20, 20, 36, 220});
    auto* bar = dynamic_cast<CocoaScroller*>(Get(form, "B")->mImp);
    appkit::Scroller* view = controller(bar)->scroller();
    // 80 in a range of 0 to 100 puts the knob at 0.8.
    EXPECT_FLOAT_EQ(view->floatValue(), 0.8f);
    // The knob's share is the page step over the range plus the page step: 10 / (100 + 10).
    EXPECT_FLOAT_EQ(view->knobProportion(), 10.0f / 110.0f);
    // The value of 80 is now above the maximum, so it drops to 40 and is reported, as it is a
    // change made after creation. 40 of 40 puts the knob at its end.
    Set(form, "B", kMaximum, 40);
    EXPECT_EQ(Read(form, "B", kValue), 40);
    EXPECT_EQ(Log(), (std::vector<std::string>{"B:ValueChanged 40"}));
    EXPECT_FLOAT_EQ(view->floatValue(), 1.0f);
    // Equal bounds: the knob at its start.
    Set(form, "B", kMinimum, 40);
    // Minimum and maximum are both 40, so the range is 0 and there is nothing to divide by; the
    // position is given as 0.
    EXPECT_FLOAT_EQ(view->floatValue(), 0.0f);
    // A page step of 0 gives the smallest knob rather than none.
    Set(form, "B", kMaximum, 100);
    Set(form, "B", kPageStep, 0);
    EXPECT_FLOAT_EQ(view->knobProportion(), 0.01f);
    // Above the maximum while at it: the maximum reported as both values.
    Set(form, "B", kMinimum, 0);
    Set(form, "B", kValue, 100);
    Log().clear();
    // The request for 500 differs from the 100 held, so it is reported although the value ends
    // where it was. Asking for 100 itself, as the next set does, is silent.
    Set(form, "B", kValue, 500);
    EXPECT_EQ(Log(), (std::vector<std::string>{"B:ValueChanged 100"}));
    Log().clear();
    Set(form, "B", kValue, 100);  // the value held: nothing
    EXPECT_TRUE(Log().empty());
}

// The limit lies between 14 and 15 points of thickness: 24 - 10 = 14 gives the small size and 55 -
// 40 = 15 the regular one.
TEST_F(ValueControls, ScrollerControlSizeFollowsTheFrame)
{
    RuntimeView* form = Form({{.name = "Small", .bounds = {10, 10, 24, 200}, .cls = Classes().bar},
                              {.name = "Regular", .bounds = {40, 10, 55, 200}, .cls = Classes().bar}});
    EXPECT_EQ(controller(dynamic_cast<CocoaScroller*>(Get(form, "Small")->mImp))->scroller()->controlSize(), appkit::kSmallControlSize);
    EXPECT_EQ(controller(dynamic_cast<CocoaScroller*>(Get(form, "Regular")->mImp))->scroller()->controlSize(),
              appkit::kRegularControlSize);
}

TEST_F(ValueControls, SliderKeysWheelAndReports)
{
    Script().value = 5;
    Script().lineStep = 2;
    Script().pageStep = 10;
    RuntimeView* form = One(Classes().slider, "S", {20, 20, 43, 220});
    auto* pane = dynamic_cast<CocoaSlider*>(Get(form, "S")->mImp);
    ASSERT_TRUE(pane);
    // Keys go to the first responder, so the slider must have the focus before the loop. Clearing
    // the log next drops whatever taking the focus added.
    NativeWindow(form)->makeFirstResponder(controller(pane)->slider());
    Log().clear();
    // Starting at 5, the first key adds the page step of 10, the next adds the line step of 2, the
    // third takes 2 away and the fourth takes 10 away. The last would lead to -5, below the
    // minimum, so the value stays at 5 without an event: five keys, four entries.
    struct Case {
        unsigned short key;
        int32_t value;
    } cases[] = {{116, 15}, {124, 17}, {125, 15}, {121, 5}, {121, 5}};  // Page Down below the page step: nothing
    for (const Case& c : cases) {
        Key(form, "", c.key);
        EXPECT_EQ(Read(form, "S", kValue), c.value) << c.key;
    }
    EXPECT_EQ(Log(), (std::vector<std::string>{"S:ValueChanged 15", "S:ValueChanged 17", "S:ValueChanged 15",
                                               "S:ValueChanged 5"}));
    Log().clear();
    Set(form, "S", kValue, 5);  // the value shown: nothing
    Set(form, "S", kValue, 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"S:ValueChanged 0"}));
    // A vertical wheel notch lowers the value unless MouseWheel takes it.
    Set(form, "S", kValue, 50);
    Log().clear();
    Wheel(form, At(form, "S", 100, 10), 0, 1);
    // The notch takes off 1 although the line step is 2, so the slider does not count in line
    // steps here as the scroll bar does.
    EXPECT_EQ(Read(form, "S", kValue), 49);
    Script().wheelTakes = true;
    // The same notch again, but now the handler answers true, so the value stays at 49.
    Wheel(form, At(form, "S", 100, 10), 0, 1);
    EXPECT_EQ(Read(form, "S", kValue), 49);
}

TEST_F(ValueControls, SliderTickMarksFollowStyleAndPageStep)
{
    Script().tickStyle = 1;
    RuntimeView* form = One(Classes().slider, "S", {20, 20, 43, 220});
    auto* pane = dynamic_cast<CocoaSlider*>(Get(form, "S")->mImp);
    appkit::Slider* view = controller(pane)->slider();
    // One mark for each page step in the range: 100 / 10.
    EXPECT_EQ(view->numberOfTickMarks(), 10);
    EXPECT_EQ(view->tickMarkPosition(), appkit::kTickMarkAbove);
    Set(form, "S", kPageStep, 0);
    // With a page step of 0 there is no spacing to divide the range by, so no marks are drawn.
    EXPECT_EQ(view->numberOfTickMarks(), 0);
    Set(form, "S", kPageStep, 25);
    // Marks come back as soon as the step is usable again: 100 / 25 = 4.
    EXPECT_EQ(view->numberOfTickMarks(), 4);
    SliderTickStyleSetter(Object(form, "S"), 0, 0);
    // A page step of 5 would mean 20 marks, but style 0 keeps the count at 0 when the step
    // changes.
    Set(form, "S", kPageStep, 5);
    EXPECT_EQ(view->numberOfTickMarks(), 0);
    EXPECT_EQ(pane->TickStyle(), 0);
}

// H is wider than high and V higher than wide, which decides their direction. Each must get a
// thickness of 23 across its length, whatever the designed bounds say.
TEST_F(ValueControls, SliderTakesLiveScrollAtCreationAndKeepsOneFrameRule)
{
    Script().live = false;
    RuntimeView* form = Form({{.name = "H", .bounds = {20, 20, 60, 220}, .cls = Classes().slider},
                              {.name = "V", .bounds = {70, 20, 270, 40}, .cls = Classes().slider}});
    auto* h = dynamic_cast<CocoaSlider*>(Get(form, "H")->mImp);
    auto* v = dynamic_cast<CocoaSlider*>(Get(form, "V")->mImp);
    EXPECT_FALSE(controller(h)->slider()->isContinuous());
    // The designed heights differ from the result: H was 40 high, and V was 20 wide.
    EXPECT_EQ(controller(h)->slider()->frame().size.height, 23);
    EXPECT_EQ(controller(v)->slider()->frame().size.width, 23);
    // Moved to 30 high and 270 wide: the length follows the new bounds while the thickness stays
    // at 23, so placing and creating use one rule.
    h->MovePane({20, 30, 50, 300}, true);
    EXPECT_EQ(controller(h)->slider()->frame().size.height, 23);
    EXPECT_EQ(controller(h)->slider()->frame().size.width, 270);
    // The setting also has to reach the native slider when it is changed after creation.
    SliderLiveScrollSetter(Object(form, "H"), 0, true);
    EXPECT_TRUE(controller(h)->slider()->isContinuous());
}

// The same drag is made with live scrolling on and off. Both must end at 50, and what differs is
// when the value is reported.
TEST_F(ValueControls, SliderDragReportsDuringTheDragOrOnRelease)
{
    for (bool live : {true, false}) {
        Script().live = live;
        RuntimeView* form = One(Classes().slider, "S", {20, 20, 43, 220});
        appkit::Slider* view = controller(dynamic_cast<CocoaSlider*>(Get(form, "S")->mImp))->slider();
        appkit::Rect k = view->Layout().knob;
        appkit::Point knob{k.origin.x + k.size.width / 2, k.origin.y + k.size.height / 2};
        Mouse(form, appkit::kLeftMouseDown, view->convertPointToView(knob, nullptr));
        Mouse(form, appkit::kLeftMouseDragged, view->convertPointToView({knob.x + 46, knob.y}, nullptr));
        // Counted between the two movements, while the button is still held down.
        size_t during = Log().size();
        Mouse(form, appkit::kLeftMouseDragged, view->convertPointToView({knob.x + 92, knob.y}, nullptr));
        Mouse(form, appkit::kLeftMouseUp, view->convertPointToView({knob.x + 92, knob.y}, nullptr));
        EXPECT_EQ(during, live ? 2u : 1u) << live;  // MouseDown, then the first move when live
        EXPECT_EQ(Log().back(), "S:ValueChanged 50") << live;
        // Live gives the press and one report for each movement. Otherwise there are the press and
        // one report on release. In both cases the final value is reported once.
        EXPECT_EQ(Log().size(), live ? 3u : 2u) << live;
        Log().clear();
    }
}

TEST_F(ValueControls, ProgressBarValuesMaximumAndAnimation)
{
    // Puts time under the test's control, so the animation moves when the clock is advanced and
    // not by waiting.
    test_support::ManualClock clock;
    Script().value = 150;
    Script().maximum = 200;
    RuntimeView* form = One(Classes().progress, "P", {20, 20, 36, 220});
    auto* pane = dynamic_cast<CocoaProgressBar*>(Get(form, "P")->mImp);
    ASSERT_TRUE(pane);
    appkit::ProgressIndicator* view = controller(pane)->progress();
    EXPECT_EQ(view->doubleValue(), 150);
    EXPECT_EQ(view->maxValue(), 200);
    // The rows build on each other. A lower maximum leaves the shown value at 150, but the next
    // value set, 120, is cut to 100. Negative numbers are ignored for both properties. A maximum
    // of 0 makes the bar indeterminate and keeps the old numbers in the view, and a positive
    // maximum turns it back.
    struct Case {
        const char* property;
        int32_t set;
        double value, maximum;
        bool indeterminate;
    } cases[] = {
        {"Maximum", 100, 150, 100, false}, {"Value", 120, 100, 100, false}, {"Value", -1, 100, 100, false},
        {"Maximum", -1, 100, 100, false},  {"Maximum", 0, 100, 100, true},  {"Maximum", 100, 100, 100, false},
    };
    for (const Case& c : cases) {
        if (std::string(c.property) == "Value")
            progressValueSetter(Object(form, "P"), 0, c.set);
        else
            progressMaximumSetter(Object(form, "P"), 0, c.set);
        EXPECT_EQ(view->doubleValue(), c.value) << c.property << " " << c.set;
        EXPECT_EQ(view->maxValue(), c.maximum) << c.property << " " << c.set;
        EXPECT_EQ(view->isIndeterminate(), c.indeterminate) << c.property << " " << c.set;
        // The bar animates exactly while it is indeterminate, so going back to a real maximum must
        // also stop the movement.
        EXPECT_EQ(view->IsAnimating(), c.indeterminate) << c.property << " " << c.set;
    }
    // An indeterminate bar moves on the run loop's timer.
    progressMaximumSetter(Object(form, "P"), 0, 0);
    double before = view->AnimationPhase();
    // One and a half periods is past the first tick and short of the second, so a timer is due
    // without landing on the exact boundary.
    clock.Advance(appkit::ProgressIndicator::kAnimationPeriod * 1.5);
    // A limit in the past lets the run loop handle what is due and return at once, without
    // blocking the test.
    appkit::RunLoop::currentRunLoop()->runMode_beforeDate(appkit::kDefaultRunLoopMode, appkit::kDistantPast);
    EXPECT_NE(view->AnimationPhase(), before);
    EXPECT_FALSE(pane->IsAnimating());  // the portable ticker stays idle
    // Placements snap the height: 16 gives 20, 12 keeps 12, 8 gives 12.
    for (auto [height, want] : {std::pair{16, 20.0}, {12, 12.0}, {8, 12.0}}) {
        // The cast is needed because the sum is an int, and brace initialisation refuses to narrow
        // it without one.
        pane->MovePane({20, 20, int16_t(20 + height), 220}, true);
        EXPECT_EQ(view->frame().size.height, want) << height;
    }
}

TEST_F(ValueControls, ProgressBarMouseDownGetsBarCoordinates)
{
    Script().mouseDownTakes = true;
    RuntimeView* form = One(Classes().progress, "P", {50, 60, 70, 260});
    Mouse(form, appkit::kLeftMouseDown, At(form, "P", 10, 5));
    // The release is made 2 points further right, so the log shows that MouseUp carries its own
    // point and not that of the press. Both are counted from the bar's corner, which lies at x 60,
    // y 50 in the form.
    Mouse(form, appkit::kLeftMouseUp, At(form, "P", 12, 5));
    EXPECT_EQ(Log(), (std::vector<std::string>{"P:MouseDown 10,5", "P:MouseUp 12,5"}));
}

// Draws a window with four controls in one go and writes it to a picture, which runs the drawing
// code of each of them.
TEST_F(ValueControls, WhatTheWindowShows)
{
    Script().value = 30;
    Script().tickStyle = 2;
    RuntimeView* form = Form({{.name = "H", .bounds = {10, 10, 26, 200}, .cls = Classes().bar},
                              {.name = "V", .bounds = {10, 210, 190, 226}, .cls = Classes().bar},
                              {.name = "S", .bounds = {40, 10, 63, 200}, .cls = Classes().slider},
                              {.name = "P", .bounds = {80, 10, 96, 200}, .cls = Classes().progress}});
    // Changed after the first form is built, so its controls keep their range of 0 to 100 and just
    // the bar on the second form gets a maximum of 0.
    Script().maximum = 0;
    Form({{.name = "I", .bounds = {10, 10, 26, 200}, .cls = Classes().progress}});
    appkit::Window* window = NativeWindow(form);
    window->display();
    std::string path = testing::TempDir() + "value-controls.png";
    // Writing the picture has to succeed for the test to go on; its contents are not compared
    // here.
    ASSERT_TRUE(window->WritePNG(path));
    // Each control inked its own place.
    auto* bar = dynamic_cast<CocoaScroller*>(Get(form, "H")->mImp);
    // At 190 points long, the bar has room for a knob between its arrows.
    EXPECT_TRUE(controller(bar)->scroller()->Layout().hasKnob);
}

} // namespace
