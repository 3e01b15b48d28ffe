// ClippedGraphics: what it forwards inside its bracket and what directly,
// the state it pushes and restores, and nested clips drawing only where
// every one of them allows.
#include <ombrix/arrays.h>

#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "graphics/context/ClippedGraphics.h"
#include "windows/Pane.h"

using graphics_test::Canvas;
using graphics_test::kBlack;
using graphics_test::RecordingGraphics;
using graphics_test::RectText;

namespace {

TEST(ClippedGraphics, CopiesTheParentsFontPenAndColourButNotItsAlphaOrOrigin)
{
    Pane pane(Rect{0, 0, 50, 50});
    RecordingGraphics parent(&pane);
    parent.TextFont(string("DejaVu Serif"));
    parent.TextSize(17);
    parent.TextFace(0x3);
    parent.PenSize(4, 5);
    RGBColor green{0, 0xFFFF, 0};
    parent.RGBForeColor(&green);
    parent.SetAlpha(0.25f);
    parent.SetOrigin(3, 3);
    ClippedGraphics clipped(&parent, 1, 2, 3, 4);
    EXPECT_EQ(clipped.mPane, &pane);
    EXPECT_STREQ(clipped.mFontName.CString(), "DejaVu Serif");
    EXPECT_EQ(clipped.mTextSize, 17.0f);
    EXPECT_EQ(clipped.mTextFace, 3);
    EXPECT_EQ(clipped.mPenWidth, 4);
    EXPECT_EQ(clipped.mPenHeight, 5);
    EXPECT_EQ(clipped.mForeColor, green);
    EXPECT_EQ(clipped.mAlpha, 1.0f);
    EXPECT_EQ(clipped.mOriginX, 0);
}

TEST(ClippedGraphics, BracketsDrawingButForwardsPixelReadsDirectly)
{
    Pane pane(Rect{10, 20, 60, 80});  // top 10, left 20
    RecordingGraphics parent(&pane);
    ClippedGraphics clipped(&parent, 5, 6, 30, 40);
    RGBColor c{};
    clipped.getPixel(1, 2, &c);
    // Only the read itself is recorded, so neither building the clipped context nor getPixel sets
    // a clip. Take also empties the record, which lets the next check start at its own first call.
    EXPECT_EQ(parent.Take(), (std::vector<std::string>{"getPixel 1 2"}));
    clipped.setPixel(1, 2, RGBColor{0xFFFF, 0, 0});
    std::vector<std::string> calls = parent.Take();
    // The clip (left x + pane left, top y + pane top), the pushed colour, the
    // pixel, the restored colour, the clip removed again.
    ASSERT_GE(calls.size(), 5u);
    // The constructor takes x, y, width, height, while the clip is recorded as top, left, bottom,
    // right. The top is 6 + 10 = 16, the left 5 + 20 = 25, the bottom 16 + 40 = 56 and the right
    // 25 + 30 = 55.
    EXPECT_EQ(calls.front(), "ClipRect 16 25 56 55");
    EXPECT_EQ(calls[1], "RGBForeColor 000000");
    // Only the presence of the pixel call is checked, so other state may be pushed between the
    // colour and the drawing.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "setPixel 1 2 FF0000"), calls.end());
    // The parent had no clip before, so restoring its state means ending with a nil region.
    EXPECT_EQ(calls.back(), "ClipToNativeRegion nil");
    EXPECT_FALSE(parent.hasClip);
}

TEST(ClippedGraphics, ForwardsItsOwnStateAndRestoresTheParents)
{
    Pane pane(Rect{0, 0, 50, 50});
    RecordingGraphics parent(&pane);
    ClippedGraphics clipped(&parent, 0, 0, 10, 10);
    RGBColor blue{0, 0, 0xFFFF};
    clipped.RGBForeColor(&blue);  // the clipped context's own state
    clipped.PenSize(3, 3);
    clipped.SetAlpha(0.5f);
    // A setter on the clipped context changes only its own fields. The parent learns of them
    // during a drawing call, and its pen is still 1 here.
    EXPECT_EQ(parent.mPenWidth, 1);
    Rect r{1, 1, 5, 5};
    clipped.FillRect(&r);
    std::vector<std::string> calls = parent.Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "RGBForeColor 0000FF"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "FillRect 1 1 5 5"), calls.end());
    // Colour, pen and alpha were all different during the fill, so each one must be put back
    // afterwards.
    EXPECT_EQ(parent.mForeColor, (RGBColor{0, 0, 0}));
    EXPECT_EQ(parent.mPenWidth, 1);
    EXPECT_EQ(parent.mAlpha, 1.0f);
    // Results come back unchanged.
    EXPECT_EQ(clipped.StringWidth(string("abcd"), false), 28.0);
    EXPECT_EQ(clipped.FontAscent(), 10);
    EXPECT_EQ(clipped.GetWrapHeight(string("x"), 9), 42);
}

