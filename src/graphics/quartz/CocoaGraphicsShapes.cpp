// Rectangles, ovals, rounded rectangles, lines and polygons of the Quartz
// drawing context.
#include <ombrix/arrays.h>

#include <algorithm>
#include <cmath>

#include "core/util/Assert.h"
#include "graphics/quartz/CocoaGraphics.h"

namespace {

// Moves every side inwards, so the size shrinks by twice the distance: a width of 10 with dx 1
// becomes 8, starting 1 further right.
quartz::Rect Inset(quartz::Rect r, double dx, double dy)
{
    return quartz::MakeRect(r.origin.x + dx, r.origin.y + dy, r.size.width - 2 * dx, r.size.height - 2 * dy);
}

} // namespace

void CocoaGraphics::FrameRect(const Rect* r)
{
    if (!r) return;
    // The stroke is centred on its path, so the path is moved in by half the pen to keep the frame
    // inside the rectangle: pen 2 on 0 to 10 strokes along 1 to 9 and covers 0 to 10.
    Bracket([&] { Port().StrokeRect(AdjustRect(Inset(ConvertRect(r), mPenWidth * 0.5, mPenWidth * 0.5))); });
}

void CocoaGraphics::FillRect(const Rect* r)
{
    if (!r) return;
    Bracket([&] { Port().FillRect(AdjustRect(ConvertRect(r))); });
}

void CocoaGraphics::EraseRect(const Rect* r)
{
    if (!r) return;
    Bracket([&] {
        quartz::Context& port = Port();
        // The clear colour is set within a saved state, so the fill colour of later drawing is
        // unchanged.
        port.SaveGState();
        port.SetFillColor(mBacking->ClearColor());
        port.FillRect(AdjustRect(ConvertRect(r)));
        port.RestoreGState();
    });
}

void CocoaGraphics::FrameOval(const Rect* r)
{
    if (!r) return;
    Bracket([&] {
        Port().StrokeEllipseInRect(AdjustRect(Inset(ConvertRect(r), mPenWidth * 0.5, mPenWidth * 0.5)));
    });
}

void CocoaGraphics::FillOval(const Rect* r)
{
    if (!r) return;
    Bracket([&] { Port().FillEllipseInRect(AdjustRect(ConvertRect(r))); });
}

void CocoaGraphics::FrameRoundRect(const Rect* r, int32_t ovalWidth, int32_t ovalHeight)
{
    QuartzDrawRoundedRectangle(r, float(ovalWidth), float(ovalHeight), kDrawTypeFrame);
}

void CocoaGraphics::FillRoundRect(const Rect* r, int32_t ovalWidth, int32_t ovalHeight)
{
    QuartzDrawRoundedRectangle(r, float(ovalWidth), float(ovalHeight), kDrawTypeFill);
}

void CocoaGraphics::QuartzDrawRoundedRectangle(const Rect* r, float ovalWidth, float ovalHeight, drawType type)
{
    if (!OX_CHECK_TEXT(type == kDrawTypeFrame || type == kDrawTypeFill, "0")) return;
    if (!r) return;
    // Without an oval the corners are square. FillRect and FrameRect bracket their own drawing, so
    // this happens before the Bracket below.
    if (ovalWidth <= 0 || ovalHeight <= 0) {
        if (type == kDrawTypeFill)
            FillRect(r);
        else
            FrameRect(r);
        return;
    }
    int32_t w = r->right - r->left, h = r->bottom - r->top;
    // No corner can be larger than the rectangle; a flat rectangle has no area to round.
    if (w == 0 || h == 0) return;
    // The sides may be given in reverse order, hence the absolute size. An oval 30 wide on a
    // rectangle 20 wide is cut to 20, a radius of 10.
    ovalWidth = std::min(ovalWidth, float(std::abs(w)));
    ovalHeight = std::min(ovalHeight, float(std::abs(h)));
    float rx = ovalWidth * 0.5f, ry = ovalHeight * 0.5f;
    float ix = type == kDrawTypeFrame ? mPenWidth * 0.5f : 0.0f;
    float iy = type == kDrawTypeFrame ? mPenHeight * 0.5f : 0.0f;
    float x0 = r->left + ix, y0 = r->top + iy;
    // The size is measured in corner radii: a filled width of 40 with an oval width of 20 has rx
    // 10 and fw 4.
    float fw = std::fabs((w - 2 * ix) / rx), fh = std::fabs((h - 2 * iy) / ry);

    Bracket([&] {
        quartz::Context& port = Port();
        port.SaveGState();
        port.ConcatCTM(AffineTransform());
        port.BeginPath();
        // Within this inner state one unit is one radius, so arcs of radius 1 come out as
        // elliptical corners. It is restored before painting because the path keeps its shape,
        // while a stroke's width follows the transform in force when it is painted and would be
        // stretched.
        port.SaveGState();
        // Picks the true left and top when the sides are reversed: left 50 and right 10 without an
        // inset give min(50, 10) = 10.
        port.TranslateCTM(std::min(x0, x0 + w - 2 * ix), std::min(y0, y0 + h - 2 * iy));
        port.ScaleCTM(rx, ry);
        // Starts halfway along one side, so that each of the four arcs has a straight run before
        // its corner and the path ends where it began.
        port.MoveToPoint(fw, fh / 2);
        port.AddArcToPoint(fw, fh, fw / 2, fh, 1);
        port.AddArcToPoint(0, fh, 0, fh / 2, 1);
        port.AddArcToPoint(0, 0, fw / 2, 0, 1);
        port.AddArcToPoint(fw, 0, fw, fh / 2, 1);
        port.ClosePath();
        port.RestoreGState();
        if (type == kDrawTypeFill)
            port.FillPath();
        else
            port.StrokePath();
        port.RestoreGState();
    });
}

void CocoaGraphics::Line(int32_t h, int32_t v)
{
    double d = mPenWidth * 0.5;
    Bracket([&] {
        // Half the pen is added to both ends, so the ink begins at the given coordinate: a
        // horizontal line at v 5 with pen 2 is centred on 6 and covers 5 to 7.
        quartz::Point from = AdjustPoint({mPenH + d, mPenV + d});
        quartz::Point to = AdjustPoint({h + d, v + d});
        Port().StrokeLineSegment(from, to);
    });
}

void CocoaGraphics::DrawPolygon(RuntimeArray* points, bool fill)
{
    if (!points) return;
    int32_t n = RuntimeUBound(points) + 1;
    // Element 0 is not part of a pair, so a whole number of pairs needs an odd count. With upper
    // bound 7 the count 8 drops to 7 and element 7 is ignored; an empty array goes from 0 to -1
    // and returns below.
    if (n % 2 == 0) --n;
    if (n <= 0) return;
    Bracket([&] {
        quartz::Context& port = Port();
        quartz::AffineTransform transform = AffineTransform();
        port.BeginPath();
        // The pairs (1, 2), (3, 4) ... within the first n elements.
        for (int32_t i = 1; i + 1 <= n - 1; i += 2) {
            quartz::Point p =
                transform.Apply({double(RuntimeDirectReadIntArray(points, i)), double(RuntimeDirectReadIntArray(points, i + 1))});
            if (i == 1)
                port.MoveToPoint(p.x, p.y);
            else
                port.AddLineToPoint(p.x, p.y);
        }
        port.ClosePath();
        if (fill)
            port.FillPath();
        else
            port.StrokePath();
    });
}
