// The shape plotter: the calls it makes on a context (the opacity rule,
// lines against bands, native ovals, arcs without radii, the offset, group
// depth, state kept from siblings) and what it draws in pixels, against
// Cairo filling the same polygon.
#include <ombrix/arrays.h>
#include <ombrix/graphics.h>
#include <ombrix/shapes.h>

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <tuple>
#include <string>
#include <vector>

#include "../GraphicsTestSupport.h"
#include "ShapeTestSupport.h"
#include "graphics/context/Graphics.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/language/GraphicsHooks.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/shapes/ShapePlotter.h"

using graphics_test::Canvas;
using namespace shape_test;

namespace {

// Records the plotter's drawing calls with the colour, alpha and pen each was made with.
class ShapeRecorder final : public Graphics {
public:
    ShapeRecorder() : Graphics(nullptr) {}
    std::vector<std::string> calls;
    std::vector<std::vector<int32_t>> polygons;

    void FillOval(const Rect* r) override { Note("FillOval", r); }
    void FrameOval(const Rect* r) override { Note("FrameOval", r); }
    void MoveTo(int32_t h, int32_t v) override
    {
        Graphics::MoveTo(h, v);
        calls.push_back("MoveTo " + std::to_string(h) + " " + std::to_string(v));
    }
    void LineTo(int32_t h, int32_t v) override { calls.push_back("LineTo " + std::to_string(h) + " " + std::to_string(v)); }
    void DrawPolygon(RuntimeArray* points, bool fill) override
    {
        std::vector<int32_t> xy;
        // The array is read from index 1, x and y in turn, and index 0 is skipped. Eight values
        // make four points, noted as "FillPolygon 4".
        for (int32_t i = 1; i <= RuntimeUBound(points); ++i) xy.push_back(RuntimeDirectReadIntArray(points, i));
        polygons.push_back(xy);
        calls.push_back(std::string(fill ? "FillPolygon " : "FramePolygon ") + std::to_string(xy.size() / 2) + State());
    }
    std::string State() const
    {
        char text[64];
        // Colour channels are 16 bits wide, so the shift keeps the high byte: 0xFFFF prints as FF.
        // The state is read at the moment of the call, which is how a test sees a colour or pen
        // left over from another shape.
        std::snprintf(text, sizeof text, " %02X%02X%02X a%.2f p%d", mForeColor.red >> 8, mForeColor.green >> 8,
                      mForeColor.blue >> 8, mAlpha, mPenWidth);
        return text;
    }
    void Note(const char* what, const Rect* r)
    {
        // RectText gives top, left, bottom, right: an oval 100 wide and 50 high about (100, 100)
        // reads "75 50 125 150".
        calls.push_back(std::string(what) + " " + graphics_test::RectText(*r) + State());
    }
    bool recordTextSize = false;  // the state's restores set it too
    void TextSize(float size) override
    {
        Graphics::TextSize(size);
        // Off by default, so exact call lists in other tests stay free of size entries. The cast
        // drops the fraction: 15.5 is noted as 15.
        if (recordTextSize) calls.push_back("TextSize " + std::to_string(int(size)));
    }
    void DrawString(const string& text, int32_t h, int32_t v, const Rect*) override
    {
        calls.push_back("DrawString " + std::string(text.CString()) + " " + std::to_string(h) + " " +
                        std::to_string(v) + State());
    }
    // Fixed metrics let text positions be worked out by hand, whatever fonts are installed: "Hi"
    // is 14 wide.
    double StringWidth(const string& text, bool) override { return 7.0 * text.Length(); }
    int32_t FontAscent() override { return 10; }
    int32_t FontDescent() override { return 3; }
    int32_t FontHeight() override { return 15; }
    void StretchFromOffscreen(int32_t x, int32_t y, int32_t width, int32_t height, Drawable*, int32_t sx, int32_t sy,
                              int32_t sw, int32_t sh, bool transparent) override
    {
        calls.push_back("Stretch " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
                        std::to_string(height) + " from " + std::to_string(sx) + " " + std::to_string(sy) + " " +
                        std::to_string(sw) + " " + std::to_string(sh) + (transparent ? " transparent" : ""));
    }
    // Hands over the calls and leaves the list empty, so the next plot is compared alone. The
    // polygons are not cleared, so after several plots the latest one is at the back.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

class ShapePlotterTest : public testing::Test {
protected:
    void SetUp() override { RegisterShapeClasses(); }
    std::vector<std::string> Plot(Object2DObject* shape, int32_t ox = 0, int32_t oy = 0, double dx = 0, double dy = 0)
    {
        // Each call gets a new plotter, but the recorder is shared through the test, so a colour,
        // alpha or pen left behind shows up in the next result.
        ShapePlotter plotter(&g, ox, oy);
        plotter.Plot(shape, dx, dy);
        return g.Take();
    }
    ShapeRecorder g;
};

// The kinds of the calls alone, a run of segments as "Lines".
std::vector<std::string> Kinds(const std::vector<std::string>& calls)
{
    std::vector<std::string> kinds;
    for (const std::string& c : calls) {
        std::string k = c.substr(0, c.find(' '));
        if (k == "MoveTo" || k == "LineTo") k = "Lines";
        // Only a change of kind adds an entry, so the four MoveTo/LineTo pairs of a rectangle
        // become one "Lines". Two neighbouring polygons would merge too: the result tells order,
        // not number.
        if (kinds.empty() || kinds.back() != k) kinds.push_back(k);
    }
    return kinds;
}

struct OpacityCase {
    double fill, border, borderWidth;
    bool transparency;
    std::vector<std::string> drawn;
};

TEST_F(ShapePlotterTest, TheOpacityRule)
{
    // Without transparency a part is either drawn or left out: 0.5 draws and 0.4 does not. With
    // it, 0.4 and 0.2 both draw. Fill and border are judged separately.
    const OpacityCase cases[] = {
        {1, 0, 1, false, {"FillPolygon"}},
        {0.4, 1, 1, false, {"Lines"}},
        {0.5, 0.5, 1, false, {"FillPolygon", "Lines"}},
        {0.4, 0.4, 1, false, {}},
        {0.4, 0.2, 1, true, {"FillPolygon", "Lines"}},
        {1, 1, 0, false, {"FillPolygon"}},  // no outline without a width
        {1, 1, -3, true, {"FillPolygon"}},
    };
    for (const OpacityCase& c : cases) {
        Held rect(RectShapeClass());
        rect->fill = c.fill;
        rect->border = c.border;
        rect->borderWidth = c.borderWidth;
        g.mSupportsTransparency = c.transparency;
        EXPECT_EQ(Kinds(Plot(rect.shape())), c.drawn) << c.fill << " " << c.border << " " << c.transparency;
    }
    g.mSupportsTransparency = true;
    Held rect(RectShapeClass());
    rect->fill = 0.4;
    rect->border = 0.3;
    rect->fillColor = 0x102030;
    rect->borderColor = 0xA0B0C0;
    auto calls = Plot(rect.shape());
    EXPECT_EQ(calls.front(), "FillPolygon 4 102030 a0.40 p1");
    EXPECT_EQ(calls[1], "MoveTo 50 -49");  // -49.5 truncated toward zero
    EXPECT_EQ(g.mAlpha, 1.0f);  // put back
}

TEST_F(ShapePlotterTest, OnePixelLineOrBandAroundTheWidthThreshold)
{
    Held rect(RectShapeClass());
    rect->fill = 0;
    rect->border = 1;
    rect->x = rect->y = 100;
    // The width that counts is borderWidth times scale. The sides are scaled too: half of 100
    // becomes 60, so the corners fall at 40 and 160. Each side is its own MoveTo/LineTo pair, and
    // the last returns to the first corner.
    rect->scale = 1.2;  // w = 1.2: a closed polyline, rounded
    EXPECT_EQ(Plot(rect.shape()),
              (std::vector<std::string>{"MoveTo 160 40", "LineTo 160 160", "MoveTo 160 160", "LineTo 40 160",
                                        "MoveTo 40 160", "LineTo 40 40", "MoveTo 40 40", "LineTo 160 40"}));
    rect->scale = 1;
    rect->borderWidth = 1.5;  // a band 0.75 outside and 0.75 inside, truncated
    auto calls = Plot(rect.shape());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "FillPolygon 10 000000 a1.00 p1");
    // The sides lie at 50 and 150. Moving them by 0.75 gives 149.25 and 50.75 inside, 150.75 and
    // 49.25 outside, which truncate to these corners. The two rings run in opposite directions, so
    // the middle stays hollow.
    const std::vector<int32_t> band = {149, 149, 50, 149, 50, 50, 149, 50, 149, 149,  // inner, closed
                                       150, 150, 150, 49, 49, 49, 49, 150, 150, 150};  // outer, backwards
    EXPECT_EQ(g.polygons.back(), band);
}

TEST_F(ShapePlotterTest, OvalsStandingUprightUseTheOvalOperations)
{
    Held oval(OvalShapeClass());
    auto* r = oval.as<RectShapeObject>();
    r->width = 100;
    r->height = 50;
    oval->x = 100;
    oval->y = 100;
    oval->border = 1;
    EXPECT_EQ(Plot(oval.shape()), (std::vector<std::string>{"FillOval 75 50 125 150 000000 a1.00 p1",
                                                             "FrameOval 75 50 125 150 000000 a1.00 p1"}));
    oval->rotation = 0.3;
    EXPECT_EQ(Kinds(Plot(oval.shape())), (std::vector<std::string>{"FillPolygon", "Lines"}));
    // A quarter turn swaps the sides: 100 by 50 becomes 50 by 100, so the rectangle runs from top
    // 50 to bottom 150 and from left 75 to right 125.
    oval->rotation = M_PI / 2;  // upright again, across
    EXPECT_EQ(Plot(oval.shape()).front(), "FillOval 50 75 150 125 000000 a1.00 p1");
    oval->rotation = 0;
    oval->fill = 0;
    // FrameOval keeps its pen inside the rectangle, so the rectangle grows by half the pen to
    // centre the border on the edge: top 75 becomes 73 and right 150 becomes 152.
    oval->borderWidth = 4;  // grown by 2, a 4 by 4 pen
    EXPECT_EQ(Plot(oval.shape()), (std::vector<std::string>{"FrameOval 73 48 127 152 000000 a1.00 p4"}));
    EXPECT_EQ(g.mPenWidth, 1);
}

TEST_F(ShapePlotterTest, ArcsOutlineWithoutTheirRadii)
{
    Held arc(ArcShapeClass());
    arc->border = 1;
    // Segments count a full circle, so the quarter gets two, with three arc points: (50, 0), (35,
    // 35) and (0, 50), since 50 times cos 45 degrees is 35.36. The fill adds the centre as a
    // fourth point.
    arc.as<OvalShapeObject>()->segments = 8;  // 2 segments over the quarter
    auto calls = Plot(arc.shape());
    EXPECT_EQ(calls, (std::vector<std::string>{"FillPolygon 4 000000 a1.00 p1",  // the pie slice, centre included
                                               "MoveTo 50 0", "LineTo 35 35", "MoveTo 35 35",
                                               "LineTo 0 50"}));  // and not back to the centre
    arc->fill = 0;
    arc->borderWidth = 4;
    calls = Plot(arc.shape());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "FillPolygon 6 000000 a1.00 p1");  // 2m points for m = 3
    // The band's ends lie on the radii: cut square at y = 0 and x = 0.
    const std::vector<int32_t>& band = g.polygons.back();
    EXPECT_EQ(band[1], 0);               // inner start on the start radius
    EXPECT_EQ(band[4], 0);               // inner end on the end radius
    EXPECT_EQ(band.size(), 12u);

