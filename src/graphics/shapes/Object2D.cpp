// Moving, scaling and turning shapes, the containment tests, and property
// copying. A group's transform reaches every shape below it; the walk keeps
// its pending steps on a list of its own rather than on the machine stack,
// so a deeply nested tree cannot exhaust the stack, and it runs the steps in
// the order a recursive walk would.
#include <cmath>
#include <unordered_set>
#include <vector>

#include "core/util/Assert.h"
#include "graphics/shapes/Object2D.h"
#include "graphics/shapes/ShapeProperties.h"

namespace {

// A setter wraps its new value in one step, and the walk applies it and queues further steps for
// children until none are left. Steps for children are relative to their group and become absolute
// ones when their turn comes, from the child's state at that moment. Containment goes the opposite
// way: it brings the point into the shape's own frame and tests it around the origin. Property
// copying writes fields directly, without a walk, and exchanges held references where a class has
// them.
constexpr double kRotationThreshold = 1e-5;

// One pending step of a transform walk.
struct Step {
    // Move, Scale and Rotate carry the final value for the shape. Shift, ScaleAbout and TurnAbout
    // are what a group gives its children; they change nothing themselves but push the absolute
    // steps that do.
    enum Kind : uint8_t { Move, Shift, Scale, Rotate, ScaleAbout, TurnAbout } kind;
    Object2DObject* shape;
    double a = 0, b = 0, c = 0, d = 0, e = 0;  // the step's arguments, by kind
};

// Turns the point about (cx, cy), given the cosine and sine. As y grows downwards, positive angles
// run clockwise: (10, 0) about the origin by a quarter turn becomes (0, 10), below it. Both
// offsets are taken before px is overwritten, since py needs the old one.
void TurnPoint(double& px, double& py, double cx, double cy, double c, double s)
{
    double dx = px - cx, dy = py - cy;
    px = cx + c * dx - s * dy;
    py = cy + c * dy + s * dx;
}

// Pushes one step per child, last child first, so the first runs first.
template <typename MakeStep>
void PushChildren(std::vector<Step>& pending, Object2DObject* group, MakeStep&& make)
{
    auto& children = As<Group2DObject>(group)->children;
    // The index is unsigned, so it is tested before being decremented; an empty group ends at once
    // instead of wrapping round. Nil children are skipped.
    for (uint32_t i = children.size(); i-- > 0;)
        if (Object2DObject* child = children.begin()[i]) pending.push_back(make(child));
}

// Applies one step to its shape and pushes what follows from it. The pushed steps hold copies of
// the numbers, so changing the shape afterwards does not alter them.
void RunStep(std::vector<Step>& pending, const Step& step)
{
    Object2DObject* shape = step.shape;
    switch (step.kind) {
    case Step::Shift:
        // The position is read when the step runs, not when it was pushed. A child that is in the
        // group twice is therefore shifted twice, the second time from its new place.
        pending.push_back({Step::Move, shape, shape->x + step.a, shape->y + step.b});
        return;
    case Step::ScaleAbout: {  // a, b the centre, c the factor
        // The list is last in, first out: Scale is pushed first so that Move runs before it. With
        // centre 0 and factor 2, a child at x = 10 with scale 1 moves to 20 and then scales to 2
        // about that new point.
        pending.push_back({Step::Scale, shape, step.c * shape->scale});
        pending.push_back({Step::Move, shape, step.a + step.c * (shape->x - step.a), step.b + step.c * (shape->y - step.b)});
        return;
    }
    case Step::TurnAbout: {  // a, b the centre, c the angle, d its cosine, e its sine
        double x = shape->x, y = shape->y;
        // The child's reference point circles the group's, using the sine and cosine the group
        // worked out once for all its children. Its own rotation grows by the same angle.
        TurnPoint(x, y, step.a, step.b, step.d, step.e);
        pending.push_back({Step::Rotate, shape, shape->rotation + step.c});
        pending.push_back({Step::Move, shape, x, y});
        return;
    }
    case Step::Move: {
        // The distance must be taken before x and y are overwritten below.
        double dx = step.a - shape->x, dy = step.b - shape->y;
        if (shape->IsGroupLike()) {
            PushChildren(pending, shape, [&](Object2DObject* child) { return Step{Step::Shift, child, dx, dy}; });
        } else if (shape->kind == kKindCurve) {
            auto* curve = As<CurveShapeObject>(shape);
            curve->x2 += dx;
            curve->y2 += dy;
            // Both control points move whatever the order, so they still fit if the order is
            // raised later.
            for (PointXY& p : curve->control) {
                p.x += dx;
                p.y += dy;
            }
        }
        shape->x = step.a;
        shape->y = step.b;
        return;
    }
    case Step::Scale: {
        double s = step.a;
        if (shape->IsGroupLike()) {
            // A group ignores a factor that is zero, negative or NaN and keeps its old scale;
            // children could not be brought back from a scale of 0. Curves do the same, other
            // shapes store any value.
            if (!(s > 0)) return;
            // Children need the ratio, not the new scale: going from 2 to 3 multiplies them by
            // 1.5.
            double f = s / shape->scale;
            PushChildren(pending, shape,
                         [&](Object2DObject* child) { return Step{Step::ScaleAbout, child, shape->x, shape->y, f}; });
        } else if (shape->kind == kKindCurve) {
            if (!(s > 0)) return;
            double f = s / shape->scale;
            auto* curve = As<CurveShapeObject>(shape);
            // Stretches a point away from the curve's start, which stays put: with x = 10 and f =
            // 2, an end at 15 goes to 20.
            auto scale = [&](double& px, double& py) {
                px = shape->x + f * (px - shape->x);
                py = shape->y + f * (py - shape->y);
            };
            scale(curve->x2, curve->y2);
            for (PointXY& p : curve->control) scale(p.x, p.y);
        }
        shape->scale = s;
        return;
    }
    case Step::Rotate: {
        // The children and points turn by the difference to the present rotation, so setting the
        // same angle again leaves them in place.
        double a = step.a - shape->rotation, c = std::cos(a), s = std::sin(a);
        if (shape->IsGroupLike()) {
            PushChildren(pending, shape, [&](Object2DObject* child) {
                return Step{Step::TurnAbout, child, shape->x, shape->y, a, c, s};
            });
        } else if (shape->kind == kKindCurve) {
            auto* curve = As<CurveShapeObject>(shape);
            TurnPoint(curve->x2, curve->y2, shape->x, shape->y, c, s);
            for (PointXY& p : curve->control) TurnPoint(p.x, p.y, shape->x, shape->y, c, s);
        }
        shape->rotation = step.a;
        return;
    }
    }
}

// Runs the step and everything it leads to.
void Transform(const Step& first)
{
    // A shape that is neither a group nor a figure has no steps below it.
    if (!first.shape->IsGroupLike()) {
        std::vector<Step> none;  // stays empty, so nothing is allocated
        RunStep(none, first);
        return;
    }
    std::vector<Step> pending;
    pending.reserve(32);
    pending.push_back(first);
    while (!pending.empty()) {
        // Copied out before the pop, because RunStep pushes onto this vector and may reallocate
        // it. Taking from the end finishes one child's whole subtree before its next sibling
        // starts.
        Step step = pending.back();
        pending.pop_back();
        RunStep(pending, step);
    }
}

} // namespace

