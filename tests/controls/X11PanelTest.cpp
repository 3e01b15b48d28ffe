// Tab panels and canvases on a real display (a private Xvfb, no window
// manager): an XTEST click on a tab shows its page's controls and fires
// Change; two quick clicks on a canvas fire DoubleClick; Tab moves the
// focus into a canvas that accepts it; and the window read back with
// GetImage equals the same form drawn headless. No sleeps: the display's
// descriptor is polled under a watchdog.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <ombrix/graphics.h>
#include <ombrix/windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "app/EventFocus.h"
#include "app/EventQueue.h"
#include "controls/canvas/Canvas.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/InputState.h"
#include "platform/appkit/WindowServer.h"
#include "platform/text/FontConfiguration.h"
#include "tests/controls/PanelTestSupport.h"
#include "tests/controls/X11FormSuite.h"
#include "tests/platform/X11Peer.h"
#include "tests/platform/Xvfb.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace {

namespace appkit = platform::appkit;
using control_test::Log;
using control_test::NameOf;

RuntimeClass* PlacedForm() { return control_test::PlacedForm<60, 80, 320, 220>("PanelPlacedForm"); }

// Fills a fixed rectangle, 30 wide and 20 high from (4, 4), so the canvas adds known content to
// both renderings that the read-back test compares.
void CanvasPaint(RuntimeObject*, RuntimeObject* g)
{
    graphicsForeColorSetter(g, 0, 0x3070C0);
    RuntimeGraphicsFillRect(g, 4, 4, 30, 20);
}
void CanvasDoubleClick(RuntimeObject* o, int32_t, int32_t) { Log().push_back(NameOf(o) + ":DoubleClick"); }
bool CanvasMouseDown(RuntimeObject* o, int32_t, int32_t)
{
    Log().push_back(NameOf(o) + ":MouseDown");
    return false;
}
void CanvasGotFocus(RuntimeObject* o) { Log().push_back(NameOf(o) + ":GotFocus"); }
// Installed as the class's initializer in FocusCanvas; the Tab test depends on the canvas
// accepting the focus.
void CanvasInit(RuntimeObject* o) { reinterpret_cast<CanvasControl*>(o)->mAcceptFocus = 1; }

// The class is built on the first call, and later calls return the same pointer, so SetUp and the
// layout in MakeForm share one class.
RuntimeClass* FocusCanvas()
{
    static RuntimeClass* cls = [] {
        RuntimeClass* c = control_test::Subclass("X11Sketch", control_test::Base(CanvasClass()),
                                                 {{"Paint", RuntimeCode(&CanvasPaint)},
                                                  {"DoubleClick", RuntimeCode(&CanvasDoubleClick)},
                                                  {"MouseDown", RuntimeCode(&CanvasMouseDown)},
                                                  {"GotFocus", RuntimeCode(&CanvasGotFocus)}});
        c->initializer = &CanvasInit;
        return c;
    }();
    return cls;
}

class X11Panels : public control_test::X11FormSuite {
protected:
    void SetUp() override
    {
        X11FormSuite::SetUp();
        // A skip or a failed ASSERT in the base SetUp returns only from that function, so it has
        // to be checked again here.
        if (SetUpStopped()) return;
        panel_test::Classes();
        FocusCanvas();
        panel_test::Script() = panel_test::PanelScript{};
    }
    void TearDown() override
    {
        // The base closes the form first, so the script is reset only once no form of this test is
        // left.
        X11FormSuite::TearDown();
        panel_test::Script() = panel_test::PanelScript{};
    }

    // A tab panel with a control on each of two pages, and a canvas beside it.
    RuntimeView* MakeForm()
    {
        // The carriage return separates the two tabs, which are numbered from 0: "One" is 0 and
        // "Two" is 1.
        panel_test::Script().tabDefinition = "One\rTwo";
        // Bounds run top, left, bottom, right, so the canvas C covers x 220 to 300 and y 20 to
        // 100, clear of the panel, which ends at x 200.
        control_test::SetLayout({
            {.name = "P", .bounds = {10, 10, 150, 200}, .cls = panel_test::Classes().tabs},
            {.name = "A", .bounds = {60, 30, 82, 120}, .parent = "P", .cls = button_test::Classes().push,
             .configure = &panel_test::OnPage1},
            {.name = "B", .bounds = {90, 60, 112, 150}, .parent = "P", .cls = button_test::Classes().push,
             .configure = &panel_test::OnPage2},
            {.name = "C", .bounds = {20, 220, 100, 300}, .cls = FocusCanvas()},
        });
        NewForm(PlacedForm());
        ShowForm();
        return form_;
    }
    // A point of the control's view (its own coordinates) on the screen.
    std::pair<int16_t, int16_t> OnScreen(RuntimeControl* c, appkit::Point local)
    {
        return ScreenPoint(dynamic_cast<appkit::View*>(c->mImp->getControlHandle()), local);
    }
    void ClickAt(std::pair<int16_t, int16_t> at) { peer_.ClickAt(at.first, at.second); }
    static long Count(const std::string& line) { return std::count(Log().begin(), Log().end(), line); }
    // The server is switched before the form is made, so the window is created on the display. The
    // log is cleared last, so lines from building and showing the form don't enter the counts.
    void Shown()
    {
        UseX11();
        MakeForm();
        x11_.Server()->Sync();
        ASSERT_TRUE(WaitViewable());
        Log().clear();
    }
};

