// The TextEdit pane in a window of the Cocoa back end: drawn by the
// window (its frame, text, selection and focus ring), and on a private
// Xvfb typed into with XTEST keys (letters, Backspace, shifted arrows,
// forward delete), clicked, and exchanging text with another client's
// clipboard through xclip both ways.
#include <ombrix/windows.h>

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/EventFocus.h"
#include "cocoa/panes/OXNSView.h"
#include "cocoa/panes/OXPaneController.h"
#include "controls/native/AppearanceSupport.h"
#include "platform/appkit/Scrap.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/appkit/x11/X11Clipboard.h"
#include "platform/appkit/x11/X11Window.h"
#include "tests/controls/PassiveControlSupport.h"
#include "tests/platform/X11Peer.h"
#include "tests/platform/Xvfb.h"
#include "platform/carbon/TextEditScrap.h"
#include "textedit/tepane/TEEditControl.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeView.h"
#include "windows/views/RuntimeViewWindow.h"

namespace control_test {
namespace {

namespace appkit = platform::appkit;
namespace carbon = platform::carbon;

struct Counts final : EditControlDelegate {
    void EditControlTextChange(EditControl*) override { ++textChanges; }
    int textChanges = 0;
};

appkit::Window* NativeOf(RuntimeView* form)
{
    Window* pane = reinterpret_cast<Window*>(form->mImp);
    return pane && pane->GetWindowImp() ? pane->GetWindowImp()->GetNSWindow() : nullptr;
}

// The pane with a view of its own in the window, as the platform's panes have.
TEEditControl* PaneInWindow(RuntimeView* form, EditControlDelegate* delegate, const char* text)
{
    Window* window = reinterpret_cast<Window*>(form->mImp);
    auto* pane = new TEEditControl(0, delegate, window, 0, {20, 20, 44, 260}, 1, FontStructure{});
    platform::objc::Ref<OXNSView> view = OXNSView::Make(appkit::Rect{}, false);
    platform::objc::Ref<OXPaneController> controller = OXPaneController::MakeWithControl(view.get(), pane);
    view->setDelegate(controller.get());
    pane->mCocoaDelegate->SetController(controller.get());
    controller->addSubView(view.get());
    controller->hasFinishedOpen();
    controller->setView(view.get());
    pane->SetText(string(text));
    return pane;
}

class TEPaneWindow : public ControlTest {
protected:
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }
    RuntimeView* OpenForm()
    {
        RuntimeView* form = MakeForm({});
        WindowMove(&form->header, 100, 100, 280, 64);
        RuntimeShowWindow(&form->header);
        return form;
    }
    void SetUp() override
    {
        ControlTest::SetUp();
        UsePassiveTestFonts();
        ResetAppearanceFlags();
        AppearanceSetup();
    }
    void TearDown() override
    {
        ControlTest::TearDown();
        ResetAppearanceFlags();
    }
    Counts counts_;
};

TEST_F(TEPaneWindow, TheWindowDrawsTheFramedPaneWithItsSelectionAndRing)
{
    RuntimeView* form = OpenForm();
    TEEditControl* pane = PaneInWindow(form, &counts_, "Hello, TextEdit pane");
    pane->SetFocus();
    pane->SetSelection(7, 15);
    NativeOf(form)->displayIfNeeded();
    ExpectWindowMatchesGolden(NativeOf(form), "tepane-window", 24);
}

// ---- Under Xvfb: a person types into the pane

class TEPaneX11 : public test_support::XvfbSuiteOver<ControlTest> {
protected:
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }
    void SetUp() override
    {
        if (xvfb_->Display().empty()) GTEST_SKIP() << "Xvfb is not available";
        ControlTest::SetUp();
        UsePassiveTestFonts();
        ASSERT_TRUE(peer_.Connect(xvfb_->Display()));
        MapSpareKeyToEAcute();
        // Connected after the mapping changed, so its keymap types é on the spare key.
        ASSERT_TRUE(swap_.Use(xvfb_->Display()));
        started_ = true;
    }
    void TearDown() override
    {
        if (!started_) return;
        for (RuntimeView* view : forms_) {
            RuntimeCloseWindow(&view->header);
            RuntimeUnlockObject(&view->header);
        }
        forms_.clear();
        peer_.Disconnect();
        swap_.Restore();
        ControlTest::TearDown();
    }
    RuntimeView* OpenForm()
    {
        RuntimeView* form = MakeForm({});
        WindowMove(&form->header, 100, 100, 280, 64);
        RuntimeShowWindow(&form->header);
        return form;
    }
    static constexpr uint8_t kSpareKey = 253;
    void MapSpareKeyToEAcute() { peer_.MapKey(kSpareKey, 0xE9); }  // eacute
    bool Deliver(const std::function<bool()>& done) { return test_support::DeliverUntil(*swap_.Server(), done, 10); }
    // The pane's point (window coordinates) on the screen.
    void ClickPane(RuntimeView* form, int x, int y)
    {
        const appkit::Rect content = NativeOf(form)->ContentOnServer();
        peer_.ClickAt(int16_t(content.origin.x + x), int16_t(content.origin.y + y));
    }
    void Shifted(uint8_t keycode)
    {
        peer_.Fake(XCB_KEY_PRESS, kShift);
        peer_.Type(keycode);
        peer_.Fake(XCB_KEY_RELEASE, kShift);
    }
    static std::string Shown(TEEditControl* pane) { return std::string(carbon::TEGetText(pane->Record())); }
    std::string Xclip(const std::string& args)
    {
        const std::string command = "DISPLAY=" + xvfb_->Display() + " timeout 10 xclip " + args + " 2>/dev/null";
        std::string text;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[256];
            while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
            pclose(pipe);
        }
        return text;
    }

    // Keycodes of the server's US layout.
    static constexpr uint8_t kShift = 50, kA = 38, kB = 56, kX = 53, kY = 29, kLeft = 113, kRight = 114,
                             kBackSpace = 22, kDelete = 119, kReturn = 36;
    test_support::X11Peer peer_;
    test_support::X11ServerSwap swap_;
    Counts counts_;
    bool started_ = false;
};

