// A multi-line EditField on a private Xvfb: an XTEST click puts the caret,
// typed keys (a non-ASCII one through a keycode mapped to it) reach the
// text, shift-arrows select, Control-C puts the selection where xclip
// reads it and Control-Z takes the typing back; the window read back from
// the X server equals the headless render of the same form.
#include <ombrix/editfield.h>
#include <ombrix/windows.h>

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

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
        if (xvfb_->Display().empty()) GTEST_SKIP() << "Xvfb is not available";
        ControlTest::SetUp();
        UsePassiveTestFonts();
        appkit::TextView::SetCaretBlinkInterval(0);
        peer_ = xcb_connect(xvfb_->Display().c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(peer_));
        root_ = xcb_setup_roots_iterator(xcb_get_setup(peer_)).data->root;
        MapSpareKeyToEAcute();
        // Connected after the mapping changed, so its keymap types é on the spare key.
        std::string error;
        std::unique_ptr<appkit::WindowServer> x11 = appkit::MakeX11WindowServer(xvfb_->Display().c_str(), error);
        ASSERT_TRUE(x11) << error;
        server_ = x11.get();
        headless_ = appkit::SetWindowServer(std::move(x11));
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
        if (peer_) xcb_disconnect(peer_);
        appkit::SetWindowServer(std::move(headless_));
        ControlTest::TearDown();
    }
    static constexpr uint8_t kSpareKey = 253;
    void MapSpareKeyToEAcute()
    {
        xcb_get_keyboard_mapping_reply_t* mapping =
            xcb_get_keyboard_mapping_reply(peer_, xcb_get_keyboard_mapping(peer_, kSpareKey, 1), nullptr);
        if (!mapping) return;
        std::vector<xcb_keysym_t> syms(mapping->keysyms_per_keycode, 0xE9);  // eacute
        xcb_change_keyboard_mapping(peer_, 1, kSpareKey, mapping->keysyms_per_keycode, syms.data());
        free(mapping);
        xcb_aux_sync_peer();
    }
    void xcb_aux_sync_peer() { free(xcb_get_input_focus_reply(peer_, xcb_get_input_focus(peer_), nullptr)); }
    RuntimeView* Form()
    {
        RuntimeView* form = OpenNoteForm(forms_);
        NativeOf(form)->displayIfNeeded();
        server_->Sync();
        return form;
    }
    void Move(RuntimeView* form, int x, int y)
    {
        const appkit::Rect content = NativeOf(form)->ContentOnServer();
        xcb_test_fake_input(peer_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, int16_t(content.origin.x + x),
                            int16_t(content.origin.y + y), 0);
    }
    void Button(uint8_t type) { xcb_test_fake_input(peer_, type, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0); }
    void Key(uint8_t type, uint8_t code) { xcb_test_fake_input(peer_, type, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0); }
    void Tap(uint8_t code)
    {
        Key(XCB_KEY_PRESS, code);
        Key(XCB_KEY_RELEASE, code);
    }
    void Chord(uint8_t modifier, uint8_t code)
    {
        Key(XCB_KEY_PRESS, modifier);
        Tap(code);
        Key(XCB_KEY_RELEASE, modifier);
    }
    bool DeliverUntil(const std::function<bool()>& done, int timeoutMs = 5000)
    {
        xcb_flush(peer_);
        for (int rounds = 0; rounds < 200; ++rounds) {
            appkit::DeliverServerEvents();
            if (done()) return true;
            pollfd p{server_->EventDescriptor(), POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) return false;
        }
        return false;
    }
    std::string Text(RuntimeControl* c)
    {
        stringStorage* s = editTextGetter(&c->header, 0);
        std::string out = s ? StringToCString(s) : "";
        RuntimeUnlockString(s);
        return out;
    }

    appkit::WindowServer* server_ = nullptr;
    std::unique_ptr<appkit::WindowServer> headless_;
    xcb_connection_t* peer_ = nullptr;
    xcb_window_t root_ = 0;
    bool started_ = false;
};

TEST_F(EditFieldX11, TheWindowReadBackEqualsTheHeadlessRender)
{
    RuntimeView* form = Form();
    const xcb_window_t xw = appkit::X11WindowOf(*server_, NativeOf(form)->ServerWindow());
    ASSERT_NE(xw, 0u);
    const std::string golden = std::string(OMBRIX_SOURCE_DIR) + "/tests/controls/golden/editfield-note-form.png";
    cairo_surface_t* expected = cairo_image_surface_create_from_png(golden.c_str());
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS);
    const int w = cairo_image_surface_get_width(expected), h = cairo_image_surface_get_height(expected);
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        peer_, xcb_get_image(peer_, XCB_IMAGE_FORMAT_Z_PIXMAP, xw, 0, 0, uint16_t(w), uint16_t(h), ~0u), nullptr);
    ASSERT_TRUE(image);
    ASSERT_EQ(xcb_get_image_data_length(image), w * h * 4);
    const auto* got = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
    const unsigned char* want = cairo_image_surface_get_data(expected);
    const int stride = cairo_image_surface_get_stride(expected);
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p;
            std::memcpy(&p, want + y * stride + 4 * x, 4);
            differing += !Near(got[y * w + x] & 0xFFFFFF, p & 0xFFFFFF, 24);
        }
    EXPECT_EQ(differing, 0);
    free(image);
    cairo_surface_destroy(expected);
}

TEST_F(EditFieldX11, ClicksTypingShiftArrowsCopyAndUndo)
{
    RuntimeView* form = Form();
    RuntimeControl* note = Get(form, "Note");
    std::string error;
    std::unique_ptr<appkit::ScrapPeer> peer = appkit::MakeX11ScrapPeer(xvfb_->Display().c_str(), error);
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
        Move(form, 200, 18);
        Button(XCB_BUTTON_PRESS);
        Button(XCB_BUTTON_RELEASE);
        placed = DeliverUntil([&] { return editSelStartGetter(&note->header, 0) == 3; }, 1000);
    }
    ASSERT_TRUE(placed) << Text(note) << " at " << editSelStartGetter(&note->header, 0);

    // The spare keycode mapped to é types it, then x (53) as the layout gives it.
    Tap(kSpareKey);
    Tap(53);
    ASSERT_TRUE(DeliverUntil([&] { return Text(note).size() >= 6; })) << Text(note);
    EXPECT_EQ(Text(note), "abc\xC3\xA9x");

    // Shift with Left (113) twice selects "éx"; Control-C copies it for xclip.
    Chord(50, 113);
    Chord(50, 113);
    ASSERT_TRUE(DeliverUntil([&] { return editSelLengthGetter(&note->header, 0) == 2; }));
    Chord(37, 54);
    ASSERT_TRUE(DeliverUntil([] { return appkit::GetScrapFlavor(appkit::kScrapFlavorUnicode).has_value(); }));
    const std::string command = "DISPLAY=" + xvfb_->Display() + " timeout 10 xclip -o -selection clipboard 2>/dev/null";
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
