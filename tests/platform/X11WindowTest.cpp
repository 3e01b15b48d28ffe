// The stand-in's windows on the X11 back end under a private Xvfb: a window
// read back with GetImage equals the same window drawn headless; XTEST
// input reaches the views as the same AppKit events as that input injected
// headless, waking the run loop through the server's descriptor; a second
// connection acting as window manager moves, closes and iconifies, and the
// delegate hears of it. No sleeps: round trips and a watchdog.
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WindowProbes.h"
#include "Xvfb.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/Screen.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowFrame.h"
#include "platform/appkit/x11/X11Window.h"
#include "platform/objc/AutoreleasePool.h"

namespace {

using namespace platform::appkit;
namespace objc = platform::objc;
using platform::quartz::MakeRect;
using window_test::Delegate;
using window_test::InputView;
using window_test::Log;

// Each test starts with X11 as the installed window server and peer_ as an independent client that
// injects input, reads pixels or plays window manager. The two connections have no common order,
// so a test calls server_->Sync() before the peer looks at a window.
class X11Windows : public test_support::XvfbSuite {
protected:
    void SetUp() override
    {
        XvfbSuite::SetUp();
        // A skip inside the base SetUp returns only from that function, so it has to be tested
        // again here.
        if (IsSkipped()) return;
        std::string error;
        std::unique_ptr<WindowServer> server = MakeX11WindowServer(Display().c_str(), error);
        ASSERT_TRUE(server) << error;
        // Taken before the move, which leaves the local pointer empty; server_ only borrows the
        // object from then on.
        server_ = server.get();
        previous_ = SetWindowServer(std::move(server));
        peer_ = xcb_connect(Display().c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(peer_));
        ResetClickCounting();
        Log().clear();
        delegate_ = objc::Ref<Delegate>::Adopt(new Delegate);
    }

    // Also runs after a skipped or failed SetUp, hence the null checks. The watch is removed
    // before SetWindowServer discards the X11 server whose descriptor it uses.
    void TearDown() override
    {
        windows_.clear();
        if (peer_) xcb_disconnect(peer_);
        if (server_) {
            UnwatchWindowServer();
            SetWindowServer(std::move(previous_));
        }
    }

    // A window on the given server, content at (x, y) y down, with an input view.
    objc::Ref<Window> Make(double x, double y, double w, double h)
    {
        // Window rectangles have y up from the bottom of the main screen, so the given top is
        // flipped: on a 480-high screen, y 40 and height 120 give 480 - 40 - 120 = 320. The window
        // opens on whichever server is installed, so the same call also builds the headless twins.
        const Rect main = MainScreenFrame();
        objc::Ref<Window> window =
            Window::MakeWithContentRect(MakeRect(x, main.size.height - y - h, w, h), kTitledWindowMask | kClosableWindowMask);
        objc::Ref<InputView> view = InputView::Make(MakeRect(0, 0, w, h));
        window->setContentView(view.get());
        window->setDelegate(delegate_.get());
        return window;
    }

    // Delivers what the display sends until the condition holds; false when
    // nothing more arrives within the watchdog's 20 s.
    bool DeliverUntil(const std::function<bool()>& done)
    {
        for (;;) {
            // Delivering first matters: events already taken off the socket would not make poll
            // return. The 20 seconds apply to each wait, not to the whole loop.
            DeliverServerEvents();
            if (done()) return true;
            pollfd p{server_->EventDescriptor(), POLLIN, 0};
            if (poll(&p, 1, 20000) <= 0) return false;
        }
    }

    bool Logged(const std::string& line) const
    {
        // Matches a whole line, and the log keeps its lines until cleared, so a line from an
        // earlier step also satisfies a wait.
        return std::find(Log().begin(), Log().end(), line) != Log().end();
    }

