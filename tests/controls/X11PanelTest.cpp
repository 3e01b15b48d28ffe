// Tab panels and canvases on a real display (a private Xvfb, no window
// manager): an XTEST click on a tab shows its page's controls and fires
// Change; two quick clicks on a canvas fire DoubleClick; Tab moves the
// focus into a canvas that accepts it; and the window read back with
// GetImage equals the same form drawn headless. No sleeps: the display's
// descriptor is polled under a watchdog.
#include <gtest/gtest.h>

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <ombrix/graphics.h>
#include <ombrix/windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "app/EventFocus.h"
#include "app/EventQueue.h"
#include "controls/canvas/Canvas.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/WindowServer.h"
#include "platform/appkit/x11/X11Window.h"
#include "platform/text/FontConfiguration.h"
#include "tests/controls/PanelTestSupport.h"
#include "tests/platform/Xvfb.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace {

namespace appkit = platform::appkit;
using control_test::Log;

void PlaceForm(RuntimeObject* self)
{
    windowPosSetter(self, 0, 60);
    windowPosSetter(self, 1, 80);
    windowPosSetter(self, 2, 320);
    windowPosSetter(self, 3, 220);
}

RuntimeClass* PlacedForm()
{
    static RuntimeClass* cls = control_test::Subclass("PanelPlacedForm", control_test::TestClasses().form,
                                                      {{"Layout", RuntimeCode(&PlaceForm)}});
    return cls;
}

std::string NameOf(RuntimeObject* o)
{
    auto* c = reinterpret_cast<RuntimeControl*>(o);
    return c->mName ? StringToCString(c->mName) : "?";
}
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
void CanvasInit(RuntimeObject* o) { reinterpret_cast<CanvasControl*>(o)->mAcceptFocus = 1; }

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

class X11Panels : public test_support::XvfbSuite {
protected:
    void SetUp() override
    {
        XvfbSuite::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf"));
        panel_test::Classes();
        FocusCanvas();
        InstallEventQueue();
        panel_test::Script() = panel_test::PanelScript{};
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
        panel_test::Script() = panel_test::PanelScript{};
    }

