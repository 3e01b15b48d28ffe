// The shape plotter's dispatch, groups and outline shapes; the text and
// picture shapes are in ShapePlotterRaster.cpp.
#include "graphics/shapes/ShapePlotter.h"

#include <algorithm>
#include <cmath>

#include "core/util/Assert.h"
#include "graphics/context/CoordinateMath.h"
#include "graphics/context/Graphics.h"
#include "graphics/context/GraphicsSavers.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/shapes/ShapePads.h"
#include "values/numbers/FloatToInteger.h"

namespace {

// Turns outline shapes into points, then into an integer array that the context fills. Plot sets
// up the state and picks a method by kind; rectangles, figures and turned ovals end in
// PlotPolyPoints, while arcs and curves have their own path because their last point belongs to
// the fill but not to the border. Both paths draw the fill first and the border over it. The array
// is shared by fills and bands, so one polygon must be drawn before the next is requested.
constexpr double kBandWidth = 1.5;

// A fill or one-pixel outline point: 0.5 added, truncated toward zero. The
// offset is added first, so a shape rounds alike wherever it is drawn.
int32_t Rounded(double v, int32_t offset) { return TruncateToInt32(v + offset + 0.5); }
// A band point: truncated.
int32_t Truncated(double v, int32_t offset) { return TruncateToInt32(v + offset); }

RGBColor Wide(uint32_t color)
{
    // Multiplying by 257 repeats the byte in both halves of the 16-bit channel: 0x80 becomes
    // 0x8080 and 0xFF becomes 0xFFFF, so full intensity stays full.
    return RGBColor{uint16_t(((color >> 16) & 0xFF) * 257), uint16_t(((color >> 8) & 0xFF) * 257),
                    uint16_t((color & 0xFF) * 257)};
}

} // namespace

ShapePlotter::ShapePlotter(Graphics* graphics, int32_t offsetX, int32_t offsetY)
    : mGraphics(graphics), mOffsetX(offsetX), mOffsetY(offsetY)
{
}

ShapePlotter::~ShapePlotter() { RuntimeUnlockArray(reinterpret_cast<RuntimeArray*>(mArray)); }

void ShapePlotter::ApplyFillColor(Object2DObject* shape)
{
    RGBColor c = Wide(shape->fillColor);
    mGraphics->RGBForeColor(&c);
}

void ShapePlotter::ApplyBorderColor(Object2DObject* shape)
{
    RGBColor c = Wide(shape->borderColor);
    mGraphics->RGBForeColor(&c);
}

bool ShapePlotter::FillVisible(const Object2DObject* shape)
{
    // On a context with transparency even a faint fill is drawn, with its value as alpha; without
    // it, a fill counts as solid from 0.5 up and is otherwise left out.
    return shape->fill >= 0.5 || mGraphics->GetSupportsTransparency();
}

bool ShapePlotter::BorderVisible(const Object2DObject* shape)
{
    return (shape->border >= 0.5 || mGraphics->GetSupportsTransparency()) && shape->borderWidth > 0;
}

int32_t* ShapePlotter::PolygonArray(uint32_t count)
{
    int64_t upper = 2 * int64_t(count);
    if (upper > INT32_MAX - 1) return nullptr;
    // Coordinates start at element 1, so 4 points need 9 integers, or 36 bytes. A band around them
    // asks for 10 points, or 84 bytes, and replaces the array.
    if (!mArray || int64_t(mArray->bufferLength) < (upper + 1) * int64_t(sizeof(int32_t))) {
        RuntimeUnlockArray(reinterpret_cast<RuntimeArray*>(mArray));
        mArray = RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, int32_t(upper));
        if (mArray && !mArray->data) {
            RuntimeUnlockArray(reinterpret_cast<RuntimeArray*>(mArray));
            mArray = nullptr;
        }
        if (!mArray) return nullptr;
    }
    // A reused array may be longer than this polygon, so the bound is set on each call; otherwise
    // points of an earlier shape would be drawn too.
    mArray->bounds[0] = int32_t(upper);
    return static_cast<int32_t*>(mArray->data);
}

void ShapePlotter::DrawPolygonArray(bool fill) { mGraphics->DrawPolygon(reinterpret_cast<RuntimeArray*>(mArray), fill); }

void ShapePlotter::Plot(Object2DObject* object, double dx, double dy, long depth)
{
    GraphicsStateSaver saver(mGraphics);
    saver.StoreState();
    if (object) {
        if (dx == 0 && dy == 0) {
            Plot(object, depth);
        } else {
            double x = object->x, y = object->y;
            object->SetXY(x + dx, y + dy);
            Plot(object, depth);
            // Puts back the values read beforehand, since subtracting dx and dy again could leave
            // a rounding error in the shape.
            object->SetXY(x, y);
        }
    }
    saver.RestoreState();
}

