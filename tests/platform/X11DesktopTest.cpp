// Alerts and icons on a private Xvfb: an alert clicked through XTEST
// answers that button and shows what its headless render holds; a window's
// icon reads back as _NET_WM_ICON.
#include <gtest/gtest.h>

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Xvfb.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/AlertPanel.h"
#include "platform/appkit/WindowServer.h"
#include "platform/appkit/x11/X11Window.h"
#include "platform/text/FontConfiguration.h"

namespace {

using namespace platform::appkit;
using platform::quartz::MakeRect;

// Each test installs a fresh X11 window server into the process and opens a second, plain xcb
// connection that plays an outside client. The appkit side creates and paints the windows, while
// the xcb side finds them, reads pixels and properties back and injects input. Both sides talk to
// one display shared by the whole suite, so SetUp connects to it before any test body runs. Pixels
// are compared as rows of RGB words, the form that both the screen reader and the headless
// renderer produce.
class X11DesktopTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        xvfb_ = new test_support::Xvfb;
        platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
    }
    static void TearDownTestSuite()
    {
        delete xvfb_;
        xvfb_ = nullptr;
    }
    void SetUp() override
    {
        if (xvfb_->Display().empty()) GTEST_SKIP() << "Xvfb is not available";
        std::string error;
        auto server = MakeX11WindowServer(xvfb_->Display().c_str(), error);
        ASSERT_TRUE(server) << error;
        previous_ = SetWindowServer(std::move(server));
        peer_ = xcb_connect(xvfb_->Display().c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(peer_));
        root_ = xcb_setup_roots_iterator(xcb_get_setup(peer_)).data->root;
    }
    // gtest calls this after a skipped or failed SetUp too, so either member can still be null
    // here.
    void TearDown() override
    {
        if (peer_) xcb_disconnect(peer_);
        if (previous_) SetWindowServer(std::move(previous_));
    }
    xcb_atom_t Intern(const char* name)
    {
        // The 0 asks the server to create the atom if nobody has interned it yet; a failed request
        // gives 0, the null atom.
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(peer_, xcb_intern_atom(peer_, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : 0;
        free(r);
        return a;
    }

    static test_support::Xvfb* xvfb_;
    std::unique_ptr<WindowServer> previous_;
    xcb_connection_t* peer_ = nullptr;
    xcb_window_t root_ = 0;
};

test_support::Xvfb* X11DesktopTest::xvfb_ = nullptr;

// The content of an X window as RGB words.
std::vector<uint32_t> Shot(xcb_connection_t* c, xcb_window_t w, int width, int height)
{
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, uint16_t(width), uint16_t(height), ~0u), nullptr);
    std::vector<uint32_t> out;
    // A failed request or a format other than four bytes per pixel leaves the vector empty, which
    // cannot equal a non-empty render.
    if (image && xcb_get_image_data_length(image) == width * height * 4) {
        const auto* p = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
        // The top byte is padding in a 24-bit window and carries no colour, so it is cleared here
        // and in Render.
        for (int i = 0; i < width * height; ++i) out.push_back(p[i] & 0xFFFFFF);
    }
    free(image);
    return out;
}

std::vector<uint32_t> Render(const AlertRequest& alert, const AlertLayout& layout)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(layout.size.width), int(layout.size.height));
    cairo_t* cr = cairo_create(s);
    DrawAlert(alert, layout, cr);
    cairo_destroy(cr);
    // Cairo may hold back drawing; the flush makes the pixel memory current before it is read
    // directly.
    cairo_surface_flush(s);
    std::vector<uint32_t> out;
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < int(layout.size.height); ++y)
        for (int x = 0; x < int(layout.size.width); ++x) {
            uint32_t p;
            // Rows start a stride apart, which cairo may make larger than four bytes times the
            // width.
            std::memcpy(&p, cairo_image_surface_get_data(s) + y * stride + 4 * x, 4);
            out.push_back(p & 0xFFFFFF);
        }
    cairo_surface_destroy(s);
    return out;
}

