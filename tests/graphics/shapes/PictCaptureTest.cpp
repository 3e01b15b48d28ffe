// The capture of a QuickDraw picture's drawing as shapes: each procedure's
// shape by the capture rules, and PICT data opened as a vector picture.
#include <ombrix/shapes.h>

#include <gtest/gtest.h>

#include <cmath>

#include "../GraphicsTestSupport.h"
#include "ShapeTestSupport.h"
#include "graphics/language/GraphicsHooks.h"
#include "graphics/pict/PictCapture.h"
#include "graphics/shapes/ShapeGeometry.h"

using namespace shape_test;

namespace {

class PictCaptureTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterShapeClasses();
        // SetUp stops here if registering the shape classes left the hook unset, before the next
        // line would call through it.
        ASSERT_NE(GetGraphicsHooks().newGroup2DCapture, nullptr);
        capture.reset(GetGraphicsHooks().newGroup2DCapture());
        // Colour channels have 16 bits and their high byte is kept, so this foreground reads
        // 0x123456 in a shape, and the background below reads 0xFFEEDD.
        port.foreColor = RGBColor{0x1212, 0x3434, 0x5656};
        port.backColor = RGBColor{0xFFFF, 0xEEEE, 0xDDDD};
    }
    // The captured group's child i; the first call ends the capture.
    Object2DObject* Child(uint32_t i)
    {
        // The group is taken once and then reused, so a test has to finish its drawing before it
        // first asks for a child.
        if (!group) group = capture->TakeGroup();
        auto& children = As<Group2DObject>(AsShape(group))->children;
        // An index past the end gives null. The pointer is not locked for the caller; the group
        // keeps the child alive until TearDown.
        return i < children.size() ? children.begin()[i] : nullptr;
    }
    void TearDown() override { RuntimeUnlockObject(group); }
    std::unique_ptr<Group2DCapture> capture;
    PictPort port;
    RuntimeObject* group = nullptr;
};

TEST_F(PictCaptureTest, FramedRectangleIsInsetByHalfThePen)
{
    port.penWidth = port.penHeight = 2;
    capture->RectProc(port, 0, Rect{10, 20, 50, 80});
    Object2DObject* r = Child(0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(KindText(r), "rect");
    // Rect lists top, left, bottom, right, and a shape's position is its centre: (20 + 80) / 2 =
    // 50 across and (10 + 50) / 2 = 30 down. The size is 60 x 40 less the pen of 2, so 58 x 38.
    EXPECT_EQ(r->x, 50);
    EXPECT_EQ(r->y, 30);
    EXPECT_EQ(As<RectShapeObject>(r)->width, 58);
    EXPECT_EQ(As<RectShapeObject>(r)->height, 38);
    EXPECT_EQ(r->borderWidth, 2);
    EXPECT_EQ(r->fill, 0);
    EXPECT_EQ(r->border, 1);
    EXPECT_EQ(r->borderColor, 0x123456u);
}

TEST_F(PictCaptureTest, PaintedAndErasedOvalsArcsAndRoundRects)
{
    // The first number after the port is the drawing verb: 1 paints with the foreground colour, 2
    // erases with the background colour, and 0 in the other tests draws a frame.
    capture->Oval(port, 1, Rect{0, 0, 20, 40});
    capture->Oval(port, 2, Rect{0, 0, 20, 40});
    capture->Arc(port, 1, Rect{0, 0, 100, 100}, 0, 90);
    capture->RRect(port, 4, Rect{0, 0, 10, 10}, 4, 6);
    Object2DObject* painted = Child(0);
    EXPECT_EQ(KindText(painted), "oval");
    EXPECT_EQ(painted->fill, 1);
    EXPECT_EQ(painted->border, 0);
    EXPECT_EQ(painted->fillColor, 0x123456u);
    EXPECT_EQ(Child(1)->fillColor, 0xFFEEDDu);
    auto* arc = As<ArcShapeObject>(Child(2));
    EXPECT_EQ(KindText(Child(2)), "arc ");
    // QuickDraw counts degrees clockwise from 12 o'clock and the shape counts from 3 o'clock, so 0
    // becomes -90 degrees. It stays negative and is not turned into 3/2 pi.
    EXPECT_DOUBLE_EQ(arc->startAngle, -M_PI / 2);  // not reduced
    EXPECT_DOUBLE_EQ(arc->arcAngle, M_PI / 2);
    auto* round = As<RoundRectShapeObject>(Child(3));
    EXPECT_EQ(round->cornerWidth, 4);
    EXPECT_EQ(round->cornerHeight, 6);
}

TEST_F(PictCaptureTest, PolygonsBecomeFiguresOfEverySecondEdge)
{
    PictPolygon triangle{Rect{0, 0, 10, 10}, {{0, 0}, {0, 10}, {10, 10}}};  // v, h
    capture->Poly(port, 0, triangle);
    Object2DObject* figure = Child(0);
    EXPECT_EQ(KindText(figure), "figr");
    auto& items = As<Group2DObject>(figure)->children;
    // Of the triangle's three edges every second one is kept, which leaves two items; their end
    // points still give back all three corners.
    ASSERT_EQ(items.size(), 2u);
    PolyPoints points;
    GetFigurePolyPoints(As<Group2DObject>(figure), points);
    EXPECT_EQ(points.size(), 3u);
    EXPECT_EQ(figure->x, 5);
    EXPECT_EQ(figure->fill, 0);
    EXPECT_EQ(figure->borderWidth, 1);
}

TEST_F(PictCaptureTest, TextStartsAtThePen)
{
    // Fonts are set before the capture, because the text's position is checked below and depends
    // on them.
    graphics_test::UseTestFonts();
    port.penLocation = PictPoint{20, 10};
    capture->Text(port, 3, "abc", PictPoint{1, 1}, PictPoint{1, 1});
    // The line starts at the port's pen, which the text before it did not move: points are v, h,
    // so it runs from 10 to 50 across.
    capture->Line(port, PictPoint{40, 50});
    auto* text = As<StringShapeObject>(Child(0));
    EXPECT_EQ(KindText(Child(0)), "strn");
    EXPECT_EQ(text->base.y, 20);
    EXPECT_GT(text->base.x, 10);
    EXPECT_LT(text->base.x, 30);
    EXPECT_EQ(text->textSize, 12);
    auto* line = As<CurveShapeObject>(Child(1));
    EXPECT_EQ(line->base.x, 10);
    EXPECT_EQ(line->x2, 50);
    EXPECT_EQ(line->base.border, 1);
}

} // namespace