    Held curve(CurveShapeClass());  // a straight line: the line alone
    curve->x = 10;
    curve->y = 10;
    curve.as<CurveShapeObject>()->x2 = 90;
    curve.as<CurveShapeObject>()->y2 = 10;
    EXPECT_EQ(Plot(curve.shape()), (std::vector<std::string>{"MoveTo 10 10", "LineTo 90 10"}));
}

TEST_F(ShapePlotterTest, OffsetAndMoveReachEveryCoordinateAndArePutBack)
{
    Held group(Group2DClass()), rect(RectShapeClass()), oval(OvalShapeClass()), curve(CurveShapeClass());
    rect->border = 1;
    Group2DAppend(group.get(), rect.get());
    // The null child must be passed over without ending the walk; the oval and curve after it are
    // still expected.
    Group2DAppend(group.get(), nullptr);
    Group2DAppend(group.get(), oval.get());
    Group2DAppend(group.get(), curve.get());
    auto calls = Plot(group.shape(), 1000, 2000, 10, 20);
    // Move and offset add up: the right edge is 1000 + 10 + 50 = 1060 and the bottom 2000 + 20 +
    // 50 = 2070.
    EXPECT_EQ(g.polygons.front(), (std::vector<int32_t>{1060, 2070, 960, 2070, 960, 1970, 1060, 1970}));
    // The offset has to go in before truncation. The top is 20 - 50 + 0.5 = -29.5; cut first, it
    // would be -29 and land on 1971 instead of 1970.
    EXPECT_EQ(calls[1], "MoveTo 1060 1970");
    EXPECT_EQ(calls[9], "FillOval 1970 960 2070 1060 000000 a1.00 p1");
    EXPECT_EQ(calls[10], "MoveTo 1010 2020");
    EXPECT_EQ(calls[11], "LineTo 1110 2120");
    EXPECT_EQ(rect->x, 0);
    EXPECT_EQ(curve.as<CurveShapeObject>()->x2, 100);
    EXPECT_EQ(group->x, 0);
}

