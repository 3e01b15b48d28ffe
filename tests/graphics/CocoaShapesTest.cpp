// Shapes of the Quartz drawing context, checked in the pixels of an
// offscreen image: each shape at several pen sizes, polygons, alpha,
// colours, clips, a pane away from the origin and a backing that cannot draw.
#include <ombrix/arrays.h>

#include <gtest/gtest.h>

#include <cmath>

#include "GraphicsTestSupport.h"
#include "graphics/quartz/CocoaGraphics.h"
#include "graphics/quartz/DrawableGraphicsBacking.h"

using graphics_test::Canvas;
using graphics_test::kBlack;
using graphics_test::kWhite;
using graphics_test::RectText;

namespace {

// The casts are needed because Rect holds 16-bit fields and brace initialisation rejects narrowing
// from int. The order is top, left, bottom, right, so y comes before x.
Rect R(int top, int left, int bottom, int right) { return Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)}; }

// Builds the array DrawPolygon reads, with x and y alternating from index 1 and slot 0 left
// unused. Six values give an upper bound of 6 and fill data[1] to data[6]. The caller unlocks the
// array when done.
RuntimeArray* Points(std::initializer_list<int32_t> xy)
{
    RuntimeArrayObject* array = RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, int32_t(xy.size()));
    int32_t i = 1;
    for (int32_t v : xy) static_cast<int32_t*>(array->data)[i++] = v;
    return reinterpret_cast<RuntimeArray*>(array);
}

// The pen grows inwards from the rectangle, so the ink bounds equal the rectangle whatever the pen
// size.
TEST(CocoaShapes, AFramedRectangleLiesInsideItsBoundsAtEveryPenSize)
{
    for (int32_t pen : {1, 2, 3, 4}) {
        Canvas c(30, 30);
        c.g()->PenSize(pen, pen);
        Rect r = R(5, 5, 20, 25);
        c.g()->FrameRect(&r);
        EXPECT_EQ(RectText(c.InkBounds()), RectText(r)) << "pen " << pen;
        // The border is the pen wide, all of it dark.
        for (int32_t i = 0; i < pen; ++i) {
            EXPECT_EQ(c.At(5 + i, 12), kBlack) << "pen " << pen << " column " << i;
            // The bottom edge is exclusive, so 19 is the last dark row of a rectangle ending at
            // 20, and the border grows upwards from there.
            EXPECT_EQ(c.At(15, 19 - i), kBlack) << "pen " << pen << " row " << i;
        }
        // The first column inside the border. With a pen of 3, columns 5, 6 and 7 are dark and
        // column 8 is white.
        EXPECT_EQ(c.At(5 + pen, 12), kWhite) << "pen " << pen;
        // The same from the right, where 24 is the last column: a pen of 3 darkens 22 to 24 and
        // leaves 21 white.
        EXPECT_EQ(c.At(24 - pen, 12), kWhite) << "pen " << pen;
        c.Save("frame-rect-pen" + std::to_string(pen));
    }
}

TEST(CocoaShapes, FilledAndErasedRectanglesCoverExactlyTheirPixels)
{
    Canvas c(20, 20);
    Rect r = R(2, 3, 12, 13);
    c.g()->FillRect(&r);
    // Rows 2 to 11 and columns 3 to 12 make 10 by 10 pixels. An exact count also shows that no
    // edge pixel is blended.
    EXPECT_EQ(c.Count(kBlack, R(0, 0, 20, 20)), 100);
    EXPECT_EQ(RectText(c.InkBounds()), RectText(r));
    Rect hole = R(4, 5, 6, 7);
    c.g()->EraseRect(&hole);  // white on an offscreen image
    EXPECT_EQ(c.Count(kWhite, hole), 4);
    RGBColor red{0xFFFF, 0, 0};
    // PaintRect takes the foreground colour, so the 2 by 2 spot must give four pure red pixels.
    c.g()->RGBForeColor(&red);
    Rect spot = R(15, 15, 17, 17);
    c.g()->PaintRect(&spot);
    EXPECT_EQ(c.Count(0xFF0000, spot), 4);
}