TEST_F(TEPaneX11, TypingShiftedArrowsDeletesAndTheClipboardBothWays)
{
    RuntimeView* form = OpenForm();
    TEEditControl* pane = PaneInWindow(form, &counts_, "ab");
    ASSERT_TRUE(test_support::WaitViewable(peer_, *swap_.Server(), *NativeOf(form)));
    NativeOf(form)->displayIfNeeded();

    // A click right of the text gives the pane the focus and the caret at the end.
    bool placed = false;
    for (int attempt = 0; attempt < 5 && !placed; ++attempt) {
        Deliver([] { return true; });
        ClickPane(form, 200, 32);
        placed = Deliver([&] { return GetFocusPane() == pane && pane->GetSelStart() == 2; });
    }
    ASSERT_TRUE(placed) << "focus " << (GetFocusPane() == pane) << " at " << pane->GetSelStart();
    EXPECT_TRUE(pane->Record()->active);

    peer_.Type(kX);
    peer_.Type(kY);
    ASSERT_TRUE(Deliver([&] { return Shown(pane) == "abxy"; })) << Shown(pane);
    // Return is not the pane's: nothing is typed.
    peer_.Type(kReturn);
    Shifted(kA);
    ASSERT_TRUE(Deliver([&] { return Shown(pane) == "abxyA"; })) << Shown(pane);
    // Shift-left twice selects "yA"; typing replaces it.
    Shifted(kLeft);
    Shifted(kLeft);
    ASSERT_TRUE(Deliver([&] { return pane->GetSelLength() == 2; }));
    peer_.Type(kB);
    ASSERT_TRUE(Deliver([&] { return Shown(pane) == "abxb"; })) << Shown(pane);
    // The keys arrive through the platform's character conversion: the
    // Delete key as the pane's forward delete (127), BackSpace's character
    // 0x7F as Backspace (8).
    peer_.Type(kLeft);
    peer_.Type(kLeft);
    peer_.Type(kDelete);
    ASSERT_TRUE(Deliver([&] { return Shown(pane) == "abb"; })) << Shown(pane);
    peer_.Type(kBackSpace);
    ASSERT_TRUE(Deliver([&] { return Shown(pane) == "ab"; })) << Shown(pane);
    // A letter beyond ASCII goes in as its Mac Roman byte.
    peer_.Type(kSpareKey);
    ASSERT_TRUE(Deliver([&] { return Shown(pane) == "a\x8E" "b"; })) << Shown(pane);
    EXPECT_GE(counts_.textChanges, 7);

    // Out to another client and back in from one.
    std::string error;
    std::unique_ptr<appkit::ScrapPeer> clipboard = appkit::MakeX11ScrapPeer(xvfb_->Display().c_str(), error);
    ASSERT_TRUE(clipboard) << error;
    std::unique_ptr<appkit::ScrapPeer> previous = appkit::SetScrapPeer(std::move(clipboard));
    pane->SetText(string::FromBytes("caf\xC3\xA9 au lait", 13, kEncodingUTF8));
    pane->SetSelection(0, 4);
    pane->EditCopy();
    if (access("/usr/bin/xclip", X_OK) == 0) {
        EXPECT_EQ(Xclip("-o -selection clipboard"), "caf\xC3\xA9");
        // xclip's background child takes the clipboard a moment later.
        const std::string put = "printf 'th\\303\\251' | DISPLAY=" + xvfb_->Display() +
                                " xclip -i -selection clipboard >/dev/null 2>&1";
        ASSERT_EQ(std::system(put.c_str()), 0);
        ASSERT_TRUE(test_support::RunUntil([] { return carbon::TEGetScrapText() == std::optional<std::string>("th\x8E"); }));
        pane->SetSelection(5, 7);
        pane->EditPaste();
        EXPECT_EQ(Shown(pane), "caf\x8E th\x8E lait");
    }
    appkit::SetScrapPeer(std::move(previous));
}

} // namespace
} // namespace control_test
