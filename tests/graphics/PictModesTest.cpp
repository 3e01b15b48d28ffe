// PICT drawing beyond plain copies: each transfer mode of a bits
// operation against expected pixels, patterns (bit and pixel patterns) in
// the pen, fill and erase verbs, pen modes, mask and clip regions, region
// shapes, and pixels drawn by the context and by the modes interleaved.
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "PictBuilder.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/pict/PictFiles.h"
#include "graphics/pict/PictRegions.h"
#include "graphics/pict/PictTransfer.h"
#include "platform/quartz/Image.h"

namespace {

constexpr uint32_t G = 0x808080, W = 0xFFFFFF, R = 0xFF0000, B = 0x0000FF;

// Plays the picture into pixels and answers them, row by row.
struct Drawn {
    explicit Drawn(const std::vector<uint8_t>& data)
    {
        DrawablePane* pane = DrawableFromPICTData(data.data(), data.size());
        if (!pane) return;
        image = pane->getCGImageWithMask(false);
        pane->removeReference();
    }
    uint32_t At(int x, int y) const { return image ? image->PixelAt(x, y) & 0xFFFFFF : 0xDEADBEEF; }
    platform::quartz::ImageRef image;
};

Pict& Colour(Pict& p, int op, uint32_t rgb)
{
    return p.Op(op).W(int((rgb >> 16 & 0xFF) * 0x101)).W(int((rgb >> 8 & 0xFF) * 0x101)).W(int((rgb & 0xFF) * 0x101));
}

// A region's data: its lines of v and flip points.
std::vector<uint8_t> RegionData(Rect bounds, const std::vector<std::vector<int>>& lines)
{
    std::vector<uint8_t> d;
    auto w = [&](int v) {
        d.push_back(uint8_t(v >> 8));
        d.push_back(uint8_t(v));
    };
    w(0);
    for (int v : {bounds.top, bounds.left, bounds.bottom, bounds.right}) w(v);
    if (!lines.empty()) {
        for (const auto& line : lines) {
            for (int v : line) w(v);
            w(0x7FFF);
        }
        w(0x7FFF);
    }
    d[0] = uint8_t(d.size() >> 8);
    d[1] = uint8_t(d.size());
    return d;
}

Pict& Bytes(Pict& p, const std::vector<uint8_t>& bytes)
{
    for (uint8_t b : bytes) p.B(b);
    return p;
}

// An L: rows 0–4 across 0–10, rows 4–10 across 0–4.
const std::vector<uint8_t> kL = RegionData({0, 0, 10, 10}, {{0, 0, 10}, {4, 4, 10}, {10, 0, 4}});

// Eight pixels of grey and white in turn, then a 1-bit bitmap (four set
// bits, four clear) copied over them in the mode, red on blue.
std::vector<uint8_t> ModePicture(int mode)
{
    Pict p(2, {0, 0, 1, 8});
    Colour(p, 0x1A, G);
    for (int x = 0; x < 8; x += 2) p.Op(0x31).Rect_({0, int16_t(x), 1, int16_t(x + 1)});
    Colour(p, 0x1A, R);
    Colour(p, 0x1B, B);
    Colour(p, 0x1F, 0x808080);
    p.Op(0x90).W(2).Rect_({0, 0, 1, 16}).Rect_({0, 0, 1, 8}).Rect_({0, 0, 1, 8}).W(mode);
    p.B(0xF0).B(0x00);
    return p.End();
}

TEST(PictModes, EachTransferModeOfABitmapGivesItsPixels)
{
    // Per mode: (set over grey), (set over white), (clear over grey), (clear over white).
    struct Case {
        const char* name;
        int mode;
        uint32_t expected[4];
    } cases[] = {
        {"srcCopy", 0, {R, R, B, B}},
        {"srcOr", 1, {R, R, G, W}},
        {"srcXor", 2, {0x7F7F7F, 0x000000, G, W}},
        {"srcBic", 3, {B, B, G, W}},
        {"notSrcCopy", 4, {B, B, R, R}},
        {"notSrcOr", 5, {G, W, R, R}},
        {"notSrcXor", 6, {G, W, 0x7F7F7F, 0x000000}},
        {"notSrcBic", 7, {G, W, B, B}},
        {"blend", 32, {0xC04141, 0xFF8080, 0x4141C0, 0x8080FF}},
        {"addPin", 33, {G, G, G, G}},
        {"addOver", 34, {0x7F8080, 0xFEFFFF, 0x80807F, 0xFFFFFE}},
        {"subPin", 35, {G, 0x80FFFF, G, 0xFFFF80}},
        {"transparent", 36, {R, R, G, W}},
        {"addMax", 37, {0xFF8080, W, 0x8080FF, W}},
        {"subOver", 38, {0x818080, 0x00FFFF, 0x808081, 0xFFFF00}},
        {"adMin", 39, {0x800000, R, 0x000080, B}},
        {"ditherCopy", 64, {R, R, B, B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawn drawn(ModePicture(c.mode));
        ASSERT_TRUE(drawn.image);
        // x 0 and 1 are set over grey and white, 4 and 5 clear over grey and white.
        EXPECT_EQ(drawn.At(0, 0), c.expected[0]);
        EXPECT_EQ(drawn.At(1, 0), c.expected[1]);
        EXPECT_EQ(drawn.At(4, 0), c.expected[2]);
        EXPECT_EQ(drawn.At(5, 0), c.expected[3]);
    }
}

TEST(PictModes, ColourSourcesCombineByValue)
{
    PictPort port;
    port.opColor = {0x8080, 0x8080, 0x8080};
    struct Case {
        int16_t mode;
        uint32_t source, destination, expected;
    } cases[] = {
        {kSrcCopy, 0x123456, W, 0x123456}, {kSrcOr, 0x000000, G, 0x000000},  {kSrcOr, W, G, G},
        {kSrcXor, 0x000000, G, 0x7F7F7F},  {kSrcXor, W, G, G},              {kSrcBic, 0x000000, G, W},
        {kNotSrcCopy, 0x00FF00, 0, 0xFF00FF}, {kTransparent, W, G, G},       {kTransparent, R, G, R},
        {kAddMax, 0x102030, 0x302010, 0x302030}, {kBlend, W, 0x000000, G},
        {kHilite, 0x000000, W, 0xCCCCFF}, {kHilite, 0x000000, 0xCCCCFF, W}, {kHilite, W, W, W},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TransferPixel(c.mode, false, false, c.source, c.destination, port), c.expected) << c.mode;
    EXPECT_EQ(SourceMode(kPatXor), kSrcXor);
    EXPECT_EQ(SourceMode(kDitherCopy | kBlend), kBlend);
    EXPECT_EQ(BlendPixel(0x000000, W, 0), 0x000000u);
    EXPECT_EQ(BlendPixel(0x000000, W, 255), W);
}

TEST(PictModes, PatternsAndPenModesPaintTheirVerbs)
{
    Pict p(2, {0, 0, 20, 40});
    Colour(p, 0x1A, R);
    // A checkerboard pen pattern painted: red where its bits are set, the background (white) elsewhere.
    p.Op(0x09).B(0xAA).B(0x55).B(0xAA).B(0x55).B(0xAA).B(0x55).B(0xAA).B(0x55);
    p.Op(0x31).Rect_({0, 0, 10, 10});
    // An RGB fill pattern filled.
    p.Op(0x14).W(2).L(0).L(0).W(0x0000).W(0x8080).W(0x0000);
    p.Op(0x34).Rect_({0, 10, 10, 20});
    // A solid pen in patXor over the red half of a red/white square: cyan and black.
    p.Op(0x09).L(0xFFFFFFFF).L(0xFFFFFFFF);
    p.Op(0x31).Rect_({10, 0, 20, 10});
    p.Op(0x08).W(10);
    p.Op(0x31).Rect_({10, 5, 20, 15});
    // Erase with a bit back pattern: set bits in the foreground colour.
    p.Op(0x08).W(8);
    p.Op(0x02).L(0xFF00FF00).L(0xFF00FF00);
    p.Op(0x32).Rect_({0, 20, 4, 30});
    // Invert.
    p.Op(0x33).Rect_({10, 30, 20, 40});
    Drawn drawn(p.End());
    ASSERT_TRUE(drawn.image);
    drawn.image->WritePNG(graphics_test::ArtifactPath("pict-patterns.png"));
    EXPECT_EQ(drawn.At(0, 0), R);
    EXPECT_EQ(drawn.At(1, 0), W);
    EXPECT_EQ(drawn.At(0, 1), W);
    EXPECT_EQ(drawn.At(1, 1), R);
    EXPECT_EQ(drawn.At(15, 5), 0x008000u);
    EXPECT_EQ(drawn.At(2, 15), R) << "painted red, not under the xor";
    EXPECT_EQ(drawn.At(7, 15), 0x00FFFFu) << "red inverted";
    EXPECT_EQ(drawn.At(12, 15), 0x000000u) << "white inverted";
    EXPECT_EQ(drawn.At(22, 0), R) << "erase row 0: all set";
    EXPECT_EQ(drawn.At(22, 1), W) << "erase row 1: all clear";
    EXPECT_EQ(drawn.At(35, 15), 0x000000u);
}

TEST(PictModes, MaskAndClipRegionsLimitThePaint)
{
    // A bits operation through the L as its mask region.
    {
        Pict p(2, {0, 0, 10, 10});
        p.Op(0x91).W(2).Rect_({0, 0, 10, 16}).Rect_({0, 0, 10, 10}).Rect_({0, 0, 10, 10}).W(0);
        Bytes(p, kL);
        for (int y = 0; y < 10; ++y) p.W(0xFFFF);
        Drawn drawn(p.End());
        ASSERT_TRUE(drawn.image);
        EXPECT_EQ(drawn.At(8, 2), 0x000000u);
        EXPECT_EQ(drawn.At(2, 8), 0x000000u);
        EXPECT_EQ(drawn.At(8, 8), W) << "outside the L";
    }
    // The clip region holds every operation to the L until a frame-sized one clears it.
    {
        Pict p(2, {0, 0, 10, 20});
        p.Op(0x01);
        Bytes(p, kL);
        p.Op(0x31).Rect_({0, 0, 10, 20});
        p.Op(0x01);
        Bytes(p, RegionData({0, 10, 10, 20}, {}));
        Colour(p, 0x1A, R);
        p.Op(0x31).Rect_({0, 0, 10, 20});
        Drawn drawn(p.End());
        ASSERT_TRUE(drawn.image);
        drawn.image->WritePNG(graphics_test::ArtifactPath("pict-clip.png"));
        EXPECT_EQ(drawn.At(8, 2), 0x000000u);
        EXPECT_EQ(drawn.At(2, 8), 0x000000u);
        EXPECT_EQ(drawn.At(8, 8), W);
        EXPECT_EQ(drawn.At(15, 5), R) << "the second clip is the right half";
        EXPECT_EQ(drawn.At(12, 0), R);
    }
}

TEST(PictModes, RegionShapesPaintAndFrameTheirScanLines)
{
    Pict p(2, {0, 0, 12, 24});
    p.Op(0x81);
    Bytes(p, kL);
    p.Op(0x80);
    Bytes(p, RegionData({1, 13, 11, 23}, {{1, 13, 23}, {11, 13, 23}}));
    Drawn drawn(p.End());
    ASSERT_TRUE(drawn.image);
    EXPECT_EQ(drawn.At(9, 1), 0x000000u);
    EXPECT_EQ(drawn.At(1, 9), 0x000000u);
    EXPECT_EQ(drawn.At(6, 6), W);
    EXPECT_EQ(drawn.At(13, 5), 0x000000u) << "the frame's left edge";
    EXPECT_EQ(drawn.At(18, 1), 0x000000u) << "its top edge";
    EXPECT_EQ(drawn.At(18, 5), W) << "its inside";

    // Coverage of the L over an area larger than it, and of a cut region.
    const PictRegion l{{0, 0, 10, 10}, std::vector<uint8_t>(kL.begin() + 10, kL.end())};
    const std::vector<uint8_t> coverage = RegionCoverage(l, {-2, -2, 12, 12});
    auto at = [&](int x, int y) { return coverage[size_t((y + 2) * 14 + (x + 2))]; };
    EXPECT_EQ(at(-1, 0), 0);
    EXPECT_EQ(at(0, 0), 255);
    EXPECT_EQ(at(9, 3), 255);
    EXPECT_EQ(at(9, 4), 0);
    EXPECT_EQ(at(3, 9), 255);
    EXPECT_EQ(at(3, 10), 0);
    PictRegion cut{{0, 0, 10, 10}, std::vector<uint8_t>(kL.begin() + 10, kL.begin() + 15)};
    EXPECT_EQ(RegionCoverage(cut, {0, 0, 10, 10}).size(), 100u);
}

TEST(PictModes, ContextAndModesDrawOnTheSamePixels)
{
    // Painted by the context, inverted by the modes, painted again by the context.
    Pict p(2, {0, 0, 10, 30});
    p.Op(0x31).Rect_({0, 0, 10, 20});
    p.Op(0x33).Rect_({0, 10, 10, 30});
    Colour(p, 0x1A, R);
    p.Op(0x31).Rect_({0, 15, 10, 25});
    Drawn drawn(p.End());
    ASSERT_TRUE(drawn.image);
    EXPECT_EQ(drawn.At(5, 5), 0x000000u);
    EXPECT_EQ(drawn.At(12, 5), W) << "black inverted";
    EXPECT_EQ(drawn.At(17, 5), R);
    EXPECT_EQ(drawn.At(27, 5), 0x000000u) << "white inverted";
}

} // namespace

TEST(PictModes, ACopyFarLargerThanTheFrameDrawsOnlyItsVisiblePart)
{
    // A one-row bitmap with only its fifth bit set, stretched over a
    // destination of 60000 × 60000 points around a 1 × 8 frame: only the
    // frame's part is made, and it shows the middle of the source.
    Pict p(2, {0, 0, 1, 8});
    p.Op(0x90).W(2).Rect_({0, 0, 1, 16}).Rect_({0, 0, 1, 8}).Rect_({-30000, -30000, 30000, 30000}).W(0);
    p.B(0x08).B(0x00);
    Drawn drawn(p.End());
    ASSERT_TRUE(drawn.image);
    EXPECT_EQ(drawn.At(0, 0), 0x000000u);
    EXPECT_EQ(drawn.At(7, 0), 0x000000u);
}