TEST(CocoaShapes, OvalsFillTheirEllipseAndFramesStayInside)
{
    Canvas c(40, 40);
    Rect r = R(10, 10, 30, 30);
    c.g()->FillOval(&r);
    EXPECT_EQ(c.At(20, 20), kBlack);
    EXPECT_EQ(c.At(10, 10), kWhite);
    int32_t dark = c.Count(kBlack, r, 128);
    // The 20 by 20 rectangle holds a circle of radius 10, whose area is about 314. Blended edge
    // pixels count only when dark enough, so the pixel count may differ by a few.
    EXPECT_NEAR(dark, M_PI * 100, 12);
    Rect bounds = c.InkBounds();
    EXPECT_GE(bounds.top, 10);
    EXPECT_LE(bounds.bottom, 30);

    Canvas f(40, 40);
    f.g()->PenSize(3, 3);
    f.g()->FrameOval(&r);
    // A white centre tells a frame from a filled oval.
    EXPECT_EQ(f.At(20, 20), kWhite);
    EXPECT_EQ(f.At(20, 11), kBlack);  // the top of the ring
    Rect ring = f.InkBounds();
    EXPECT_GE(ring.left, 10);
    EXPECT_LE(ring.right, 30);
}

TEST(CocoaShapes, RoundedRectanglesWithoutCornersAreRectanglesAndLargeCornersAreClamped)
{
    Canvas plain(30, 30), round(30, 30);
    Rect r = R(5, 5, 25, 20);
    plain.g()->FillRect(&r);
    // One corner measure of 0 is enough to make the shape a plain rectangle, even though the other
    // is 8.
    round.g()->FillRoundRect(&r, 0, 8);
    // Every pixel is compared exactly, since a rectangle drawn as a curved path could still differ
    // at blended edges.
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 30; ++x) ASSERT_EQ(plain.At(x, y), round.At(x, y)) << x << "," << y;

    Canvas corners(30, 30);
    corners.g()->FillRoundRect(&r, 10, 10);
    EXPECT_EQ(corners.At(5, 5), kWhite);  // the corner is cut
    EXPECT_EQ(corners.At(12, 15), kBlack);
    // Column 12 is the middle of columns 5 to 19, the place on the top edge farthest from both
    // corners.
    EXPECT_EQ(corners.At(12, 5), kBlack);  // the straight part of the edge

    // Corners larger than the rectangle: the rectangle's own ellipse.
    Canvas clamped(30, 30), oval(30, 30);
    clamped.g()->FillRoundRect(&r, 100, 100);
    oval.g()->FillOval(&r);
    // The two shapes may be built from different curves, so edge pixels are allowed a difference
    // of 40 instead of having to be equal.
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 30; ++x) ASSERT_TRUE(graphics_test::Near(clamped.At(x, y), oval.At(x, y), 40)) << x << "," << y;

    Canvas framed(30, 30);
    framed.g()->PenSize(2, 2);
    framed.g()->FrameRoundRect(&r, 8, 8);
    EXPECT_EQ(framed.At(12, 15), kWhite);
    EXPECT_EQ(framed.At(12, 5), kBlack);
    // Rounding the corners and thickening the pen must not move the outer edges, so the bounds
    // still match the rectangle.
    EXPECT_EQ(RectText(framed.InkBounds()), RectText(r));
}

TEST(CocoaShapes, RoundedRectanglesOfNoWidthOrHeightDrawNothing)
{
    Canvas c(30, 30);
    // The first has equal top and bottom, the second equal left and right; one is filled and the
    // other framed, so both paths meet an empty rectangle.
    Rect flat = R(5, 5, 5, 20), thin = R(5, 10, 25, 10);
    c.g()->FillRoundRect(&flat, 4, 4);
    c.g()->FrameRoundRect(&thin, 4, 4);
    // Four zeros are what the bounds give when the image has no ink.
    EXPECT_EQ(RectText(c.InkBounds()), "0 0 0 0");
}

