// Tessellation: point counts by the segment rules, the points themselves,
// the shared transform, curves and figures.
#include <ombrix/shapes.h>

#include <gtest/gtest.h>

#include <cmath>

#include "ShapeTestSupport.h"
#include "graphics/shapes/ShapeGeometry.h"

using namespace shape_test;

namespace {

class ShapeGeometryTest : public testing::Test {
protected:
    void SetUp() override { RegisterShapeClasses(); }
    // One output buffer serves all calls in a test; each call replaces what the previous one left.
    PolyPoints points;
};

struct CountCase {
    const char* what;
    double width, height, scale, borderWidth;
    int32_t segments;
    uint32_t ovalPoints, arcPoints;  // the arc with its default quarter turn
};

// An oval of n segments gives n points. An arc gives n + 2: both ends of the sweep are present,
// and the centre follows to close the wedge. The automatic count for an arc is that of the whole
// oval, 40 segments at size 100, even for a quarter turn.
TEST_F(ShapeGeometryTest, OvalAndArcPointCounts)
{
    // An explicit count is for the full oval, so 40 leaves the quarter arc 10 segments and 12
    // points. With 3, the quarter's share is below one segment, and the arc goes back to the
    // automatic 40.
    const CountCase cases[] = {
        {"new shape", 100, 100, 1, 1, 0, 40, 42},
        {"wide border", 100, 100, 1, 4, 0, 80, 82},
        {"border 2 counts once", 100, 100, 1, 2, 0, 40, 42},
        {"small: raised to 8", 10, 10, 1, 1, 0, 8, 10},
        {"scaled 3", 100, 100, 3, 1, 0, 120, 122},
        {"negative sizes count by magnitude", -100, -100, 1, 1, 0, 40, 42},
        {"huge: held at 1024", 1e9, 1e9, 1, 1, 0, 1024, 1026},
        {"non-finite scale: the least", 100, 100, NAN, 1, 0, 8, 10},
        {"segments 5000", 100, 100, 1, 1, 5000, 1024, 1026},
        {"segments 3: a triangle", 100, 100, 1, 1, 3, 3, 42},
        {"segments 40", 100, 100, 1, 1, 40, 40, 12},
        {"segments 2 is automatic", 100, 100, 1, 1, 2, 40, 42},
    };
    for (const CountCase& c : cases) {
        Held oval(OvalShapeClass()), arc(ArcShapeClass());
        // Both shapes get the same size, scale and border through their common rectangle part, so
        // a difference in count comes from the oval and arc rules alone.
        for (const Held* h : {&oval, &arc}) {
            auto* r = h->as<RectShapeObject>();
            r->width = c.width;
            r->height = c.height;
            r->base.scale = c.scale;
            r->base.borderWidth = c.borderWidth;
        }
        oval.as<OvalShapeObject>()->segments = c.segments;
        arc.as<OvalShapeObject>()->segments = c.segments;
        GetOvalPolyPoints(oval.as<OvalShapeObject>(), points);
        EXPECT_EQ(points.size(), c.ovalPoints) << c.what;
        GetArcPolyPoints(arc.as<ArcShapeObject>(), points);
        EXPECT_EQ(points.size(), c.arcPoints) << c.what;
    }
}

TEST_F(ShapeGeometryTest, ArcSegmentsCountAFullOval)
{
    Held arc(ArcShapeClass());
    auto* a = arc.as<ArcShapeObject>();
    a->oval.segments = 5000;  // 1250 over the quarter turn, held at 1024
    GetArcPolyPoints(a, points);
    EXPECT_EQ(points.size(), 1026u);
    a->oval.segments = 0;
    a->arcAngle = -M_PI / 2;  // a negative sweep takes the automatic count
    GetArcPolyPoints(a, points);
    EXPECT_EQ(points.size(), 42u);
    // Index 40 is the end of the sweep, the last point before the centre: a quarter turn back from
    // (50, 0) is (0, -50).
    EXPECT_NEAR(points.begin()[40].x, 0, 1e-9);
    EXPECT_NEAR(points.begin()[40].y, -50, 1e-9);
    // A full turn is an empty arc: every point at the start.
    a->arcAngle = 2 * M_PI;
    a->startAngle = M_PI / 2;
    GetArcPolyPoints(a, points);
    // The last point is the centre, so the loop leaves it out. Adding to the index instead of
    // subtracting from the unsigned size avoids wrapping round if the list were empty.
    for (uint32_t i = 0; i + 1 < points.size(); ++i) {
        EXPECT_NEAR(points.begin()[i].x, 0, 1e-9);
        EXPECT_NEAR(points.begin()[i].y, 50, 1e-9);
    }
    // The vertical radius is Height/2, also at width 0.
    a->startAngle = 0;
    a->arcAngle = M_PI / 2;
    // At width 0 a height-to-width ratio would divide by zero, which the check for NaN below would
    // catch.
    a->oval.rect.width = 0;
    GetArcPolyPoints(a, points);
    ASSERT_EQ(points.size(), 22u);  // 20 segments from the height alone
    EXPECT_NEAR(points.begin()[20].y, 50, 1e-9);
    EXPECT_FALSE(std::isnan(points.begin()[10].y));
    EXPECT_EQ(points.begin()[21].x, 0);  // the centre closes it
}

TEST_F(ShapeGeometryTest, RectanglePointsAndTheTransform)
{
    Held rect(RectShapeClass());
    rect->x = 10;
    rect->y = 20;
    GetRectPolyPoints(rect.as<RectShapeObject>(), points);
    // The corners start at the lower right and go clockwise on screen: 50 added to or taken from
    // the centre (10, 20).
    const PointXY expected[] = {{60, 70}, {-40, 70}, {-40, -30}, {60, -30}};
    ASSERT_EQ(points.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(points.begin()[i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(points.begin()[i].y, expected[i].y);
    }
    rect->rotation = 0.000001;  // below the threshold: not turned
    GetRectPolyPoints(rect.as<RectShapeObject>(), points);
    EXPECT_DOUBLE_EQ(points.begin()[0].x, 60);
    // Turning and scaling happen about the shape's own centre and the position is added last;
    // otherwise the offset (10, 20) would be turned and doubled as well.
    rect->rotation = M_PI / 2;
    rect->scale = 2;
    GetRectPolyPoints(rect.as<RectShapeObject>(), points);
    EXPECT_NEAR(points.begin()[0].x, 10 - 100, 1e-9);  // (50, 50) turned to (-50, 50), doubled
    EXPECT_NEAR(points.begin()[0].y, 20 + 100, 1e-9);
}

TEST_F(ShapeGeometryTest, RoundRectCornersAndClamping)
{
    Held round(RoundRectShapeClass());
    auto* r = round.as<RoundRectShapeObject>();
    GetRoundRectPolyPoints(r, points);
    EXPECT_EQ(points.size(), 4u);  // no corners: the rectangle
    r->cornerWidth = r->cornerHeight = 20;
    GetRoundRectPolyPoints(r, points);
    // Each corner takes q + 1 points, as both its ends are kept: 4 * 3 = 12 here, and 4 * 4 = 16
    // once q is 3. The limit of 256 per corner gives 1028.
    EXPECT_EQ(points.size(), 12u);  // 8 segments, q = 2
    EXPECT_DOUBLE_EQ(points.begin()[0].x, 50);  // corner (40, 40) at angle 0
    EXPECT_DOUBLE_EQ(points.begin()[0].y, 40);
    EXPECT_NEAR(points.begin()[2].x, 40, 1e-9);  // its end at pi/2 ...
    EXPECT_NEAR(points.begin()[3].x, -40, 1e-9);  // ... and the next corner's start
    r->segments = 10;  // q rounds up to 3
    GetRoundRectPolyPoints(r, points);
    EXPECT_EQ(points.size(), 16u);
    r->segments = 99999;
    GetRoundRectPolyPoints(r, points);
    EXPECT_EQ(points.size(), 4u * 256 + 4);
    r->segments = 0;
    // The radius becomes 49.995, which puts the first corner's centre at 50 - 49.995 = 0.005, the
    // height of the first point.
    r->cornerWidth = r->cornerHeight = 200;  // clamped to 99.99: the corners all but meet
    GetRoundRectPolyPoints(r, points);
    double maxX = 0;
    for (const PointXY& p : points) maxX = std::max(maxX, p.x);
    EXPECT_NEAR(maxX, 50, 1e-9);
    EXPECT_NEAR(points.begin()[0].y, 0.005, 1e-9);
}

TEST_F(ShapeGeometryTest, Curves)
{
    Held curve(CurveShapeClass());
    auto* c = curve.as<CurveShapeObject>();
    GetCurvePolyPoints(c, points);
    // A curve gives its segments + 1 points and then the midpoint of the chord, so even a straight
    // line has three.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points.begin()[1].x, 100);
    EXPECT_EQ(points.begin()[2].x, 50);
    EXPECT_EQ(points.begin()[2].y, 50);

    c->x2 = 100;
    c->y2 = 0;
    c->order = 1;
    c->control[0] = {50, 50};
    GetCurvePolyPoints(c, points);
    // The length is taken along the control polygon, 70.7 + 70.7, and 14 segments make 15 points
    // plus the midpoint.
    ASSERT_EQ(points.size(), 16u);  // L = 141.4: 14 segments
    EXPECT_EQ(points.begin()[0].x, 0);
    EXPECT_NEAR(points.begin()[14].x, 100, 1e-9);
    EXPECT_NEAR(points.begin()[7].y, 25, 1e-9);  // the quadratic's peak at t = 0.5
    EXPECT_EQ(points.begin()[15].x, 50);          // the chord's midpoint
    EXPECT_EQ(points.begin()[15].y, 0);

    c->order = 2;
    c->control[1] = {50, -50};
    c->segments = 4;
    GetCurvePolyPoints(c, points);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_NEAR(points.begin()[2].y, 0, 1e-9);  // symmetric S: through the middle
    c->segments = 100000;
    GetCurvePolyPoints(c, points);
    // The count is held at 512 segments, plus 2 points.
    EXPECT_EQ(points.size(), 514u);
    c->segments = 0;
    c->x2 = 1;
    c->control[0] = c->control[1] = {};
    GetCurvePolyPoints(c, points);
    EXPECT_EQ(points.size(), 5u);  // at least 3 segments
}

TEST_F(ShapeGeometryTest, FiguresJoinTheirCurves)
{
    Held figure(FigureShapeClass());
    FigureShapeAddLine(figure.get(), 0, 0, 10, 0);
    FigureShapeAddLine(figure.get(), 10, 0, 10, 10);
    FigureShapeAddLine(figure.get(), 10, 10, 0, 0);
    GetFigurePolyPoints(figure.as<Group2DObject>(), points);
    const PointXY expected[] = {{0, 0}, {10, 0}, {10, 10}};
    // A joint shared by two lines is written once, and the last point is dropped because it comes
    // back to the start.
    ASSERT_EQ(points.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(points.begin()[i].x, expected[i].x);
        EXPECT_EQ(points.begin()[i].y, expected[i].y);
    }
    // Nil children and other kinds are skipped; a gap keeps both ends.
    Held rect(RectShapeClass());
    Group2DAppend(figure.get(), nullptr);
    Group2DAppend(figure.get(), rect.get());
    FigureShapeAddLine(figure.get(), 20, 20, 30, 30);
    GetFigurePolyPoints(figure.as<Group2DObject>(), points);
    // With the extra line the path no longer ends where it began, so the second (0, 0) stays.
    EXPECT_EQ(points.size(), 6u);  // 0,0 10,0 10,10 0,0 20,20 30,30
    EXPECT_EQ(points.begin()[5].x, 30);

    Held quads(FigureShapeClass());
    for (int i = 0; i < 3; ++i) FigureShapeAddQuad(quads.get(), float(i), 0, float(i + 1), 0, float(i) + 0.5f, 5);
    GetFigurePolyPoints(quads.as<Group2DObject>(), points);
    // The three curves share a budget of 1024 segments: 1024 / 3 rounds down to 341 each, and the
    // joints are not repeated.
    EXPECT_EQ(points.size(), 1u + 3 * 341);
    // A count of its own replaces only this curve's share; its neighbours keep 341.
    As<CurveShapeObject>(quads.as<Group2DObject>()->children.begin()[1])->segments = 10;
    GetFigurePolyPoints(quads.as<Group2DObject>(), points);
    EXPECT_EQ(points.size(), 1u + 341 + 10 + 341);
    EXPECT_EQ(quads.as<Group2DObject>()->children.begin()[0]->x, 0);

    // The figure's own place and turn do not enter; moving it moves its children.
    quads->rotation = 1;
    quads->SetXY(100, 0);
    GetFigurePolyPoints(quads.as<Group2DObject>(), points);
    EXPECT_NEAR(points.begin()[0].x, 100, 1e-9);
}

TEST_F(ShapeGeometryTest, BuffersAreReusedAndExact)
{
    Held oval(OvalShapeClass());
    oval.as<OvalShapeObject>()->segments = 500;
    GetOvalPolyPoints(oval.as<OvalShapeObject>(), points);
    // The same address after the smaller request shows that the storage was kept, while the size
    // still drops to exactly 3.
    PointXY* buffer = points.begin();
    oval.as<OvalShapeObject>()->segments = 3;
    GetOvalPolyPoints(oval.as<OvalShapeObject>(), points);
    EXPECT_EQ(points.size(), 3u);
    EXPECT_EQ(points.begin(), buffer);
    EXPECT_NEAR(points.begin()[0].x, 50, 1e-12);
    // The second of three points is at 120 degrees: 50 * cos(120) = -25.
    EXPECT_NEAR(points.begin()[1].x, -25, 1e-9);
}

// No shape objects are made here, so the fixture and its class registration are not needed.
TEST(ShapeBezier, EndsAndMiddles)
{
    PointXY a{0, 0}, b{10, 20}, c{20, 0}, d{30, 10};
    EXPECT_EQ(Bezier3(a, b, c, 0).x, 0);
    EXPECT_EQ(Bezier3(a, b, c, 1).x, 20);
    // The middle argument is the control point and weighs one half at t = 0.5: 20 / 2 = 10, with
    // both ends at height 0.
    EXPECT_EQ(Bezier3(a, b, c, 0.5).y, 10);
    EXPECT_EQ(Bezier4(a, b, c, d, 1).y, 10);
    EXPECT_DOUBLE_EQ(Bezier4(a, b, c, d, 0.5).x, 15);
}

} // namespace
