// Buttons on a real display (a private Xvfb, no window manager), through the
// whole stack: an XTEST click on a push button fires its Action once;
// Return and Escape typed on the display press the default and the cancel
// button; clicks cycle a check box and move a radio group's choice; and the
// window read back with GetImage equals the same form drawn headless. No
// sleeps: the display's descriptor is polled under a watchdog.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <ombrix/buttons.h>
#include <ombrix/windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "app/EventQueue.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/WindowServer.h"
#include "platform/text/FontConfiguration.h"
#include "tests/controls/ButtonTestSupport.h"
#include "tests/controls/X11FormSuite.h"
#include "tests/platform/X11Peer.h"
#include "tests/platform/Xvfb.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace button_test {
namespace {

namespace appkit = platform::appkit;
using control_test::Log;

RuntimeClass* PlacedForm() { return control_test::PlacedForm<60, 80, 300, 190>("PlacedForm"); }

class X11Buttons : public control_test::X11FormSuite {
protected:
    void SetUp() override
    {
        X11FormSuite::SetUp();
        if (SetUpStopped()) return;
        Classes();
        Script() = HandlerScript{};
    }

    // The form: a default OK, a Cancel, a check box and two radio buttons.
    RuntimeView* MakeForm()
    {
        Script().isDefault = false;
        control_test::SetLayout({{.name = "OK", .bounds = {150, 200, 172, 290}, .cls = Classes().push},
                                 {.name = "Cancel", .bounds = {150, 100, 172, 190}, .cls = Classes().push},
                                 {.name = "Box", .bounds = {20, 20, 40, 200}, .cls = Classes().check},
                                 {.name = "A", .bounds = {60, 20, 80, 200}, .cls = Classes().radio},
                                 {.name = "B", .bounds = {90, 20, 110, 200}, .cls = Classes().radio}});
        NewForm(PlacedForm());
        pushButtonDefaultSetter(&Get("OK")->header, 0, true);
        pushButtonCancelSetter(&Get("Cancel")->header, 0, true);
        ShowForm();
        return form_;
    }
    appkit::Button* ViewOf(RuntimeControl* c) { return dynamic_cast<appkit::Button*>(c->mImp->getControlHandle()); }
    // The centre of the control's bezel or indicator on the screen (global, y down).
    std::pair<int16_t, int16_t> OnScreen(RuntimeControl* c)
    {
        appkit::Button* view = ViewOf(c);
        const appkit::Rect r = view->HasIndicator() ? view->IndicatorRect() : view->BezelRect();
        return ScreenPoint(view, {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2});
    }
    void ClickOn(RuntimeControl* c)
    {
        const auto [x, y] = OnScreen(c);
        peer_.ClickAt(x, y);
    }
    static long Count(const char* line) { return std::count(Log().begin(), Log().end(), std::string(line)); }
};

TEST_F(X11Buttons, ClicksAndKeysReachTheHandlersOnce)
{
    UseX11();
    MakeForm();
    x11_.Server()->Sync();
    ASSERT_TRUE(WaitViewable());
    Log().clear();

    ClickOn(Get("OK"));
    ASSERT_TRUE(DeliverUntil([] { return Count("OK:Action") == 1; }));
    // Return (keycode 36) and Escape (9) with the pointer over the window.
    peer_.Type(36);
    ASSERT_TRUE(DeliverUntil([] { return Count("OK:Action") == 2; }));
    peer_.Type(9);
    ASSERT_TRUE(DeliverUntil([] { return Count("Cancel:Action") == 1; }));

    // The check box cycles; the radio group's choice moves.
    RuntimeControl* box = Get("Box");
    ClickOn(box);
    ASSERT_TRUE(DeliverUntil([&] { return checkBoxValueGetter(&box->header, 0); }));
    ClickOn(box);
    ASSERT_TRUE(DeliverUntil([&] { return !checkBoxValueGetter(&box->header, 0); }));
    RuntimeControl* a = Get("A");
    RuntimeControl* b = Get("B");
    ClickOn(a);
    ASSERT_TRUE(DeliverUntil([&] { return radioValueGetter(&a->header, 0); }));
    ClickOn(b);
    ASSERT_TRUE(DeliverUntil([&] { return radioValueGetter(&b->header, 0); }));
    EXPECT_FALSE(radioValueGetter(&a->header, 0));
    EXPECT_EQ(Count("OK:Action"), 2);
    EXPECT_EQ(Count("Cancel:Action"), 1);
    EXPECT_EQ(Count("Box:Action"), 2);
}

TEST_F(X11Buttons, TheWindowReadBackEqualsItsHeadlessTwin)
{
    // Headless first.
    std::unique_ptr<appkit::WindowServer> saved = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
    MakeForm();
    checkBoxValueSetter(&Get("Box")->header, 0, true);
    radioValueSetter(&Get("B")->header, 0, true);
    Native()->display();
    const std::vector<uint32_t> headless = test_support::BackingPixels(*Native());
    const int w = cairo_image_surface_get_width(Native()->BackingSurface());
    const int h = cairo_image_surface_get_height(Native()->BackingSurface());
    if (const char* keep = std::getenv("OMBRIX_KEEP_PNG")) Native()->WritePNG(std::string(keep) + "/buttons-headless.png");
    CloseForm();
    appkit::SetWindowServer(std::move(saved));

    UseX11();
    MakeForm();
    checkBoxValueSetter(&Get("Box")->header, 0, true);
    radioValueSetter(&Get("B")->header, 0, true);
    Native()->display();
    x11_.Server()->Sync();
    const xcb_window_t xw = test_support::XWindowOf(*x11_.Server(), *Native());
    ASSERT_NE(xw, 0u);
    const std::vector<uint32_t> got = peer_.ReadBack(xw, w, h);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(test_support::DifferingPixels(got, headless), 0);
}

} // namespace
} // namespace button_test
