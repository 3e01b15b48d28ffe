// Text fields on a private Xvfb, typed into with XTEST: keys reach the
// focused field's editor, Tab moves to the next field and Return sends the
// action; a password field reads back from the X server exactly as a field
// showing as many bullets does, and Control-C in it leaves the clipboard to
// the client that held it (xclip).
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "X11Peer.h"
#include "Xclip.h"
#include "Xvfb.h"
#include "platform/appkit/Screen.h"
#include "platform/appkit/SecureTextField.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/TextField.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowFrame.h"
#include "platform/appkit/WindowServer.h"
#include "platform/appkit/x11/X11Window.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/text/FontConfiguration.h"

namespace {

using namespace platform::appkit;
namespace objc = platform::objc;
using platform::quartz::MakeRect;

// Key codes of Xvfb's default keyboard.
enum : uint8_t {
    kA = 38, kB = 56, kC = 54, kE = 26, kR = 27, kS = 39, kT = 28, kX = 53,
    kTab = 23, kReturn = 36, kControl = 37,
};

class Action final : public objc::Object {
    OX_OBJC_CLASS(Action, objc::Object)
public:
    void fired(objc::Object*) { ++count; }
    int count = 0;
};

OX_OBJC_DEFINE_CLASS(Action, "X11TextFieldTestAction");
OX_OBJC_METHOD(Action, "fired:", &Action::fired);

class X11TextFields : public test_support::XvfbSuite {
protected:
    void SetUp() override
    {
        XvfbSuite::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(x11_.Use(Display()));
        server_ = x11_.Server();
        ASSERT_TRUE(peer_.Connect(Display()));
        const Rect main = MainScreenFrame();
        window_ = Window::MakeWithContentRect(MakeRect(20, main.size.height - 20 - 110, 240, 110), kTitledWindowMask);
        objc::Ref<View> content = View::Make(MakeRect(0, 0, 240, 110));
        content->setFlipped(true);
        window_->setContentView(content.get());
        first_ = TextField::Make(MakeRect(10, 10, 200, 24));
        second_ = TextField::Make(MakeRect(10, 40, 200, 24));
        secret_ = SecureTextField::Make(MakeRect(10, 70, 200, 24));
        for (View* v : {static_cast<View*>(first_.get()), static_cast<View*>(second_.get()),
                        static_cast<View*>(secret_.get())})
            content->addSubview(v);
        first_->setNextKeyView(second_.get());
        second_->setNextKeyView(secret_.get());
        secret_->setNextKeyView(first_.get());
        second_->setTarget(action_.get());
        second_->setAction(objc::SelectorFromString("fired:"));
        window_->makeKeyAndOrderFront(nullptr);
        window_->makeFirstResponder(first_.get());
        window_->display();
        server_->Sync();
        DeliverServerEvents();
    }
    void TearDown() override
    {
        if (window_) {
            window_->makeFirstResponder(nullptr);  // ends the editing and its caret timer
            window_->close();
        }
        window_ = nullptr;
        peer_.Disconnect();
        x11_.Restore();
    }

    void Press(uint8_t code, bool control = false)
    {
        if (control) peer_.Fake(XCB_KEY_PRESS, kControl);
        peer_.Type(code);
        if (control) peer_.Fake(XCB_KEY_RELEASE, kControl);
    }
    bool DeliverUntil(const std::function<bool()>& done) { return test_support::DeliverUntil(*server_, done); }
    bool Editing(TextField* f) const
    {
        return f->currentEditor() && window_->FirstResponderView() == static_cast<View*>(f->currentEditor());
    }
    // The pixels of a rectangle of the window's content, as the X server has them.
    std::vector<uint32_t> ReadBack(Rect r)
    {
        window_->display();
        server_->Sync();
        return peer_.ReadBack(test_support::XWindowOf(*server_, *window_), int(r.size.width), int(r.size.height),
                              int(r.origin.x), int(r.origin.y));
    }
    // Runs xclip with the arguments and input; its output.
    std::string Xclip(std::vector<std::string> args, const std::string& input = "")
    {
        return test_support::RunXclip(Display(), std::move(args), input);
    }

    test_support::X11ServerSwap x11_;
    test_support::X11Peer peer_;
    WindowServer* server_ = nullptr;
    objc::AutoreleaseScope pool_;
    objc::Ref<Window> window_;
    objc::Ref<TextField> first_, second_;
    objc::Ref<SecureTextField> secret_;
    objc::Ref<Action> action_ = objc::MakeRef<Action>();
};

TEST_F(X11TextFields, TypingTabAndReturnReachTheFields)
{
    ASSERT_TRUE(Editing(first_.get()));
    for (uint8_t k : {kA, kB, kC}) Press(k);
    ASSERT_TRUE(DeliverUntil([&] { return first_->StringValue() == "abc"; }));
    Press(kTab);
    ASSERT_TRUE(DeliverUntil([&] { return Editing(second_.get()); }));
    EXPECT_EQ(first_->StringValue(), "abc");
    Press(kX);
    Press(kReturn);
    ASSERT_TRUE(DeliverUntil([&] { return action_->count == 1; }));
    EXPECT_EQ(second_->StringValue(), "x");
    EXPECT_TRUE(Editing(second_.get()));
}

TEST_F(X11TextFields, APasswordFieldShowsBulletsAndKeepsTheClipboard)
{
    if (!test_support::HaveXclip()) GTEST_SKIP() << "xclip is not installed";
    window_->makeFirstResponder(secret_.get());
    for (uint8_t k : {kS, kE, kC, kR, kE, kT}) Press(k);
    ASSERT_TRUE(DeliverUntil([&] { return secret_->SecretView() == "secret"; }));

    // The clipboard belongs to xclip; Control-A and Control-C in the field leave it so.
    const uint32_t before = test_support::ClipboardOwner(Display());
    Xclip({"-selection", "clipboard", "-i"}, "kept");
    ASSERT_TRUE(test_support::WaitForClipboardOwner(Display(), before));
    Press(kA, true);
    Press(kC, true);
    Press(kX, true);
    ASSERT_TRUE(DeliverUntil([&] { return secret_->selectedRange() == (Range{0, 6}); }));
    EXPECT_EQ(Xclip({"-selection", "clipboard", "-o"}), "kept");
    EXPECT_EQ(secret_->SecretView(), "secret") << "cut is refused";

    // Unfocused, the field's pixels are those of a field showing six bullets.
    window_->makeFirstResponder(nullptr);
    const Rect where = secret_->frame();
    const std::vector<uint32_t> secure = ReadBack(where);
    objc::Ref<TextField> bullets = TextField::Make(where);
    bullets->SetStringValue(secret_->secureEditor()->Bullets());
    secret_->setHidden(true);
    window_->contentView()->addSubview(bullets.get());
    const std::vector<uint32_t> plain = ReadBack(where);
    ASSERT_FALSE(secure.empty());
    EXPECT_EQ(secure, plain);
}

} // namespace