TEST_F(X11Panels, AClickOnATabShowsItsPageAndFiresChange)
{
    Shown();
    auto* tabs = dynamic_cast<appkit::TabView*>(Get("P")->mImp->getControlHandle());
    ASSERT_NE(tabs, nullptr);
    // Index 1 is the second tab, the same number the awaited "P:Change 1" carries.
    const appkit::Rect r = tabs->TabRect(1);
    ClickAt(OnScreen(Get("P"), {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}));
    ASSERT_TRUE(DeliverUntil([] { return Count("P:Change 1") == 1; }));
    EXPECT_TRUE(Get("B")->mImp->IsTrulyVisible());
    EXPECT_FALSE(Get("A")->mImp->IsTrulyVisible());
    // The native view is checked as well as the pane, since each answers for its own visibility.
    EXPECT_FALSE(dynamic_cast<appkit::View*>(Get("B")->mImp->getControlHandle())->isHiddenOrHasHiddenAncestor());
}

TEST_F(X11Panels, TwoQuickClicksOnACanvasFireDoubleClick)
{
    Shown();
    // A loaded machine must not stretch the two clicks past the interval: the person's setting is generous.
    appkit::SetDoubleClickInterval(10);
    const auto at = OnScreen(Get("C"), {20, 20});
    ClickAt(at);
    // The first press must be delivered before the second click is sent. The outcome is kept in a
    // bool, not asserted, because an early return would skip putting the interval back.
    const bool first = DeliverUntil([] { return Count("C:MouseDown") == 1; });
    // Two pixels to the right is still inside the canvas and must still count as the same double
    // click.
    ClickAt({int16_t(at.first + 2), at.second});
    const bool second = first && DeliverUntil([] { return Count("C:DoubleClick") == 1; });
    appkit::SetDoubleClickInterval(0.5);
    ASSERT_TRUE(second);
    EXPECT_EQ(Count("C:MouseDown"), 2);
}

TEST_F(X11Panels, TabMovesTheFocusIntoAnAcceptingCanvas)
{
    Shown();
    // Tab (keycode 23) until the canvas has the focus.
    for (int i = 0; i < 6 && Count("C:GotFocus") == 0; ++i) {
        peer_.Type(23);
        // The log size is captured after the key is sent but before any event is delivered, so
        // whatever this Tab logs ends the wait. The result is ignored: the loop goes on until
        // GotFocus appears or six Tabs are spent.
        DeliverUntil([&, before = Log().size()] { return Log().size() > before || Count("C:GotFocus") > 0; });
    }
    EXPECT_EQ(Count("C:GotFocus"), 1);
    EXPECT_EQ(GetFocusPane(), Get("C")->mImp);
}

TEST_F(X11Panels, TheWindowReadBackEqualsItsHeadlessTwin)
{
    std::unique_ptr<appkit::WindowServer> saved = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
    MakeForm();
    // Both renderings select the second page, so B is the button on show in each.
    PagePanelValueSetter(&Get("P")->header, 0, 1);
    Native()->display();
    const std::vector<uint32_t> headless = test_support::BackingPixels(*Native());
    // The size is read while the headless window still exists; it later sets how much of the X
    // window is read back.
    const int w = cairo_image_surface_get_width(Native()->BackingSurface());
    const int h = cairo_image_surface_get_height(Native()->BackingSurface());
    // The form closes while the headless server that it was made on is still installed; only then
    // does the saved server return.
    CloseForm();
    appkit::SetWindowServer(std::move(saved));

    UseX11();
    MakeForm();
    PagePanelValueSetter(&Get("P")->header, 0, 1);
    Native()->display();
    x11_.Server()->Sync();
    const xcb_window_t xw = test_support::XWindowOf(*x11_.Server(), *Native());
    ASSERT_NE(xw, 0u);
    const std::vector<uint32_t> got = peer_.ReadBack(xw, w, h);
    // A failed read-back stops here and is not compared as if it were pixels.
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(test_support::DifferingPixels(got, headless), 0);
}

} // namespace
