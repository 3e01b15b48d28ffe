// A multi-line EditField on a private Xvfb: an XTEST click puts the caret,
// typed keys (a non-ASCII one through a keycode mapped to it) reach the
// text, shift-arrows select, Control-C puts the selection where xclip
// reads it and Control-Z takes the typing back; the window read back from
// the X server equals the headless render of the same form.
#include <ombrix/editfield.h>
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
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/TextView.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/appkit/x11/X11Clipboard.h"
#include "platform/appkit/x11/X11Window.h"
#include "tests/controls/PassiveControlSupport.h"
#include "tests/platform/X11Peer.h"
#include "tests/platform/Xvfb.h"
#include "textedit/editfield/EditFieldClass.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace control_test {
namespace {

namespace appkit = platform::appkit;

RuntimeClass* NoteForm() { return PlacedForm<100, 100, 240, 120>("EditFieldX11Form"); }

std::vector<Layout> NoteLayoutControls()
{
    static RuntimeClass* field = Subclass("X11Note", Base(EditFieldClass()), {});
    return {{.name = "Note", .bounds = {10, 10, 70, 230}, .cls = field, .configure = [](RuntimeObject* o) {
                 editMultiLineSetter(o, 0, true);
                 editBackColorSetter(o, 0, 0xFFFFFF);
                 stringStorage* s = StringFromCString("abc");
                 editTextSetter(o, 0, s);
                 RuntimeUnlockString(s);
             }}};
}

RuntimeView* OpenNoteForm(std::vector<RuntimeView*>& forms)
{
    SetLayout(NoteLayoutControls());
    RuntimeObject* o = RuntimeNewObject(NoteForm());
    WindowDefaultConstructor(o);
    auto* form = reinterpret_cast<RuntimeView*>(o);
    forms.push_back(form);
    RuntimeShowWindow(&form->header);
    return form;
}

appkit::Window* NativeOf(RuntimeView* form)
{
    Window* pane = reinterpret_cast<Window*>(form->mImp);
    return pane && pane->GetWindowImp() ? pane->GetWindowImp()->GetNSWindow() : nullptr;
}

// The headless render the X11 window is compared with.
class EditFieldHeadless : public ControlTest {
protected:
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }
};

TEST_F(EditFieldHeadless, TheNoteFormRendersAsItsGolden)
{
    UsePassiveTestFonts();
    RuntimeView* form = OpenNoteForm(forms_);
    NativeOf(form)->displayIfNeeded();
    ExpectWindowMatchesGolden(NativeOf(form), "editfield-note-form", 24);
}

class EditFieldX11 : public test_support::XvfbSuiteOver<ControlTest> {
protected:
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }
    void SetUp() override
    {
        if (Display().empty()) GTEST_SKIP() << "Xvfb is not available";
        ControlTest::SetUp();
        UsePassiveTestFonts();
        appkit::TextView::SetCaretBlinkInterval(0);
        ASSERT_TRUE(peer_.Connect(Display()));
        peer_.MapKey(kSpareKey, 0xE9);  // eacute
        // Connected after the mapping changed, so its keymap types é on the spare key.
        ASSERT_TRUE(x11_.Use(Display()));
        server_ = x11_.Server();
        started_ = true;
    }
    void TearDown() override
    {
        if (!started_) return;
        appkit::TextView::SetCaretBlinkInterval(0.5);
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
    static constexpr uint8_t kSpareKey = 253;
    RuntimeView* Form()
    {
        RuntimeView* form = OpenNoteForm(forms_);
        NativeOf(form)->displayIfNeeded();
        server_->Sync();
        return form;
    }
    void ClickAt(RuntimeView* form, int x, int y)
    {
        const appkit::Rect content = NativeOf(form)->ContentOnServer();
        peer_.ClickAt(int16_t(content.origin.x + x), int16_t(content.origin.y + y));
    }
    void Chord(uint8_t modifier, uint8_t code)
    {
        peer_.Fake(XCB_KEY_PRESS, modifier);
        peer_.Type(code);
        peer_.Fake(XCB_KEY_RELEASE, modifier);
    }
    bool DeliverUntil(const std::function<bool()>& done, double seconds = 20)
    {
        return test_support::DeliverUntil(*server_, done, seconds);
    }
    std::string Text(RuntimeControl* c)
    {
        stringStorage* s = editTextGetter(&c->header, 0);
        std::string out = s ? StringToCString(s) : "";
        RuntimeUnlockString(s);
        return out;
    }

    test_support::X11ServerSwap x11_;
    test_support::X11Peer peer_;
    appkit::WindowServer* server_ = nullptr;
    bool started_ = false;
};