// The pen hangs below the line's points. With a pen of 3, a line at y 10 covers rows 10, 11 and
// 12, while rows 9 and 13 stay white.
TEST(CocoaShapes, LinesRunFromThePenBelowAndRightOfThePoints)
{
    for (int32_t pen : {1, 3}) {
        Canvas c(30, 30);
        c.g()->PenSize(pen, pen);
        c.g()->MoveTo(5, 10);
        c.g()->LineTo(25, 10);
        for (int32_t i = 0; i < pen; ++i) EXPECT_EQ(c.At(15, 10 + i), kBlack) << "pen " << pen;
        EXPECT_EQ(c.At(15, 9), kWhite) << "pen " << pen;
        EXPECT_EQ(c.At(15, 10 + pen), kWhite) << "pen " << pen;
        // Connected lines therefore need a MoveTo before each LineTo on this context.
        // ClippedGraphics differs: it advances its own pen and sends that MoveTo itself.
        EXPECT_EQ(c.g()->mPenH, 5);  // the pen does not move
    }
}

TEST(CocoaShapes, PolygonsFillAndStrokeThroughTheirPairs)
{
    Canvas fill(40, 40), stroke(40, 40);
    // The corners are (10, 10), (30, 10) and (10, 30), so the slanted side runs where x + y = 40.
    RuntimeArray* triangle = Points({10, 10, 30, 10, 10, 30});
    fill.g()->DrawPolygon(triangle, true);
    stroke.g()->DrawPolygon(triangle, false);
    EXPECT_EQ(fill.At(13, 13), kBlack);
    // 27 + 27 = 54 lies beyond the slanted side, though still within the triangle's bounding box.
    EXPECT_EQ(fill.At(27, 27), kWhite);
    EXPECT_EQ(stroke.At(15, 15), kWhite);
    // A stroke centred on y 10 can fall half on each of two rows, so the pixel has to be inked but
    // not fully black.
    EXPECT_NE(stroke.At(20, 10), kWhite);
    Rect bounds = fill.InkBounds();
    EXPECT_EQ(RectText(bounds), "10 10 30 30");
    RuntimeUnlockArray(triangle);

    // A trailing lone x is left out; upper bounds below 1 draw nothing.
    Canvas odd(40, 40), same(40, 40);
    // Seven values make three whole pairs, and the 35 has no y to go with it.
    RuntimeArray* withLoneX = Points({10, 10, 30, 10, 10, 30, 35});
    RuntimeArray* plain = Points({10, 10, 30, 10, 10, 30});
    odd.g()->DrawPolygon(withLoneX, true);
    same.g()->DrawPolygon(plain, true);
    EXPECT_EQ(RectText(odd.InkBounds()), RectText(same.InkBounds()));
    RuntimeUnlockArray(withLoneX);
    RuntimeUnlockArray(plain);
    Canvas empty(10, 10);
    // An upper bound of -1 gives an array with no elements at all, not even slot 0. The nil array
    // below has to be tolerated in the same way.
    RuntimeArray* none = reinterpret_cast<RuntimeArray*>(RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, -1));
    empty.g()->DrawPolygon(none, true);
    empty.g()->DrawPolygon(nullptr, true);
    EXPECT_EQ(RectText(empty.InkBounds()), "0 0 0 0");
    RuntimeUnlockArray(none);
}

// Half-opaque black halves what is there: white 255 becomes about 128 (0x80), and the second fill
// makes that about 64 (0x40). The tolerance of 1 allows for rounding.
TEST(CocoaShapes, AlphaBlendsWithWhatIsThere)
{
    Canvas c(10, 10);
    c.g()->SetAlpha(0.5f);
    Rect r = R(0, 0, 10, 10);
    c.g()->FillRect(&r);
    EXPECT_TRUE(graphics_test::Near(c.At(5, 5), 0x808080, 1)) << std::hex << c.At(5, 5);
    c.g()->FillRect(&r);
    EXPECT_TRUE(graphics_test::Near(c.At(5, 5), 0x404040, 1)) << std::hex << c.At(5, 5);
}

