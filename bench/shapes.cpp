// Vector shapes and bitmap rotation. Plotting: a group of mixed shapes
// (ovals, turned rectangles, arcs with wide borders, curves) drawn with
// DrawObject on an offscreen, against Cairo filling and stroking the same
// polygons, made beforehand. Ours tessellates, pads the bands and keeps the
// drawing state per shape on every call, and its context sets its target
// up per operation, as compiled code's drawing does. Rotation: the
// three-shear turn of a 512 x 512 pane against Cairo painting the image
// turned (bilinear), and against a plain nearest-pixel loop.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <vector>

#include <ombrix/graphics.h>
#include <ombrix/objects.h>
#include <ombrix/shapes.h>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/shapes/PixMapRotate.h"
#include "graphics/shapes/ShapeGeometry.h"
#include "graphics/shapes/ShapePads.h"
#include "graphics/shapes/ShapeProperties.h"

namespace {

// The set-up runs once, in the initializer of a function-local static, and later calls only find
// it done. MixedShapes calls this before it makes its first shape, so both plotting benchmarks
// find the classes in place.
void Register()
{
    static bool ready = [] {
        RuntimeClass* graphics = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        graphics->name = StringFromCString("Graphics");
        graphics->instanceSize = kGraphicsInstanceSize;
        graphics->finalizer = RuntimeGraphicsDestructor;
        CreateObject2DClasses();
        // A definition that LookupObjectDefinition already resolves is left alone, so it is not
        // registered twice.
        for (ObjectDefinition* d : {ObjectClass(), Object2DClass(), RectShapeClass(), RoundRectShapeClass(),
                                    OvalShapeClass(), ArcShapeClass(), PixmapShapeClass(), StringShapeClass(),
                                    CurveShapeClass(), Group2DClass(), FigureShapeClass()})
            if (!LookupObjectDefinition(d)) PluginLookupObjectDefinition(d);
        return true;
    }();
    (void)ready;
}

// n shapes over a 512 x 512 area, the four kinds in turn.
RuntimeObject* MixedShapes(int n)
{
    Register();
    RuntimeObject* group = AsObject(NewShape(Group2DClass()));
    for (int i = 0; i < n; ++i) {
        // The remainder picks the kind: 0 oval, 1 rectangle, 2 arc, 3 curve, so 100 shapes hold 25
        // of each.
        ObjectDefinition* kinds[] = {OvalShapeClass(), RectShapeClass(), ArcShapeClass(), CurveShapeClass()};
        Object2DObject* s = NewShape(kinds[i % 4]);
        // Positions depend on i alone, so both benchmarks get the same picture. They run from 16
        // to 495: i = 13 gives x = 481 % 480 + 16 = 17.
        s->x = (i * 37) % 480 + 16;
        s->y = (i * 91) % 480 + 16;
        // The product is unsigned and wraps at 32 bits, then the mask keeps the low 24: i = 1
        // gives 0x9E3779B1, then 0x3779B1.
        s->fillColor = uint32_t(i * 2654435761u) & 0xFFFFFF;
        s->border = 1;
        // A curve gets an end point and two control points where the others get a width and
        // height. One control point has a y 20 smaller and the other 20 larger than the ends, so
        // it bends both ways.
        if (s->kind == kKindCurve) {
            auto* c = As<CurveShapeObject>(s);
            c->order = 2;
            c->x2 = s->x + 40;
            c->y2 = s->y;
            c->control[0] = {s->x + 10, s->y - 20};
            c->control[1] = {s->x + 30, s->y + 20};
            s->borderWidth = 2;
        } else {
            As<RectShapeObject>(s)->width = 30;
            As<RectShapeObject>(s)->height = 20;
            // Rectangles fall on i = 1, 5, 9 and so on, so none is left at a rotation of zero.
            if (s->kind == kKindRect) s->rotation = 0.1 * i;
            if (s->kind == kKindArc) s->borderWidth = 3;
        }
        Group2DAppend(group, AsObject(s));
        // The reference from NewShape is given up once the shape is appended; from here on it is
        // reached through the group's children.
        RuntimeUnlockObject(AsObject(s));
    }
    // The caller owns the group and unlocks it when done.
    return group;
}

void BM_PlotShapes_Ours(benchmark::State& state)
{
    RuntimeObject* group = MixedShapes(int(state.range(0)));
    RuntimeObject* g = RuntimeGraphicsNewOffscreen(512, 512);
    // Group and offscreen are made once, outside the timing. Each pass draws over the pixels of
    // the one before, with no erase between.
    for (auto _ : state) RuntimeGraphicsDrawObject(g, group);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    RuntimeUnlockObject(g);
    RuntimeUnlockObject(group);
}

// One polygon of the reference: filled, or stroked with a width.
struct RefPolygon {
    std::vector<PointXY> points;
    uint32_t color;
    // Also chooses the Cairo call: above zero strokes the path, zero fills it.
    double stroke;  // 0: filled
    bool closed;
};

void BM_PlotShapes_Ref(benchmark::State& state)
{
    RuntimeObject* group = MixedShapes(int(state.range(0)));
    std::vector<RefPolygon> polygons;
    PolyPoints points;
    // The polygons are worked out here, before the timed loop, so Cairo is charged for paths and
    // painting but not for the geometry.
    for (Object2DObject* s : As<Group2DObject>(AsShape(group))->children) {
        switch (s->kind) {
        case kKindOval: GetOvalPolyPoints(As<OvalShapeObject>(s), points); break;
        case kKindRect: GetRectPolyPoints(As<RectShapeObject>(s), points); break;
        case kKindArc: GetArcPolyPoints(As<ArcShapeObject>(s), points); break;
        default: GetCurvePolyPoints(As<CurveShapeObject>(s), points); break;
        }
        std::vector<PointXY> p(points.begin(), points.end());
        // The fill is pushed before the outline, so the border lands on top. Curves have no fill
        // and give one polygon; the other kinds give two.
        if (s->kind != kKindCurve) polygons.push_back({p, s->fillColor, 0, true});
        std::vector<PointXY> outline = p;
        // Arc and curve outlines lose their last point and stay open, while the arc's fill above
        // keeps the whole list.
        if (s->kind == kKindArc || s->kind == kKindCurve) outline.pop_back();
        polygons.push_back({outline, s->borderColor, s->borderWidth, s->kind != kKindArc && s->kind != kKindCurve});
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 512, 512);
    cairo_t* cr = cairo_create(surface);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    for (auto _ : state) {
        for (const RefPolygon& polygon : polygons) {
            // Splits 0xRRGGBB into Cairo's range of 0 to 1: 0x3779B1 gives 55, 121 and 177 over
            // 255.
            cairo_set_source_rgb(cr, ((polygon.color >> 16) & 255) / 255.0, ((polygon.color >> 8) & 255) / 255.0,
                                 (polygon.color & 255) / 255.0);
            cairo_move_to(cr, polygon.points[0].x, polygon.points[0].y);
            for (size_t i = 1; i < polygon.points.size(); ++i) cairo_line_to(cr, polygon.points[i].x, polygon.points[i].y);
            // Closing matters to the stroke, which then joins its last corner instead of ending in
            // two caps; a fill closes its path by itself.
            if (polygon.closed) cairo_close_path(cr);
            if (polygon.stroke > 0) {
                cairo_set_line_width(cr, polygon.stroke);
                // Stroke and fill both clear the current path, so the next polygon starts afresh.
                cairo_stroke(cr);
            } else {
                cairo_fill(cr);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    RuntimeUnlockObject(group);
}

constexpr int32_t kSide = 512;

// The caller owns the returned pane and must release it with removeReference.
DrawablePane* PatternPane()
{
    auto* pane = new DrawablePane(Rect{0, 0, kSide, kSide}, 32, true, nullptr);
    long depth, rowBytes;
    char* base;
    pane->GetPixelSurface(&depth, &base, &rowBytes);
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            // Rows are stepped by the pane's own rowBytes, which need not equal 4 * kSide.
            auto* p = reinterpret_cast<uint8_t*>(base + y * rowBytes + 4 * x);
            // The casts keep the low 8 bits, so the pattern repeats every 256 pixels: x = 300
            // stores 44.
            p[0] = 255, p[1] = uint8_t(x), p[2] = uint8_t(y), p[3] = uint8_t(x ^ y);
        }
    pane->UnlockPixelSurface();
    return pane;
}

void Rotate(benchmark::State& state)
{
    DrawablePane* a = PatternPane();
    DrawablePane* b = new DrawablePane(Rect{0, 0, kSide, kSide}, 32, true, nullptr);
    for (auto _ : state) RotateDrawablePane(a, b, 0.5, kRotateWhiteEdges);
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
    a->removeReference();
    b->removeReference();
}

void BM_RotatePaneCairo_Ours(benchmark::State& state) { Rotate(state); }

void BM_RotatePaneCairo_Ref(benchmark::State& state)
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSide, kSide);
    cairo_t* cr = cairo_create(out);
    for (auto _ : state) {
        // The transform persists in the context, so without this reset each pass would add a
        // further turn.
        cairo_identity_matrix(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        // Moves the centre to the origin, turns, and moves back, so the image turns about (256,
        // 256) and not about its corner.
        cairo_translate(cr, kSide / 2.0, kSide / 2.0);
        cairo_rotate(cr, -0.5);
        cairo_translate(cr, -kSide / 2.0, -kSide / 2.0);
        cairo_set_source_surface(cr, image, 0, 0);
        // The filter belongs to the pattern that cairo_set_source_surface has just installed, so
        // it has to be set again after each such call.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr);
        cairo_surface_flush(out);
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
    cairo_destroy(cr);
    cairo_surface_destroy(out);
    cairo_surface_destroy(image);
}

void BM_RotatePaneLoop_Ours(benchmark::State& state) { Rotate(state); }

// A plain loop: each destination pixel takes the nearest source pixel.
void BM_RotatePaneLoop_Ref(benchmark::State& state)
{
    std::vector<uint32_t> source(size_t(kSide) * kSide), destination(source.size());
    for (size_t i = 0; i < source.size(); ++i) source[i] = uint32_t(i * 2654435761u);
    const double c = std::cos(0.5), s = std::sin(0.5), half = kSide / 2.0;
    for (auto _ : state) {
        for (int32_t y = 0; y < kSide; ++y)
            for (int32_t x = 0; x < kSide; ++x) {
                double dx = x - half, dy = y - half;
                // Works backwards from destination to source, so no destination pixel is left
                // unwritten. With x = 356, y = 256 the offset (100, 0) turns into (87.8, 47.9),
                // which rounds to source pixel (344, 304). This is the same direction as Cairo's
                // turn by -0.5.
                int32_t sx = int32_t(std::lround(c * dx - s * dy + half)), sy = int32_t(std::lround(s * dx + c * dy + half));
                // Pixels whose source falls outside come out white: (0, 0) maps to (154, -91).
                destination[size_t(y) * kSide + x] =
                    sx >= 0 && sx < kSide && sy >= 0 && sy < kSide ? source[size_t(sy) * kSide + sx] : 0xFFFFFFFF;
            }
        benchmark::DoNotOptimize(destination.data());
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

} // namespace

BENCHMARK(BM_PlotShapes_Ours)->Arg(100)->Arg(10000);
BENCHMARK(BM_PlotShapes_Ref)->Arg(100)->Arg(10000);
BENCHMARK(BM_RotatePaneCairo_Ours);
BENCHMARK(BM_RotatePaneCairo_Ref);
BENCHMARK(BM_RotatePaneLoop_Ours);
BENCHMARK(BM_RotatePaneLoop_Ref);

BENCHMARK_MAIN();