void ShapePlotter::Plot(Object2DObject* object, long depth)
{
    if (!object) return;
    GraphicsStateSaver saver(mGraphics);
    saver.StoreState();
    mGraphics->PenSize(1, 1);
    switch (object->kind) {
    case kKindString: PlotString(As<StringShapeObject>(object)); break;
    case kKindFigure: PlotFigure(As<Group2DObject>(object)); break;
    case kKindOval: PlotOval(As<OvalShapeObject>(object)); break;
    case kKindArc:
    case kKindCurve: PlotArcOrCurve(object); break;
    case kKindPixmap: PlotPixmap(As<PixmapShapeObject>(object)); break;
    case kKindRoundRect:
    case kKindRect: PlotRect(As<RectShapeObject>(object)); break;
    case kKindGroup:
        // At depth 0 a group draws nothing, while the other kinds are drawn at any depth. The
        // count also ends the recursion if a group can be reached from itself.
        if (depth > 0)
            for (uint32_t i = 0; i < As<Group2DObject>(object)->children.size(); ++i)
                Plot(As<Group2DObject>(object)->children.begin()[i], depth - 1);
        break;
    default: break;
    }
    saver.RestoreState();
}

void ShapePlotter::PlotRect(RectShapeObject* rect)
{
    if (!OX_CHECK_TEXT(rect, "obj")) return;
    switch (rect->base.kind) {
    // Plot sends ovals to PlotOval, which comes back here when the oval is not upright.
    case kKindOval: GetOvalPolyPoints(As<OvalShapeObject>(&rect->base), mPoints); break;
    case kKindRoundRect: GetRoundRectPolyPoints(As<RoundRectShapeObject>(&rect->base), mPoints); break;
    default: GetRectPolyPoints(rect, mPoints); break;
    }
    PlotPolyPoints(&rect->base, mPoints);
}

void ShapePlotter::PlotFigure(Group2DObject* figure)
{
    if (!OX_CHECK_TEXT(figure, "obj")) return;
    GetFigurePolyPoints(figure, mPoints);
    PlotPolyPoints(&figure->base, mPoints);
}

void ShapePlotter::PlotPolyPoints(Object2DObject* shape, PolyPoints& points)
{
    uint32_t n = points.size();
    if (n == 0) return;
    const PointXY* p = points.begin();
    if (FillVisible(shape)) {
        mGraphics->SetAlpha(float(shape->fill));
        if (int32_t* a = PolygonArray(n)) {
            for (uint32_t i = 0; i < n; ++i) {
                a[2 * i + 1] = Rounded(p[i].x, mOffsetX);
                a[2 * i + 2] = Rounded(p[i].y, mOffsetY);
            }
            ApplyFillColor(shape);
            DrawPolygonArray(true);
        }
    }
    if (!BorderVisible(shape)) return;
    mGraphics->SetAlpha(float(shape->border));
    ApplyBorderColor(shape);
    double w = shape->borderWidth * shape->scale;
    if (w >= kBandWidth) {
        PadPolygon(points, mOuter, w / 2);
        PadPolygon(points, mInner, -w / 2);
        // The ring is cut open at point 0: the n inner points and the first again, then the first
        // outer point, the other n - 1 backwards and the first again. That makes 2n + 2, so a
        // rectangle gives 10. The cut is run along twice in opposite directions and encloses no
        // area.
        int32_t* a = PolygonArray(2 * n + 2);
        if (!a) return;
        const PointXY *in = mInner.begin(), *out = mOuter.begin();
        uint32_t at = 1;
        auto put = [&](PointXY q) {
            a[at++] = Truncated(q.x, mOffsetX);
            a[at++] = Truncated(q.y, mOffsetY);
        };
        for (uint32_t i = 0; i < n; ++i) put(in[i]);
        put(in[0]);
        put(out[0]);
        for (uint32_t i = n - 1; i >= 1; --i) put(out[i]);
        put(out[0]);
        DrawPolygonArray(true);
        return;
    }
    for (uint32_t i = 0; i < n; ++i) Segment(p[i == 0 ? n - 1 : i - 1], p[i]);
}

void ShapePlotter::Segment(PointXY from, PointXY to)
{
    // The context's LineTo leaves its pen where it was, so every segment
    // starts with its own MoveTo.
    mGraphics->MoveTo(Rounded(from.x, mOffsetX), Rounded(from.y, mOffsetY));
    mGraphics->LineTo(Rounded(to.x, mOffsetX), Rounded(to.y, mOffsetY));
}

