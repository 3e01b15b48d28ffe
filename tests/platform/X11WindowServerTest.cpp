// The X11 back end under a private Xvfb: what a window shows, read back
// with GetImage, equals its headless PNG; input from XTEST and the acts of
// a second client standing in for a window manager arrive as the same
// server events as the headless back end queues. No sleeps: requests are
// ordered by round trips, and waits for events have a watchdog.
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "X11Peer.h"
#include "Xvfb.h"
#include "platform/appkit/WindowServer.h"
#include "platform/appkit/x11/X11Window.h"

namespace {

using namespace platform::appkit;
using platform::quartz::MakeRect;

// A picture with edges, anti-aliasing, and text-free shapes of several
// colours: the same pixels whoever draws it into an image surface.
void DrawScene(cairo_surface_t* s)
{
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.1, 0.3, 0.8);
    cairo_rectangle(cr, 10, 10, 80, 40);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.9, 0.2, 0.1);
    cairo_arc(cr, 140, 60, 30, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 5, 110);
    cairo_line_to(cr, 195, 70);
    cairo_stroke(cr);
    cairo_destroy(cr);
}

std::string TempPNG(const char* name)
{
    return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()) + ".png"))
        .string();
}

class X11WindowServerTest : public test_support::XvfbSuite {
protected:
    void SetUp() override
    {
        XvfbSuite::SetUp();
        if (IsSkipped()) return;
        std::string error;
        server_ = MakeX11WindowServer(Display().c_str(), error);
        ASSERT_TRUE(server_) << error;
        ASSERT_TRUE(peer_.Connect(Display()));
    }

    void TearDown() override
    {
        peer_.Disconnect();
        server_.reset();
    }

    ServerWindowId OpenShown(Rect frame)
    {
        ServerWindowDescription d;
        d.frame = frame;
        d.title = "Ombrix test";
        const ServerWindowId w = server_->CreateWindow(d);
        server_->OrderFront(w);
        server_->Sync();
        return w;
    }

    // The next event of the kind for the window; fails after the watchdog
    // when the display sends none.
    bool WaitFor(ServerEventKind kind, ServerWindowId window, ServerEvent& out)
    {
        for (;;) {
            while (server_->NextEvent(out))
                if (out.kind == kind && out.window == window) return true;
            pollfd p{server_->EventDescriptor(), POLLIN, 0};
            if (poll(&p, 1, 20000) <= 0) return false;
        }
    }

    xcb_atom_t Intern(const char* name)
    {
        xcb_connection_t* c = peer_.Connection();
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        free(r);
        return a;
    }

    std::unique_ptr<WindowServer> server_;
    test_support::X11Peer peer_;
};


TEST_F(X11WindowServerTest, ShowsWhatTheHeadlessPNGHolds)
{
    const Rect frame = MakeRect(20, 30, 200, 120);
    HeadlessWindowServer headless;
    ServerWindowDescription d;
    d.frame = frame;
    const ServerWindowId h = headless.CreateWindow(d);
    DrawScene(headless.Backing(h));
    const std::string png = TempPNG("ombrix-headless-");
    ASSERT_TRUE(headless.WritePNG(h, png));

    const ServerWindowId w = OpenShown(frame);
    DrawScene(server_->Backing(w));
    server_->Present(w, MakeRect(0, 0, 200, 120));
    server_->Sync();

    const xcb_window_t xw = X11WindowOf(*server_, w);
    ASSERT_NE(xw, 0u);
    const std::vector<uint32_t> got = peer_.ReadBack(xw, 200, 120);
    ASSERT_EQ(got.size(), size_t(200 * 120));
    cairo_surface_t* expected = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(test_support::DifferingPixels(got, test_support::SurfacePixels(expected)), 0);
    cairo_surface_destroy(expected);
    // What the display shows, for a person to look at.
    if (const char* keep = std::getenv("OMBRIX_KEEP_PNG")) {
        cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 120);
        cairo_surface_flush(shot);
        const int stride = cairo_image_surface_get_stride(shot);
        for (int y = 0; y < 120; ++y)
            std::memcpy(cairo_image_surface_get_data(shot) + y * stride, &got[size_t(y) * 200], 200 * 4);
        cairo_surface_mark_dirty(shot);
        cairo_surface_write_to_png(shot, (std::string(keep) + "/x11-window.png").c_str());
        cairo_surface_destroy(shot);
        headless.WritePNG(h, std::string(keep) + "/headless-window.png");
    }
    std::filesystem::remove(png);
}

