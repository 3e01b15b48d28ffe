// Decoders of X properties and replies: well-formed values, short ones,
// wrong formats and counts past the data.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/appkit/x11/XPropertyDecoders.h"

namespace {

using namespace platform::appkit;
using namespace platform::appkit::x11;

// Packs the words in the machine's own byte order, four bytes each, the way a property of format
// 32 is handed to the decoders: Words({3, 0}) gives 8 bytes.
std::vector<uint8_t> Words(std::initializer_list<uint32_t> words)
{
    std::vector<uint8_t> out(words.size() * 4);
    size_t i = 0;
    for (uint32_t w : words) std::memcpy(out.data() + 4 * i++, &w, 4);
    return out;
}

TEST(XPropertyDecoders, FrameExtentsAndState)
{
    // The order is left, right, top, bottom, so the 24 in third place is the top.
    const std::vector<uint8_t> ok = Words({1, 2, 24, 3});
    auto x = DecodeFrameExtents(ok.data(), ok.size(), 32);
    ASSERT_TRUE(x);
    EXPECT_EQ(x->left, 1);
    EXPECT_EQ(x->top, 24);
    EXPECT_EQ(x->bottom, 3);
    EXPECT_FALSE(DecodeFrameExtents(ok.data(), 12, 32));  // short
    EXPECT_FALSE(DecodeFrameExtents(ok.data(), ok.size(), 8));
    // Length and format are right here; the 5000 alone gets the whole value refused.
    const std::vector<uint8_t> huge = Words({1, 2, 5000, 3});
    EXPECT_FALSE(DecodeFrameExtents(huge.data(), huge.size(), 32));
    EXPECT_EQ(DecodeWMState(Words({3, 0}).data(), 8, 32), 3u);
    EXPECT_FALSE(DecodeWMState(nullptr, 0, 32));
    // Each word reads 0x01010101, so none is zero, and the 1000 of them are cut to the cap.
    std::vector<uint8_t> many(4 * 1000, 1);
    EXPECT_EQ(DecodeAtoms(many.data(), many.size(), 32).size(), kMaxAtoms);
    EXPECT_EQ(DecodeAtoms(many.data(), 7, 32).size(), 1u);  // the partial word is dropped
    // Four words make a rectangle: x, y, width, height. The second one's width of 70000 does not
    // fit in 16 bits (at most 65535), and dropping it must not lose the first.
    const std::vector<uint8_t> area = Words({0, 24, 1280, 1000, 0, 0, 70000, 10});
    const std::vector<Rect> rects = DecodeWorkArea(area.data(), area.size(), 32);
    ASSERT_EQ(rects.size(), 1u);  // the second is past the coordinates of the wire
    EXPECT_EQ(rects[0].origin.y, 24);
}

// Builds a reply: a 32-byte header with the count at offset 12, then the entries. The count is
// given apart from the entries so that a test can make the two disagree.
std::vector<uint8_t> Monitors(uint32_t count, std::vector<std::vector<uint8_t>> infos)
{
    std::vector<uint8_t> out(32, 0);
    std::memcpy(out.data() + 12, &count, 4);
    for (auto& i : infos) out.insert(out.end(), i.begin(), i.end());
    return out;
}

// One entry: 24 fixed bytes and 4 for each output, so two outputs make 32 bytes. The output ids
// stay zero.
std::vector<uint8_t> Monitor(bool primary, int16_t x, int16_t y, uint16_t w, uint16_t h, uint16_t outputs)
{
    std::vector<uint8_t> m(24 + 4 * outputs, 0);
    m[4] = primary;
    std::memcpy(&m[6], &outputs, 2);
    std::memcpy(&m[8], &x, 2);
    std::memcpy(&m[10], &y, 2);
    std::memcpy(&m[12], &w, 2);
    std::memcpy(&m[14], &h, 2);
    return m;
}

TEST(XPropertyDecoders, Monitors)
{
    // The reply is 32 + 28 + 32 = 92 bytes, with the primary monitor second, so the order checked
    // below comes from the decoder.
    const auto two = Monitors(2, {Monitor(false, 1280, 0, 1920, 1080, 1), Monitor(true, 0, 0, 1280, 1024, 2)});
    const std::vector<ServerScreen> s = DecodeMonitors(two.data(), two.size());
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].frame.size.width, 1280);  // the primary first
    EXPECT_EQ(s[1].frame.origin.x, 1280);
    EXPECT_TRUE(DecodeMonitors(two.data(), two.size() - 1).empty());  // the last output cut short
    // Five entries are claimed and one is present; the complete one is not returned either.
    const auto lying = Monitors(5, {Monitor(true, 0, 0, 10, 10, 0)});
    EXPECT_TRUE(DecodeMonitors(lying.data(), lying.size()).empty());
    // Count and size agree here, but the entry has a width of 0 and yields no screen.
    const auto empty = Monitors(1, {Monitor(true, -100, 0, 0, 10, 0)});
    EXPECT_TRUE(DecodeMonitors(empty.data(), empty.size()).empty());
    EXPECT_TRUE(DecodeMonitors(two.data(), 31).empty());
}

} // namespace
