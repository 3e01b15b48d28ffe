// Labels, a group box and the shapes on a private Xvfb: XTEST clicks reach
// each control's handlers, a drag across a selectable label and Ctrl+C put
// the text where xclip reads it, and the window read back from the X server
// equals the headless render of the same window.
#include <ombrix/passivecontrols.h>
#include <ombrix/windows.h>

#include <xcb/xcb.h>

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "app/EventFocus.h"
#include "platform/appkit/Scrap.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/appkit/x11/X11Clipboard.h"
#include "platform/appkit/x11/X11Window.h"
#include "tests/controls/PassiveControlSupport.h"
#include "tests/platform/X11Peer.h"
#include "tests/platform/Xvfb.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace control_test {
namespace {

namespace appkit = platform::appkit;

// Plays two X clients against each other. The toolkit draws its forms on the Xvfb display through
// server_, while peer_ is a second connection that injects pointer and key events and reads pixels
// back. An injected event reaches a handler only when server_ delivers it, so the tests send input
// first and then wait in DeliverUntil for the expected log line.
class PassiveX11 : public test_support::XvfbSuiteOver<ControlTest> {
protected:
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }
    void SetUp() override
    {
        // A skip ends SetUp at once and GoogleTest still calls TearDown, which is why started_
        // exists: it stays false here and TearDown then leaves untouched what was not set up.
        if (xvfb_->Display().empty()) GTEST_SKIP() << "Xvfb is not available";
        ControlTest::SetUp();
        PassiveClassesOf();
        UsePassiveTestFonts();
        // The MouseDown handlers answer true, and the tests expect MouseUp and MouseDrag on a
        // control whose MouseDown answered so.
        MouseDownAnswer() = true;
        ASSERT_TRUE(x11_.Use(xvfb_->Display()));
        server_ = x11_.Server();
        ASSERT_TRUE(peer_.Connect(xvfb_->Display()));
        started_ = true;
    }
    void TearDown() override
    {
        if (!started_) return;
        // Forms close before the peer disconnects and x11_ restores the earlier server, because
        // their native windows belong to the swapped-in one. Closing and unlocking are separate
        // steps: the unlock gives back the reference from RuntimeNewObject.
        ReleaseMouse();
        for (RuntimeView* view : forms_) {
            RuntimeCloseWindow(&view->header);
            RuntimeUnlockObject(&view->header);
        }
        forms_.clear();
        peer_.Disconnect();
        x11_.Restore();
        ControlTest::TearDown();
    }
    RuntimeView* Form()
    {
        // Sized by its Layout event, so the native window is made at that size.
        RuntimeClass* sized = PlacedForm<100, 100, 300, 200>("PassiveX11Form");
        SetLayout(PassiveLayout());
        RuntimeObject* o = RuntimeNewObject(sized);
        WindowDefaultConstructor(o);
        auto* form = reinterpret_cast<RuntimeView*>(o);
        // Listed before it is shown, so TearDown closes the form even when a later step of the
        // test fails.
        forms_.push_back(form);
        RuntimeShowWindow(&form->header);
        // Draws now and syncs with the X server, so that clicks and the read-back meet a finished
        // window. The log is cleared afterwards because opening the window may have added lines of
        // its own.
        Native(form)->displayIfNeeded();
        server_->Sync();
        Log().clear();
        return form;
    }
    appkit::Window* Native(RuntimeView* form)
    {
        // Null until the form has a pane with a native window, so this gives a window only after
        // RuntimeShowWindow.
        Window* pane = reinterpret_cast<Window*>(form->mImp);
        return pane && pane->GetWindowImp() ? pane->GetWindowImp()->GetNSWindow() : nullptr;
    }
    // A point of the window's content (y down) on the screen.
    std::pair<int16_t, int16_t> Screen(RuntimeView* form, int x, int y)
    {
        // The origin is asked for on each call, not remembered, so a window placed elsewhere still
        // gets its clicks. With the content at 100,100, the point 30,50 becomes 130,150. X pointer
        // coordinates are signed 16-bit numbers, hence the casts.
        const appkit::Rect content = Native(form)->ContentOnServer();
        return {int16_t(content.origin.x + x), int16_t(content.origin.y + y)};
    }
    void Move(RuntimeView* form, int x, int y)
    {
        auto [sx, sy] = Screen(form, x, y);
        peer_.MoveTo(sx, sy);
    }
    // Detail 1 is the left button in X. The event lands wherever the pointer is, so Move has to
    // come first.
    void Button(uint8_t type) { peer_.Fake(type, 1); }
    void Key(uint8_t type, uint8_t code) { peer_.Fake(type, code); }
    bool DeliverUntil(const std::function<bool()>& done) { return test_support::DeliverUntil(*server_, done, 5); }
    bool Logged(const std::string& line) const
    {
        for (const std::string& l : Log())
            if (l == line) return true;
        return false;
    }

    test_support::X11ServerSwap x11_;
    test_support::X11Peer peer_;
    appkit::WindowServer* server_ = nullptr;
    bool started_ = false;
};