TEST_F(X11WindowServerTest, ActsOfAWindowManagerArriveAsEvents)
{
    const ServerWindowId w = OpenShown(MakeRect(10, 10, 100, 80));
    const xcb_window_t xw = X11WindowOf(*server_, w);
    ServerEvent e;

    const uint32_t position[] = {150, 90};
    xcb_configure_window(peer_.Connection(), xw, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    xcb_flush(peer_.Connection());
    ASSERT_TRUE(WaitFor(ServerEventKind::Moved, w, e));
    EXPECT_EQ(e.frame.origin.x, 150);
    EXPECT_EQ(e.frame.origin.y, 90);
    EXPECT_EQ(server_->State(w)->description.frame.origin.x, 150);

    xcb_client_message_event_t close{};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = xw;
    close.type = Intern("WM_PROTOCOLS");
    close.data.data32[0] = Intern("WM_DELETE_WINDOW");
    xcb_send_event(peer_.Connection(), 0, xw, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&close));
    xcb_flush(peer_.Connection());
    EXPECT_TRUE(WaitFor(ServerEventKind::CloseRequest, w, e));

    const xcb_atom_t wmState = Intern("WM_STATE");
    const uint32_t iconic[] = {3, 0};
    xcb_change_property(peer_.Connection(), XCB_PROP_MODE_REPLACE, xw, wmState, wmState, 32, 2, iconic);
    xcb_flush(peer_.Connection());
    EXPECT_TRUE(WaitFor(ServerEventKind::Minimized, w, e));
    EXPECT_TRUE(server_->State(w)->minimized);
}

TEST_F(X11WindowServerTest, XTestInputArrivesAsEvents)
{
    const ServerWindowId w = OpenShown(MakeRect(40, 50, 100, 80));
    peer_.ClickAt(60, 70, 3);
    peer_.Press(5);
    peer_.Release(5);
    ServerEvent e;
    ASSERT_TRUE(WaitFor(ServerEventKind::MouseDown, w, e));
    EXPECT_EQ(e.button, 1);
    EXPECT_EQ(e.location.x, 20);
    EXPECT_EQ(e.location.y, 20);
    EXPECT_EQ(e.global.x, 60);
    ASSERT_TRUE(WaitFor(ServerEventKind::MouseUp, w, e));
    ASSERT_TRUE(WaitFor(ServerEventKind::Wheel, w, e));
    EXPECT_EQ(e.deltaY, -1);
}

TEST_F(X11WindowServerTest, KeysGiveAppKitCodesAndCharacters)
{
    const ServerWindowId w = OpenShown(MakeRect(40, 50, 100, 80));
    server_->OrderFront(w);
    server_->MakeKey(w);
    server_->Sync();
    // X key codes are evdev codes plus 8: A is 38, Shift 50, Control 37, Left 113.
    struct Case {
        std::vector<uint8_t> held;
        uint8_t key;
        unsigned short code;
        const char* characters;
        const char* ignoring;
        unsigned long modifiers;
    } cases[] = {
        {{}, 38, 0, "a", "a", 0},
        {{50}, 38, 0, "A", "A", kServerShift},
        {{37}, 38, 0, "a", "a", kServerCommand},  // Control is the command key
        {{}, 113, 123, "\xef\x9c\x82", "\xef\x9c\x82", 0},  // left arrow: U+F702
        {{}, 22, 51, "\x7f", "\x7f", 0},  // backspace
    };
    for (const Case& c : cases) {
        for (uint8_t m : c.held) peer_.Fake(XCB_KEY_PRESS, m);
        peer_.Type(c.key);
        for (uint8_t m : c.held) peer_.Fake(XCB_KEY_RELEASE, m);
        ServerEvent e;
        ASSERT_TRUE(WaitFor(ServerEventKind::KeyDown, w, e)) << int(c.key);
        if (!c.held.empty()) {  // the modifier's own key-down came first
            ASSERT_TRUE(WaitFor(ServerEventKind::KeyDown, w, e)) << int(c.key);
        }
        EXPECT_EQ(e.keyCode, c.code) << int(c.key);
        EXPECT_EQ(e.characters, c.characters) << int(c.key);
        EXPECT_EQ(e.charactersIgnoringModifiers, c.ignoring) << int(c.key);
        EXPECT_EQ(e.modifiers, c.modifiers) << int(c.key);
        ASSERT_TRUE(WaitFor(ServerEventKind::KeyUp, w, e));
        EXPECT_EQ(e.keyCode, c.code);
    }
}

