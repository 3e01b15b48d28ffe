// The edit pane on a window of a private Xvfb, worked with XTEST: a click
// puts the caret, typed keys (a non-ASCII one through a spare keycode
// mapped to it) reach the text, a drag selects, Control-C copies for
// xclip to read, text xclip puts is pasted with Control-V, and the window
// read back from the display equals what its backing drew (also written
// as a PNG). Events are delivered until the pane shows the change, under
// a watchdog; no sleeps.
#include "AtsuPaneSupport.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/EventFocus.h"
#include "cocoa/panes/OXNSView.h"
#include "cocoa/panes/OXPaneController.h"
#include "platform/appkit/Scrap.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/appkit/x11/X11Clipboard.h"
#include "platform/text/FontConfiguration.h"
#include "tests/platform/X11Peer.h"
#include "tests/platform/Xvfb.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowImp.h"

namespace atsupane {
namespace {

namespace appkit = platform::appkit;

constexpr uint8_t kControlKeycode = 37, kShiftKeycode = 50, kSpareKey = 253;
constexpr uint8_t kKeyA = 38, kKeyB = 56, kKeyC = 54, kKeyV = 55;

// Copies and pastes on Control-C and Control-V, as the edit router's menu
// commands do for an EditField.
struct ClipboardKeys : Recorder {
    bool EditControlHandleKeyPress(EditControl* pane, unsigned char ch, unsigned char, short modifiers) override
    {
        if (!(modifiers & 0x100)) return false;
        if (ch == 'c') pane->EditCopy();
        else if (ch == 'v') pane->EditPaste();
        else return false;
        return true;
    }
};

std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

class PaneX11 : public test_support::XvfbSuiteOver<PaneTest> {
protected:
    void SetUp() override
    {
        if (Display().empty()) GTEST_SKIP() << "Xvfb is not available";
        PaneTest::SetUp();
        ASSERT_TRUE(platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/tests/textedit/atsui-fonts.conf"));
        ASSERT_TRUE(peer_.Connect(Display()));
        MapSpareKeyToEAcute();
        // Connected after the mapping changed, so its keymap types é on the spare key.
        ASSERT_TRUE(x11_.Use(Display()));
        server_ = x11_.Server();
        std::string error;
        std::unique_ptr<appkit::ScrapPeer> scrap = appkit::MakeX11ScrapPeer(Display().c_str(), error);
        ASSERT_TRUE(scrap) << error;
        previousScrap_ = appkit::SetScrapPeer(std::move(scrap));
        started_ = true;
    }
    void TearDown() override
    {
        if (!started_) return;
        ReleaseMouse();
        SetFocusPane(nullptr);
        delete window_;
        window_ = nullptr;
        appkit::SetScrapPeer(std::move(previousScrap_));
        peer_.Disconnect();
        x11_.Restore();
    }
    void MapSpareKeyToEAcute() { peer_.MapKey(kSpareKey, 0xE9); }  // eacute
    // The pane on a shown window, with a view of its own as the platform's
    // control classes give their panes.
    AtsuEditControl* ShowPane()
    {
        window_ = new PaneWindow(Rect{100, 100, 260, 420});
        FontStructure font;
        font.name = string("DejaVu Sans");
        font.size = 14;
        AtsuEditControl* pane =
            newAtsuEditControl(&keys_, window_, 0, Rect{10, 10, 150, 310}, true, font, true, true, false);
        pane->setMultiline(true);
        platform::objc::Ref<OXNSView> view = OXNSView::Make(appkit::Rect{}, false);
        platform::objc::Ref<OXPaneController> controller = OXPaneController::MakeWithControl(view.get(), pane);
        view->setDelegate(controller.get());
        pane->mCocoaDelegate->SetController(controller.get());
        controller->addSubView(view.get());
        controller->hasFinishedOpen();
        controller->setView(view.get());
        // The scroll bar was made before the pane had its view: it moves into it.
        if (pane->mVScroller) pane->mVScroller->ReassignParent(pane);
        window_->ShowWindow();
        window_->SelectWindow();
        Native()->display();
        return pane;
    }
    appkit::Window* Native() { return window_->GetWindowImp()->GetNSWindow(); }
    void At(int x, int y, int16_t* sx, int16_t* sy)
    {
        const appkit::Point origin = Native()->contentOriginOnScreen();
        *sx = int16_t(origin.x + x);
        *sy = int16_t(origin.y + y);
    }
    void Tap(uint8_t code, uint8_t holding = 0)
    {
        if (holding) peer_.Fake(XCB_KEY_PRESS, holding);
        peer_.Type(code);
        if (holding) peer_.Fake(XCB_KEY_RELEASE, holding);
    }
    bool Until(const std::function<bool()>& done) { return test_support::DeliverUntil(*server_, done); }
    // The point inside the character at offset, in window coordinates.
    void PointOf(AtsuEditControl* pane, uint32_t offset, int* x, int* y)
    {
        int cx = 0, cy = 0;
        pane->GetCharXY(offset, &cx, &cy);
        *x = pane->AtsuEdit::mBounds.left + cx + 1;
        *y = pane->AtsuEdit::mBounds.top + 8;
    }

    test_support::X11ServerSwap x11_;
    test_support::X11Peer peer_;
    appkit::WindowServer* server_ = nullptr;
    std::unique_ptr<appkit::ScrapPeer> previousScrap_;
    ClipboardKeys keys_;
    bool started_ = false;
};

TEST_F(PaneX11, TypingClicksDragsCopyAndPaste)
{
    AtsuEditControl* pane = ShowPane();
    ASSERT_TRUE(test_support::WaitViewable(peer_, *server_, *Native()));
    pane->SetText(string("abc"));
    Native()->display();

    // A click right of the text puts the caret at its end (made again, a
    // few times at most, while the window's place settles).
    bool placed = false;
    for (int attempt = 0; attempt < 5 && !placed; ++attempt) {
        int16_t sx, sy;
        At(250, 20, &sx, &sy);
        peer_.ClickAt(sx, sy);
        placed = Until([&] { return GetFocusPane(false) == pane && pane->GetSelStart() == 3; });
    }
    ASSERT_TRUE(placed) << Text(pane) << " at " << pane->GetSelStart();

    // é on the spare key, then a and b as the layout gives them.
    Tap(kSpareKey);
    Tap(kKeyA);
    Tap(kKeyB);
    ASSERT_TRUE(Until([&] { return Text(pane) == "abc\xC3\xA9" "ab"; })) << Text(pane);
    EXPECT_GE(keys_.textChanges, 3);

    // A drag from the start of "b" in "abc" to after "é" selects "cé"... from offset 2 to 4.
    int x0, y0, x1, y1;
    PointOf(pane, 2, &x0, &y0);
    PointOf(pane, 4, &x1, &y1);
    int16_t sx0, sy0, sx1, sy1;
    At(x0 - 1, y0, &sx0, &sy0);
    At(x1 - 1, y1, &sx1, &sy1);
    peer_.MoveTo(sx0, sy0);
    peer_.Press();
    peer_.MoveTo(int16_t(sx0 + 3), sy0);
    peer_.MoveTo(sx1, sy1);
    peer_.Release();
    ASSERT_TRUE(Until([&] { return pane->GetSelStart() == 2 && pane->GetSelEnd() == 4; }))
        << pane->GetSelStart() << ".." << pane->GetSelEnd();

    // Control-C: xclip reads the selection from the CLIPBOARD.
    Tap(kKeyC, kControlKeycode);
    ASSERT_TRUE(Until([] { return appkit::GetScrapFlavor(appkit::kScrapFlavorUnicode).has_value(); }));
    EXPECT_EQ(RunCommand("DISPLAY=" + Display() + " timeout 10 xclip -o -selection clipboard 2>/dev/null"),
              "c\xC3\xA9");

    // xclip puts text; Control-V pastes it over the selection.
    RunCommand("printf 'XY\xC3\xBC' | DISPLAY=" + Display() +
               " timeout 20 xclip -i -selection clipboard >/dev/null 2>&1 &");
    const std::string copied = appkit::GetScrapFlavor(appkit::kScrapFlavorUnicode).value_or("");
    ASSERT_TRUE(test_support::RunUntil([&] {
        const std::optional<std::string> text = appkit::GetScrapFlavor(appkit::kScrapFlavorUnicode);
        return text && *text != copied;
    }));
    Tap(kKeyV, kControlKeycode);
    ASSERT_TRUE(Until([&] { return Text(pane) == "abXY\xC3\xBC" "ab"; })) << Text(pane);

    // What the display shows is what the window drew.
    Native()->display();
    server_->Sync();
    const std::vector<uint32_t> shown = peer_.ReadBack(test_support::XWindowOf(*server_, *Native()), 320, 160);
    const std::vector<uint32_t> drawn = test_support::BackingPixels(*Native());
    ASSERT_EQ(shown.size(), drawn.size());
    EXPECT_EQ(test_support::DifferingPixels(shown, drawn, 2), 0);
    const char* dir = std::getenv("OMBRIX_TEST_OUTPUT");
    Native()->WritePNG((dir ? std::string(dir) : std::string("/tmp/ombrix-atsui")) + "/atsui-pane-x11.png");
    (void)kShiftKeycode;
}

} // namespace
} // namespace atsupane