void Object2DObject::SetXY(double newX, double newY) { Transform({Step::Move, this, newX, newY}); }

void Object2DObject::SetScale(double newScale) { Transform({Step::Scale, this, newScale}); }

void Object2DObject::SetRotation(double newRotation) { Transform({Step::Rotate, this, newRotation}); }

// Undoes the placement in the order shift, turn, scale. For a shape at (10, 0), turned pi/2 and
// scaled by 2, the point (10, 6) becomes (0, 6), then (6, 0), then (3, 0).
void Object2DObject::TransformWorldToObject(PointXY* pt) const
{
    if (!OX_CHECK_TEXT(pt, "pt")) return;
    pt->x -= x;
    pt->y -= y;
    // Angles this close to 0 count as unturned and skip the sine and cosine.
    if (rotation > kRotationThreshold || rotation < -kRotationThreshold) {
        double c = std::cos(rotation), s = std::sin(rotation);
        double px = pt->x, py = pt->y;
        pt->x = px * c + py * s;
        pt->y = py * c - px * s;
    }
    double inverse = 1 / scale;
    pt->x *= inverse;
    pt->y *= inverse;
}

bool SubtreeHolds(Object2DObject* shape, const Object2DObject* target)
{
    if (!shape || !target) return false;
    if (shape == target) return true;
    if (!shape->IsGroupLike()) return false;
    // Shared subtrees are walked once.
    std::unordered_set<const Object2DObject*> seen;
    // Only groups and figures enter this list, so the cast to Group2DObject below holds. The seen
    // set also ends the walk if a group contains itself.
    std::vector<Object2DObject*> pending{shape};
    while (!pending.empty()) {
        Object2DObject* group = pending.back();
        pending.pop_back();
        for (Object2DObject* child : As<Group2DObject>(group)->children) {
            if (child == target) return true;
            if (child && child->IsGroupLike() && seen.insert(child).second) pending.push_back(child);
        }
    }
    return false;
}

