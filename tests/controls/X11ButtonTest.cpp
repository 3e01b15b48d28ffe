// Buttons on a real display (a private Xvfb, no window manager), through the
// whole stack: an XTEST click on a push button fires its Action once;
// Return and Escape typed on the display press the default and the cancel
// button; clicks cycle a check box and move a radio group's choice; and the
// window read back with GetImage equals the same form drawn headless. No
// sleeps: the display's descriptor is polled under a watchdog.
#include <gtest/gtest.h>

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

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
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/WindowServer.h"
#include "platform/appkit/x11/X11Window.h"
#include "platform/text/FontConfiguration.h"
#include "tests/controls/ButtonTestSupport.h"
#include "tests/platform/Xvfb.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace button_test {
namespace {

namespace appkit = platform::appkit;
using control_test::Log;

// The form takes its place before its window exists, as a designed window
// does (moving a window just made races the display's answer to its making).
void PlaceForm(RuntimeObject* self)
{
    windowPosSetter(self, 0, 60);
    windowPosSetter(self, 1, 80);
    windowPosSetter(self, 2, 300);
    windowPosSetter(self, 3, 190);
}

RuntimeClass* PlacedForm()
{
    static RuntimeClass* cls = control_test::Subclass("PlacedForm", control_test::TestClasses().form,
                                                      {{"Layout", RuntimeCode(&PlaceForm)}});
    return cls;
}

class X11Buttons : public test_support::XvfbSuite {
protected:
    void SetUp() override
    {
        XvfbSuite::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf"));
        Classes();
        InstallEventQueue();
        Script() = HandlerScript{};
        peer_ = xcb_connect(Display().c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(peer_));
        root_ = xcb_setup_roots_iterator(xcb_get_setup(peer_)).data->root;
    }
    void TearDown() override
    {
        CloseForm();
        if (peer_) xcb_disconnect(peer_);
        if (server_) {
            appkit::UnwatchWindowServer();
            appkit::SetWindowServer(std::move(previous_));
            server_ = nullptr;
        }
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
        RuntimeObject* o = RuntimeNewObject(PlacedForm());
        WindowDefaultConstructor(o);
        form_ = reinterpret_cast<RuntimeView*>(o);
        pushButtonDefaultSetter(&Get("OK")->header, 0, true);
        pushButtonCancelSetter(&Get("Cancel")->header, 0, true);
        RuntimeShowWindow(o);
        Native()->makeKeyAndOrderFront(nullptr);
        Native()->display();
        return form_;
    }
    void CloseForm()
    {
        if (!form_) return;
        RuntimeCloseWindow(&form_->header);
        RuntimeUnlockObject(&form_->header);
        form_ = nullptr;
    }
    RuntimeControl* Get(const char* name)
    {
        RuntimeObject* found = nullptr;
        form_->mControls->GetEntry(string(name), found);
        return AsControl(found);
    }
    appkit::Window* Native()
    {
        return reinterpret_cast<Window*>(form_->mImp)->GetWindowImp()->GetNSWindow();
    }
    appkit::Button* ViewOf(RuntimeControl* c) { return dynamic_cast<appkit::Button*>(c->mImp->getControlHandle()); }
    // The centre of the control's bezel or indicator on the screen (global, y down).
    std::pair<int16_t, int16_t> OnScreen(RuntimeControl* c)
    {
        appkit::Button* view = ViewOf(c);
        const appkit::Rect r = view->HasIndicator() ? view->IndicatorRect() : view->BezelRect();
        const appkit::Point base = view->convertPointToView({r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}, nullptr);
        const appkit::Point origin = Native()->contentOriginOnScreen();
        return {int16_t(origin.x + base.x), int16_t(origin.y + Native()->contentSize().height - base.y)};
    }
    void Fake(uint8_t type, uint8_t detail, int16_t x = 0, int16_t y = 0)
    {
        xcb_test_fake_input(peer_, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root_ : XCB_NONE, x, y, 0);
    }
    void ClickOn(RuntimeControl* c)
    {
        const auto [x, y] = OnScreen(c);
        Fake(XCB_MOTION_NOTIFY, 0, x, y);
        Fake(XCB_BUTTON_PRESS, 1);
        Fake(XCB_BUTTON_RELEASE, 1);
        xcb_flush(peer_);
    }
    void Type(uint8_t keycode)
    {
        Fake(XCB_KEY_PRESS, keycode);
        Fake(XCB_KEY_RELEASE, keycode);
        xcb_flush(peer_);
    }
    // Delivers what the display sends until the condition holds; false when
    // nothing arrives within the watchdog's 20 s.
    bool DeliverUntil(const std::function<bool()>& done)
    {
        const double watchdog = appkit::MonotonicSeconds() + 20;
        for (;;) {
            appkit::DeliverServerEvents();
            if (done()) return true;
            pollfd p{server_->EventDescriptor(), POLLIN, 0};
            if (poll(&p, 1, 20000) <= 0 || appkit::MonotonicSeconds() > watchdog) {
                for (const std::string& line : Log()) std::fprintf(stderr, "  logged %s\n", line.c_str());
                return false;
            }
        }
    }
    // Delivers until the display shows the form's window (map state viewable).
    bool WaitViewable()
    {
        const xcb_window_t xw = appkit::X11WindowOf(*server_, Native()->ServerWindow());
        return DeliverUntil([&] {
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(peer_, xcb_get_window_attributes(peer_, xw), nullptr);
            const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
            free(a);
            if (!viewable) server_->Sync();
            return viewable;
        });
    }
    static long Count(const char* line) { return std::count(Log().begin(), Log().end(), std::string(line)); }
    void UseX11()
    {
        std::string error;
        std::unique_ptr<appkit::WindowServer> x11 = appkit::MakeX11WindowServer(Display().c_str(), error);
        ASSERT_TRUE(x11) << error;
        server_ = x11.get();
        previous_ = appkit::SetWindowServer(std::move(x11));
    }