    xcb_atom_t Intern(const char* name)
    {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(peer_, xcb_intern_atom(peer_, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        free(r);
        return a;
    }

    WindowServer* server_ = nullptr;
    std::unique_ptr<WindowServer> previous_;
    xcb_connection_t* peer_ = nullptr;
    objc::Ref<Delegate> delegate_;
    std::vector<objc::Ref<Window>> windows_;
    objc::AutoreleaseScope pool_;
};


// Paints one scene twice, first on a headless server saved as PNG and then on X11, and expects the
// two to agree in each of the 24000 pixels.
TEST_F(X11Windows, AWindowShowsWhatItsHeadlessTwinShows)
{
    auto paint = [](Window* w) {
        auto* view = static_cast<InputView*>(w->contentView());
        view->paints = true;
        w->setBackgroundColor({0.93, 0.93, 0.93, 1});
        w->display();
    };
    // Headless first, on a server of its own.
    std::unique_ptr<WindowServer> x11 = SetWindowServer(std::make_unique<HeadlessWindowServer>());
    // The local x11 owns the real server meanwhile, so server_ stays valid. The process id keeps
    // parallel runs from sharing a file.
    const std::string png = (std::filesystem::temp_directory_path() / ("ombrix-x11win-" + std::to_string(getpid()) + ".png")).string();
    {
        // The braces release the twin while the headless server is still installed; the swap after
        // them destroys that server.
        objc::Ref<Window> twin = Make(30, 40, 200, 120);
        paint(twin.get());
        ASSERT_TRUE(twin->WritePNG(png));
        if (const char* keep = std::getenv("OMBRIX_KEEP_PNG")) twin->WriteFramePNG(std::string(keep) + "/window-headless-framed.png");
    }
    SetWindowServer(std::move(x11));

    objc::Ref<Window> w = Make(30, 40, 200, 120);
    // X refuses GetImage on a window that is not viewable, so it is ordered in before it is read,
    // and Sync has the drawing reach the display before the other connection asks for it.
    w->orderFront(nullptr);
    paint(w.get());
    server_->Sync();
    const xcb_window_t xw = X11WindowOf(*server_, w->ServerWindow());
    ASSERT_NE(xw, 0u);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        peer_, xcb_get_image(peer_, XCB_IMAGE_FORMAT_Z_PIXMAP, xw, 0, 0, 200, 120, ~0u), nullptr);
    ASSERT_TRUE(image);
    ASSERT_EQ(xcb_get_image_data_length(image), 200 * 120 * 4);
    cairo_surface_t* expected = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS);
    const auto* got = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
    const uint8_t* want = cairo_image_surface_get_data(expected);
    const int stride = cairo_image_surface_get_stride(expected);
    int differing = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x) {
            uint32_t p;
            std::memcpy(&p, want + y * stride + 4 * x, 4);
            // The top byte carries no colour on the X side, so only the low 24 bits are compared.
            if ((got[y * 200 + x] & 0xffffff) != (p & 0xffffff)) ++differing;
        }
    EXPECT_EQ(differing, 0);
    if (const char* keep = std::getenv("OMBRIX_KEEP_PNG")) {
        cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 120);
        // One copy is enough because a 200-wide RGB24 surface has rows of 800 bytes, the same as
        // the X image.
        std::memcpy(cairo_image_surface_get_data(shot), got, 200 * 120 * 4);
        cairo_surface_mark_dirty(shot);
        cairo_surface_write_to_png(shot, (std::string(keep) + "/window-x11.png").c_str());
        cairo_surface_destroy(shot);
    }
    cairo_surface_destroy(expected);
    free(image);
    std::filesystem::remove(png);
}