TEST_F(ShapePlotterTest, GroupsAreEnteredAt128LevelsAtMost)
{
    for (auto [levels, drawn] : {std::pair{128, true}, std::pair{129, false}}) {
        Held top(Group2DClass());
        RuntimeObject* level = top.get();
        // The loop starts at 1 because top is already one level, so the rectangle ends up inside
        // exactly as many groups as levels says.
        for (int i = 1; i < levels; ++i) {
            Held next(Group2DClass());
            Group2DAppend(level, next.get());
            // This plain pointer is used after the Held it came from has gone out of scope, so the
            // loop relies on the parent group keeping its appended child.
            level = next.get();
        }
        Held rect(RectShapeClass());
        Group2DAppend(level, rect.get());  // levels groups above it
        EXPECT_EQ(!Plot(top.shape()).empty(), drawn) << levels;
    }
}

TEST_F(ShapePlotterTest, NothingAShapeSetsReachesItsSiblings)
{
    // Red and a 3 by 3 pen stand for what the caller had set; both must be back after the plot,
    // whatever the children used.
    RGBColor red{0xFFFF, 0, 0};
    g.RGBForeColor(&red);
    g.PenSize(3, 3);
    Held group(Group2DClass()), thick(OvalShapeClass()), next(RectShapeClass());
    thick->fill = 0;
    thick->border = 1;
    thick->borderWidth = 6;
    thick->borderColor = 0x00FF00;
    next->fillColor = 0x0000FF;
    Group2DAppend(group.get(), thick.get());
    Group2DAppend(group.get(), next.get());
    ShapePlotter plotter(&g, 0, 0);
    plotter.Plot(group.shape(), 128L);
    auto calls = g.Take();
    EXPECT_EQ(calls[0], "FrameOval -53 -53 53 53 00FF00 a1.00 p6");
    EXPECT_EQ(calls[1], "FillPolygon 4 0000FF a1.00 p1");  // a 1 by 1 pen, not the oval's
    EXPECT_EQ(g.mForeColor.red, 0xFFFF);
    EXPECT_EQ(g.mPenWidth, 3);
    ShapePlotter(&g, 0, 0).Plot(nullptr, 128L);
    ShapePlotter(&g, 0, 0).Plot(nullptr, 1.0, 1.0);
    EXPECT_TRUE(g.Take().empty());
}