void ShapePlotter::PlotOval(OvalShapeObject* oval)
{
    RectShapeObject* rect = &oval->rect;
    Object2DObject* shape = &rect->base;
    GetRectPolyPoints(rect, mPoints);
    if (!OX_CHECK_TEXT(mPoints.size() == 4, "points.size() == 4")) return;
    const PointXY* p = mPoints.begin();
    // The tolerance is one percent of width plus height: a 100 by 50 oval at scale 1 allows 1.5
    // pixels, so a turn of 0.01 radians, about 1 pixel over the long side, still counts as upright
    // and 0.02 does not. Quarter turns pass as well.
    double tol = (rect->width + rect->height) * shape->scale * 0.01;
    for (int i = 0; i < 4; ++i) {
        double dx = p[(i + 1) % 4].x - p[i].x, dy = p[(i + 1) % 4].y - p[i].y;
        // The test is negated so that NaN coordinates, which fail both comparisons, also go to the
        // polygon path.
        if (!(std::fabs(dx) <= tol || std::fabs(dy) <= tol)) return PlotRect(rect);
    }
    auto edge = [](double v, int32_t offset) { return Edge(int64_t(TruncateToInt32(v)) + offset); };
    // Corners 0 and 2 are opposite each other, but after a turn by quarters either may be the
    // upper or the left one, hence the minimum and maximum.
    Rect r{edge(std::min(p[0].y, p[2].y), mOffsetY), edge(std::min(p[0].x, p[2].x), mOffsetX),
           edge(std::max(p[0].y, p[2].y), mOffsetY), edge(std::max(p[0].x, p[2].x), mOffsetX)};
    if (FillVisible(shape)) {
        mGraphics->SetAlpha(float(shape->fill));
        ApplyFillColor(shape);
        mGraphics->FillOval(&r);
    }
    if (!BorderVisible(shape)) return;
    mGraphics->SetAlpha(float(shape->border));
    ApplyBorderColor(shape);
    int32_t pen = TruncateToInt32(shape->borderWidth * shape->scale);
    if (pen > 1) {
        int32_t grow = pen / 2;
        // The rectangle grows by half the pen so that the frame straddles the oval's edge; a pen
        // of 5 moves each side out by 2.
        r = Rect{Edge(r.top - grow), Edge(r.left - grow), Edge(r.bottom + grow), Edge(r.right + grow)};
    } else {
        pen = 1;
    }
    mGraphics->PenSize(pen, pen);
    mGraphics->FrameOval(&r);
    mGraphics->PenNormal();
}

void ShapePlotter::PlotArcOrCurve(Object2DObject* shape)
{
    if (!OX_CHECK_TEXT(shape, "obj")) return;
    bool arc = shape->kind == kKindArc;
    if (arc)
        GetArcPolyPoints(As<ArcShapeObject>(shape), mPoints);
    else if (shape->kind == kKindCurve)
        GetCurvePolyPoints(As<CurveShapeObject>(shape), mPoints);
    else {
        OX_CHECK_TEXT(false, "0");
        return;
    }
    uint32_t n = mPoints.size();
    const PointXY* p = mPoints.begin();
    if (FillVisible(shape)) {
        mGraphics->SetAlpha(float(shape->fill));
        if (int32_t* a = PolygonArray(n)) {
            for (uint32_t i = 0; i < n; ++i) {
                a[2 * i + 1] = Rounded(p[i].x, mOffsetX);
                a[2 * i + 2] = Rounded(p[i].y, mOffsetY);
            }
            ApplyFillColor(shape);
            DrawPolygonArray(true);
        }
    }
    if (!BorderVisible(shape) || n < 2) return;
    mGraphics->SetAlpha(float(shape->border));
    ApplyBorderColor(shape);
    double w = shape->borderWidth * shape->scale;
    if (w >= kBandWidth) {
        if (arc) {
            PadArcPolygon(mPoints, mOuter, w / 2);
            PadArcPolygon(mPoints, mInner, -w / 2);
        } else {
            PadCurvePolygon(mPoints, mOuter, w / 2);
            PadCurvePolygon(mPoints, mInner, -w / 2);
        }
        // Dropping the centre or midpoint leaves m points on the curve. The inner ones forwards
        // and the outer ones backwards give one band of 2m points, its ends closed by the straight
        // steps between the two runs.
        uint32_t m = n - 1;
        int32_t* a = PolygonArray(2 * m);
        if (!a) return;
        const PointXY *in = mInner.begin(), *out = mOuter.begin();
        uint32_t at = 1;
        for (uint32_t i = 0; i < m; ++i) {
            a[at++] = Truncated(in[i].x, mOffsetX);
            a[at++] = Truncated(in[i].y, mOffsetY);
        }
        for (uint32_t i = m; i-- > 0;) {
            a[at++] = Truncated(out[i].x, mOffsetX);
            a[at++] = Truncated(out[i].y, mOffsetY);
        }
        DrawPolygonArray(true);
        return;
    }
    // Stops before the last point: with n = 5 three segments are drawn, and none runs to the
    // centre or midpoint.
    for (uint32_t i = 1; i + 1 < n; ++i) Segment(p[i - 1], p[i]);
}

void PlotObjectOnGraphics(RuntimeGraphics* graphics, RuntimeObject* shape, int32_t dx, int32_t dy, int32_t depth)
{
    if (!graphics || !graphics->mImp || !shape) return;
    int ox, oy;
    graphics->GetOffset(ox, oy);
    // The context's offset is added to the finished coordinates, whereas dx and dy below move the
    // shape itself before its points are computed.
    ShapePlotter plotter(graphics->mImp, ox, oy);
    plotter.Plot(AsShape(shape), double(dx), double(dy), depth);
}
