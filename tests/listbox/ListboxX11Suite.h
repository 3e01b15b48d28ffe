// What the Listbox display suites share: the Listbox test fixture on a
// private X server, with the window server turned to X11 and a second
// client standing for the person at the display.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/text/FontConfiguration.h"
#include "tests/listbox/ListboxClassSupport.h"
#include "tests/platform/X11Peer.h"
#include "tests/platform/Xvfb.h"
#include "windows/panes/WindowImp.h"
#include "windows/views/RuntimeViewWindow.h"

namespace listbox_test {

class ListboxX11Suite : public test_support::XvfbSuiteOver<ListboxTest> {
protected:
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }
    // A suite's own SetUp follows when Started().
    void SetUp() override
    {
        if (Display().empty()) GTEST_SKIP() << "Xvfb is not available";
        ListboxTest::SetUp();
        ASSERT_TRUE(platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf"));
        ASSERT_TRUE(x11_.Use(Display()));
        server_ = x11_.Server();
        ASSERT_TRUE(peer_.Connect(Display()));
    }
    // Whether SetUp reached the display; a suite's TearDown does its own
    // part only then, before this.
    bool Started() const { return server_ && !HasFatalFailure(); }
    void TearDown() override
    {
        if (!server_) return;
        ListboxTest::TearDown();
        peer_.Disconnect();
        x11_.Restore();
    }
    platform::appkit::Window* NSWindow(RuntimeView* form) { return form->mImp->GetWindowImp()->GetNSWindow(); }
    // Clicks the point of the window's content, with the key of that
    // keycode held when one is given.
    void Click(RuntimeView* form, int x, int y, uint8_t holding = 0)
    {
        const platform::appkit::Point origin = NSWindow(form)->contentOriginOnScreen();
        if (holding) peer_.Fake(XCB_KEY_PRESS, holding);
        peer_.ClickAt(int16_t(origin.x + x), int16_t(origin.y + y));
        if (holding) peer_.Fake(XCB_KEY_RELEASE, holding);
    }
    bool Until(const std::function<bool()>& done) { return test_support::DeliverUntil(*server_, done); }

    test_support::X11ServerSwap x11_;
    test_support::X11Peer peer_;
    platform::appkit::WindowServer* server_ = nullptr;
};

} // namespace listbox_test