TEST(ClippedGraphics, LinesStartAtItsOwnPen)
{
    Pane pane(Rect{0, 0, 50, 50});
    RecordingGraphics parent(&pane);
    ClippedGraphics clipped(&parent, 0, 0, 10, 10);
    clipped.MoveTo(3, 4);
    // MoveTo only stores the point in the clipped context and forwards nothing.
    EXPECT_TRUE(parent.Take().empty());
    clipped.LineTo(7, 8);
    clipped.LineTo(9, 1);
    std::vector<std::string> lines;
    // The bracket adds clip and state calls around each line, so the record is filtered down to
    // the pen calls.
    for (const std::string& call : parent.Take())
        if (call.rfind("MoveTo", 0) == 0 || call.rfind("LineTo", 0) == 0) lines.push_back(call);
    // Each line first moves the parent to the clipped context's pen, then that pen advances to the
    // end point: 3,4 to 7,8, and from there to 9,1.
    EXPECT_EQ(lines, (std::vector<std::string>{"MoveTo 3 4", "LineTo 7 8", "MoveTo 7 8", "LineTo 9 1"}));
}

TEST(ClippedGraphics, PolygonsReachTheParentAsTheyAre)
{
    Pane pane(Rect{0, 0, 50, 50});
    RecordingGraphics parent(&pane);
    ClippedGraphics clipped(&parent, 5, 5, 10, 10);
    RuntimeArrayObject* points = RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, 4);
    // Slot 0 is skipped because the coordinate pairs start at index 1. An upper bound of 4 gives
    // five slots, hence the leading 0 in the recorded call.
    for (int32_t i = 1; i <= 4; ++i) static_cast<int32_t*>(points->data)[i] = i * 10;
    clipped.DrawPolygon(reinterpret_cast<RuntimeArray*>(points), true);
    std::vector<std::string> calls = parent.Take();
    // The coordinates are not moved by the clip's own offset of 5, 5; the clip limits where they
    // draw but does not shift them.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "FillPolygon 0 10 20 30 40"), calls.end());
    EXPECT_EQ(calls.back(), "ClipToNativeRegion nil");
    RuntimeUnlockArray(reinterpret_cast<RuntimeArray*>(points));
}

TEST(ClippedGraphics, NestedClipsDrawOnlyWhereAllAllow)
{
    Canvas c(50, 50);
    // The outer clip at (10, 10) of 20 by 20; the inner at (15, 5) of it,
    // 20 by 10: (25, 15) to (45, 25) of the image, cut at the outer's edge 30.
    auto* outer = new ClippedGraphics(c.g(), 10, 10, 20, 20);
    auto* inner = new ClippedGraphics(outer, 15, 5, 20, 10);
    // Offsets add up through the chain: 10 + 15 = 25 across and 10 + 5 = 15 down.
    EXPECT_EQ(inner->OffsetX(), 25);
    EXPECT_EQ(inner->OffsetY(), 15);
    // The fill asks for the whole image, so the ink that appears is the shape of the clip itself.
    Rect everything{0, 0, 50, 50};
    inner->FillRect(&everything);
    // The text is top, left, bottom, right: rows 15 to 25, and columns from 25 to the outer's edge
    // at 30 instead of the inner's at 45.
    EXPECT_EQ(RectText(c.InkBounds()), "15 25 25 30");
    EXPECT_FALSE(c.g()->HasClippingRegion());  // nothing left behind
    // Drawing through the outer context after the inner one shows that its own clip was not left
    // narrowed.
    outer->FillRect(&everything);
    EXPECT_EQ(RectText(c.InkBounds()), "10 10 30 30");
    c.Save("nested-clips");
    inner->Release();
    outer->Release();  // the parents outlive their clipped contexts
}

// The parent's clip ends at 12 and the clipped context covers 5 to 25, so only their overlap, 5 to
// 12 on both axes, may take ink.
TEST(ClippedGraphics, AParentClipStaysInForceInside)
{
    Canvas c(40, 40);
    c.g()->ClipRect(Rect{0, 0, 12, 12});
    ClippedGraphics clipped(c.g(), 5, 5, 20, 20);
    Rect everything{0, 0, 40, 40};
    clipped.FillRect(&everything);
    EXPECT_EQ(RectText(c.InkBounds()), "5 5 12 12");
    ASSERT_TRUE(c.g()->HasClippingRegion());  // the parent's own clip, back
    c.g()->ClipToNativeRegion(nullptr);
    EXPECT_EQ(c.At(20, 20), graphics_test::kWhite);
    EXPECT_EQ(c.At(6, 6), kBlack);
}

} // namespace