// ---- Pixels

// Dark pixels of an ARGB image made by Cairo filling the polygon.
int32_t CairoCoverage(const std::vector<int32_t>& xy, int32_t w, int32_t h, std::vector<uint8_t>& dark)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The bound i + 1 < size keeps an empty list or a lone last value from being read past the
    // end. The path is closed afterwards because the list need not repeat its first point.
    for (size_t i = 0; i + 1 < xy.size(); i += 2)
        i == 0 ? cairo_move_to(cr, xy[i], xy[i + 1]) : cairo_line_to(cr, xy[i], xy[i + 1]);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Cairo requires a flush before its pixel memory is read directly; without it, pending drawing
    // might be missed.
    cairo_surface_flush(s);
    int32_t count = 0;
    dark.assign(size_t(w) * h, 0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Rows are stride bytes apart, which may be more than four times the width, so y is
            // applied to the byte pointer before the cast and x to the pixel pointer after it.
            uint32_t px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x];
            // Black on white makes one channel enough to judge a pixel. Antialiased edges are
            // grey, and a pixel counts as dark once about half of it is covered.
            if ((px & 0xFF) < 128) dark[size_t(y) * w + x] = 1, ++count;
        }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return count;
}

TEST_F(ShapePlotterTest, AFilledShapeCoversWhatCairoFillsForItsPolygon)
{
    // Each shape is turned, which matters for the oval: upright it would go to FillOval and leave
    // no polygon to compare with.
    const std::pair<ObjectDefinition* (*)(), double> shapes[] = {
        {RectShapeClass, 0.4}, {OvalShapeClass, 0.7}, {RoundRectShapeClass, 0.2}, {ArcShapeClass, 2.5}};
    for (auto [cls, rotation] : shapes) {
        Held shape(cls());
        shape->x = 80;
        shape->y = 70;
        shape->rotation = rotation;
        if (cls == RoundRectShapeClass) shape.as<RoundRectShapeObject>()->cornerWidth = shape.as<RoundRectShapeObject>()->cornerHeight = 30;
        // This plot on the recorder only yields the polygon; the same shape is then drawn on a
        // real canvas for the comparison.
        ShapePlotter(&g, 0, 0).Plot(shape.shape(), 128L);
        std::vector<int32_t> polygon = g.polygons.back();
        g.Take();

        Canvas canvas(160, 140);
        RuntimeGraphics* object = NewGraphicsObject(canvas.g());
        RuntimeGraphicsDrawObject(&object->header, shape.get());
        RuntimeUnlockObject(&object->header);
        std::vector<uint8_t> dark;
        int32_t expected = CairoCoverage(polygon, 160, 140, dark);
        int32_t ours = 0, differing = 0;
        for (int32_t y = 0; y < 140; ++y)
            for (int32_t x = 0; x < 160; ++x) {
                bool isDark = (canvas.At(x, y) & 0xFF) < 128;
                ours += isDark;
                // Equal totals could hide a shifted shape, so the pixels are also compared one by
                // one.
                differing += isDark != bool(dark[size_t(y) * 160 + x]);
            }
        // Guards against two empty images agreeing. The smallest shape, the quarter disc, covers
        // about 1963 pixels.
        EXPECT_GT(expected, 1000);
        EXPECT_EQ(ours, expected) << cls()->className.CString();
        EXPECT_EQ(differing, 0);
        canvas.Save("shape-coverage-" + std::string(cls()->className.CString()));
    }
}