// The headless run gives the expected log and the XTEST run must repeat it, both with the window
// at (40, 50), so that global (60, 70) is (20, 20) inside it.
TEST_F(X11Windows, XTestInputIsTheSameAsInjectedInput)
{
    // Headless: the same input injected as server events.
    std::unique_ptr<WindowServer> x11 = SetWindowServer(std::make_unique<HeadlessWindowServer>());
    std::vector<std::string> headless;
    {
        objc::Ref<Window> twin = Make(40, 50, 100, 80);
        twin->makeKeyAndOrderFront(nullptr);
        WindowServer& s = TheWindowServer();
        const ServerWindowId id = twin->ServerWindow();
        s.Post({.kind = ServerEventKind::MouseMoved, .window = id, .location = {20, 20}, .global = {60, 70}});
        s.Post({.kind = ServerEventKind::MouseDown, .window = id, .location = {20, 20}, .global = {60, 70}});
        s.Post({.kind = ServerEventKind::MouseMoved, .window = id, .location = {30, 25}, .global = {70, 75}});
        s.Post({.kind = ServerEventKind::MouseUp, .window = id, .location = {30, 25}, .global = {70, 75}});
        s.Post({.kind = ServerEventKind::KeyDown, .window = id, .keyCode = 0, .characters = "a"});
        DeliverServerEvents();
        // Delegate lines are dropped, since only input is compared. rfind with position 0 matches
        // only at the start, so "didMove" goes and "dragged 0 @30,55" stays.
        std::erase_if(Log(), [](const std::string& l) { return l.rfind("did", 0) == 0; });
        headless = Log();
    }
    // Views count y from the bottom: in an 80-high view, 20 from the top becomes 60 and 25 becomes
    // 55. The first move, with no button down, leaves no line.
    ASSERT_EQ(headless, (std::vector<std::string>{"down 1 @20,60", "dragged 0 @30,55", "up 1 @30,55", "key a 0"}));
    SetWindowServer(std::move(x11));
    ResetClickCounting();
    Log().clear();

    objc::Ref<Window> w = Make(40, 50, 100, 80);
    w->makeKeyAndOrderFront(nullptr);
    server_->Sync();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(peer_)).data->root;
    // Motion is given in root coordinates; the buttons carry none and act where the pointer was
    // left, so the order of these requests matters.
    xcb_test_fake_input(peer_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, 60, 70, 0);
    xcb_test_fake_input(peer_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(peer_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, 70, 75, 0);
    xcb_test_fake_input(peer_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(peer_, XCB_KEY_PRESS, 38, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);  // A
    xcb_test_fake_input(peer_, XCB_KEY_RELEASE, 38, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(peer_);

    // The run loop wakes on the display's descriptor and takes the events.
    WatchWindowServer();
    Application* app = Application::sharedApplication();
    const double watchdog = MonotonicSeconds() + 20;
    // The key press comes after the mouse input, so its line means the earlier ones are in. The
    // watchdog is also the date up to which the call may wait, so a silent display ends the loop
    // too.
    while (!Logged("key a 0") && MonotonicSeconds() < watchdog) {
        objc::AutoreleaseScope pool;
        if (Event* e = app->nextEventMatchingMask(kAnyEventMask, watchdog, "kCFRunLoopDefaultMode", true))
            app->sendEvent(e);
    }
    std::erase_if(Log(), [](const std::string& l) { return l.rfind("did", 0) == 0; });
    EXPECT_EQ(Log(), headless);
    Application::DestroySharedApplication();
}

TEST_F(X11Windows, AWindowManagersActsReachTheDelegate)
{
    objc::Ref<Window> w = Make(10, 10, 100, 80);
    w->orderFront(nullptr);
    server_->Sync();
    const xcb_window_t xw = X11WindowOf(*server_, w->ServerWindow());

    const uint32_t position[] = {150, 90};
    xcb_configure_window(peer_, xw, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    xcb_flush(peer_);
    ASSERT_TRUE(DeliverUntil([&] { return Logged("didMove"); }));
    EXPECT_EQ(w->ContentOnServer().origin.x, 150);
    // The display counts y down and AppKit up: with 480 rows, top 90 and height 80 give 480 - 90 -
    // 80 = 310.
    EXPECT_EQ(w->contentRect().origin.y, MainScreenFrame().size.height - 90 - 80);

    delegate_->allowClose = false;
    xcb_client_message_event_t close{};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = xw;
    close.type = Intern("WM_PROTOCOLS");
    close.data.data32[0] = Intern("WM_DELETE_WINDOW");
    // With an empty event mask, X sends the event to the client that created the window, here the
    // server under test.
    xcb_send_event(peer_, 0, xw, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&close));
    xcb_flush(peer_);
    ASSERT_TRUE(DeliverUntil([&] { return Logged("shouldClose"); }));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(Logged("willClose"));

    const xcb_atom_t wmState = Intern("WM_STATE");
    const uint32_t iconic[] = {3, 0};
    xcb_change_property(peer_, XCB_PROP_MODE_REPLACE, xw, wmState, wmState, 32, 2, iconic);
    xcb_flush(peer_);
    ASSERT_TRUE(DeliverUntil([&] { return Logged("didMiniaturize"); }));
    EXPECT_TRUE(w->isMiniaturized());

    delegate_->allowClose = true;
    xcb_send_event(peer_, 0, xw, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&close));
    xcb_flush(peer_);
    // Waits for willClose because shouldClose is already in the log from the refusal.
    ASSERT_TRUE(DeliverUntil([&] { return Logged("willClose"); }));
}

TEST_F(X11Windows, TheIconAndTitlesReachTheWindowManager)
{
    objc::Ref<Window> w = Make(10, 10, 60, 40);
    w->setTitle("Ünïcode title");
    w->setMiniwindowTitle("mini");
    const uint32_t pixels[] = {0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0x00000000};
    platform::quartz::ImageRef icon =
        platform::quartz::Image::FromPixels(pixels, 2, 2, 8, platform::quartz::PixelFormat::ARGB32);
    w->setMiniwindowImage(icon.get());
    server_->Sync();
    const xcb_window_t xw = X11WindowOf(*server_, w->ServerWindow());
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        peer_, xcb_get_property(peer_, 0, xw, Intern("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 0, 64), nullptr);
    ASSERT_TRUE(r);
    // Width, height and four pixels make 6 values of 4 bytes.
    ASSERT_EQ(xcb_get_property_value_length(r), 6 * 4);
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
    EXPECT_EQ(v[0], 2u);
    EXPECT_EQ(v[1], 2u);
    EXPECT_EQ(v[2], icon->PixelAt(0, 0));
    EXPECT_EQ(v[2], 0xFFFF0000u);
    free(r);
    xcb_get_property_reply_t* name = xcb_get_property_reply(
        peer_, xcb_get_property(peer_, 0, xw, Intern("_NET_WM_NAME"), Intern("UTF8_STRING"), 0, 64), nullptr);
    ASSERT_TRUE(name);
    // The value is not null-terminated, so its length bounds the string: 15 bytes, as Ü and ï take
    // two each.
    EXPECT_EQ(std::string(static_cast<const char*>(xcb_get_property_value(name)), size_t(xcb_get_property_value_length(name))),
              "Ünïcode title");
    free(name);
    w->setMiniwindowImage(nullptr);
    server_->Sync();
    r = xcb_get_property_reply(peer_, xcb_get_property(peer_, 0, xw, Intern("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 0, 64),
                               nullptr);
    ASSERT_TRUE(r);
    // A property that does not exist still yields a reply, with length 0, so this holds whether it
    // was deleted or emptied.
    EXPECT_EQ(xcb_get_property_value_length(r), 0);
    free(r);
}

TEST_F(X11Windows, ScreensHaveAVisibleFrame)
{
    const std::vector<ServerScreen> screens = server_->Screens();
    ASSERT_FALSE(screens.empty());
    for (const ServerScreen& s : screens) {
        EXPECT_GT(s.frame.size.width, 0);
        // Without a work area set, the visible frame is the whole screen.
        EXPECT_EQ(s.visibleFrame.size.width, s.frame.size.width);
    }
    // A work area published on the root bounds the visible frame.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(peer_)).data->root;
    // On a 640 by 480 screen this is {0, 24, 640, 456}: a strip of 24 rows kept free at the top.
    const uint32_t area[] = {0, 24, uint32_t(screens[0].frame.size.width), uint32_t(screens[0].frame.size.height) - 24};
    xcb_change_property(peer_, XCB_PROP_MODE_REPLACE, root, Intern("_NET_WORKAREA"), XCB_ATOM_CARDINAL, 32, 4, area);
    // The answer proves the property is set before server_ asks over its own connection; a flush
    // alone would leave that open.
    xcb_get_input_focus_reply_t* sync = xcb_get_input_focus_reply(peer_, xcb_get_input_focus(peer_), nullptr);
    free(sync);
    const ServerScreen main = server_->Screens().front();
    EXPECT_EQ(main.visibleFrame.origin.y, 24);
    EXPECT_EQ(main.visibleFrame.size.height, main.frame.size.height - 24);
    // The property sits on the root, not on a window of the test, so closing windows would not
    // remove it.
    xcb_delete_property(peer_, root, Intern("_NET_WORKAREA"));
    xcb_flush(peer_);
    free(xcb_get_input_focus_reply(peer_, xcb_get_input_focus(peer_), nullptr));
}

} // namespace