// ---- PICT data opened as a vector picture

#include "graphics/drawable/DrawablePane.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pict/PictFiles.h"

namespace {

// PICT version 2 bytes, built by hand.
struct Pict {
    std::vector<uint8_t> b;
    explicit Pict(Rect frame)
    {
        W(0);
        Rect_(frame);
        W(0x0011), W(0x02FF), W(0x0C00);
        // The version 2 header: version opcode, header opcode, then 24 bytes with the resolution
        // in both directions as 16.16 fixed point, where 72 << 16 is 72.0, and the source frame.
        W(0xFFFE), W(0), L(72 << 16), L(72 << 16), Rect_(frame), L(0);
    }
    Pict& B(int v) { return b.push_back(uint8_t(v)), *this; }
    // PICT data is big-endian, so the high byte goes first. The appending calls return the object
    // so that they can be chained.
    Pict& W(int v) { return B(v >> 8), B(v); }
    Pict& L(uint32_t v) { return W(int(v >> 16)), W(int(v & 0xFFFF)); }
    Pict& Rect_(Rect r) { return W(r.top), W(r.left), W(r.bottom), W(r.right); }
    Pict& Op(int op)
    {
        // Opcodes in version 2 start at even offsets, so data of odd length is padded with a zero
        // byte.
        if (b.size() & 1) B(0);
        return W(op);
    }
    std::vector<uint8_t> End() { return Op(0xFF), b; }
};

TEST_F(PictCaptureTest, APictOpensAsShapesThatDrawLikeItsPixels)
{
    Pict p(Rect{0, 0, 100, 120});
    p.Op(0x07).W(2).W(2);                                 // PnSize 2 x 2
    p.Op(0x30).Rect_({10, 20, 50, 80});                   // frameRect
    p.Op(0x1A).W(0xFFFF).W(0).W(0);                       // RGBFgCol red
    p.Op(0x51).Rect_({55, 10, 95, 60});                   // paintOval
    p.Op(0x1A).W(0).W(0).W(0xFFFF);                       // blue
    p.Op(0x61).Rect_({50, 60, 98, 108}).W(0).W(90);       // paintArc from 12 o'clock over 90 degrees
    std::vector<uint8_t> data = p.End();

    int32_t width = 0, height = 0;
    RuntimeObject* group = LoadVectorPicture(data.data(), data.size(), &width, &height);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(width, 120);
    EXPECT_EQ(height, 100);
    auto& shapes = As<Group2DObject>(AsShape(group))->children;
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(KindText(shapes.begin()[0]), "rect");
    // The framed rectangle is 60 wide and the pen is 2, so the width is 58, as for a direct
    // capture.
    EXPECT_EQ(As<RectShapeObject>(shapes.begin()[0])->width, 58);
    EXPECT_EQ(KindText(shapes.begin()[1]), "oval");
    EXPECT_EQ(shapes.begin()[1]->fillColor, 0xFF0000u);
    EXPECT_EQ(KindText(shapes.begin()[2]), "arc ");
    EXPECT_DOUBLE_EQ(As<ArcShapeObject>(shapes.begin()[2])->startAngle, -M_PI / 2);

    graphics_test::Canvas vector(120, 100);
    RuntimeGraphics* object = NewGraphicsObject(vector.g());
    RuntimeGraphicsDrawObject(&object->header, group);
    RuntimeUnlockObject(&object->header);
    RuntimeUnlockObject(group);
    vector.Save("pict-as-shapes");

    // The same bytes are now drawn as pixels, which serve as the reference for the shapes.
    DrawablePane* pixels = DrawableFromPICTData(data.data(), data.size());
    ASSERT_NE(pixels, nullptr);
    graphics_test::Canvas raster(120, 100);
    Rect all{0, 0, 100, 120};
    raster.g()->CopyFromOffscreen(0, 0, pixels, 0, 0, 120, 100, false);
    pixels->removeReference();
    raster.Save("pict-as-pixels");
    (void)all;
    int32_t differing = 0, inked = 0;
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 120; ++x) {
            bool a = vector.At(x, y) != graphics_test::kWhite, b = raster.At(x, y) != graphics_test::kWhite;
            inked += a || b;
            differing += !graphics_test::Near(vector.At(x, y), raster.At(x, y), 60);
        }
    // The frame covers 384 pixels, the oval about 1570 and the quarter disc about 450. Without the
    // oval the sum stays below the bound, so two nearly empty images cannot pass.
    EXPECT_GT(inked, 1500);
    // The two ways of drawing may treat edges differently, so up to a tenth of the inked pixels
    // may lie outside the colour tolerance.
    EXPECT_LT(double(differing) / inked, 0.1);
}

} // namespace
