// The self-drawn combo box on a private Xvfb (no window manager), built
// directly in a window and worked with XTEST: a click into its field, typed
// letters completed from the rows, Down opening the list window below, a
// click on a row picking it; both windows then read back from the display
// as their own backing stores drew them. No sleeps: events are delivered
// until the combo box shows the change, under a watchdog.
#include <xcb/xcb.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/EventFocus.h"
#include "listbox/RuntimeListbox.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/text/FontConfiguration.h"
#include "tests/controls/CustomComboBoxSupport.h"
#include "tests/controls/PassiveControlSupport.h"
#include "tests/platform/X11Peer.h"
#include "tests/platform/Xvfb.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace combo_test {
namespace {

namespace appkit = platform::appkit;

// The keycodes of Xvfb's default (US) keymap.
constexpr uint8_t kA = 38, kP = 33, kR = 27, kDown = 116;

class X11CustomCombo : public test_support::XvfbSuiteOver<CustomComboTest> {
protected:
    void SetUp() override
    {
        if (xvfb_->Display().empty()) GTEST_SKIP() << "Xvfb is not available";
        CustomComboTest::SetUp();
        ASSERT_TRUE(platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf"));
        ASSERT_TRUE(x11_.Use(xvfb_->Display()));
        server_ = x11_.Server();
        ASSERT_TRUE(peer_.Connect(xvfb_->Display()));
    }
    void TearDown() override
    {
        if (!server_) return;
        ReleaseMouse();
        CustomComboTest::TearDown();
        peer_.Disconnect();
        x11_.Restore();
    }
    appkit::Window* Native(Window* window) { return window->GetWindowImp()->GetNSWindow(); }
    // A click at a point of the window's content, in the display's coordinates.
    void ClickIn(Window* window, int x, int y)
    {
        const appkit::Point origin = Native(window)->contentOriginOnScreen();
        peer_.ClickAt(int16_t(origin.x + x), int16_t(origin.y + y));
    }
    bool Until(const std::function<bool()>& done) { return test_support::DeliverUntil(*server_, done); }
    // What the display shows of the window is what its backing drew.
    void ExpectShownAsDrawn(Window* window)
    {
        appkit::Window* native = Native(window);
        native->display();
        server_->Sync();
        Rect r;
        window->GetWindowBounds(r);
        const int w = r.right - r.left, h = r.bottom - r.top;
        const std::vector<uint32_t> shown = peer_.ReadBack(test_support::XWindowOf(*server_, *native), w, h);
        const std::vector<uint32_t> drawn = test_support::BackingPixels(*native);
        ASSERT_EQ(shown.size(), drawn.size());
        EXPECT_EQ(test_support::DifferingPixels(shown, drawn, 2), 0) << w << "x" << h;
    }

    test_support::X11ServerSwap x11_;
    test_support::X11Peer peer_;
    appkit::WindowServer* server_ = nullptr;
};

TEST_F(X11CustomCombo, TypingCompletesDownOpensTheListAndAClickPicksARow)
{
    const PinnedSystemVersion version(0x1040);
    RuntimeView* form = WithRows({"apple", "apricot", "Banana", "cherry", "damson"});
    CustomComboBox* pane = Pane(form);
    auto* window = reinterpret_cast<Window*>(form->mImp);
    window->SelectWindow();
    ASSERT_TRUE(test_support::WaitViewable(peer_, *server_, *Native(window)));

    // A click into the field gives it the keys.
    const Rect edit = pane->Edit()->mBounds;
    ClickIn(window, edit.left + 20, (edit.top + edit.bottom) / 2);
    ASSERT_TRUE(Until([&] { return GetFocusPane() == pane->Edit(); }));
    for (uint8_t key : {kA, kP, kR}) peer_.Type(key);
    ASSERT_TRUE(Until([&] { return Text(form) == "apricot"; }));
    EXPECT_EQ(RuntimeComboBoxSelStartGetter(Combo(form), 0), 3);
    EXPECT_EQ(RuntimeComboBoxSelLengthGetter(Combo(form), 0), 4);
    ExpectShownAsDrawn(window);

    // Down opens the list window below the control.
    peer_.Type(kDown);
    ASSERT_TRUE(Until([&] { return pane->IsListOpen(); }));
    Window* list = pane->ListWindow();
    ASSERT_TRUE(test_support::WaitViewable(peer_, *server_, *Native(list)));
    Rect content, below;
    window->GetWindowBounds(content);
    list->GetWindowBounds(below);
    EXPECT_EQ(below.top, content.top + pane->mBounds.bottom);
    EXPECT_EQ(below.left, content.left + pane->mBounds.left + 1);
    ExpectShownAsDrawn(list);
    // The screen around the form, as the display shows it, is the headless
    // picture of the open list.
    Native(window)->display();
    Native(list)->display();
    server_->Sync();
    const int screenW = content.left + 300, screenH = content.top + 200;
    const std::vector<uint32_t> screen = peer_.ReadBack(peer_.Root(), screenW, screenH);
    ASSERT_EQ(screen.size(), size_t(screenW) * size_t(screenH));
    cairo_surface_t* crop = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 300, 200);
    cairo_surface_flush(crop);
    for (int y = 0; y < 200; ++y)
        std::copy_n(screen.begin() + long(content.top + y) * screenW + content.left, 300,
                    reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(crop) + y * cairo_image_surface_get_stride(crop)));
    cairo_surface_mark_dirty(crop);
    const std::string shown = control_test::ArtifactPath("x11-custom-combo-open.png");
    ASSERT_EQ(cairo_surface_write_to_png(crop, shown.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(crop);
    popup_test::ExpectPNGMatchesGolden(shown, "custom-combo-open", 2);

    // A click on the fourth row picks it: the text, one Change, the list closed.
    control_test::Log().clear();
    const long h = pane->List()->GetRowHeight(-1);
    ClickIn(list, 20, int(h * 3 + h / 2) + 1);
    ASSERT_TRUE(Until([&] { return !pane->IsListOpen() && Text(form) == "cherry"; }));
    const std::vector<std::string> events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "C:Change 3"), 1);
    ASSERT_TRUE(Until([&] { return GetFocusPane() == pane->Edit(); }));
}

} // namespace
} // namespace combo_test
