// Padding polygons for border bands; see ShapePads.h.
#include "graphics/shapes/ShapePads.h"

#include <cmath>

namespace {

// Moves each edge of a polygon sideways and intersects neighbouring moved edges to find the new
// corners. The pads walk the points once, carrying the previous edge along so that corner i is
// where edges i - 1 and i meet; they differ in how they treat the ends. The output is emptied
// before the input points are read, so the two must be different vectors.
constexpr double kParallel = 1e-10;

struct Segment {
    PointXY a, b;
};

Segment Offset(PointXY p0, PointXY p1, double d)
{
    Segment s;
    OffsetLine(p0, p1, d, s.a, s.b);
    return s;
}

// The meeting point of the lines through the two segments; the second
// segment's end when they are parallel.
PointXY Meet(const Segment& first, const Segment& second)
{
    double ax = first.b.x - first.a.x, ay = first.b.y - first.a.y;
    double bx = second.b.x - second.a.x, by = second.b.y - second.a.y;
    double den = by * ax - bx * ay;
    if (std::fabs(den) < kParallel) return second.b;
    double t = (bx * (first.a.y - second.a.y) - by * (first.a.x - second.a.x)) / den;
    return {first.a.x + t * ax, first.a.y + t * ay};
}

// Makes out hold n points, reusing its buffer.
PointXY* Sized(PolyPoints& out, uint32_t n)
{
    if (out.capacity() < n) {
        out.clear();
        out.resize(n);
    }
    out.clear();
    // The clear has left the vector empty, so writing the last element is what brings its size to
    // n.
    if (n) out[n - 1] = PointXY{};
    return out.begin();
}

} // namespace

void OffsetLine(PointXY p0, PointXY p1, double d, PointXY& q0, PointXY& q1)
{
    double dx = p1.x - p0.x, dy = p1.y - p0.y;
    double sx, sy;
    if (dx == 0 && dy == 0) {
        sx = 2 * d;
        sy = -d;
    } else {
        double len = std::sqrt(dx * dx + dy * dy);
        // The normal is (dy, -dx) / len. As y grows downward, (0, 0)-(10, 0) moved by 2 goes to y
        // = -2, up the screen.
        sx = dy * d / len;
        sy = -dx * d / len;
    }
    q0 = {p0.x + sx, p0.y + sy};
    q1 = {p1.x + sx, p1.y + sy};
}

void PadPolygon(const PolyPoints& points, PolyPoints& out, double d)
{
    uint32_t n = points.size();
    PointXY* o = Sized(out, n);
    if (n == 0) return;
    const PointXY* p = points.begin();
    Segment prev = Offset(p[n - 1], p[0], d);
    for (uint32_t i = 0; i < n; ++i) {
        Segment cur = Offset(p[i], p[(i + 1) % n], d);
        o[i] = Meet(prev, cur);
        prev = cur;
    }
}

void PadArcPolygon(const PolyPoints& points, PolyPoints& out, double d)
{
    uint32_t n = points.size();
    PointXY* o = Sized(out, n);
    if (n < 2) {
        if (n) o[0] = points.begin()[0];
        return;
    }
    const PointXY* p = points.begin();
    PointXY centre = p[n - 1];
    // The radii are not moved, so the first and last arc points slide along them. At i = n - 1 the
    // current segment has shrunk to the centre; Meet finds it parallel and returns the centre
    // itself.
    Segment prev{centre, p[0]};
    for (uint32_t i = 0; i < n; ++i) {
        Segment cur = i + 2 < n ? Offset(p[i], p[i + 1], d) : Segment{p[i], centre};
        o[i] = Meet(prev, cur);
        prev = cur;
    }
}

void PadCurvePolygon(const PolyPoints& points, PolyPoints& out, double d)
{
    uint32_t n = points.size();
    PointXY* o = Sized(out, n);
    if (n < 3) {
        for (uint32_t i = 0; i < n; ++i) o[i] = points.begin()[i];
        return;
    }
    const PointXY* p = points.begin();
    Segment prev{};
    for (uint32_t i = 0; i + 2 < n; ++i) {
        Segment cur = Offset(p[i], p[i + 1], d);
        o[i] = i == 0 ? cur.a : Meet(prev, cur);
        if (i == n - 3) o[n - 2] = cur.b;
        prev = cur;
    }
    o[n - 1] = p[n - 1];
}