TEST_F(PassiveX11, XTestClicksReachEachControl)
{
    RuntimeView* form = Form();
    // x and y are points of the window's content, while the logged numbers count from the
    // control's own corner. 30,50 logged as 10 10 puts the label's corner at 20,40, and 245,90
    // logged as 36 71 puts the line's at 209,19.
    struct Case {
        int x, y;
        const char* down;
        const char* up;
    } cases[] = {
        {30, 50, "Label:MouseDown 10 10", "Label:MouseUp 10 10"},
        {15, 100, "Box:MouseDown 5 90", "Box:MouseUp 5 90"},
        {30, 150, "Rect:MouseDown 20 20", "Rect:MouseUp 20 20"},
        {100, 150, "Round:MouseDown 30 20", "Round:MouseUp 30 20"},
        {165, 150, "Oval:MouseDown 25 20", "Oval:MouseUp 25 20"},
        {245, 90, "Line:MouseDown 36 71", "Line:MouseUp 36 71"},
    };
    for (const Case& c : cases) {
        Log().clear();
        Move(form, c.x, c.y);
        Button(XCB_BUTTON_PRESS);
        Button(XCB_BUTTON_RELEASE);
        // The release is sent last, so once its line is there the whole click has been handled.
        // The comparison after it is exact: an extra line, such as one from a neighbouring
        // control, fails the case.
        ASSERT_TRUE(DeliverUntil([&] { return Logged(c.up); })) << c.down << " log " << (Log().empty() ? "" : Log()[0]);
        EXPECT_EQ(Log(), (std::vector<std::string>{c.down, c.up}));
    }
    // A drag held on the rectangle reaches it as MouseDrag.
    Log().clear();
    // The rectangle's corner is at 10,130, so moving to 40,155 with the button down has to read 30
    // 25 in both the drag and the release.
    Move(form, 30, 150);
    Button(XCB_BUTTON_PRESS);
    Move(form, 40, 155);
    Button(XCB_BUTTON_RELEASE);
    ASSERT_TRUE(DeliverUntil([&] { return Logged("Rect:MouseUp 30 25"); }));
    EXPECT_TRUE(Logged("Rect:MouseDrag 30 25"));
}

TEST_F(PassiveX11, ADragAcrossASelectableLabelAndCtrlCReachXclip)
{
    RuntimeView* form = Form();
    RuntimeControl* label = Get(form, "Label");
    staticSelectableSetter(&label->header, 0, true);
    std::string error;
    std::unique_ptr<appkit::ScrapPeer> peer = appkit::MakeX11ScrapPeer(xvfb_->Display().c_str(), error);
    ASSERT_TRUE(peer) << error;
    // The peer that was installed comes back here and is put back at the end of the test.
    std::unique_ptr<appkit::ScrapPeer> previous = appkit::SetScrapPeer(std::move(peer));
    // With the scrap emptied, a Unicode flavor found later can only come from the copy.
    appkit::ClearCurrentScrap();
    // Measured from the label's corner at 20,40, the drag runs from 2,5 over 20,5 to 40,5. The
    // button stays down across both moves, so they extend a selection.
    Move(form, 22, 45);
    Button(XCB_BUTTON_PRESS);
    Move(form, 40, 45);
    Move(form, 60, 45);
    Button(XCB_BUTTON_RELEASE);
    ASSERT_TRUE(DeliverUntil([&] { return Logged("Label:MouseUp 40 5"); }));
    // Control (keycode 37) with C (54): Control is the command key here.
    Key(XCB_KEY_PRESS, 37);
    // C goes down and up while Control is still held, since the order of the events is what makes
    // it a command.
    Key(XCB_KEY_PRESS, 54);
    Key(XCB_KEY_RELEASE, 54);
    Key(XCB_KEY_RELEASE, 37);
    bool copied = false;
    DeliverUntil([&] {
        copied = appkit::GetScrapFlavor(appkit::kScrapFlavorUnicode).has_value();
        return copied;
    });
    ASSERT_TRUE(copied);
    // xclip is a separate process, so this reads the text as another program would. The time limit
    // matters because fread waits until xclip closes its output. With error output dropped, an
    // xclip that cannot run shows up as empty text.
    const std::string command = "DISPLAY=" + xvfb_->Display() + " timeout 10 xclip -o -selection clipboard 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string text;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    pclose(pipe);
    // Where the selection ends depends on the width of the letters, so any beginning of the
    // caption from four letters up passes: "Name: A" would do. This check also rules out empty
    // text, which the next one would accept.
    EXPECT_EQ(text.substr(0, 4), "Name");
    EXPECT_EQ(text, std::string("Name: Ada Lovelace").substr(0, text.size()));
    appkit::SetScrapPeer(std::move(previous));
}

TEST_F(PassiveX11, TheWindowReadBackEqualsTheHeadlessRender)
{
    RuntimeView* form = Form();
    appkit::Window* window = Native(form);
    // The toolkit's window number is not the X one, so it is translated first. In X, 0 means no
    // window.
    const xcb_window_t xw = appkit::X11WindowOf(*server_, window->ServerWindow());
    ASSERT_NE(xw, 0u);
    const std::string golden = std::string(OMBRIX_SOURCE_DIR) + "/tests/controls/golden/passive-window.png";
    // The headless render is the stored golden image, not something drawn here. Cairo returns an
    // error surface, not null, for a file it cannot read, so the status is what to check. The
    // image's size then decides how much of the window is read back.
    cairo_surface_t* expected = cairo_image_surface_create_from_png(golden.c_str());
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS);
    const int w = cairo_image_surface_get_width(expected), h = cairo_image_surface_get_height(expected);
    const std::vector<uint32_t> got = peer_.ReadBack(xw, w, h);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(test_support::DifferingPixels(got, test_support::SurfacePixels(expected), 24), 0);
    cairo_surface_destroy(expected);
}

} // namespace
} // namespace control_test
