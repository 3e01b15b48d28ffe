// The data control on a private Xvfb: XTEST clicks on the next and last
// buttons show those rows in the bound controls, and the window read back
// from the X server equals the headless render of the same window.
#include <ombrix/datacontrol.h>
#include <ombrix/windows.h>

#include <xcb/xcb.h>

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "app/EventFocus.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "tests/controls/DataControlTestSupport.h"
#include "tests/platform/X11Peer.h"
#include "tests/platform/Xvfb.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace datacontrol_test {
namespace {

namespace appkit = platform::appkit;

class DataControlX11 : public test_support::XvfbSuiteOver<DataControlTest> {
protected:
    void SetUp() override
    {
        if (Display().empty()) GTEST_SKIP() << "Xvfb is not available";
        DataControlTest::SetUp();
        ASSERT_TRUE(x11_.Use(Display()));
        server_ = x11_.Server();
        ASSERT_TRUE(peer_.Connect(Display()));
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
        peer_.Disconnect();
        x11_.Restore();
        DataControlTest::TearDown();
    }
    RuntimeView* Shown()
    {
        MakeDatabase({"Ada|1", "Bob|0", "Cy|T", "Di|", "Ed|true"}, kSqliteScrollingCursor);
        // Sized by its Layout event, so the native window is made at that size.
        RuntimeClass* sized = control_test::PlacedForm<100, 100, 300, 200>("DataControlX11Form");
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
        peer_.ClickAt(int16_t(content.origin.x + x), int16_t(content.origin.y + y));
    }
    bool DeliverUntil(const std::function<bool()>& done) { return test_support::DeliverUntil(*server_, done); }
    bool Logged(const std::string& line) const
    {
        for (const std::string& l : Events())
            if (l == line) return true;
        return false;
    }
    // The pixels of the window on the X server that differ from the golden
    // image by more than the tolerance in a channel; -1 when either cannot be read.
    long DifferingFrom(const std::string& name)
    {
        const xcb_window_t xw = test_support::XWindowOf(*server_, *Native());
        if (!xw) return -1;
        const std::string golden = std::string(OMBRIX_SOURCE_DIR) + "/tests/controls/golden/" + name + ".png";
        cairo_surface_t* expected = cairo_image_surface_create_from_png(golden.c_str());
        long differing = -1;
        if (cairo_surface_status(expected) == CAIRO_STATUS_SUCCESS) {
            const std::vector<uint32_t> shown = peer_.ReadBack(xw, cairo_image_surface_get_width(expected),
                                                               cairo_image_surface_get_height(expected));
            if (!shown.empty()) differing = test_support::DifferingPixels(shown, test_support::SurfacePixels(expected), 24);
        }
        cairo_surface_destroy(expected);
        return differing;
    }

    test_support::X11ServerSwap x11_;
    test_support::X11Peer peer_;
    appkit::WindowServer* server_ = nullptr;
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