TEST_F(ShapePlotterTest, BandsAreTheBorderWideInThePixels)
{
    Canvas canvas(120, 120);
    Held rect(RectShapeClass());
    rect->x = rect->y = 60;
    rect->fill = 0;
    rect->border = 1;
    rect->borderWidth = 6;
    RuntimeGraphics* object = NewGraphicsObject(canvas.g());
    RuntimeGraphicsDrawObject(&object->header, rect.get());
    RuntimeUnlockObject(&object->header);
    // Edges at 10 and 110: the band from 7 to 113, 6 pixels wide, hollow inside.
    for (int32_t x = 0; x < 120; ++x) {
        // Half of the 6 lies on each side of an edge: 10 gives 7 to 12 and 110 gives 107 to 112.
        // Row 60 runs through the centre, so it crosses only the two upright sides.
        bool inBand = (x >= 7 && x < 13) || (x >= 107 && x < 113);
        EXPECT_EQ(canvas.At(x, 60) == graphics_test::kBlack, inBand) << x;
    }
    canvas.Save("shape-band");
}

} // namespace

namespace {

// Every kind of outline shape in one group, turned and scaled, drawn through
// the language's DrawObject; saved to be looked at.
TEST_F(ShapePlotterTest, AGalleryOfShapes)
{
    graphics_test::UseTestFonts();
    Canvas canvas(400, 300);
    Held group(Group2DClass());
    auto add = [&](ObjectDefinition* cls, double x, double y, uint32_t fill, uint32_t border, double width,
                   double rotation) {
        Held shape(cls);
        shape->x = x;
        shape->y = y;
        shape->fillColor = fill;
        shape->borderColor = border;
        shape->border = 1;
        shape->borderWidth = width;
        shape->rotation = rotation;
        // Width and height are written through a cast to RectShapeObject, so kinds without that
        // layout must be kept out.
        if (cls != CurveShapeClass() && cls != StringShapeClass() && cls != FigureShapeClass()) {
            shape.as<RectShapeObject>()->width = 90;
            shape.as<RectShapeObject>()->height = 60;
        }
        Group2DAppend(group.get(), shape.get());
        return shape.get();
    };
    add(RectShapeClass(), 60, 50, 0xE04040, 0x000000, 1, 0);
    add(RectShapeClass(), 170, 50, 0x40A040, 0x003000, 5, 0.3);
    RuntimeObject* round = add(RoundRectShapeClass(), 280, 50, 0x4060E0, 0x000040, 3, -0.2);
    As<RoundRectShapeObject>(AsShape(round))->cornerWidth = As<RoundRectShapeObject>(AsShape(round))->cornerHeight = 30;
    add(OvalShapeClass(), 60, 140, 0xF0C020, 0x604000, 4, 0);
    add(OvalShapeClass(), 170, 140, 0x20C0C0, 0x004040, 2, 0.6);
    RuntimeObject* arc = add(ArcShapeClass(), 280, 140, 0xC040C0, 0x400040, 3, 0);
    As<ArcShapeObject>(AsShape(arc))->arcAngle = 4;
    RuntimeObject* curve = add(CurveShapeClass(), 20, 250, 0, 0x000000, 3, 0);
    auto* c = As<CurveShapeObject>(AsShape(curve));
    c->order = 2;
    c->x2 = 130;
    c->y2 = 250;
    c->control[0] = {50, 180};
    c->control[1] = {100, 300};
    Held figure(FigureShapeClass());
    // The pieces join end to end: (160, 280) to (200, 200), a quadratic to (240, 280) bent by
    // (260, 220), then a line back to the start.
    FigureShapeAddLine(figure.get(), 160, 280, 200, 200);
    FigureShapeAddQuad(figure.get(), 200, 200, 240, 280, 260, 220);
    FigureShapeAddLine(figure.get(), 240, 280, 160, 280);
    figure->fillColor = 0xA0A0A0;
    figure->border = 1;
    figure->borderWidth = 2;
    Group2DAppend(group.get(), figure.get());
    RuntimeObject* text = add(StringShapeClass(), 330, 250, 0x202080, 0, 0, 0);
    As<StringShapeObject>(AsShape(text))->text = StringFromCString("Shapes");
    As<StringShapeObject>(AsShape(text))->textSize = 20;
    AsShape(text)->border = 0;

    RuntimeGraphics* object = NewGraphicsObject(canvas.g());
    RuntimeGraphicsDrawObjectXY(&object->header, group.get(), 5, 5);
    RuntimeUnlockObject(&object->header);
    canvas.Save("shape-gallery");
    // The (5, 5) passed to the draw call moves everything: the rectangle's centre (60, 50) is
    // found at (65, 55) and the oval's (60, 140) at (65, 145).
    EXPECT_EQ(canvas.At(65, 55), 0xE04040u);
    EXPECT_EQ(canvas.At(65, 145), 0xF0C020u);
    EXPECT_NE(canvas.Count(0x202080, Rect{230, 290, 270, 390}, 40), 0);
}

} // namespace

