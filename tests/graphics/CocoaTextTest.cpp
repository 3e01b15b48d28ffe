// Text of the Quartz drawing context: widths and metrics against Pango,
// the baseline found in the pixels, wrapping and alignment, styles, and
// the same pixels on flipped and unflipped targets.
#include <gtest/gtest.h>

#include <cmath>

#include "GraphicsTestSupport.h"
#include "graphics/quartz/CocoaGraphics.h"
#include "graphics/quartz/CocoaGraphicsSimpleBacking.h"

using graphics_test::Canvas;
using graphics_test::kWhite;
using graphics_test::PangoWidth;

namespace {

// The leftmost and rightmost dark columns of a row, -1 when it has none.
std::pair<int32_t, int32_t> DarkSpan(const Canvas& c, int32_t y, uint32_t threshold = 0x80)
{
    // Only the low byte, blue, is compared, which is enough for black text on white. Both results
    // stay -1 when no pixel is below the threshold.
    int32_t first = -1, last = -1;
    for (int32_t x = 0; x < c.Width(); ++x)
        if ((c.At(x, y) & 0xFF) < threshold) {
            // The first column is set once, while the last moves on with every dark pixel, so gaps
            // between strokes are included in the span.
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}

TEST(CocoaText, WidthsAreWhatPangoMeasuresForTheFontState)
{
    // Measuring leaves no ink, so a tiny canvas will do.
    Canvas c(10, 10);
    Graphics* g = c.g();
    // "System" at 12 points is DejaVu Sans.
    EXPECT_DOUBLE_EQ(g->StringWidth(string("Hello, world"), false), PangoWidth("DejaVu Sans", 12, false, "Hello, world"));
    g->TextFont(string("DejaVu Serif"));
    g->TextSize(20);
    g->TextFace(kFaceBold);
    EXPECT_DOUBLE_EQ(g->StringWidth(string("Bold serif"), false), PangoWidth("DejaVu Serif", 20, true, "Bold serif"));
    // Text in other encodings is measured as its characters.
    string macRoman = string::FromBytes("caf\x8E", 4, kEncodingMacRoman);
    // Byte 0x8E is é in Mac Roman and C3 A9 in UTF-8, so both sides measure the same four
    // characters.
    EXPECT_DOUBLE_EQ(g->StringWidth(macRoman, false), PangoWidth("DejaVu Serif", 20, true, "caf\xC3\xA9"));
    g->TextFont(string("SmallSystem"));
    // Size 0 stands for the font's own default, which for SmallSystem is 11 points.
    g->TextSize(0);
    g->TextFace(0);
    EXPECT_DOUBLE_EQ(g->StringWidth(string("small"), false), PangoWidth("DejaVu Sans", 11, false, "small"));
    g->TextUnit(3);  // inches
    // A quarter of an inch is 0.25 × 72 = 18 points.
    g->TextSize(0.25f);
    EXPECT_DOUBLE_EQ(g->StringWidth(string("big"), false), PangoWidth("DejaVu Sans", 18, false, "big"));
}

TEST(CocoaText, MetricsAreTheFontsTruncated)
{
    Canvas c(10, 10);
    c.g()->TextFont(string("DejaVu Sans"));
    c.g()->TextSize(20);
    // DejaVu Sans: ascent 1901, descent 483 of 2048 units, no line gap.
    EXPECT_EQ(c.g()->FontAscent(), 18);   // 18.56
    // The descent is negative, and truncation goes towards zero: -4.72 becomes -4 where rounding
    // down would give -5.
    EXPECT_EQ(c.g()->FontDescent(), -4);  // -4.72
    // The height is summed before it is truncated: 18.56 + 4.72 = 23.28 gives 23, while adding the
    // truncated parts would give 22.
    EXPECT_EQ(c.g()->FontHeight(), 23);   // 23.28
    EXPECT_EQ(c.g()->FontLeading(), 0);
}

TEST(CocoaText, TheBaselineIsAtTheGivenPoint)
{
    // Two baselines show that the text moves with the given y.
    for (int32_t v : {20, 33}) {
        Canvas c(80, 50);
        c.g()->TextFont(string("DejaVu Sans"));
        c.g()->TextSize(20);
        c.g()->DrawString(string("HIH"), 10, v, nullptr);
        Rect ink = c.InkBounds();
        // The lower bound is exclusive, so the last inked row is v - 1, just above the baseline.
        EXPECT_EQ(ink.bottom, v) << "H sits on the baseline";
        // The H is 20 × 1493 / 2048 = 14.6 pixels high, so for a baseline of 20 its top lies near
        // 5.4. The ink starts about 2 pixels right of x because of the letter's side bearing.
        EXPECT_NEAR(ink.top, v - 20 * 1493 / 2048.0, 1.0) << "cap height above it";
        EXPECT_NEAR(ink.left, 10 + 20 * 201 / 2048.0, 1.0);
    }
}

TEST(CocoaText, WrapHeightsAreWholeLinesAsPangoWrapsThem)
{
    Canvas c(10, 10);
    const char* text = "The quick brown fox jumps over the lazy dog again and again";
    // The widths range from several lines down to few, so that both narrow and wide wrapping are
    // compared with Pango.
    for (int32_t width : {60, 120, 400}) {
        double expected = graphics_test::PangoWrappedHeight("DejaVu Sans", 12, text, width);
        EXPECT_EQ(c.g()->GetWrapHeight(string(text), width), int32_t(expected)) << width;
    }
    // Text that fits on one line must give the font's own line height, which ties GetWrapHeight to
    // FontHeight.
    EXPECT_EQ(c.g()->GetWrapHeight(string("one line"), 400), c.g()->FontHeight());
}

TEST(CocoaText, WrappedTextIsAlignedInItsRectangle)
{
    struct Case {
        int32_t alignment;
        const char* side;
    } cases[] = {{0, "left"}, {1, "left"}, {2, "centre"}, {3, "right"}};
    for (const Case& k : cases) {
        Canvas c(140, 40);
        c.g()->DrawWrapText(string("abc"), Rect{5, 20, 35, 120}, k.alignment);
        Rect ink = c.InkBounds();
        // The rectangle spans x 20 to 120. The gaps are measured to the ink, and letters have
        // small side bearings, hence the tolerance of 2 below.
        int32_t leftGap = ink.left - 20, rightGap = 120 - ink.right;
        std::string side = k.side;
        if (side == "left") {
            EXPECT_LE(leftGap, 2) << k.alignment;
        } else if (side == "right") {
            EXPECT_LE(rightGap, 2) << k.alignment;
        } else {
            EXPECT_NEAR(leftGap, rightGap, 2) << k.alignment;
        }
    }
}

TEST(CocoaText, WrappedTextStaysInItsRectangle)
{
    Canvas c(200, 120);
    // Ten to 70 across and 10 to 50 down, too small for the whole text. FontDescent is negative,
    // so subtracting it below lowers the allowed bottom edge.
    Rect column{10, 10, 50, 70};
    c.g()->DrawWrapText(string("many words that wrap onto lines below lines below lines"), column, 1);
    Rect ink = c.InkBounds();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 70);
    // The rectangle moves down by the descent.
    EXPECT_LE(ink.bottom, 50 - c.g()->FontDescent());
    // One line at 12 points is about 14 pixels high, so ink taller than 24 cannot come from a
    // single line.
    EXPECT_GT(ink.bottom - ink.top, 2 * 12);  // more than one line shown
    c.Save("wrapped-text");
}

TEST(CocoaText, ItalicIsSlantedBoldIsWiderUnderlineIsBelow)
{
    // Sets the font, size and face before each string, so that two canvases differ only in the
    // face and the text. The baseline is at 30.
    auto draw = [](Canvas& c, uint8_t face, const char* text) {
        c.g()->TextFont(string("DejaVu Sans"));
        c.g()->TextSize(24);
        c.g()->TextFace(face);
        c.g()->DrawString(string(text), 10, 30, nullptr);
    };
    Canvas upright(60, 40), slanted(60, 40);
    draw(upright, 0, "l");
    draw(slanted, kFaceItalic, "l");
    // The stem of the l: its foot stays, its top leans right by tan 14° of the height.
    auto uprightTop = DarkSpan(upright, 14), uprightFoot = DarkSpan(upright, 28);
    // Rows 14 and 28 both cross the stem above the baseline at 30.
    auto slantTop = DarkSpan(slanted, 14), slantFoot = DarkSpan(slanted, 28);
    EXPECT_NEAR(uprightTop.first, uprightFoot.first, 1);
    // The rows are 14 apart, so the lean should be 14 × tan 14°, about 3.5 pixels.
    EXPECT_NEAR(slantTop.first - slantFoot.first, 14 * std::tan(14 * M_PI / 180), 1.5);

    Canvas plain(100, 40), bold(100, 40);
    draw(plain, 0, "mmm");
    draw(bold, kFaceBold, "mmm");
    // Both strings start at x 10, so a larger right edge means wider letters.
    EXPECT_GT(bold.InkBounds().right, plain.InkBounds().right);

    Canvas underlined(100, 40);
    draw(underlined, kFaceUnderline, "mmm");
    // The letter m has no descender, so the plain text ends at the baseline and anything lower in
    // the other canvas is the underline.
    EXPECT_LE(plain.InkBounds().bottom, 30);
    EXPECT_GT(underlined.InkBounds().bottom, 30);
}

TEST(CocoaText, TextIsDrawnInTheForegroundColour)
{
    Canvas c(60, 30);
    RGBColor red{0xFFFF, 0, 0};
    c.g()->RGBForeColor(&red);
    c.g()->TextSize(20);
    c.g()->DrawString(string("IIII"), 5, 22, nullptr);
    EXPECT_GT(c.Count(0xFF0000, Rect{0, 0, 30, 60}, 8), 20);
    // Edges blend red with white and keep a high red channel, so a nearly black pixel could only
    // come from ignoring the foreground colour.
    EXPECT_EQ(c.Count(0x000000, Rect{0, 0, 30, 60}, 60), 0);
}

TEST(CocoaText, ConstrainedStringsFitTheirWidth)
{
    Canvas c(300, 30);
    c.g()->DrawConstrainedString(string("A text far too long for the little room it gets"), 10, 20, 120, string("..."),
                                 nullptr);
    Rect ink = c.InkBounds();
    EXPECT_GT(ink.right, 80);
    // The text starts at 10 and may be 120 wide, so it ends by 130. The lower limit above shows
    // that the room is used and not cut much too early.
    EXPECT_LE(ink.right, 130);
    c.Save("constrained-string");
}

// Draws a scene into a 60 by 40 context through a simple backing, on a
// target with y growing upwards (unflipped) or downwards (flipped).
void DrawScene(bool flipped, std::vector<uint32_t>& pixels)
{
    // The bitmap context draws straight into this vector, so it gets its full size first and must
    // not be resized while the context is in use. A row is 60 pixels of 4 bytes, the 240 passed
    // below.
    pixels.assign(60 * 40, 0xFFFFFFFF);
    quartz::ContextRef port =
        quartz::Context::CreateBitmap(pixels.data(), 60, 40, 240, quartz::PixelFormat::XRGB32);
    if (flipped) {
        // Together the two calls map y to 40 - y, which puts the origin at the top and makes y
        // grow downwards.
        port->TranslateCTM(0, 40);
        port->ScaleCTM(1, -1);
    }
    auto context = quartz::GraphicsContext::Make(port, flipped);
    Pane pane(Rect{0, 0, 40, 60});
    // Exactly one flip may be in force. The flipped port already has it in its matrix and gets the
    // identity; the other gets the flip through the backing. Flipping twice would turn the scene
    // upside down again.
    quartz::AffineTransform transform = flipped ? quartz::AffineTransform::Identity() : FlipTransform(40);
    CocoaGraphics g(&pane, new CocoaGraphicsSimpleBacking(context.get(), transform));
    Rect r{2, 2, 12, 22};
    g.FillRect(&r);
    g.DrawString(string("Ag"), 25, 15, nullptr);
    g.DrawStandardIcon(2, 5, 18, 20, 20);
    g.DrawWrapText(string("wrap me"), Rect{20, 30, 40, 58}, 3);
    // Flushing makes sure that the drawing has reached the vector before the caller compares it.
    port->Flush();
}

TEST(CocoaText, FlippedAndUnflippedTargetsShowTheSamePixels)
{
    std::vector<uint32_t> up, down;
    DrawScene(false, up);
    DrawScene(true, down);
    int differing = 0;
    // A difference of 2 per channel is allowed for rounding, since the two scenes reach the image
    // through different matrices.
    for (size_t i = 0; i < up.size(); ++i)
        if (!graphics_test::Near(up[i], down[i], 2)) ++differing;
    EXPECT_EQ(differing, 0);
    int ink = 0;
    // The mask drops the unused top byte before comparing with white. Counting ink guards against
    // two blank images passing as equal.
    for (uint32_t p : up) ink += (p & 0xFFFFFF) != kWhite;
    EXPECT_GT(ink, 200);
}

} // namespace