// ---- Containment: strict comparisons in the shape's frame.

namespace {

PointXY InFrame(const Object2DObject* shape, double x, double y)
{
    PointXY p{x, y};
    shape->TransformWorldToObject(&p);
    return p;
}

bool InsideRect(const RectShapeObject* rect, PointXY p)
{
    double hw = rect->width / 2, hh = rect->height / 2;
    // Points on the edge are outside, and a width or height of 0 or less contains nothing.
    return -hw < p.x && p.x < hw && -hh < p.y && p.y < hh;
}

// The oval test; qy is the vertical coordinate stretched onto the circle of radius Width/2.
bool InsideOval(const RectShapeObject* rect, PointXY p, double& qy)
{
    // This test comes first because it also rejects a height of 0, by which the next step divides.
    if (!InsideRect(rect, p)) return false;
    double hw = rect->width / 2;
    // For a 20 by 10 oval, y = 4 stretches to 8. With x = 5 the sum 25 + 64 = 89 is below 100, so
    // inside; with x = 7 it is 113, outside.
    qy = rect->width * p.y / rect->height;
    return p.x * p.x + qy * qy < hw * hw;
}

bool InsideArc(const ArcShapeObject* arc, PointXY p)
{
    double qy = 0;
    if (!InsideOval(&arc->oval.rect, p, qy)) return false;
    // The angle is taken after the stretch, so it is measured on the circle and not on the
    // flattened oval. atan2 gives -pi to pi, which the next line brings to 0 to 2 pi.
    double t = std::atan2(qy, p.x);
    if (t < 0) t += 2 * M_PI;
    t -= arc->startAngle;
    if (arc->arcAngle >= 0) {
        // Measured clockwise from the start. For a start of 3 pi/2 and a sweep of pi, a point at
        // angle 0 gives -3 pi/2, then pi/2, which is inside.
        if (t < 0) t += 2 * M_PI;
        return t < arc->arcAngle;
    }
    // A negative sweep measures the other way: start pi/2, sweep -pi/2 and a point at pi/4 give
    // -pi/4, which lies above -pi/2 and so inside.
    if (t > 0) t -= 2 * M_PI;
    return t > arc->arcAngle;
}

bool InsideRoundRect(const RoundRectShapeObject* round, PointXY p)
{
    const RectShapeObject* rect = &round->rect;
    if (round->cornerWidth <= 0 || round->cornerHeight <= 0) return InsideRect(rect, p);
    // Oversized corners are capped just below the full size: a corner of 50 on a width of 40
    // becomes 39.99.
    double cw = std::min(round->cornerWidth, rect->width - 0.01);
    double ch = std::min(round->cornerHeight, rect->height - 0.01);
    double rx = cw / 2, ry = ch / 2, hw = rect->width / 2, hh = rect->height / 2;
    if (!InsideRect(rect, p)) return false;
    // Only the four corner areas need the curve test. For width 100 and corner width 20, any x
    // between -40 and 40 is settled here.
    if ((rx - hw < p.x && p.x < hw - rx) || (ry - hh < p.y && p.y < hh - ry)) return true;
    // Makes the centre of the nearest corner's curve the origin: with the same sizes, 45 becomes 5
    // and -45 becomes -5. The vertical part is then stretched onto a circle of radius rx.
    double px = p.x + (p.x < 0 ? hw - rx : rx - hw);
    double py = p.y + (p.y < 0 ? hh - ry : ry - hh);
    double qy = rx * py / ry;
    return px * px + qy * qy < rx * rx;
}

} // namespace