// ---- Text and pictures

namespace {

TEST_F(ShapePlotterTest, TextIsPlacedByItsAlignmentCodes)
{
    Held text(StringShapeClass());
    auto* t = text.as<StringShapeObject>();
    t->text = StringFromCString("Hi");
    text->x = 100;
    text->y = 50;
    struct Case {
        int32_t h, v;
        const char* drawn;
    };
    // The text is 14 wide, so centring starts at 100 - 7 = 93 and right alignment at 86. Top puts
    // the baseline at 50 + 10 = 60, middle at 50 + 10 - 7 = 53 and bottom at 50 - 3 = 47. An
    // unknown code such as 9 falls back to centred on the baseline.
    const Case cases[] = {
        {2, 3, "DrawString Hi 93 50 000000 a1.00 p1"},  // centred, baseline on Y
        {0, 0, "DrawString Hi 100 60 000000 a1.00 p1"},  // top-left on the point
        {1, 2, "DrawString Hi 100 53 000000 a1.00 p1"},  // middle: ascent - height/2
        {5, 4, "DrawString Hi 86 47 000000 a1.00 p1"},   // bottom-right
        {9, 9, "DrawString Hi 93 50 000000 a1.00 p1"},
    };
    for (const Case& c : cases) {
        t->horizontalAlignment = c.h;
        t->verticalAlignment = c.v;
        EXPECT_EQ(Plot(text.shape()), std::vector<std::string>{c.drawn}) << c.h << " " << c.v;
    }
    t->horizontalAlignment = 2;
    t->verticalAlignment = 3;
    for (double turn : {2 * M_PI, 0.0005, -0.0009}) {
        text->rotation = turn;  // reduced, or below the threshold: unturned
        EXPECT_EQ(Plot(text.shape()), std::vector<std::string>{cases[0].drawn}) << turn;
    }
    text->rotation = 0;
    text->fill = 0.4;  // the text's opacity rule
    EXPECT_TRUE(Plot(text.shape()).empty());
    text->fill = 1;
    text->fillColor = 0x336699;
    text->border = 1;  // plays no part
    EXPECT_EQ(Plot(text.shape()), std::vector<std::string>{"DrawString Hi 93 50 336699 a1.00 p1"});
}

TEST_F(ShapePlotterTest, TextSizeComesFromTheShapeTimesItsScale)
{
    Held text(StringShapeClass());
    auto* t = text.as<StringShapeObject>();
    g.recordTextSize = true;
    // A size of zero or below is replaced by 13 before scaling, so 0 at scale 2 gives 26. 10 times
    // 1.55 is 15.5 and shows as 15.
    const std::tuple<double, double, const char*> cases[] = {
        {0, 1, "TextSize 13"}, {0, 2, "TextSize 26"}, {10, 1.55, "TextSize 15"}, {-4, 1, "TextSize 13"}, {12, 1, "TextSize 12"}};
    for (auto [size, scale, expected] : cases) {
        t->textSize = size;
        text->scale = scale;
        // Restoring the state sets the size again, so only the first entry is the shape's own.
        EXPECT_EQ(Plot(text.shape()).front(), expected) << size << " " << scale;
    }
}

TEST(ShapeBoxes, FindRotatedBoxBounds)
{
    struct Case {
        long left, top, width, height;
        double angle;
        long eLeft, eTop, eWidth, eHeight;
    };
    // The result starts one before the turned box and is three larger: at angle 0, left 10 becomes
    // 9 and width 20 becomes 23. At 45 degrees the square spans 28.28, giving 31, and starts at 20
    // - 14.14 = 5.86, cut to 5, less 1. Raising a negative left or top to 0 does not shorten the
    // size.
    const Case cases[] = {
        {10, 10, 20, 20, 0, 9, 9, 23, 23},
        {10, 10, 20, 20, M_PI / 4, 4, 4, 31, 31},
        {10, 10, 40, 10, M_PI / 2, 24, 0, 13, 43},  // top raised to 0
        {0, 0, 10, 10, M_PI / 4, 0, 0, 17, 17},  // raised to 0
    };
    for (const Case& c : cases) {
        long l = c.left, t = c.top, w = c.width, h = c.height;
        FindRotatedBoxBounds(&l, &t, &w, &h, c.angle);
        EXPECT_EQ(std::vector<long>({l, t, w, h}), std::vector<long>({c.eLeft, c.eTop, c.eWidth, c.eHeight})) << c.angle;
    }
}

// A picture for the picture shapes: a colour pane the hook hands out.
struct TestPicture {
    // Rect takes top, left, bottom, right, so the height comes before the width.
    TestPicture(int32_t w, int32_t h) : pane(new DrawablePane(Rect{0, 0, int16_t(h), int16_t(w)}, 32, true, nullptr))
    {
        // The hooks are global: the old set is kept here and put back by the destructor, or later
        // tests would still be handed this picture.
        saved = GetGraphicsHooks();
        current = this;
        // A lambda without captures cannot see this object and reaches it through the static, so
        // only one TestPicture can be in use at a time. The object argument is ignored, which lets
        // a plain rectangle stand for the picture.
        GetGraphicsHooks().pictureParts = [](RuntimeObject*, PictureParts* parts) {
            parts->pixels = current->pane;
            current->pane->getSize(parts->pixelWidth, parts->pixelHeight);
            return true;
        };
    }
    ~TestPicture()
    {
        // The hooks are restored before the pane is released, so the hook cannot hand out a pane
        // that is gone.
        GetGraphicsHooks() = saved;
        pane->removeReference();
    }
    DrawablePane* pane;
    GraphicsHooks saved;
    static inline TestPicture* current = nullptr;
};

TEST_F(ShapePlotterTest, PicturePartsAreCutToThePicture)
{
    TestPicture picture(100, 50);
    Held owner(RectShapeClass());  // stands for the Picture object
    Held pixmap(PixmapShapeClass());
    PixmapShapeImageCtor(pixmap.get(), owner.get());
    auto* p = pixmap.as<PixmapShapeObject>();
    pixmap->x = 200;
    pixmap->y = 100;
    EXPECT_EQ(Plot(pixmap.shape()), std::vector<std::string>{"Stretch 150 75 100 50 from 0 0 100 50"});
    // The source asks for -10 to 100, but the picture starts at 0. The target runs from 145 to
    // 255, and losing its first 10 pixels leaves 155 to 255.
    p->sourceLeft = -10;
    p->sourceWidth = 110;
    p->rect.width = 110;  // the whole picture into the right 100 pixels
    EXPECT_EQ(Plot(pixmap.shape()), std::vector<std::string>{"Stretch 155 75 100 50 from 0 0 100 50"});
    // The source asks for 50 to 150 and the picture ends at 100. The target from 100 to 300 is cut
    // in the same proportion, to 100 to 200, so the scale of two is kept.
    p->sourceLeft = 50;
    p->sourceWidth = 100;
    p->rect.width = 200;  // only 50 of the 100 exist: half the width
    EXPECT_EQ(Plot(pixmap.shape()), std::vector<std::string>{"Stretch 100 75 100 50 from 50 0 50 50"});
    p->sourceLeft = 500;  // nothing of the source is in the picture: only the border
    pixmap->border = 1;
    EXPECT_EQ(Kinds(Plot(pixmap.shape())), std::vector<std::string>{"Lines"});
    p->sourceLeft = 0;
    p->sourceHeight = 0;
    EXPECT_EQ(Kinds(Plot(pixmap.shape())), std::vector<std::string>{"Lines"});
    EXPECT_EQ(pixmap->fill, 1);  // put back after the border
}

// The pixels of the canvas that are not white.
Rect Ink(const Canvas& canvas) { return canvas.InkBounds(); }

TEST_F(ShapePlotterTest, TurnedTextAndPicturesInThePixels)
{
    graphics_test::UseTestFonts();
    Canvas canvas(300, 200);
    RuntimeGraphics* object = NewGraphicsObject(canvas.g());

    Held text(StringShapeClass());
    auto* t = text.as<StringShapeObject>();
    t->text = StringFromCString("Turned");
    t->textSize = 18;
    text->x = 60;
    text->y = 100;
    text->fillColor = 0x800000;
    text->rotation = M_PI / 2;
    RuntimeGraphicsDrawObject(&object->header, text.get());
    // Measured before the picture is drawn, because the ink bounds cover the whole canvas.
    Rect textInk = Ink(canvas);
    EXPECT_GT(textInk.bottom - textInk.top, 2 * (textInk.right - textInk.left));  // reads downward
    EXPECT_NEAR((textInk.top + textInk.bottom) / 2.0, 100, 8);
    EXPECT_GT(canvas.Count(0x800000, Rect{0, 0, 200, 120}, 60), 50);

    TestPicture picture(80, 30);
    // Red on the left half, blue on the right, and a mask that hides the top row band.
    if (Graphics* g = picture.pane->getGraphics(nullptr)) {
        RGBColor red{0xFFFF, 0, 0}, blue{0, 0, 0xFFFF};
        Rect left{0, 0, 30, 40}, right{0, 40, 30, 80};
        g->RGBForeColor(&red);
        g->PaintRect(&left);
        g->RGBForeColor(&blue);
        g->PaintRect(&right);
        g->Release();
    }
    picture.pane->CreateMask(8);
    Drawable* mask = picture.pane->GetMask();
    {
        long depth = 0, rowBytes = 0;
        char* base = nullptr;
        ASSERT_TRUE(mask->GetPixelSurface(&depth, &base, &rowBytes));
        // In this mask 255 hides a pixel. It has one byte per pixel, so 80 bytes cover the
        // picture's width, and stepping by rowBytes allows for padding.
        for (int32_t y = 0; y < 10; ++y) std::memset(base + y * rowBytes, 255, 80);  // the top 10 rows hidden
        mask->UnlockPixelSurface();
    }
    Held owner(RectShapeClass());
    Held pixmap(PixmapShapeClass());
    PixmapShapeImageCtor(pixmap.get(), owner.get());
    pixmap->x = 200;
    pixmap->y = 100;
    pixmap->rotation = M_PI / 2;  // clockwise: the left half ends on top
    RuntimeGraphicsDrawObject(&object->header, pixmap.get());
    RuntimeUnlockObject(&object->header);
    canvas.Save("shape-turned");

    // Drawing the picture turned must not leave another mask attached to the pane.
    EXPECT_EQ(picture.pane->GetMask(), mask);  // its own mask, in place
    Rect right{0, 150, 200, 300};
    // The Rect is top, left, bottom, right: rows 60 to 99 lie above the centre at 100, and the
    // next check takes the 40 rows below it.
    EXPECT_GT(canvas.Count(0xFF0000, Rect{60, 180, 100, 220}, 40), 200);   // red above the centre
    EXPECT_GT(canvas.Count(0x0000FF, Rect{100, 180, 140, 220}, 40), 200);  // blue below
    // Turned clockwise, the hidden top band lies on the right: 20 of the 30 columns show.
    Rect pictureInk{};
    {
        // The minimums start at the far edges and the maximums at 0, so the first inked pixel
        // replaces them all. Adding 1 later makes bottom and right exclusive, so their differences
        // are sizes.
        int32_t minX = 300, maxX = 0, minY = 200, maxY = 0;
        for (int32_t y = right.top; y < right.bottom; ++y)
            for (int32_t x = right.left; x < right.right; ++x)
                if (canvas.At(x, y) != graphics_test::kWhite) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        pictureInk = Rect{int16_t(minY), int16_t(minX), int16_t(maxY + 1), int16_t(maxX + 1)};
    }
    EXPECT_NEAR(pictureInk.bottom - pictureInk.top, 80, 2);
    EXPECT_NEAR(pictureInk.right - pictureInk.left, 20, 2);
    // Turned, the 30 rows become columns 185 to 215. With the last 10 hidden, ink starts at 185; a
    // mask turned the wrong way would hide the left instead and start it at 195.
    EXPECT_NEAR(pictureInk.left, 185, 2);

    // Odd angles, to be looked at: blended edges, no seams.
    Canvas odd(300, 200);
    RuntimeGraphics* oddObject = NewGraphicsObject(odd.g());
    text->rotation = -0.5;
    text->x = 80;
    pixmap->rotation = 0.5;
    RuntimeGraphicsDrawObject(&oddObject->header, text.get());
    RuntimeGraphicsDrawObject(&oddObject->header, pixmap.get());
    RuntimeUnlockObject(&oddObject->header);
    odd.Save("shape-turned-odd");
    // The visible red part is 40 by 20, or 800 pixels, so 500 leaves room for blended edges at an
    // odd angle.
    EXPECT_GT(odd.Count(0xFF0000, Rect{0, 150, 200, 300}, 40), 500);
    EXPECT_GT(odd.Count(0x800000, Rect{0, 0, 200, 150}, 60), 50);
}

} // namespace

