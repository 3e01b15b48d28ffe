// The capture that turns a QuickDraw picture's playback into vector
// shapes: each of the eight drawing procedures makes one shape of a
// Group2D (rectangles, rounded rectangles, ovals and arcs from their
// rectangle, lines and polygons as curves, text as a StringShape, bits as a
// PixmapShape over a new Picture). Patterns, pen modes and transfer modes
// are not taken. The PICT reader plays vector pictures into it.
#include <ombrix/shapes.h>

#include <cmath>
#include <cstring>

#include "graphics/context/Graphics.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/pict/PictCapture.h"
#include "graphics/pictures/PictureObject.h"
#include "graphics/shapes/ShapeCapture.h"
#include "text/String.h"
#include "graphics/shapes/ShapeProperties.h"

namespace {

// Picture playback calls the drawing overrides one by one; each allocates a shape, fills it from
// the port's current state and appends it, so the group's child order is the drawing order. Shapes
// that come from a rectangle share one routine that turns the verb into fill and border, while
// text, lines, polygons and bits set their fields themselves. The only state kept between calls is
// the group under construction. Once TakeGroup has handed it out, later drawing calls add nothing.
constexpr int8_t kFrame = 0;
// Only framing and erasing are told apart by number; any other verb is filled in the foreground
// colour.
constexpr int8_t kErase = 2;

// QuickDraw's TextWidth of the bytes in the port's font, size and face,
// measured by a drawing context on a small offscreen.
double TextWidth(const PictPort& port, const string& bytes)
{
    // Made on the first call and kept for all later ones. One pixel is enough because the context
    // only measures here and never draws.
    static DrawablePane* scratch = new DrawablePane(Rect{0, 0, 1, 1}, 32, true, nullptr);
    Graphics* g = scratch->getGraphics(nullptr);
    if (!g) return 0;
    // The same fallback as in Text, so the font that is measured is the font the shape names.
    g->TextFont(string(port.fontName.empty() ? "System" : port.fontName.c_str()));
    g->TextSize(float(port.textSize));
    g->TextFace(port.textFace);
    double width = g->StringWidth(bytes, false);
    g->Release();
    // A negative or NaN width fails the comparison and becomes 0, which leaves the text's x at the
    // pen.
    return width > 0 ? width : 0;
}

// The source rectangle of the pixmap copied into the pane's w by h pixels,
// nearest pixel, white outside the pixmap.
void CopyScaled(const PictPixmap& source, const Rect& sourceRect, DrawablePane* pane, int32_t w, int32_t h)
{
    long depth = 0, rowBytes = 0;
    char* base = nullptr;
    if (!pane->GetPixelSurface(&depth, &base, &rowBytes) || depth != 32) return;
    int32_t sw = sourceRect.right - sourceRect.left, sh = sourceRect.bottom - sourceRect.top;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // The offset is scaled in 64 bits so the product cannot overflow, then cut to a whole
            // pixel. With a source 4 wide starting at 10, bounds starting at 0 and w = 8, x = 5
            // gives 5 * 4 / 8 = 2 and so column 12. The caller must have ruled out w or h of 0.
            int32_t sx = sourceRect.left - source.bounds.left + int32_t(int64_t(x) * sw / w);
            int32_t sy = sourceRect.top - source.bounds.top + int32_t(int64_t(y) * sh / h);
            uint32_t rgb = sx >= 0 && sy >= 0 && sx < source.width && sy < source.height ? source.At(sx, sy) : 0xFFFFFF;
            auto* p = reinterpret_cast<uint8_t*>(base + y * rowBytes + 4 * x);
            // Four bytes a pixel: a constant 255, then red, green and blue. 0x123456 is stored as
            // FF 12 34 56.
            p[0] = 255, p[1] = uint8_t(rgb >> 16), p[2] = uint8_t(rgb >> 8), p[3] = uint8_t(rgb);
        }
    pane->UnlockPixelSurface();
}

// Owns the group's creation reference from construction until TakeGroup. Shapes are written
// through their fields, not the setters, since the setters would drag along points that are
// already in drawing coordinates.
class ShapesCapture final : public Group2DCapture {
public:
    ShapesCapture() : group_(NewShape(Group2DClass())) {}
    ~ShapesCapture() override { RuntimeUnlockObject(AsObject(group_)); }

    // Passes the reference to the caller. Clearing the member keeps the destructor from dropping
    // that same reference, and a second call returns null.
    RuntimeObject* TakeGroup() override
    {
        Object2DObject* group = group_;
        group_ = nullptr;
        return AsObject(group);
    }