TEST_F(X11WindowServerTest, ScreensAndTitles)
{
    const std::vector<ServerScreen> screens = server_->Screens();
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens[0].frame.size.width, 640);
    EXPECT_EQ(screens[0].frame.size.height, 480);

    const ServerWindowId w = OpenShown(MakeRect(0, 0, 50, 50));
    server_->SetTitle(w, "Größe");
    server_->Sync();
    const xcb_atom_t name = Intern("_NET_WM_NAME");
    xcb_connection_t* c = peer_.Connection();
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, X11WindowOf(*server_, w), name, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    ASSERT_TRUE(r);
    EXPECT_EQ(std::string(static_cast<const char*>(xcb_get_property_value(r)),
                          size_t(xcb_get_property_value_length(r))),
              "Größe");
    free(r);
}

} // namespace

namespace {

// Frames set one after another before the display answers: each answer
// that comes back is the echo of an older request, not a person's move,
// so none of them takes the window back or reaches the application.
TEST_F(X11WindowServerTest, EchoesOfOurOwnFrameRequestsNeitherMoveTheWindowBackNorArriveAsEvents)
{
    const ServerWindowId w = OpenShown(MakeRect(10, 10, 100, 80));
    ServerEvent e;
    while (server_->NextEvent(e)) {
    }
    server_->SetFrame(w, MakeRect(40, 30, 160, 120));
    server_->SetFrame(w, MakeRect(70, 50, 200, 150));
    server_->Sync();
    // Everything the display sent for both requests has arrived: drain it.
    std::vector<ServerEventKind> kinds;
    while (server_->NextEvent(e))
        if (e.window == w) kinds.push_back(e.kind);
    for (ServerEventKind kind : kinds) {
        EXPECT_NE(kind, ServerEventKind::Moved);
        EXPECT_NE(kind, ServerEventKind::Resized);
    }
    const Rect frame = server_->State(w)->description.frame;
    EXPECT_EQ(frame.origin.x, 70);
    EXPECT_EQ(frame.origin.y, 50);
    EXPECT_EQ(frame.size.width, 200);
    EXPECT_EQ(frame.size.height, 150);
    // A move by someone else after them still arrives.
    const uint32_t position[] = {150, 90};
    xcb_configure_window(peer_.Connection(), X11WindowOf(*server_, w), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         position);
    xcb_flush(peer_.Connection());
    ASSERT_TRUE(WaitFor(ServerEventKind::Moved, w, e));
    EXPECT_EQ(e.frame.origin.x, 150);
    EXPECT_EQ(server_->State(w)->description.frame.size.width, 200);
}

} // namespace

namespace {

// Two screens joined by Xinerama, as a display with two monitors and no
// RandR monitor list of them gives: RandR names only the first, so the
// screens come from Xinerama (Xvfb lays both at the origin of the root).
class X11TwoScreens : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        xvfb_ = new test_support::Xvfb({"+xinerama", "-screen", "0", "800x600x24", "-screen", "1", "640x480x24"});
    }
    static void TearDownTestSuite()
    {
        delete xvfb_;
        xvfb_ = nullptr;
    }
    static inline test_support::Xvfb* xvfb_ = nullptr;
};

TEST_F(X11TwoScreens, BothScreensAreListedInXineramaOrder)
{
    if (xvfb_->Display().empty()) GTEST_SKIP() << "Xvfb is not available";
    std::string error;
    std::unique_ptr<WindowServer> server = MakeX11WindowServer(xvfb_->Display().c_str(), error);
    ASSERT_TRUE(server) << error;
    const std::vector<ServerScreen> screens = server->Screens();
    ASSERT_EQ(screens.size(), 2u);
    const Rect expected[] = {MakeRect(0, 0, 800, 600), MakeRect(0, 0, 640, 480)};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(screens[i].frame.origin.x, expected[i].origin.x) << i;
        EXPECT_EQ(screens[i].frame.origin.y, expected[i].origin.y) << i;
        EXPECT_EQ(screens[i].frame.size.width, expected[i].size.width) << i;
        EXPECT_EQ(screens[i].frame.size.height, expected[i].size.height) << i;
    }
}

} // namespace