bool ShapeContains(Object2DObject* shape, double x, double y)
{
    PointXY p = InFrame(shape, x, y);
    double qy = 0;
    switch (shape->kind) {
    case kKindOval: return InsideOval(As<RectShapeObject>(shape), p, qy);
    case kKindArc: return InsideArc(As<ArcShapeObject>(shape), p);
    case kKindRoundRect: return InsideRoundRect(As<RoundRectShapeObject>(shape), p);
    // The shape must begin with the RectShape fields, as a rectangle or pixmap does; a string,
    // curve or group has no width or height there.
    default: return InsideRect(As<RectShapeObject>(shape), p);
    }
}

// ---- Property copying: each class copies its superclass's fields first.

void Object2DObject::CopyObject2DProperties(const Object2DObject& from)
{
    // Plain assignments instead of the setters, so a curve's points are not moved; the curve's own
    // copy sets them itself.
    fillColor = from.fillColor;
    borderColor = from.borderColor;
    x = from.x;
    y = from.y;
    rotation = from.rotation;
    scale = from.scale;
    fill = from.fill;
    border = from.border;
    borderWidth = from.borderWidth;
}

void CopyRectShapeProperties(RectShapeObject& to, const RectShapeObject& from)
{
    to.base.CopyObject2DProperties(from.base);
    to.width = from.width;
    to.height = from.height;
}

void CopyRoundRectShapeProperties(RoundRectShapeObject& to, const RoundRectShapeObject& from)
{
    CopyRectShapeProperties(to.rect, from.rect);
    to.cornerWidth = from.cornerWidth;
    to.cornerHeight = from.cornerHeight;
    to.segments = from.segments;
}

void CopyOvalShapeProperties(OvalShapeObject& to, const OvalShapeObject& from)
{
    CopyRectShapeProperties(to.rect, from.rect);
    to.segments = from.segments;
}

void CopyArcShapeProperties(ArcShapeObject& to, const ArcShapeObject& from)
{
    CopyOvalShapeProperties(to.oval, from.oval);
    to.startAngle = from.startAngle;
    to.arcAngle = from.arcAngle;
}

void CopyPixmapShapeProperties(PixmapShapeObject& to, const PixmapShapeObject& from)
{
    CopyRectShapeProperties(to.rect, from.rect);
    // The new image is locked before the old one is released. If both shapes hold the same image,
    // or are the same shape, releasing first could free it too early.
    RuntimeLockObject(from.image);
    RuntimeUnlockObject(to.image);
    to.image = from.image;
    to.sourceLeft = from.sourceLeft;
    to.sourceTop = from.sourceTop;
    to.sourceWidth = from.sourceWidth;
    to.sourceHeight = from.sourceHeight;
}

void CopyStringShapeProperties(StringShapeObject& to, const StringShapeObject& from)
{
    to.base.CopyObject2DProperties(from.base);
    to.textSize = from.textSize;
    // Lock before unlock here too, for the text and then the font, as both shapes may share one
    // storage.
    RuntimeLockString(from.text);
    RuntimeUnlockString(to.text);
    to.text = from.text;
    RuntimeLockString(from.textFont);
    RuntimeUnlockString(to.textFont);
    to.textFont = from.textFont;
    to.horizontalAlignment = from.horizontalAlignment;
    to.verticalAlignment = from.verticalAlignment;
    to.bold = from.bold;
    to.italic = from.italic;
    to.underline = from.underline;
    to.textUnit = from.textUnit;
}

void CopyCurveShapeProperties(CurveShapeObject& to, const CurveShapeObject& from)
{
    to.base.CopyObject2DProperties(from.base);
    to.x2 = from.x2;
    to.y2 = from.y2;
    to.control[0] = from.control[0];
    to.control[1] = from.control[1];
    to.order = from.order;
    to.segments = from.segments;
}
