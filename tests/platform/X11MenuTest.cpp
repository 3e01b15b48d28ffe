// Menus on a real display (a private Xvfb): the menu bar is a dock with a
// top strut that the screens' visible area leaves out; XTEST clicks on a
// title and then an item perform the item's action; Escape dismisses an
// open menu; an open menu read back with GetImage equals its headless
// rendering. Input for an open menu is sent from a second client once the
// menu's window is mapped (a MapNotify on the root), never after a sleep.
#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>
#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <atomic>
#include <thread>

#include "Xvfb.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuBar.h"
#include "platform/appkit/MenuDrawing.h"
#include "platform/appkit/MenuTracking.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/WindowServer.h"
#include "platform/appkit/x11/X11Window.h"
#include "platform/objc/Registration.h"
#include "platform/text/FontConfiguration.h"

namespace {

namespace appkit = platform::appkit;
namespace objc = platform::objc;

// The fixture puts a main menu with Apple and File entries on a real X11 window server, and a
// Recorder counts how often a File item's action runs. A second xcb connection acts as the user:
// it sends fake input and watches the root for newly mapped windows. Tracking an open menu blocks
// the main thread inside event handling, so the tests that choose or dismiss start a helper
// thread, which waits for the menu's window before it sends the next input. The drawing test opens
// the menu window directly and needs no tracking.
class Recorder final : public objc::Object {
    OX_OBJC_CLASS(Recorder, objc::Object)
public:
    void fired(objc::Object*) { ++count; }
    int count = 0;
};

OX_OBJC_DEFINE_CLASS(Recorder, "X11MenuTestRecorder");
// This name has to match the selector SetUp gives the menu items, since that is how a performed
// item reaches the counter.
OX_OBJC_METHOD(Recorder, "fired:", &Recorder::fired);

class X11Menus : public test_support::XvfbSuite {
protected:
    void SetUp() override
    {
        XvfbSuite::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf"));
        std::string error;
        std::unique_ptr<appkit::WindowServer> x11 = appkit::MakeX11WindowServer(Display().c_str(), error);
        ASSERT_TRUE(x11) << error;
        // Ownership moves to the process-wide slot on the next line; this borrowed pointer stays
        // usable while the server is installed and tells TearDown that there is something to undo.
        server_ = x11.get();
        previous_ = appkit::SetWindowServer(std::move(x11));
        peer_ = xcb_connect(Display().c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(peer_));
        root_ = xcb_setup_roots_iterator(xcb_get_setup(peer_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        // Asks for notice of windows mapped directly under the root. Clicks go over the same
        // connection later, so the display handles this request first and no menu they open is
        // missed.
        xcb_change_window_attributes(peer_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(peer_);

        recorder_ = objc::MakeRef<Recorder>();
        appkit::Application* app = appkit::Application::sharedApplication();
        auto main = objc::MakeRef<appkit::Menu>("MainMenu");
        auto apple = objc::MakeRef<appkit::MenuItem>("Apple", nullptr, "");
        auto appleMenu = objc::MakeRef<appkit::Menu>("Apple");
        apple->setSubmenu(appleMenu.get());
        main->addItem(apple.get());
        auto fileItem = objc::MakeRef<appkit::MenuItem>("File", nullptr, "");
        file_ = objc::MakeRef<appkit::Menu>("File");
        for (const char* title : {"Open", "Close"}) {
            auto item = objc::MakeRef<appkit::MenuItem>(title, objc::SelectorFromString("fired:"), "");
            // Both items share one target and one action, so the count says that an item ran but
            // not which one.
            item->setTarget(recorder_.get());
            file_->addItem(item.get());
        }
        fileItem->setSubmenu(file_.get());
        main->addItem(fileItem.get());
        app->setMainMenu(main.get());
        appkit::SetMenuBarApplicationName("Menus");
        appkit::RefreshMenuBar();
        // Makes sure the display has processed the bar's window before the peer looks for it or
        // clicks on it.
        server_->Sync();
    }

    void TearDown() override
    {
        // Null when SetUp was skipped or failed before the server was installed, and then nothing
        // below was set up.
        if (!server_) return;
        // The bar's window belongs to the X11 server, so it goes while that server is still
        // installed; the previous one is put back last.
        appkit::DestroyMenuBarWindow();
        appkit::Application::DestroySharedApplication();
        if (peer_) xcb_disconnect(peer_);
        appkit::SetWindowServer(std::move(previous_));
    }

    // Only motion carries a position, in root coordinates; presses and keys pass no window. The
    // request stays buffered until the caller flushes.
    void Fake(uint8_t type, uint8_t detail, int16_t x = 0, int16_t y = 0)
    {
        xcb_test_fake_input(peer_, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root_ : XCB_NONE, x, y,
                            0);
    }
    void Click(int16_t x, int16_t y)
    {
        // Button events land where the pointer already is, so the motion has to precede them.
        Fake(XCB_MOTION_NOTIFY, 0, x, y);
        Fake(XCB_BUTTON_PRESS, 1);
        Fake(XCB_BUTTON_RELEASE, 1);
        xcb_flush(peer_);
    }
    // Blocks until a window other than the bar is mapped under the root;
    // the window, 0 when the connection failed.
    xcb_window_t WaitForMap()
    {
        // The peer was already listening when SetUp showed the bar, so the bar's own map event can
        // still be queued and must be passed over.
        const xcb_window_t bar = appkit::X11WindowOf(*server_, appkit::MenuBarWindow());
        while (xcb_generic_event_t* e = xcb_wait_for_event(peer_)) {
            // The high bit marks events sent by another client and is masked off to leave the
            // plain event type.
            const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(e)->window : 0;
            free(e);
            if (mapped && window != bar) return window;
        }
        return 0;
    }
    // Where the File menu opens: under its title, at the bar's bottom.
    appkit::Point FileMenuOrigin() const
    {
        // Index 1 is File, added to the main menu after Apple at index 0.
        const appkit::Rect title = appkit::MenuBarTitleFrame(1);
        return {title.origin.x, title.origin.y + appkit::kMenuBarHeight};
    }

    appkit::WindowServer* server_ = nullptr;
    std::unique_ptr<appkit::WindowServer> previous_;
    xcb_connection_t* peer_ = nullptr;
    xcb_window_t root_ = 0;
    objc::Ref<Recorder> recorder_;
    objc::Ref<appkit::Menu> file_;
};


TEST_F(X11Menus, TheMenuBarIsADockWhoseStrutTheScreensLeaveOut)
{
    const appkit::ServerWindowId bar = appkit::MenuBarWindow();
    ASSERT_NE(bar, appkit::kNoServerWindow);
    const xcb_window_t xbar = appkit::X11WindowOf(*server_, bar);
    ASSERT_NE(xbar, 0u);
    auto atom = [&](const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(peer_, xcb_intern_atom(peer_, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        free(r);
        return a;
    };
    xcb_get_property_reply_t* strut = xcb_get_property_reply(
        peer_, xcb_get_property(peer_, 0, xbar, atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 0, 12), nullptr);
    ASSERT_TRUE(strut);
    ASSERT_EQ(xcb_get_property_value_length(strut), 48);
    // The twelve words begin with left, right, top and bottom, so index 2 is the space reserved at
    // the top edge.
    EXPECT_EQ(static_cast<const uint32_t*>(xcb_get_property_value(strut))[2], uint32_t(appkit::kMenuBarHeight));
    free(strut);
    xcb_get_property_reply_t* type = xcb_get_property_reply(
        peer_, xcb_get_property(peer_, 0, xbar, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 0, 1), nullptr);
    ASSERT_TRUE(type);
    EXPECT_EQ(*static_cast<const xcb_atom_t*>(xcb_get_property_value(type)), atom("_NET_WM_WINDOW_TYPE_DOCK"));
    free(type);
    const appkit::ServerScreen screen = server_->Screens().front();
    EXPECT_EQ(screen.visibleFrame.origin.y, screen.frame.origin.y + appkit::kMenuBarHeight);
    appkit::SetMenuBarShown(false);
    // With the bar hidden its strip is given back, and the visible area starts at the screen's own
    // top edge again.
    EXPECT_EQ(server_->Screens().front().visibleFrame.origin.y, screen.frame.origin.y);
    appkit::SetMenuBarShown(true);
}

TEST_F(X11Menus, ClicksOnATitleAndAnItemPerformTheItem)
{
    const appkit::Rect title = appkit::MenuBarTitleFrame(1);
    ASSERT_FALSE(title.IsEmpty());
    // Layout and origin are worked out before the helper thread starts, which then only reads
    // them.
    const appkit::MenuLayout layout = appkit::LayoutMenu(file_.get());
    const appkit::Point origin = FileMenuOrigin();
    // The click waits in the server connection's queue; the menu opens once the loop below
    // delivers it.
    Click(int16_t(title.origin.x + 5), 8);
    std::thread person([&] {
        if (!WaitForMap()) return;
        const appkit::Rect row = layout.rows[0];  // "Open"
        // Row frames are relative to the menu, so its origin is added. With the origin at (50, 24)
        // and a row at y 4, 18 high, the click goes to (80, 24 + 4 + 9 = 37).
        Click(int16_t(origin.x + 30), int16_t(origin.y + row.origin.y + row.size.height / 2));
    });
    // The application's delivery of server events: the click on the bar
    // tracks its menu there, and the choice is performed before it returns.
    while (recorder_->count == 0 && !HasFailure()) {
        appkit::DeliverServerEvents();
        if (recorder_->count) break;
        // Reached only when the delivery performed nothing; sleeps until the display sends more,
        // for 20 seconds at most.
        pollfd p{server_->EventDescriptor(), POLLIN, 0};
        ASSERT_GT(poll(&p, 1, 20000), 0) << "the display sent nothing";
    }
    person.join();
    EXPECT_EQ(recorder_->count, 1);
}

TEST_F(X11Menus, EscapeDismissesAnOpenMenu)
{
    const appkit::Rect title = appkit::MenuBarTitleFrame(1);
    const appkit::Point origin = FileMenuOrigin();
    Click(int16_t(title.origin.x + 5), 8);
    std::atomic<bool> dismissed{false};
    std::thread person([&] {
        if (!WaitForMap()) return;
        // Brings the pointer to the menu first, so the zero count at the end shows that Escape
        // performs nothing even with the pointer there.
        Fake(XCB_MOTION_NOTIFY, 0, int16_t(origin.x + 30), int16_t(origin.y + 8));
        // X keycodes under evdev are the kernel's key code plus 8, and Escape is 1 there.
        constexpr uint8_t kEscapeKeycode = 9;
        Fake(XCB_KEY_PRESS, kEscapeKeycode);
        Fake(XCB_KEY_RELEASE, kEscapeKeycode);
        xcb_flush(peer_);
    });
    // The bar's mouse-down tracks the menu inside this delivery until Escape.
    while (!dismissed && !HasFailure()) {
        appkit::ServerEvent e;
        // Events are taken by hand instead of through DeliverServerEvents, so the test sees the
        // bar's own answer: true here means that tracking has begun and ended.
        while (server_->NextEvent(e))
            if (e.kind == appkit::ServerEventKind::MouseDown && appkit::HandleMenuBarEvent(e)) dismissed = true;
        if (dismissed) break;
        pollfd p{server_->EventDescriptor(), POLLIN, 0};
        ASSERT_GT(poll(&p, 1, 20000), 0) << "no mouse-down on the menu bar";
    }
    person.join();
    EXPECT_EQ(recorder_->count, 0);
    // Only the bar is left.
    EXPECT_EQ(server_->ZOrder().size(), 1u);
}

TEST_F(X11Menus, AnOpenMenuShowsWhatItsHeadlessRenderingHolds)
{
    const appkit::MenuLayout layout = appkit::LayoutMenu(file_.get());
    const int w = int(layout.size.width), h = int(layout.size.height);
    // The final 1 is passed to DrawMenu as well, so the window and the headless picture show the
    // menu in the same state.
    const appkit::ServerWindowId menu = appkit::OpenMenuWindow(file_.get(), {60, 70}, 1);
    // The peer reads the window over another connection, so the drawing has to be finished on the
    // display first.
    server_->Sync();
    cairo_surface_t* expected = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(expected);
    appkit::DrawMenu(cr, file_.get(), layout, 1);
    cairo_destroy(cr);
    cairo_surface_flush(expected);
    xcb_get_image_reply_t* image =
        xcb_get_image_reply(peer_,
                            xcb_get_image(peer_, XCB_IMAGE_FORMAT_Z_PIXMAP, appkit::X11WindowOf(*server_, menu), 0, 0,
                                          uint16_t(w), uint16_t(h), ~0u),
                            nullptr);
    ASSERT_TRUE(image);
    // Exactly four bytes per pixel with no row padding, which is what lets the captured image be
    // indexed as y * w + x below.
    ASSERT_EQ(xcb_get_image_data_length(image), w * h * 4);
    const auto* got = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
    const uint8_t* want = cairo_image_surface_get_data(expected);
    const int stride = cairo_image_surface_get_stride(expected);
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p;
            std::memcpy(&p, want + y * stride + 4 * x, 4);
            // Only colour is compared: the top byte is alpha in the cairo surface and padding in
            // the window's image.
            if ((got[y * w + x] & 0xffffff) != (p & 0xffffff)) ++differing;
        }
    EXPECT_EQ(differing, 0);
    // When the variable names a directory, the captured menu is saved there. A mismatch above does
    // not stop the test, so the picture is also written when the comparison fails.
    if (const char* keep = std::getenv("OMBRIX_KEEP_PNG")) {
        cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        std::memcpy(cairo_image_surface_get_data(shot), got, size_t(w) * h * 4);
        // Cairo has to be told that its pixels were changed behind its back before it uses the
        // surface again.
        cairo_surface_mark_dirty(shot);
        cairo_surface_write_to_png(shot, (std::string(keep) + "/x11-menu.png").c_str());
        cairo_surface_destroy(shot);
    }
    cairo_surface_destroy(expected);
    free(image);
    server_->DestroyWindow(menu);
}

} // namespace