    appkit::WindowServer* server_ = nullptr;
    std::unique_ptr<appkit::WindowServer> previous_;
    xcb_connection_t* peer_ = nullptr;
    xcb_window_t root_ = 0;
    RuntimeView* form_ = nullptr;
};

TEST_F(X11Buttons, ClicksAndKeysReachTheHandlersOnce)
{
    UseX11();
    MakeForm();
    server_->Sync();
    ASSERT_TRUE(WaitViewable());
    Log().clear();

    ClickOn(Get("OK"));
    ASSERT_TRUE(DeliverUntil([] { return Count("OK:Action") == 1; }));
    // Return (keycode 36) and Escape (9) with the pointer over the window.
    Type(36);
    ASSERT_TRUE(DeliverUntil([] { return Count("OK:Action") == 2; }));
    Type(9);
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
    cairo_surface_t* surface = Native()->BackingSurface();
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    std::vector<uint32_t> headless(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&headless[size_t(y) * w], cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface),
                    size_t(w) * 4);
    if (const char* keep = std::getenv("OMBRIX_KEEP_PNG")) Native()->WritePNG(std::string(keep) + "/buttons-headless.png");
    CloseForm();
    appkit::SetWindowServer(std::move(saved));

    UseX11();
    MakeForm();
    checkBoxValueSetter(&Get("Box")->header, 0, true);
    radioValueSetter(&Get("B")->header, 0, true);
    Native()->display();
    server_->Sync();
    const xcb_window_t xw = appkit::X11WindowOf(*server_, Native()->ServerWindow());
    ASSERT_NE(xw, 0u);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        peer_, xcb_get_image(peer_, XCB_IMAGE_FORMAT_Z_PIXMAP, xw, 0, 0, uint16_t(w), uint16_t(h), ~0u), nullptr);
    ASSERT_TRUE(image);
    ASSERT_EQ(xcb_get_image_data_length(image), w * h * 4);
    const auto* got = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
    long differing = 0;
    for (size_t i = 0; i < headless.size(); ++i)
        if ((got[i] & 0xffffff) != (headless[i] & 0xffffff)) ++differing;
    EXPECT_EQ(differing, 0);
    free(image);
}

} // namespace
} // namespace button_test