TEST_F(X11DesktopTest, AnAlertClickedThroughXTestAnswersThatButton)
{
    AlertRequest alert;
    alert.style = AlertStyle::Caution;
    alert.title = "Ombrix alert";
    alert.message = "Replace the file “notes.txt”?";
    alert.explanation = "A file with that name already exists.";
    alert.buttons = {"Replace", "Cancel", "Keep Both"};
    alert.defaultButton = 0;
    alert.cancelButton = 1;
    const AlertLayout layout = LayOutAlert(alert);
    const std::vector<uint32_t> expected = Render(alert, layout);
    const int w = int(layout.size.width), h = int(layout.size.height);

    std::atomic<bool> matched{false};
    // RunAlert blocks the main thread until a button is chosen, so the clicks must come from a
    // second thread. It alone uses the peer connection until the join.
    std::thread person([&] {
        // Waits for the alert's window (watchdog: the test's own), looks at
        // it until it shows the headless render, then clicks "Keep Both".
        const xcb_atom_t name = Intern("_NET_WM_NAME");
        for (int attempt = 0; attempt < 20000; ++attempt) {
            xcb_query_tree_reply_t* tree = xcb_query_tree_reply(peer_, xcb_query_tree(peer_, root_), nullptr);
            xcb_window_t found = 0;
            for (int i = 0; tree && i < xcb_query_tree_children_length(tree); ++i) {
                const xcb_window_t child = xcb_query_tree_children(tree)[i];
                xcb_get_property_reply_t* r = xcb_get_property_reply(
                    peer_, xcb_get_property(peer_, 0, child, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
                xcb_get_window_attributes_reply_t* a =
                    xcb_get_window_attributes_reply(peer_, xcb_get_window_attributes(peer_, child), nullptr);
                // A window can vanish between the tree query and these two requests, so both
                // replies are checked. It must also be viewable, because GetImage fails on an
                // unmapped window.
                if (r && a && a->map_state == XCB_MAP_STATE_VIEWABLE &&
                    std::string(static_cast<const char*>(xcb_get_property_value(r)),
                                size_t(xcb_get_property_value_length(r))) == "Ombrix alert")
                    found = child;
                free(r);
                free(a);
            }
            free(tree);
            // A mapped window may not be painted yet; a mismatch just leads to another round.
            if (found && Shot(peer_, found, w, h) == expected) {
                matched = true;
                xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(peer_, xcb_get_geometry(peer_, found), nullptr);
                const Rect b = layout.buttons[2];
                // The window is a child of the root, so its geometry is in root coordinates and
                // the button's centre is added to it. A window at x 200 with a button at x 100, 80
                // wide, gives 200 + 100 + 40 = 340.
                const int x = g->x + int(b.origin.x + b.size.width / 2), y = g->y + int(b.origin.y + b.size.height / 2);
                free(g);
                // The motion goes first because the press and release carry no position of their
                // own: they act wherever the pointer is.
                xcb_test_fake_input(peer_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, int16_t(x), int16_t(y), 0);
                xcb_test_fake_input(peer_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
                xcb_test_fake_input(peer_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
                // The requests sit in xcb's buffer and no reply is awaited, so without the flush
                // the click might never leave.
                xcb_flush(peer_);
                return;
            }
            pollfd p{xcb_get_file_descriptor(peer_), POLLIN, 0};
            // Waits at most 5 ms between rounds, so the window is looked for again even when the
            // peer gets no events.
            poll(&p, 1, 5);
        }
    });
    const int answer = RunAlert(alert);
    person.join();
    EXPECT_TRUE(matched) << "the X window shows the headless render";
    // 2 is the index of "Keep Both", which is neither the default button (0) nor the cancel button
    // (1).
    EXPECT_EQ(answer, 2);
}

TEST_F(X11DesktopTest, AWindowsIconReadsBackAsNetWmIcon)
{
    WindowServer& server = TheWindowServer();
    ServerWindowDescription d;
    d.frame = MakeRect(0, 0, 60, 40);
    const ServerWindowId w = server.CreateWindow(d);
    std::vector<uint32_t> icon(4 * 3);
    // Every pixel differs, from 0xFF000000 for i = 0 to 0xFFBBBBBB for i = 11, so a swapped or
    // shifted pixel shows up.
    for (size_t i = 0; i < icon.size(); ++i) icon[i] = 0xFF000000u | uint32_t(i * 0x111111);
    server.SetIcon(w, 4, 3, icon);
    // The peer is a separate connection with no ordering against this one; the icon must have
    // reached the display before the peer asks.
    server.Sync();
    const xcb_atom_t netIcon = Intern("_NET_WM_ICON");
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        peer_, xcb_get_property(peer_, 0, X11WindowOf(server, w), netIcon, XCB_ATOM_CARDINAL, 0, 64), nullptr);
    ASSERT_TRUE(r);
    // Width and height come first, then 4 * 3 pixels: 14 words, 56 bytes.
    ASSERT_EQ(xcb_get_property_value_length(r), 14 * 4);
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
    EXPECT_EQ(v[0], 4u);
    EXPECT_EQ(v[1], 3u);
    EXPECT_EQ(std::vector<uint32_t>(v + 2, v + 14), icon);
    free(r);
    server.DestroyWindow(w);
}

} // namespace
