// Text fields on a private Xvfb, typed into with XTEST: keys reach the
// focused field's editor, Tab moves to the next field and Return sends the
// action; a password field reads back from the X server exactly as a field
// showing as many bullets does, and Control-C in it leaves the clipboard to
// the client that held it (xclip).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

extern char** environ;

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
        std::string error;
        std::unique_ptr<WindowServer> server = MakeX11WindowServer(Display().c_str(), error);
        ASSERT_TRUE(server) << error;
        server_ = server.get();
        previous_ = SetWindowServer(std::move(server));
        peer_ = xcb_connect(Display().c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(peer_));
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
        if (peer_) xcb_disconnect(peer_);
        if (server_) SetWindowServer(std::move(previous_));
    }

    void Press(uint8_t code, bool control = false)
    {
        if (control) xcb_test_fake_input(peer_, XCB_KEY_PRESS, kControl, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(peer_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(peer_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        if (control) xcb_test_fake_input(peer_, XCB_KEY_RELEASE, kControl, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    bool DeliverUntil(const std::function<bool()>& done)
    {
        xcb_flush(peer_);
        for (;;) {
            DeliverServerEvents();
            if (done()) return true;
            pollfd p{server_->EventDescriptor(), POLLIN, 0};
            if (poll(&p, 1, 20000) <= 0) return false;
        }
    }
    bool Editing(TextField* f) const
    {
        return f->currentEditor() && window_->FirstResponderView() == static_cast<View*>(f->currentEditor());
    }
    // The pixels of a rectangle of the window's content, as the X server has them.
    std::vector<uint32_t> ReadBack(Rect r)
    {
        window_->display();
        server_->Sync();
        const xcb_window_t xw = X11WindowOf(*server_, window_->ServerWindow());
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            peer_,
            xcb_get_image(peer_, XCB_IMAGE_FORMAT_Z_PIXMAP, xw, int16_t(r.origin.x), int16_t(r.origin.y),
                          uint16_t(r.size.width), uint16_t(r.size.height), ~0u),
            nullptr);
        std::vector<uint32_t> pixels;
        if (!image) return pixels;
        const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
        pixels.assign(data, data + xcb_get_image_data_length(image) / 4);
        free(image);
        for (uint32_t& p : pixels) p &= 0xFFFFFF;
        return pixels;
    }
    // Runs xclip with the arguments and input; its output.
    std::string Xclip(std::vector<std::string> args, const std::string& input = "")
    {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return "";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> env = {"DISPLAY=" + Display(), "PATH=/usr/bin:/bin"};
        args.insert(args.begin(), "xclip");
        std::vector<char*> argv, envp;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = -1;
        posix_spawn(&pid, "/usr/bin/xclip", &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        if (!input.empty()) (void)!write(in[1], input.data(), input.size());
        close(in[1]);
        std::string output;
        fcntl(out[0], F_SETFL, O_NONBLOCK);
        char buffer[4096];
        int status = 0;
        for (;;) {
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n > 0) {
                output.append(buffer, size_t(n));
                continue;
            }
            if (waitpid(pid, &status, WNOHANG) == pid) {
                while (read(out[0], buffer, sizeof buffer) > 0) {}
                break;
            }
            pollfd p{out[0], POLLIN, 0};
            poll(&p, 1, 10);
        }
        close(out[0]);
        return output;
    }

    WindowServer* server_ = nullptr;
    std::unique_ptr<WindowServer> previous_;
    xcb_connection_t* peer_ = nullptr;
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
    if (access("/usr/bin/xclip", X_OK) != 0) GTEST_SKIP() << "xclip is not installed";
    window_->makeFirstResponder(secret_.get());
    for (uint8_t k : {kS, kE, kC, kR, kE, kT}) Press(k);
    ASSERT_TRUE(DeliverUntil([&] { return secret_->SecretView() == "secret"; }));

    // The clipboard belongs to xclip; Control-A and Control-C in the field leave it so.
    Xclip({"-selection", "clipboard", "-i"}, "kept");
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
