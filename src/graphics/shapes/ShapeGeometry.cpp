// Shape tessellation; see ShapeGeometry.h.
#include "graphics/shapes/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

#include "values/numbers/FloatToInteger.h"

namespace {

// Turns shapes into lists of polygon points. Rectangles, ovals, arcs and round rectangles are laid
// out around the origin and then passed through TransformPoints, which turns, scales and moves
// them to the shape's position. Curves and figures skip that step, because their ends and control
// points are used as they are stored. Segment counts come from the shape or, when too small, from
// its size, and are capped. The caller's vector is refilled on each call, so its buffer can serve
// again.
constexpr int32_t kMaxOvalSegments = 1024;
constexpr int32_t kMaxCurveSegments = 512;
constexpr int32_t kFigureSegments = 1024;
constexpr double kSameEnd = 1e-12;

// Makes the vector hold count points, reusing its buffer when it can.
PointXY* Sized(PolyPoints& points, uint32_t count)
{
    // The vector is emptied before it grows, so old points need not be carried over.
    if (points.capacity() < count) {
        points.clear();
        points.resize(count);
    }
    points.clear();
    // Writing the last element brings the length to count, which TransformPoints relies on when it
    // walks the vector. The callers then fill the points through the returned pointer, which is
    // valid until the vector grows again.
    if (count) points[count - 1] = PointXY{};
    return points.begin();
}

double Distance2(PointXY a, PointXY b) { return (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y); }

PointXY Midpoint(PointXY a, PointXY b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The tolerance is absolute and applies to each axis, so only ends that differ by rounding count
// as equal.
bool SameEnd(PointXY a, PointXY b) { return std::fabs(a.x - b.x) < kSameEnd && std::fabs(a.y - b.y) < kSameEnd; }

} // namespace

int32_t AutomaticSegments(const Object2DObject* shape, double size)
{
    // Borders of 2 or more raise the count in proportion. A size of 200 at scale 1 gives 40
    // segments with a border of 1, and 120 with a border of 6. Small shapes can give 0, so callers
    // apply their own minimum.
    double k = shape->borderWidth >= 2 ? shape->borderWidth / 2 : 1;
    return TruncateToInt32(k * size * shape->scale * 0.2);
}

void TransformPoints(const Object2DObject* shape, PolyPoints& points)
{
    double r = shape->rotation, s = shape->scale;
    // Tiny angles count as no rotation, which leaves the coordinates free of rounding from sine
    // and cosine.
    bool turned = r > 1e-5 || r < -1e-5;
    double c = turned ? std::cos(r) : 1, sn = turned ? std::sin(r) : 0;
    for (PointXY& p : points) {
        double x = p.x, y = p.y;
        if (turned) {
            x = p.x * c - p.y * sn;
            y = p.x * sn + p.y * c;
        }
        // The move comes last, so turning and scaling are about the shape's own origin. With
        // rotation pi/2, scale 2 and position 10, 20, the point 50, 0 turns to 0, 50 and ends at
        // 10, 120.
        p.x = x * s + shape->x;
        p.y = y * s + shape->y;
    }
}

PointXY Bezier3(PointXY p0, PointXY p1, PointXY p2, double t)
{
    double u = 1 - t;
    // The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
    return {u * u * p0.x + 2 * t * u * p1.x + t * t * p2.x, u * u * p0.y + 2 * t * u * p1.y + t * t * p2.y};
}

PointXY Bezier4(PointXY p0, PointXY p1, PointXY p2, PointXY p3, double t)
{
    double u = 1 - t;
    double a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

void GetRectPolyPoints(const RectShapeObject* rect, PolyPoints& points)
{
    // Half sizes put the centre at the origin, so the shape's x and y mark its middle, not a
    // corner.
    double w = rect->width / 2, h = rect->height / 2;
    PointXY* p = Sized(points, 4);
    p[0] = {w, h};
    p[1] = {-w, h};
    p[2] = {-w, -h};
    p[3] = {w, -h};
    TransformPoints(&rect->base, points);
}

void GetOvalPolyPoints(const OvalShapeObject* oval, PolyPoints& points)
{
    const RectShapeObject& rect = oval->rect;
    int32_t n = oval->segments;
    // A 100 by 100 oval with border 1 and scale 1 gets 40 segments. The absolute values keep a
    // negative size from lowering the count.
    if (n < 3) n = std::max(8, AutomaticSegments(&rect.base, std::fabs(rect.width) + std::fabs(rect.height)));
    n = std::min(n, kMaxOvalSegments);
    PointXY* p = Sized(points, uint32_t(n));
    double step = 2 * M_PI / n, rx = rect.width / 2, ry = rect.height / 2;
    for (int32_t i = 0; i < n; ++i) p[i] = {rx * std::cos(i * step), ry * std::sin(i * step)};
    TransformPoints(&rect.base, points);
}

void GetArcPolyPoints(const ArcShapeObject* arc, PolyPoints& points)
{
    const RectShapeObject& rect = arc->oval.rect;
    double sweep = std::fmod(arc->arcAngle, 2 * M_PI);
    // The segments field counts a full turn, so the arc takes its share: 40 segments and a sweep
    // of pi/2 give 10.
    int32_t n = TruncateToInt32(sweep * arc->oval.segments / (2 * M_PI));
    if (n < 1) n = std::max(8, AutomaticSegments(&rect.base, std::fabs(rect.width) + std::fabs(rect.height)));
    n = std::min(n, kMaxOvalSegments);
    // n segments have n + 1 rim points, and one more is needed for the centre: 12 points for 10
    // segments.
    PointXY* p = Sized(points, uint32_t(n) + 2);
    double step = sweep / n, rx = rect.width / 2, ry = rect.height / 2;
    for (int32_t i = 0; i <= n; ++i) {
        double a = arc->startAngle + i * step;
        p[i] = {rx * std::cos(a), ry * std::sin(a)};
    }
    // The centre closes the outline into a wedge.
    p[n + 1] = {0, 0};
    TransformPoints(&rect.base, points);
}

void GetRoundRectPolyPoints(const RoundRectShapeObject* round, PolyPoints& points)
{
    const RectShapeObject& rect = round->rect;
    if (round->cornerWidth <= 0 || round->cornerHeight <= 0) return GetRectPolyPoints(&rect, points);
    // The corner sizes are full diameters. Keeping them just below the rectangle's size leaves a
    // short straight edge between neighbouring corners.
    double cw = std::min(round->cornerWidth, rect.width - 0.01);
    double ch = std::min(round->cornerHeight, rect.height - 0.01);
    int32_t n = round->segments;
    if (n < 4) n = std::max(4, AutomaticSegments(&rect.base, cw + ch));
    n = std::min(n, kMaxOvalSegments);
    // Rounded up so that all four corners get the same number of steps: 10 segments become q = 3,
    // which makes 12 steps and 16 points.
    int32_t q = (n + 3) / 4;
    PointXY* p = Sized(points, uint32_t(4 * q + 4));
    double step = 2 * M_PI / (4 * q), rx = cw / 2, ry = ch / 2;
    double dx = (rect.width - cw) / 2, dy = (rect.height - ch) / 2;
    const PointXY centres[4] = {{dx, dy}, {-dx, dy}, {-dx, -dy}, {dx, -dy}};
    for (int32_t corner = 0, at = 0; corner < 4; ++corner)
        for (int32_t j = 0; j <= q; ++j) {
            // Each corner starts at the angle where the last one ended, but around its own centre;
            // the jump between the two centres forms the straight side.
            double a = (corner * q + j) * step;
            p[at++] = {rx * std::cos(a) + centres[corner].x, ry * std::sin(a) + centres[corner].y};
        }
    TransformPoints(&rect.base, points);
}

void GetCurvePolyPoints(const CurveShapeObject* curve, PolyPoints& points)
{
    PointXY p0{curve->base.x, curve->base.y}, p2{curve->x2, curve->y2};
    PointXY c0 = curve->control[0], c1 = curve->control[1];
    if (curve->order <= 0) {
        PointXY* p = Sized(points, 3);
        p[0] = p0;
        p[1] = p2;
        // The midpoint lies on the line between the ends, so closing the polygon runs straight
        // back to the start.
        p[2] = Midpoint(p0, p2);
        return;
    }
    int32_t n = curve->segments;
    if (n < 3) {
        double e2 = curve->order == 1 ? Distance2(p0, c0) : Distance2(p2, c1);
        double length = std::sqrt(Distance2(p0, p2) + Distance2(p0, c0) + e2);
        // About one segment for every 10 units of estimated length: 500 at scale 1 gives 50. The
        // scale affects only this count, not the points.
        n = std::max(3, TruncateToInt32(length * curve->base.scale * 0.1));
    }
    n = std::min(n, kMaxCurveSegments);
    PointXY* p = Sized(points, uint32_t(n) + 2);
    double step = 1.0 / n;
    for (int32_t i = 0; i <= n; ++i)
        p[i] = curve->order == 1 ? Bezier3(p0, c0, p2, i * step) : Bezier4(p0, c0, c1, p2, i * step);
    p[n + 1] = Midpoint(p0, p2);
}

// Joins the figure's curve children, in list order, into one outline and skips other children. The
// points stay in the children's coordinates; the figure's own position, scale and rotation are not
// applied here.
void GetFigurePolyPoints(const Group2DObject* figure, PolyPoints& points)
{
    auto isCurve = [](const Object2DObject* child) { return child && child->kind == kKindCurve; };
    int32_t curved = 0;
    for (const Object2DObject* child : figure->children)
        if (isCurve(child) && As<CurveShapeObject>(child)->order > 0) ++curved;
    // The 1024 segments are shared among the curved children, with at least 2 each: 3 curves get
    // up to 341 each, and 600 curves get 2.
    int32_t per = curved > 0 && kFigureSegments / curved > 1 ? kFigureSegments / curved : 2;

    points.clear();
    points.setGrowBy(64);
    PointXY prev{0, 0};
    uint32_t index = 0;
    for (const Object2DObject* child : figure->children) {
        uint32_t i = index++;
        if (!isCurve(child)) continue;
        auto* curve = As<CurveShapeObject>(child);
        PointXY start{child->x, child->y}, end{curve->x2, curve->y2};
        if (!(i > 0 && SameEnd(start, prev))) points.push_back(start);
        if (curve->order > 0) {
            // A child's own count is used only from 2 up to its share; otherwise it gets the full
            // share.
            int32_t m = curve->segments >= 2 && curve->segments <= per ? curve->segments : per;
            double step = 1.0 / m;
            // Starts at 1 because the start point is already in the list.
            for (int32_t j = 1; j <= m; ++j)
                points.push_back(curve->order == 1 ? Bezier3(start, curve->control[0], end, j * step)
                                                   : Bezier4(start, curve->control[0], curve->control[1], end, j * step));
        } else {
            points.push_back(end);
        }
        // Keeps the stored end, not the last computed point, which rounding in j * step can shift
        // slightly.
        prev = end;
    }
    // A closed figure would repeat its first point at the end. Three lines forming a triangle push
    // 4 points and keep 3.
    if (points.size() >= 2 && SameEnd(points.begin()[0], prev)) points.pop_back();
}
