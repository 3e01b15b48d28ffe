// The data control on a private Xvfb: XTEST clicks on the next and last
// buttons show those rows in the bound controls, and the window read back
// from the X server equals the headless render of the same window.
#include <ombrix/datacontrol.h>
#include <ombrix/windows.h>

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cairo.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/EventFocus.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/appkit/x11/X11Window.h"
#include "tests/controls/DataControlTestSupport.h"
#include "tests/controls/PassiveControlSupport.h"
#include "tests/platform/Xvfb.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace datacontrol_test {
namespace {

namespace appkit = platform::appkit;

class DataControlX11 : public DataControlTest {
protected:
    static void SetUpTestSuite()
    {
        control_test::ControlTest::SetUpTestSuite();
        xvfb_ = new test_support::Xvfb;
    }
    static void TearDownTestSuite()
    {
        delete xvfb_;
        xvfb_ = nullptr;
    }
    void SetUp() override
    {
        if (xvfb_->Display().empty()) GTEST_SKIP() << "Xvfb is not available";
        DataControlTest::SetUp();
        std::string error;
        std::unique_ptr<appkit::WindowServer> x11 = appkit::MakeX11WindowServer(xvfb_->Display().c_str(), error);
        ASSERT_TRUE(x11) << error;
        server_ = x11.get();
        headless_ = appkit::SetWindowServer(std::move(x11));
        peer_ = xcb_connect(xvfb_->Display().c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(peer_));
        root_ = xcb_setup_roots_iterator(xcb_get_setup(peer_)).data->root;
        started_ = true;
    }
    void TearDown() override
    {
        if (!started_) return;
        ReleaseMouse();
        for (RuntimeView* view : forms_) {
            RuntimeCloseWindow(&view->header);
            RuntimeUnlockObject(&view->header);
        }
        forms_.clear();
        if (peer_) xcb_disconnect(peer_);
        appkit::SetWindowServer(std::move(headless_));
        DataControlTest::TearDown();
    }
    // The form sized by its Layout event, so the native window is made at that size.
    static void SizedLayout(RuntimeObject* self)
    {
        windowPosSetter(self, 0, 100);
        windowPosSetter(self, 1, 100);
        windowPosSetter(self, 2, 300);
        windowPosSetter(self, 3, 200);
    }
    RuntimeView* Shown()
    {
        MakeDatabase({"Ada|1", "Bob|0", "Cy|T", "Di|", "Ed|true"}, kSqliteScrollingCursor);
        static RuntimeClass* sized = control_test::Subclass("DataControlX11Form", control_test::TestClasses().form,
                                                            {{"Layout", RuntimeCode(&SizedLayout)}});
        control_test::SetLayout(Layout());
        RuntimeObject* o = RuntimeNewObject(sized);
        WindowDefaultConstructor(o);
        auto* form = reinterpret_cast<RuntimeView*>(o);
        forms_.push_back(form);
        Adopt(form);
        RuntimeShowWindow(&form->header);
        Native()->displayIfNeeded();
        server_->Sync();
        return form;
    }
    appkit::Window* Native()
    {
        Window* pane = reinterpret_cast<Window*>(form_->mImp);
        return pane && pane->GetWindowImp() ? pane->GetWindowImp()->GetNSWindow() : nullptr;
    }
    void ClickAt(int x, int y)
    {
        const appkit::Rect content = Native()->ContentOnServer();
        xcb_test_fake_input(peer_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, int16_t(content.origin.x + x),
                            int16_t(content.origin.y + y), 0);
        xcb_test_fake_input(peer_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(peer_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    bool DeliverUntil(const std::function<bool()>& done)
    {
        xcb_flush(peer_);
        for (;;) {
            appkit::DeliverServerEvents();
            if (done()) return true;
            pollfd p{server_->EventDescriptor(), POLLIN, 0};
            if (poll(&p, 1, 5000) <= 0) return false;
        }
    }
    bool Logged(const std::string& line) const
    {
        for (const std::string& l : Events())
            if (l == line) return true;
        return false;
    }
    // The pixels of the window on the X server that differ from the golden image.
    int DifferingFrom(const std::string& name)
    {
        const xcb_window_t xw = appkit::X11WindowOf(*server_, Native()->ServerWindow());
        if (!xw) return -1;
        const std::string golden = std::string(OMBRIX_SOURCE_DIR) + "/tests/controls/golden/" + name + ".png";
        cairo_surface_t* expected = cairo_image_surface_create_from_png(golden.c_str());
        if (cairo_surface_status(expected) != CAIRO_STATUS_SUCCESS) return -1;
        const int w = cairo_image_surface_get_width(expected), h = cairo_image_surface_get_height(expected);
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            peer_, xcb_get_image(peer_, XCB_IMAGE_FORMAT_Z_PIXMAP, xw, 0, 0, uint16_t(w), uint16_t(h), ~0u), nullptr);
        int differing = -1;
        if (image && xcb_get_image_data_length(image) == w * h * 4) {
            differing = 0;
            const auto* got = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
            const unsigned char* want = cairo_image_surface_get_data(expected);
            const int stride = cairo_image_surface_get_stride(expected);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    uint32_t p;
                    std::memcpy(&p, want + y * stride + 4 * x, 4);
                    differing += !control_test::Near(got[y * w + x] & 0xFFFFFF, p & 0xFFFFFF, 24);
                }
        }
        free(image);
        cairo_surface_destroy(expected);
        return differing;
    }

    static inline test_support::Xvfb* xvfb_ = nullptr;
    appkit::WindowServer* server_ = nullptr;
    std::unique_ptr<appkit::WindowServer> headless_;
    xcb_connection_t* peer_ = nullptr;
    xcb_window_t root_ = 0;
    bool started_ = false;
};

TEST_F(DataControlX11, XTestClicksOnNextAndLastShowThoseRows)
{
    Shown();
    ClickAt(10 + 175, 20);  // next
    ASSERT_TRUE(DeliverUntil([&] { return Logged("Reposition 2"); }));
    EXPECT_EQ(Caption("Name"), "Bob");
    EXPECT_FALSE(Checked());
    Native()->displayIfNeeded();
    server_->Sync();
    EXPECT_EQ(DifferingFrom("datacontrol-window"), 0);
    ClickAt(10 + 195, 20);  // last
    ASSERT_TRUE(DeliverUntil([&] { return Logged("Reposition 5"); }));
    EXPECT_EQ(Caption("Name"), "Ed");
    EXPECT_TRUE(Checked());
    Native()->displayIfNeeded();
    server_->Sync();
    EXPECT_EQ(DifferingFrom("datacontrol-window-last"), 0);
}

} // namespace
} // namespace datacontrol_test
