// What the display suites of the control tests share: a private X server,
// a second client standing for the person at it, the window server turned
// to X11 when a test asks (UseX11), and the one form a test shows there,
// with its controls by name and points of their views on the screen.
#pragma once

#include <ombrix/windows.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "app/EventQueue.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/text/FontConfiguration.h"
#include "tests/controls/ControlTestSupport.h"
#include "tests/platform/X11Peer.h"
#include "tests/platform/Xvfb.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeView.h"

namespace control_test {

class X11FormSuite : public test_support::XvfbSuite {
protected:
    // The test fonts, the event queue and the second client; a suite's own
    // SetUp follows unless this skipped or failed.
    void SetUp() override
    {
        XvfbSuite::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf"));
        InstallEventQueue();
        ASSERT_TRUE(peer_.Connect(Display()));
    }
    bool SetUpStopped() { return IsSkipped() || HasFatalFailure(); }
    void TearDown() override
    {
        CloseForm();
        peer_.Disconnect();
        x11_.Restore();
        server_ = nullptr;
    }
    void UseX11()
    {
        ASSERT_TRUE(x11_.Use(Display()));
        server_ = x11_.Server();
    }

    // A form of the class with the controls SetLayout gave, not shown yet.
    RuntimeView* NewForm(RuntimeClass* cls)
    {
        RuntimeObject* o = RuntimeNewObject(cls);
        WindowDefaultConstructor(o);
        form_ = reinterpret_cast<RuntimeView*>(o);
        return form_;
    }
    // Shows the form as the key window and draws it.
    void ShowForm()
    {
        RuntimeShowWindow(&form_->header);
        Native()->makeKeyAndOrderFront(nullptr);
        Native()->display();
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
    platform::appkit::Window* Native()
    {
        return reinterpret_cast<Window*>(form_->mImp)->GetWindowImp()->GetNSWindow();
    }
    // A point of a view (its own y-down coordinates) on the screen.
    std::pair<int16_t, int16_t> ScreenPoint(platform::appkit::View* view, platform::appkit::Point local)
    {
        const platform::appkit::Point base = view->convertPointToView(local, nullptr);
        const platform::appkit::Point origin = Native()->contentOriginOnScreen();
        return {int16_t(origin.x + base.x), int16_t(origin.y + Native()->contentSize().height - base.y)};
    }
    bool WaitViewable() { return test_support::WaitViewable(peer_, *x11_.Server(), *Native()); }
    // Delivers the display's events, or runs the run loop, until the
    // condition holds; prints the log when it never does.
    bool DeliverUntil(const std::function<bool()>& done)
    {
        return test_support::DeliverUntil(*x11_.Server(), done) || PrintLog();
    }
    bool RunUntil(const std::function<bool()>& done) { return test_support::RunUntil(done) || PrintLog(); }

    test_support::X11Peer peer_;
    test_support::X11ServerSwap x11_;
    platform::appkit::WindowServer* server_ = nullptr;
    RuntimeView* form_ = nullptr;

private:
    static bool PrintLog()
    {
        for (const std::string& line : Log()) std::fprintf(stderr, "  logged %s\n", line.c_str());
        return false;
    }
};

} // namespace control_test