namespace {

// A vector picture's Group2D drawn by DrawPicture: moved to the picture's
// place and clipped to its rectangle.
TEST_F(ShapePlotterTest, DrawPictureDrawsTheVectorPartClipped)
{
    Canvas canvas(200, 120);
    Held group(Group2DClass()), rect(RectShapeClass());
    rect->x = 50;  // 100 by 100 about (50, 50): beyond the picture's 100 by 50
    rect->y = 50;
    Group2DAppend(group.get(), rect.get());
    PictureParts parts;
    parts.vectorGroup = group.get();
    parts.width = 100;
    parts.height = 50;
    RuntimeGraphics* object = NewGraphicsObject(canvas.g());
    DrawPictureParts(object, parts, 40, 30, -10000, -10000, 0, 0, -10000, -10000);
    RuntimeUnlockObject(&object->header);
    // The rectangle covers 0 to 100 both ways. Moved by (40, 30) it spans 40 to 140 across, and
    // the clip ends it at 30 + 50 = 80 instead of letting it run on down the canvas.
    EXPECT_EQ(graphics_test::RectText(canvas.InkBounds()), graphics_test::RectText(Rect{30, 40, 80, 140}));
    EXPECT_EQ(rect->x, 50);  // put back
    canvas.Save("shape-vector-picture");
}

} // namespace