TEST_F(EditFieldX11, TheWindowReadBackEqualsTheHeadlessRender)
{
    RuntimeView* form = Form();
    const xcb_window_t xw = test_support::XWindowOf(*server_, *NativeOf(form));
    ASSERT_NE(xw, 0u);
    const std::string golden = std::string(OMBRIX_SOURCE_DIR) + "/tests/controls/golden/editfield-note-form.png";
    cairo_surface_t* expected = cairo_image_surface_create_from_png(golden.c_str());
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS);
    const std::vector<uint32_t> shown =
        peer_.ReadBack(xw, cairo_image_surface_get_width(expected), cairo_image_surface_get_height(expected));
    const std::vector<uint32_t> want = test_support::SurfacePixels(expected);
    cairo_surface_destroy(expected);
    ASSERT_EQ(shown.size(), want.size());
    EXPECT_EQ(test_support::DifferingPixels(shown, want, 24), 0);
}

TEST_F(EditFieldX11, ClicksTypingShiftArrowsCopyAndUndo)
{
    RuntimeView* form = Form();
    RuntimeControl* note = Get(form, "Note");
    std::string error;
    std::unique_ptr<appkit::ScrapPeer> peer = appkit::MakeX11ScrapPeer(Display().c_str(), error);
    ASSERT_TRUE(peer) << error;
    std::unique_ptr<appkit::ScrapPeer> previous = appkit::SetScrapPeer(std::move(peer));
    appkit::ClearCurrentScrap();

    // A click far right of the text puts the caret at its end. The window's
    // place on the server may still be settling: the click is made again
    // (at most a few times) until it lands.
    editSelStartSetter(&note->header, 0, 0);
    bool placed = false;
    for (int attempt = 0; attempt < 5 && !placed; ++attempt) {
        DeliverUntil([] { return true; });
        ClickAt(form, 200, 18);
        placed = DeliverUntil([&] { return editSelStartGetter(&note->header, 0) == 3; }, 1);
    }
    ASSERT_TRUE(placed) << Text(note) << " at " << editSelStartGetter(&note->header, 0);

    // The spare keycode mapped to é types it, then x (53) as the layout gives it.
    peer_.Type(kSpareKey);
    peer_.Type(53);
    ASSERT_TRUE(DeliverUntil([&] { return Text(note).size() >= 6; })) << Text(note);
    EXPECT_EQ(Text(note), "abc\xC3\xA9x");

    // Shift with Left (113) twice selects "éx"; Control-C copies it for xclip.
    Chord(50, 113);
    Chord(50, 113);
    ASSERT_TRUE(DeliverUntil([&] { return editSelLengthGetter(&note->header, 0) == 2; }));
    Chord(37, 54);
    ASSERT_TRUE(DeliverUntil([] { return appkit::GetScrapFlavor(appkit::kScrapFlavorUnicode).has_value(); }));
    const std::string command = "DISPLAY=" + Display() + " timeout 10 xclip -o -selection clipboard 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::string text;
        char buffer[64];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
        pclose(pipe);
        EXPECT_EQ(text, "\xC3\xA9x");
    }

    // Control-Z takes the typing back.
    Chord(37, 52);
    ASSERT_TRUE(DeliverUntil([&] { return Text(note) == "abc"; })) << Text(note);
    appkit::SetScrapPeer(std::move(previous));
}

} // namespace
} // namespace control_test
