// The X CLIPBOARD selection under a private Xvfb, with xclip as the other
// client: it reads what we offer (non-ASCII text, an incremental transfer)
// and puts text we read; two of our peers pass a flavour past the chunk
// size incrementally both ways.
#include <gtest/gtest.h>

#include <unistd.h>


#include <cstdlib>
#include <string>
#include <vector>

#include "Xclip.h"
#include "Xvfb.h"
#include "platform/appkit/Scrap.h"
#include "platform/appkit/x11/ClipboardTargets.h"
#include "platform/appkit/x11/X11Clipboard.h"

namespace {

using namespace platform::appkit;

const std::string kUnicode = ScrapTypeName(kScrapFlavorUnicode);

class X11ClipboardTest : public test_support::XvfbSuite {
protected:
    void SetUp() override
    {
        XvfbSuite::SetUp();
        if (IsSkipped()) return;
        if (!test_support::HaveXclip()) GTEST_SKIP() << "xclip is not installed";
        std::string error;
        peer_ = MakeX11ScrapPeer(Display().c_str(), error);
        ASSERT_TRUE(peer_) << error;
    }
    void TearDown() override { SetX11ClipboardChunkSize(size_t(64) << 10); }

    // Runs xclip with the arguments, the input on its standard input; its
    // standard output. A background xclip (-i) leaves at once.
    std::string Xclip(std::vector<std::string> args, const std::string& input = "")
    {
        return test_support::RunXclip(Display(), std::move(args), input);
    }

    bool WaitForAnOwner() { return test_support::WaitForClipboardOwner(Display()); }

    std::unique_ptr<ScrapPeer> peer_;
};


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
    std::unique_ptr<ScrapPeer> reader = MakeX11ScrapPeer(Display().c_str(), error);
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
        auto other = MakeX11ScrapPeer(Display().c_str(), error);
        ASSERT_TRUE(other);
        other->Publish({});
    }
    const auto items = peer_->Fetch();
    ASSERT_TRUE(items);
    EXPECT_TRUE(items->empty());
}

} // namespace