TEST(CocoaShapes, TheClipAppliesToEveryOperationUntilReplacedOrRemoved)
{
    Canvas c(30, 30);
    Rect all = R(0, 0, 30, 30);
    c.g()->ClipRect(R(0, 0, 10, 10));
    // The two clips do not overlap. Had they been intersected, the fill below would leave no ink
    // at all.
    c.g()->ClipRect(R(10, 10, 20, 20));  // replaces the first
    EXPECT_TRUE(c.g()->HasClippingRegion());
    c.g()->FillRect(&all);
    EXPECT_EQ(RectText(c.InkBounds()), "10 10 20 20");
    // Single pixel writes obey the clip as well, not only shapes.
    c.g()->setPixel(2, 2, RGBColor{0xFFFF, 0, 0});  // outside the clip
    EXPECT_EQ(c.At(2, 2), kWhite);
    c.g()->ClipToNativeRegion(nullptr);
    EXPECT_FALSE(c.g()->HasClippingRegion());
    EXPECT_EQ(c.g()->GetNativeClippingRegion(), nullptr);
    c.g()->FillRect(&all);
    // With the clip gone the whole 30 by 30 image is covered, which makes 900 pixels.
    EXPECT_EQ(c.Count(kBlack, all), 900);
}

// Coordinates are those of the window, and the pane's left and top are taken off on the way to the
// image: (120, 70) lands on (120 - 100, 70 - 50) = (20, 20).
TEST(CocoaShapes, APaneAwayFromTheOriginDrawsAtItsOwnTopLeft)
{
    // A pane at (100, 50) of its window, drawing into an image of its size.
    Canvas c(40, 40);
    Pane pane(R(50, 100, 90, 140));
    CocoaGraphics g(&pane, new DrawableGraphicsBacking(c.image().Store()));
    Rect r = R(50, 100, 60, 110);
    g.FillRect(&r);
    EXPECT_EQ(RectText(c.InkBounds()), "0 0 10 10");
    g.setPixel(120, 70, RGBColor{0, 0xFFFF, 0});
    EXPECT_EQ(c.At(20, 20), 0x00FF00u);
    RGBColor read{};
    // Reading uses the same window coordinates as writing, so the pixel just set comes back from
    // the same point.
    g.getPixel(120, 70, &read);
    EXPECT_EQ(PackedColor(read), 0x00FF00u);
}

// Unequal sizes are turned into a square pen.
TEST(CocoaShapes, PenSizesStaySquare)
{
    Canvas c(4, 4);
    struct Step {
        int32_t width, height, side;
    } steps[] = {{1, 1, 1}, {3, 1, 3}, {4, 6, 6}, {6, 2, 6}, {6, 9, 9}, {2, 9, 2}, {2, 2, 2}};
    // All steps share one context, so each starts from the pen the previous one left and their
    // order matters. 6 by 9 meets a pen of 6 and gives 9; 2 by 9 then meets a pen of 9 and gives
    // 2.
    for (const Step& s : steps) {
        c.g()->PenSize(s.width, s.height);
        EXPECT_EQ(c.g()->mPenWidth, s.side) << s.width << "x" << s.height;
        EXPECT_EQ(c.g()->mPenHeight, s.side) << s.width << "x" << s.height;
    }
}

