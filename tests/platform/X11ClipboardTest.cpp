// The X CLIPBOARD selection under a private Xvfb, with xclip as the other
// client: it reads what we offer (non-ASCII text, an incremental transfer)
// and puts text we read; two of our peers pass a flavour past the chunk
// size incrementally both ways.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Xvfb.h"
#include "platform/appkit/Scrap.h"
#include "platform/appkit/x11/ClipboardTargets.h"
#include "platform/appkit/x11/X11Clipboard.h"

extern char** environ;

namespace {

using namespace platform::appkit;

const std::string kUnicode = ScrapTypeName(kScrapFlavorUnicode);

class X11ClipboardTest : public testing::Test {
protected:
    static void SetUpTestSuite() { xvfb_ = new test_support::Xvfb; }
    static void TearDownTestSuite()
    {
        delete xvfb_;
        xvfb_ = nullptr;
    }
    void SetUp() override
    {
        if (xvfb_->Display().empty()) GTEST_SKIP() << "Xvfb is not available";
        if (access("/usr/bin/xclip", X_OK) != 0) GTEST_SKIP() << "xclip is not installed";
        std::string error;
        peer_ = MakeX11ScrapPeer(xvfb_->Display().c_str(), error);
        ASSERT_TRUE(peer_) << error;
    }
    void TearDown() override { SetX11ClipboardChunkSize(size_t(64) << 10); }

    // Runs xclip with the arguments, the input on its standard input; its
    // standard output. A background xclip (-i) leaves at once.
    std::string Xclip(std::vector<std::string> args, const std::string& input = "")
    {
        int in[2], out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> env = {"DISPLAY=" + xvfb_->Display(), "PATH=/usr/bin:/bin"};
        args.insert(args.begin(), "xclip");
        std::vector<char*> argv, envp;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, "/usr/bin/xclip", &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        size_t written = 0;
        while (written < input.size()) {
            const ssize_t n = write(in[1], input.data() + written, input.size() - written);
            if (n <= 0) break;
            written += size_t(n);
        }
        close(in[1]);
        std::string output;
        // A background xclip keeps the pipe: read until the one we started ends.
        int status = 0;
        fcntl(out[0], F_SETFL, O_NONBLOCK);
        char buffer[65536];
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

    // Waits (the watchdog bounds it) until some client owns CLIPBOARD.
    bool WaitForAnOwner()
    {
        xcb_connection_t* c = xcb_connect(xvfb_->Display().c_str(), nullptr);
        xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 9, "CLIPBOARD"), nullptr);
        const xcb_atom_t clipboard = a ? a->atom : 0;
        free(a);
        bool owned = false;
        for (int attempt = 0; attempt < 10000 && !owned; ++attempt) {
            xcb_get_selection_owner_reply_t* r =
                xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr);
            owned = r && r->owner != XCB_NONE;
            free(r);
            if (!owned) {
                pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
                poll(&p, 1, 2);
            }
        }
        xcb_disconnect(c);
        return owned;
    }

    static test_support::Xvfb* xvfb_;
    std::unique_ptr<ScrapPeer> peer_;
};

test_support::Xvfb* X11ClipboardTest::xvfb_ = nullptr;

std::string Find(const std::vector<ScrapItem>& items, const std::string& type)
{
    for (const ScrapItem& item : items)
        if (item.first == type) return item.second;
    return "<absent>";
}

TEST_F(X11ClipboardTest, XclipReadsOurTextInEveryTextTarget)
{
    const std::string utf8 = "Grüße, ✓ 𝄞";
    peer_->Publish({{kUnicode, x11::Utf8ToUtf16BE(utf8)}, {ScrapTypeName(kScrapFlavorText), "Gr??e"}});
    EXPECT_EQ(Xclip({"-selection", "clipboard", "-o", "-target", "UTF8_STRING"}), utf8);
    EXPECT_EQ(Xclip({"-selection", "clipboard", "-o", "-target", "text/plain;charset=utf-8"}), utf8);
    EXPECT_EQ(Xclip({"-selection", "clipboard", "-o", "-target", "STRING"}), "Gr\xfc\xdf" "e, ? ?");
    const std::string targets = Xclip({"-selection", "clipboard", "-o", "-target", "TARGETS"});
    for (const char* t : {"TARGETS", "UTF8_STRING", "STRING", "CorePasteboardFlavorType 0x75747874"})
        EXPECT_NE(targets.find(t), std::string::npos) << t << " in " << targets;
    // The process holds the clipboard: nothing is fetched.
    EXPECT_FALSE(peer_->Fetch());
}

TEST_F(X11ClipboardTest, TextXclipPutsIsReadAsUnicode)
{
    Xclip({"-selection", "clipboard", "-i"}, "from xclip: café");
    // The background xclip takes the clipboard after its parent has left.
    ASSERT_TRUE(WaitForAnOwner());
    const auto items = peer_->Fetch();
    ASSERT_TRUE(items);
    EXPECT_EQ(x11::Utf16BEToUtf8(Find(*items, kUnicode)), "from xclip: café");
    // Taking the clipboard back ends the background xclip.
    peer_->Publish({});
}

TEST_F(X11ClipboardTest, AFlavourPastTheChunkSizeGoesIncrementally)
{
    SetX11ClipboardChunkSize(4096);
    std::string big;
    for (int i = 0; big.size() < 300000; ++i) big += "line " + std::to_string(i) + " äö\n";
    peer_->Publish({{kUnicode, x11::Utf8ToUtf16BE(big)}, {"CorePasteboardFlavorType 0x62696e61", std::string(100000, '\x07')}});
    EXPECT_EQ(Xclip({"-selection", "clipboard", "-o", "-target", "UTF8_STRING"}), big);

    // Another of our peers reads both flavours through INCR.
    std::string error;
    std::unique_ptr<ScrapPeer> reader = MakeX11ScrapPeer(xvfb_->Display().c_str(), error);
    ASSERT_TRUE(reader) << error;
    const auto items = reader->Fetch();
    ASSERT_TRUE(items);
    EXPECT_EQ(x11::Utf16BEToUtf8(Find(*items, kUnicode)), big);
    EXPECT_EQ(Find(*items, "CorePasteboardFlavorType 0x62696e61"), std::string(100000, '\x07'));

    // Past the size limit nothing is taken.
    const size_t limit = ScrapSizeLimit();
    SetScrapSizeLimit(50000);
    const auto capped = reader->Fetch();
    SetScrapSizeLimit(limit);
    ASSERT_TRUE(capped);
    EXPECT_EQ(Find(*capped, "CorePasteboardFlavorType 0x62696e61"), "<absent>");
}

TEST_F(X11ClipboardTest, NobodyHoldingTheClipboardReadsEmpty)
{
    // A fresh display may have an owner left by another test: take it and drop the peer.
    {
        std::string error;
        auto other = MakeX11ScrapPeer(xvfb_->Display().c_str(), error);
        ASSERT_TRUE(other);
        other->Publish({});
    }
    const auto items = peer_->Fetch();
    ASSERT_TRUE(items);
    EXPECT_TRUE(items->empty());
}

} // namespace