    // The pen position marks the left end of the text, but the shape is placed by its horizontal
    // middle, so the width has to be measured first. The two point arguments are not used.
    void Text(const PictPort& port, int16_t byteCount, const void* text, PictPoint, PictPoint) override
    {
        auto* shape = Make<StringShapeObject>(StringShapeClass());
        if (!shape) return;
        shape->base.fill = 1;
        shape->base.fillColor = port.ForegroundColour();
        shape->base.border = 0;
        shape->base.borderWidth = 0;
        // A negative count is taken as no text; converted directly to size_t it would become a
        // huge length.
        size_t count = byteCount > 0 ? size_t(byteCount) : 0;
        // The bytes as they are, their encoding unknown.
        string bytes = string::FromBytes(text, count, kEncodingUnknown);
        // The field is a held reference, so the storage already in it is let go before it is
        // overwritten.
        RuntimeUnlockString(shape->text);
        shape->text = bytes.ExtractStringStorage();
        string font(port.fontName.empty() ? "System" : port.fontName.c_str());
        RuntimeUnlockString(shape->textFont);
        shape->textFont = font.ExtractStringStorage();
        double width = TextWidth(port, bytes);
        // With the pen at 100 and a measured width of 40, x becomes 120.
        shape->base.x = port.penLocation.h + width / 2;
        shape->base.y = port.penLocation.v;
        Append(&shape->base);
    }

    // A straight curve (order 0) from the pen to the given point. Both ends are absolute
    // coordinates; setting the start through SetXY would also shift the end.
    void Line(const PictPort& port, PictPoint to) override
    {
        auto* curve = Make<CurveShapeObject>(CurveShapeClass());
        if (!curve) return;
        curve->order = 0;
        curve->base.fill = 0;
        curve->base.border = 1;
        curve->base.borderColor = port.ForegroundColour();
        curve->base.borderWidth = port.BorderWidth();
        curve->base.x = port.penLocation.h;
        curve->base.y = port.penLocation.v;
        curve->x2 = to.h;
        curve->y2 = to.v;
        Append(&curve->base);
    }

    void RectProc(const PictPort& port, int8_t verb, const Rect& r) override
    {
        if (auto* rect = Make<RectShapeObject>(RectShapeClass())) Generic(rect, port, verb, r);
    }

    void RRect(const PictPort& port, int8_t verb, const Rect& r, int16_t ovalWidth, int16_t ovalHeight) override
    {
        auto* round = Make<RoundRectShapeObject>(RoundRectShapeClass());
        if (!round) return;
        // The corner sizes are full widths and heights, not radii; the containment test halves
        // them.
        round->cornerWidth = ovalWidth;
        round->cornerHeight = ovalHeight;
        Generic(&round->rect, port, verb, r);
    }

    void Oval(const PictPort& port, int8_t verb, const Rect& r) override
    {
        if (auto* oval = Make<OvalShapeObject>(OvalShapeClass())) Generic(&oval->rect, port, verb, r);
    }

    void Arc(const PictPort& port, int8_t verb, const Rect& r, int16_t startAngle, int16_t arcAngle) override
    {
        auto* arc = Make<ArcShapeObject>(ArcShapeClass());
        if (!arc) return;
        // Degrees clockwise from 12 o'clock to radians clockwise from 3
        // o'clock, stored without the setter's reduction.
        arc->startAngle = startAngle * M_PI / 180 - M_PI / 2;
        // The sign is kept: 90 becomes pi/2, and -90 becomes -pi/2, a sweep the other way round.
        arc->arcAngle = arcAngle * M_PI / 180;
        Generic(&arc->oval.rect, port, verb, r);
    }

    void Poly(const PictPort& port, int8_t verb, const PictPolygon& polygon) override
    {
        auto* figure = Make<Group2DObject>(FigureShapeClass());
        if (!figure) return;
        double bw = verb == kFrame ? port.BorderWidth() : 1;
        // QuickDraw's pen hangs below and to the right of the point it is on, so a framed outline
        // moves by half the border width to lie along the middle of the stroke: 2 for a width of
        // 4. Filled polygons stay where they are.
        double shift = verb == kFrame ? bw / 2 : 0;
        size_t n = polygon.points.size();
        // Every second edge: the figure joins consecutive items, so the
        // outline passes through every point.
        for (size_t i = 0; i < n; i += 2) {
            auto* edge = Make<CurveShapeObject>(CurveShapeClass());
            if (!edge) break;
            const PictPoint& a = polygon.points[i];
            // The modulo closes an odd outline: with 5 points the edges are 0-1, 2-3 and 4-0. With
            // 4 points they are 0-1 and 2-3, and the figure's joins supply 1-2 and 3-0.
            const PictPoint& b = polygon.points[(i + 1) % n];
            edge->order = 0;
            edge->base.x = a.h + shift;
            edge->base.y = a.v + shift;
            edge->x2 = b.h + shift;
            edge->y2 = b.v + shift;
            Group2DAppend(AsObject(&figure->base), AsObject(&edge->base));
            // The figure holds the edge now, so the creation reference is dropped.
            RuntimeUnlockObject(AsObject(&edge->base));
        }
        const Rect& box = polygon.bounds;
        // Written directly after the edges are in, because SetXY would shift every edge by the
        // distance from the old position. Dividing by 2.0 keeps half pixels.
        figure->base.x = (box.left + box.right) / 2.0;
        figure->base.y = (box.top + box.bottom) / 2.0;
        figure->base.scale = 1;
        figure->base.rotation = 0;
        figure->base.fillColor = figure->base.borderColor = port.ForegroundColour();
        if (verb == kFrame) {
            figure->base.fill = 0;
            figure->base.border = 1;
            figure->base.borderWidth = bw;
        } else {
            figure->base.fill = 1;
            figure->base.border = 1;
            if (verb == kErase) figure->base.fillColor = port.BackgroundColour();
        }
        Append(&figure->base);
    }