TEST(CocoaShapes, PixelsAreReadAndWrittenOnRasterTargets)
{
    Canvas c(10, 10);
    c.g()->setPixel(3, 4, RGBColor{0xFFFF, 0x8080, 0});
    EXPECT_EQ(c.At(3, 4), 0xFF8000u);
    RGBColor read{};
    c.g()->getPixel(3, 4, &read);
    // Channels have 16 bits in RGBColor and 8 in the image. 0x8080 is stored as 0x80 and widened
    // by repeating the byte, so this colour survives the round trip exactly.
    EXPECT_EQ(read, (RGBColor{0xFFFF, 0x8080, 0}));
    // An unlikely colour, so that any write by the failed read would show, even one of black or
    // white.
    RGBColor untouched{1, 2, 3};
    c.g()->getPixel(-1, 40, &untouched);  // outside: left as it was
    EXPECT_EQ(untouched, (RGBColor{1, 2, 3}));
}

// A backing that can never draw.
struct RefusingBacking : CocoaGraphicsBacking {
    // The count lives in the test, which can then read it without keeping a pointer to the
    // backing.
    int* setups;
    explicit RefusingBacking(int* s) : setups(s) {}
    // The comma counts the attempt first and then returns false.
    bool Setup() override { return ++*setups, false; }
    // A failed Setup must not be followed by TearDown; if it is, the test fails here.
    void TearDown() override { ADD_FAILURE() << "TearDown without Setup"; }
    quartz::AffineTransform AffineTransform() override { return {}; }
};

TEST(CocoaShapes, ABackingThatCannotSetUpMakesEveryOperationANoOp)
{
    int setups = 0;
    Pane pane(R(0, 0, 20, 20));
    CocoaGraphics g(&pane, new RefusingBacking(&setups));
    Rect r = R(0, 0, 10, 10);
    g.FillRect(&r);
    g.FillRoundRect(&r, 4, 4);
    g.FrameRoundRect(&r, 4, 4);
    g.DrawString(string("text"), 1, 10, nullptr);
    EXPECT_EQ(g.StringWidth(string("text"), false), 0.0);
    EXPECT_EQ(g.GetWrapHeight(string("text"), 50), 0);
    // Six operations ran: three shapes, one string and two measurements. Each asks for Setup once,
    // so even measuring text needs a working backing.
    EXPECT_EQ(setups, 6);
}

TEST(CocoaShapes, TheFourStandardIconsDrawInTheirSquare)
{
    // Indexed by icon kind: the colour that must fill a good part of each icon.
    const uint32_t signature[] = {0xD91A1A, 0x3373E6, 0xFFD11A, 0x3373E6};  // red, blue, yellow, blue
    for (int32_t kind = 0; kind < 4; ++kind) {
        Canvas c(48, 48);
        c.g()->DrawStandardIcon(kind, 8, 8, 32, 32);
        Rect bounds = c.InkBounds();
        EXPECT_GE(bounds.top, 8);
        EXPECT_GE(bounds.left, 8);
        // The square starts at 8 and is 32 wide, so it ends at 40.
        EXPECT_LE(bounds.bottom, 40);
        EXPECT_LE(bounds.right, 40);
        // More than 100 pixels within 3 of the colour are needed, so that the icon's body has it
        // and not just a blended edge.
        EXPECT_GT(c.Count(signature[kind], R(8, 8, 40, 40), 3), 100) << "kind " << kind;
    }
    Canvas none(48, 48);
    // Kinds run from 0 to 3; the values just outside on either side draw nothing.
    none.g()->DrawStandardIcon(4, 8, 8, 32, 32);
    none.g()->DrawStandardIcon(-1, 8, 8, 32, 32);
    EXPECT_EQ(RectText(none.InkBounds()), "0 0 0 0");
}

TEST(CocoaShapes, TheFocusRingLiesJustOutsideTheRectangle)
{
    Canvas c(40, 40);
    Rect r = R(10, 10, 30, 30);
    c.g()->DrawFocusRing(&r);
    // All 20 by 20 pixels inside stay white, so the ring never covers the content it surrounds.
    EXPECT_EQ(c.Count(kWhite, r), 400);
    // The ring reaches three pixels beyond the rectangle on each side: 10 - 3 = 7 and 30 + 3 = 33.
    EXPECT_EQ(RectText(c.InkBounds()), "7 7 33 33");
}

} // namespace