    // A tab panel with a control on each of two pages, and a canvas beside it.
    RuntimeView* MakeForm()
    {
        panel_test::Script().tabDefinition = "One\rTwo";
        control_test::SetLayout({
            {.name = "P", .bounds = {10, 10, 150, 200}, .cls = panel_test::Classes().tabs},
            {.name = "A", .bounds = {60, 30, 82, 120}, .parent = "P", .cls = button_test::Classes().push,
             .configure = &panel_test::OnPage1},
            {.name = "B", .bounds = {90, 60, 112, 150}, .parent = "P", .cls = button_test::Classes().push,
             .configure = &panel_test::OnPage2},
            {.name = "C", .bounds = {20, 220, 100, 300}, .cls = FocusCanvas()},
        });
        RuntimeObject* o = RuntimeNewObject(PlacedForm());
        WindowDefaultConstructor(o);
        form_ = reinterpret_cast<RuntimeView*>(o);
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
    appkit::Window* Native() { return reinterpret_cast<Window*>(form_->mImp)->GetWindowImp()->GetNSWindow(); }
    // A point of the control's view (its own coordinates) on the screen.
    std::pair<int16_t, int16_t> OnScreen(RuntimeControl* c, appkit::Point local)
    {
        auto* view = dynamic_cast<appkit::View*>(c->mImp->getControlHandle());
        const appkit::Point base = view->convertPointToView(local, nullptr);
        const appkit::Point origin = Native()->contentOriginOnScreen();
        return {int16_t(origin.x + base.x), int16_t(origin.y + Native()->contentSize().height - base.y)};
    }
    void Fake(uint8_t type, uint8_t detail, int16_t x = 0, int16_t y = 0)
    {
        xcb_test_fake_input(peer_, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root_ : XCB_NONE, x, y, 0);
    }
    void ClickAt(std::pair<int16_t, int16_t> at)
    {
        Fake(XCB_MOTION_NOTIFY, 0, at.first, at.second);
        Fake(XCB_BUTTON_PRESS, 1);
        Fake(XCB_BUTTON_RELEASE, 1);
        xcb_flush(peer_);
    }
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
    static long Count(const std::string& line) { return std::count(Log().begin(), Log().end(), line); }
    void UseX11()
    {
        std::string error;
        std::unique_ptr<appkit::WindowServer> x11 = appkit::MakeX11WindowServer(Display().c_str(), error);
        ASSERT_TRUE(x11) << error;
        server_ = x11.get();
        previous_ = appkit::SetWindowServer(std::move(x11));
    }
    std::vector<uint32_t> Pixels(int& w, int& h)
    {
        cairo_surface_t* surface = Native()->BackingSurface();
        cairo_surface_flush(surface);
        w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        std::vector<uint32_t> pixels(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            std::memcpy(&pixels[size_t(y) * size_t(w)],
                        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface), size_t(w) * 4);
        return pixels;
    }

    appkit::WindowServer* server_ = nullptr;
    std::unique_ptr<appkit::WindowServer> previous_;
    xcb_connection_t* peer_ = nullptr;
    xcb_window_t root_ = 0;
    RuntimeView* form_ = nullptr;
};

TEST_F(X11Panels, AClickOnATabShowsItsPageAndFiresChange)
{
    UseX11();
    MakeForm();
    server_->Sync();
    ASSERT_TRUE(WaitViewable());
    Log().clear();
    auto* tabs = dynamic_cast<appkit::TabView*>(Get("P")->mImp->getControlHandle());
    ASSERT_NE(tabs, nullptr);
    const appkit::Rect r = tabs->TabRect(1);
    ClickAt(OnScreen(Get("P"), {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}));
    ASSERT_TRUE(DeliverUntil([] { return Count("P:Change 1") == 1; }));
    EXPECT_TRUE(Get("B")->mImp->IsTrulyVisible());
    EXPECT_FALSE(Get("A")->mImp->IsTrulyVisible());
    EXPECT_FALSE(dynamic_cast<appkit::View*>(Get("B")->mImp->getControlHandle())->isHiddenOrHasHiddenAncestor());
}

TEST_F(X11Panels, TwoQuickClicksOnACanvasFireDoubleClick)
{
    UseX11();
    MakeForm();
    server_->Sync();
    ASSERT_TRUE(WaitViewable());
    Log().clear();
    const auto at = OnScreen(Get("C"), {20, 20});
    ClickAt(at);
    ClickAt({int16_t(at.first + 2), at.second});
    ASSERT_TRUE(DeliverUntil([] { return Count("C:DoubleClick") == 1; }));
    EXPECT_EQ(Count("C:MouseDown"), 2);
}

TEST_F(X11Panels, TabMovesTheFocusIntoAnAcceptingCanvas)
{
    UseX11();
    MakeForm();
    server_->Sync();
    ASSERT_TRUE(WaitViewable());
    Log().clear();
    // Tab (keycode 23) until the canvas has the focus.
    for (int i = 0; i < 6 && Count("C:GotFocus") == 0; ++i) {
        Fake(XCB_KEY_PRESS, 23);
        Fake(XCB_KEY_RELEASE, 23);
        xcb_flush(peer_);
        DeliverUntil([&, before = Log().size()] { return Log().size() > before || Count("C:GotFocus") > 0; });
    }
    EXPECT_EQ(Count("C:GotFocus"), 1);
    EXPECT_EQ(GetFocusPane(), Get("C")->mImp);
}

TEST_F(X11Panels, TheWindowReadBackEqualsItsHeadlessTwin)
{
    std::unique_ptr<appkit::WindowServer> saved = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
    MakeForm();
    PagePanelValueSetter(&Get("P")->header, 0, 1);
    Native()->display();
    int w = 0, h = 0;
    const std::vector<uint32_t> headless = Pixels(w, h);
    CloseForm();
    appkit::SetWindowServer(std::move(saved));

    UseX11();
    MakeForm();
    PagePanelValueSetter(&Get("P")->header, 0, 1);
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