    void Bits(const PictPort&, const PictPixmap& source, const Rect& sourceRect, const Rect& destRect, int16_t,
              const PictRegion*) override
    {
        int32_t w = destRect.right - destRect.left, h = destRect.bottom - destRect.top;
        // An empty or inverted destination makes no shape, which also keeps CopyScaled from
        // dividing by zero.
        if (w <= 0 || h <= 0) return;
        auto* pane = new DrawablePane(Rect{0, 0, int16_t(h), int16_t(w)}, 32, true, nullptr);
        if (!pane->IsValid()) {
            pane->removeReference();
            return;
        }
        CopyScaled(source, sourceRect, pane, w, h);
        PictureObject* picture = NewPictureWithDrawable(pane);
        if (!picture) return;
        auto* pixmap = Make<PixmapShapeObject>(PixmapShapeClass());
        if (!pixmap) {
            // No shape took the picture over, so its creation reference is dropped here.
            RuntimeUnlockObject(&picture->header);
            return;
        }
        pixmap->image = &picture->header;  // the creation reference
        // The pixels were already scaled to the destination, so the source rectangle is the whole
        // w by h picture and the shape has that same size.
        pixmap->sourceLeft = pixmap->sourceTop = 0;
        pixmap->rect.width = pixmap->sourceWidth = w;
        pixmap->rect.height = pixmap->sourceHeight = h;
        pixmap->rect.base.x = (destRect.left + destRect.right) / 2.0;
        pixmap->rect.base.y = (destRect.top + destRect.bottom) / 2.0;
        Append(&pixmap->rect.base);
    }

private:
    template <typename T>
    T* Make(ObjectDefinition* definition)
    {
        // After TakeGroup there is nothing to append to, so every caller must expect null. T has
        // to match the definition, as the cast checks nothing.
        if (!group_) return nullptr;
        return reinterpret_cast<T*>(NewShape(definition));
    }

    // The group takes the creation reference.
    void Append(Object2DObject* shape)
    {
        Group2DAppend(AsObject(group_), AsObject(shape));
        // From here the group alone keeps the shape alive; callers do not touch it after Append.
        RuntimeUnlockObject(AsObject(shape));
    }

    // Consumes the shape by appending it. The rectangle comes by value because framing shrinks the
    // copy.
    void Generic(RectShapeObject* shape, const PictPort& port, int8_t verb, Rect r)
    {
        Object2DObject& base = shape->base;
        base.border = 1;
        base.fill = 1;
        uint32_t fg = port.ForegroundColour();
        if (verb == kFrame) {
            base.borderWidth = port.BorderWidth();
            base.borderColor = fg;
            base.fill = 0;
            // QuickDraw frames inside the rectangle, so the outline moves in by half the border
            // width, cut to a whole number. A width of 3 on 0..10 insets by 1, giving 1..9: width
            // 8, centre 5.
            int32_t inset = int32_t(base.borderWidth / 2);
            r = Rect{int16_t(r.top + inset), int16_t(r.left + inset), int16_t(r.bottom - inset), int16_t(r.right - inset)};
        } else {
            base.border = 0;
            base.borderWidth = 0;
        }
        shape->width = r.right - r.left;
        shape->height = r.bottom - r.top;
        // The width is a double, so odd sizes keep their half: 2..9 has width 7 and centre 5.5.
        base.x = r.left + shape->width / 2;
        base.y = r.top + shape->height / 2;
        base.fillColor = verb == kErase ? port.BackgroundColour() : fg;
        Append(&base);
    }

    Object2DObject* group_;
};

} // namespace

// The caller owns the capture and deletes it; a group already taken from it is unaffected.
Group2DCapture* NewShapesCapture() { return new ShapesCapture(); }
