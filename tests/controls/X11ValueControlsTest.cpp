// The value controls on a real display (a private Xvfb, no window manager),
// through the whole stack: XTEST drags of a slider's and a scroll bar's
// knob with live scrolling on and off, an arrow held until release, wheel
// steps and a page click; an indeterminate bar's frames change; the window
// read back with GetImage equals the same form drawn headless. No sleeps:
// the run loop waits for the display's input and its own timers, under a
// watchdog.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <ombrix/valuecontrols.h>
#include <ombrix/windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/EventQueue.h"
#include "cocoa/controls/CocoaProgressBar.h"
#include "cocoa/controls/CocoaScroller.h"
#include "cocoa/controls/CocoaSlider.h"
#include "controls/native/AppearanceSupport.h"
#include "controls/values/Scroller.h"
#include "controls/values/ScrollerClasses.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/WindowServer.h"
#include "platform/text/FontConfiguration.h"
#include "tests/controls/ButtonTestSupport.h"
#include "tests/controls/X11FormSuite.h"
#include "tests/platform/X11Peer.h"
#include "tests/platform/Xvfb.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeViewWindow.h"

namespace {

namespace appkit = platform::appkit;
using control_test::Log;

// Read by SliderInit and BarInit as a control is made, so set it before MakeForm; a control that
// already exists keeps the setting it was made with.
bool gLive = true;

// Handles ValueChanged for both the slider and the scroll bar. The line joins the control's name
// and its current value, so a slider named S at the end of its range logs "S:100".
void LogValue(RuntimeObject* o)
{
    auto* c = reinterpret_cast<RuntimeControl*>(o);
    Log().push_back(std::string(StringToCString(c->mName)) + ":" + std::to_string(scrollerPropGetter(o, 1)));
}
// The steps set here and in BarInit are what the tests count on: two wheel notches move the slider
// by 2, and a page click moves the bar by 10.
void SliderInit(RuntimeObject* o)
{
    auto* s = reinterpret_cast<SliderControl*>(o);
    s->mMaximum = 100, s->mLineStep = 1, s->mPageStep = 10, s->mLiveScroll = gLive;
}
void BarInit(RuntimeObject* o)
{
    auto* s = reinterpret_cast<ScrollBarControl*>(o);
    s->mMaximum = 100, s->mLineStep = 1, s->mPageStep = 10, s->mLiveScroll = gLive;
}
// With a maximum of 0 the bar has no range to show progress in and runs as an indeterminate one,
// which the animation test asserts first.
void ProgressInit(RuntimeObject* o) { reinterpret_cast<ProgressBarControl*>(o)->mMaximum = 0; }

struct Classes {
    RuntimeClass *slider, *bar, *progress, *form;
};
const Classes& TheClasses()
{
    // Built once, on the first call, and shared by the tests after that. The initializers are
    // attached before any form makes an instance, so each control starts with the range and steps
    // above.
    static const Classes classes = [] {
        button_test::Classes();
        Classes c{};
        c.slider = control_test::Subclass("Slide", control_test::Base(SliderClass()), {{"ValueChanged", RuntimeCode(&LogValue)}});
        c.bar = control_test::Subclass("Bar", control_test::Base(ScrollBarClass()), {{"ValueChanged", RuntimeCode(&LogValue)}});
        c.progress = control_test::Subclass("Progress", control_test::Base(ProgressBarClass()), {});
        c.slider->initializer = &SliderInit;
        c.bar->initializer = &BarInit;
        c.progress->initializer = &ProgressInit;
        c.form = control_test::PlacedForm<60, 80, 320, 160>("ValueForm");
        return c;
    }();
    return classes;
}

class X11ValueControls : public control_test::X11FormSuite {
protected:
    void SetUp() override
    {
        X11FormSuite::SetUp();
        // The base set-up can end the test, yet its return only leaves the base function, so this
        // override has to check for itself before going on.
        if (SetUpStopped()) return;
        TheClasses();
        // The drag test leaves this false on its last pass.
        gLive = true;
    }
    void MakeForm(bool progress = false)
    {
        // Bounds run top, left, bottom, right: the slider is 200 wide and 23 high, the scroll bar
        // 200 wide and 15 high.
        std::vector<control_test::Layout> layout = {{.name = "S", .bounds = {20, 20, 43, 220}, .cls = TheClasses().slider},
                                                    {.name = "B", .bounds = {60, 20, 75, 220}, .cls = TheClasses().bar}};
        if (progress) layout.push_back({.name = "P", .bounds = {100, 20, 116, 220}, .cls = TheClasses().progress});
        control_test::SetLayout(layout);
        NewForm(TheClasses().form);
        ShowForm();
        // Drops whatever was reported while the form was built and shown, so the log holds only
        // what the test's own gestures cause.
        Log().clear();
    }
    appkit::View* ViewOf(const char* name) { return dynamic_cast<appkit::View*>(Get(name)->mImp->getControlHandle()); }
    // A point of a control's view (its own y-down coordinates) on the screen.
    std::pair<int16_t, int16_t> OnScreen(const char* name, double x, double y) { return ScreenPoint(ViewOf(name), {x, y}); }
    void Fake(uint8_t type, uint8_t detail) { peer_.Fake(type, detail); }
    void MoveTo(std::pair<int16_t, int16_t> p) { peer_.MoveTo(p.first, p.second); }
    // The order matters: the peer's fake input must have reached the display before the program's
    // own connection is synced, and only then is there something to deliver.
    void RoundTrip()
    {
        peer_.RoundTrip();
        server_->Sync();
        appkit::DeliverServerEvents();
    }
    bool WaitViewable() { return test_support::WaitViewable(peer_, *server_, *Native()); }
    int32_t Value(const char* name) { return scrollerPropGetter(&Get(name)->header, 1); }

};

TEST_F(X11ValueControls, KnobDragsReportDuringTheDragOnlyWithLiveScroll)
{
    UseX11();
    for (bool live : {true, false}) {
        // Must come before MakeForm, which creates the controls that read it. This is also why
        // each pass closes its form and builds a new one.
        gLive = live;
        MakeForm();
        server_->Sync();
        ASSERT_TRUE(WaitViewable());
        // The slider's knob from 0 to the middle and on to the end.
        appkit::Slider* slider = controller(dynamic_cast<CocoaSlider*>(Get("S")->mImp))->slider();
        appkit::Rect k = slider->Layout().knob;
        double cy = k.origin.y + k.size.height / 2, cx = k.origin.x + k.size.width / 2;
        MoveTo(OnScreen("S", cx, cy));
        Fake(XCB_BUTTON_PRESS, 1);
        // 92 pixels are half of the knob's travel of about 184, so the value goes from 0 to 50.
        // The later move to 190 overshoots the travel and is held at 100.
        MoveTo(OnScreen("S", cx + 92, cy));
        RoundTrip();
        // Waits on the native slider rather than on Value("S"), because with live scrolling off
        // the drag shows there before anything is reported to the control.
        ASSERT_TRUE(RunUntil([&] { return slider->intValue() == 50; }));
        size_t during = Log().size();
        MoveTo(OnScreen("S", cx + 190, cy));
        Fake(XCB_BUTTON_RELEASE, 1);
        // Waits for the log as well as the value, so the handler has run for the final position
        // before the log is cleared for the scroll bar.
        ASSERT_TRUE(RunUntil([&] { return Value("S") == 100 && !Log().empty() && Log().back() == "S:100"; })) << live;
        EXPECT_EQ(during, live ? 1u : 0u) << live;
        // The scroll bar's knob the same way.
        Log().clear();
        appkit::Scroller* bar = controller(dynamic_cast<CocoaScroller*>(Get("B")->mImp))->scroller();
        k = bar->Layout().knob;
        cx = k.origin.x + k.size.width / 2, cy = k.origin.y + k.size.height / 2;
        MoveTo(OnScreen("B", cx, cy));
        Fake(XCB_BUTTON_PRESS, 1);
        MoveTo(OnScreen("B", cx + 60, cy));
        RoundTrip();
        ASSERT_TRUE(RunUntil([&] { return bar->floatValue() > 0; }));
        during = Log().size();
        MoveTo(OnScreen("B", cx + 200, cy));
        Fake(XCB_BUTTON_RELEASE, 1);
        ASSERT_TRUE(RunUntil([&] { return Value("B") == 100; })) << live;
        // Only whether there were reports is compared, since the number a live drag gives the bar
        // is not fixed here.
        EXPECT_EQ(during > 0, live) << live;
        if (!live) {
            // Without live scrolling the whole drag yields a single report, sent at the release
            // with the final value.
            EXPECT_EQ(Log(), std::vector<std::string>{"B:100"});
        }
        CloseForm();
    }
}

TEST_F(X11ValueControls, AHeldArrowRepeatsUntilReleaseAndWheelAndPageStep)
{
    UseX11();
    MakeForm();
    server_->Sync();
    ASSERT_TRUE(WaitViewable());
    appkit::Scroller* bar = controller(dynamic_cast<CocoaScroller*>(Get("B")->mImp))->scroller();
    appkit::Rect arrow = bar->Layout().incrementArrow;
    MoveTo(OnScreen("B", arrow.origin.x + arrow.size.width / 2, arrow.origin.y + arrow.size.height / 2));
    Fake(XCB_BUTTON_PRESS, 1);
    // Held: the run loop's timer repeats the step.
    ASSERT_TRUE(RunUntil([&] { return Value("B") >= 1; }));
    // One press steps by 1, so reaching 3 takes repeats while the button is still down.
    ASSERT_TRUE(RunUntil([&] { return Value("B") >= 3; }));
    Fake(XCB_BUTTON_RELEASE, 1);
    RoundTrip();
    ASSERT_TRUE(RunUntil([&] { return !bar->IsRepeating(); }));
    // Sampled only once repeating has stopped; a value read earlier could still grow and make the
    // later comparisons fail.
    const int32_t released = Value("B");
    // Nothing more after the release, however long the loop runs on.
    const double until = appkit::MonotonicSeconds() + 0.5;
    // The result is ignored on purpose: the condition is just a clock, which keeps the loop and
    // its timers running for half a second.
    RunUntil([&] { return appkit::MonotonicSeconds() > until; });
    EXPECT_EQ(Value("B"), released);
    // A page click after the knob.
    appkit::Rect knob = bar->Layout().knob;
    // The knob has moved with the value, so its place is read again; 20 pixels past its right edge
    // falls on the track. If the arrow stopped at 3, the click gives 13.
    MoveTo(OnScreen("B", knob.origin.x + knob.size.width + 20, knob.origin.y + knob.size.height / 2));
    Fake(XCB_BUTTON_PRESS, 1);
    Fake(XCB_BUTTON_RELEASE, 1);
    ASSERT_TRUE(RunUntil([&] { return Value("B") == released + 10; }));
    // Wheel steps over the slider (a vertical wheel moves a slider; a
    // horizontal scroll bar takes only horizontal ones).
    appkit::Slider* slider = controller(dynamic_cast<CocoaSlider*>(Get("S")->mImp))->slider();
    MoveTo(OnScreen("S", slider->Layout().knob.origin.x + 60, 11));
    for (int i = 0; i < 2; ++i) {
        // Button 5 is X's wheel-down; each notch is a press and release pair and adds one line
        // step, so two give 2.
        Fake(XCB_BUTTON_PRESS, 5);
        Fake(XCB_BUTTON_RELEASE, 5);
    }
    ASSERT_TRUE(RunUntil([&] { return Value("S") == 2; }));
    EXPECT_EQ(Value("B"), released + 10);
}

TEST_F(X11ValueControls, AnIndeterminateBarsFramesChange)
{
    UseX11();
    MakeForm(true);
    server_->Sync();
    ASSERT_TRUE(WaitViewable());
    appkit::ProgressIndicator* bar = controller(dynamic_cast<CocoaProgressBar*>(Get("P")->mImp))->progress();
    ASSERT_TRUE(bar->IsAnimating());
    const double first = bar->AnimationPhase();
    // Any change of phase will do, so the test does not depend on the animation's speed.
    ASSERT_TRUE(RunUntil([&] { return bar->AnimationPhase() != first; }));
}

// Logs a native scroller's reports.
class Reports : public ScrollerDelegate {
public:
    void ScrollerValueChanged(Scroller*, long, long newValue) override { values.push_back(newValue); }
    std::vector<long> values;
};

TEST_F(X11ValueControls, TheNativeSliderFollowsTheDisplaysPointerUntilRelease)
{
    UseX11();
    MakeForm();
    server_->Sync();
    ASSERT_TRUE(WaitViewable());
    // Appearance flags outlive a test, so they are reset before the set-up and again at the end.
    ResetAppearanceFlags();
    AppearanceSetup();
    Reports reports;
    Scroller* slider = newSlider(&reports, form_->mImp, 0, {110, 20, 133, 220}, true, 0);
    slider->SetMaximum(100);
    // Forgets reports made while the slider was being set up.
    reports.values.clear();
    // The person's press, drag and release, all sent before the tracking
    // loop runs: StillDown takes them from the display one by one.
    const appkit::Point origin = Native()->contentOriginOnScreen();
    // Turns a point of the window's content into a point of the screen, where the fake pointer
    // moves.
    auto screen = [&](int x, int y) { return std::pair<int16_t, int16_t>{int16_t(origin.x + x), int16_t(origin.y + y)}; };
    // The press lands 8 pixels in from the slider's left edge and near the middle of its height;
    // two moves of 46 then make the 92 pixels that give 50.
    MoveTo(screen(28, 121));
    Fake(XCB_BUTTON_PRESS, 1);
    MoveTo(screen(28 + 46, 121));
    MoveTo(screen(28 + 92, 121));
    Fake(XCB_BUTTON_RELEASE, 1);
    // The input has reached the display, and is read by the loop itself.
    peer_.RoundTrip();
    // Returns once the tracking loop has read the release. The fixture's RoundTrip would not do
    // before this call, as it delivers the events and leaves the loop none to read.
    slider->HandleClick(28, 121, 0);
    EXPECT_EQ(slider->GetValue(), 50);
    ASSERT_FALSE(reports.values.empty());
    EXPECT_EQ(reports.values.back(), 50);
    // Closed while the delegate it was given, a local of this test, still exists.
    slider->Close();
    ResetAppearanceFlags();
}

TEST_F(X11ValueControls, TheWindowReadBackEqualsItsHeadlessTwin)
{
    // Looks the controls up at each call, so it sets the same values on whichever form is open.
    auto values = [&] {
        scrollerPropSetter(&Get("S")->header, 1, 30);
        scrollerPropSetter(&Get("B")->header, 1, 70);
    };
    std::unique_ptr<appkit::WindowServer> saved = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
    MakeForm();
    values();
    Native()->display();
    const std::vector<uint32_t> headless = test_support::BackingPixels(*Native());
    const int w = cairo_image_surface_get_width(Native()->BackingSurface());
    const int h = cairo_image_surface_get_height(Native()->BackingSurface());
    // The form goes before the server is switched back, since its window was made on the headless
    // one. The pixels and size were copied out above.
    CloseForm();
    appkit::SetWindowServer(std::move(saved));

    UseX11();
    MakeForm();
    values();
    Native()->display();
    server_->Sync();
    ASSERT_TRUE(WaitViewable());
    // X does not keep what is drawn to a window that is not yet viewable, so the form is drawn
    // again after the wait.
    Native()->display();
    // The peer reads over its own connection, so the drawing has to reach the display first.
    server_->Sync();
    const std::vector<uint32_t> got = peer_.ReadBack(test_support::XWindowOf(*server_, *Native()), w, h);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(test_support::DifferingPixels(got, headless), 0);
}

} // namespace
