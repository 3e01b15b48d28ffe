/*
 * Draws each icon as layers of filled shapes on a fixed grid, later layers covering the middle of
 * earlier ones. DrawStandardIconInRect maps the grid onto the target rectangle and picks the
 * icon's function; the icon functions work in grid units and know nothing of the target's size or
 * direction. Colours and transforms they set are dropped when the entry function restores the
 * state.
 */
#include "graphics/quartz/StandardIcons.h"

#include <cmath>

namespace quartz = platform::quartz;

namespace {

// Icons are drawn on a 32 by 32 grid with y growing downwards.
void Polygon(quartz::Context& c, std::initializer_list<quartz::Point> points)
{
    // Only builds the closed path; the caller sets a colour and paints it.
    c.BeginPath();
    bool first = true;
    for (quartz::Point p : points) {
        if (first)
            c.MoveToPoint(p.x, p.y);
        else
            c.AddLineToPoint(p.x, p.y);
        first = false;
    }
    c.ClosePath();
}

void Disc(quartz::Context& c, double cx, double cy, double r, const quartz::Color& color)
{
    c.SetFillColor(color);
    c.FillEllipseInRect(quartz::MakeRect(cx - r, cy - r, 2 * r, 2 * r));
}

void Bar(quartz::Context& c, double x, double y, double w, double h, const quartz::Color& color)
{
    c.SetFillColor(color);
    c.FillRect(quartz::MakeRect(x, y, w, h));
}

void Stop(quartz::Context& c)
{
    // A red octagon with a white rim and a white bar.
    const double k = 9.4;  // the cut of each corner
    auto octagon = [&](double inset) {
        // The cut shrinks as the inset grows, so the inner octagons keep their corners in
        // proportion: inset 3 gives lo 3, hi 29 and cut 8.17, with the first point at (11.17, 3).
        double lo = inset, hi = 32 - inset, cut = k - inset * 0.41;
        Polygon(c, {{lo + cut, lo}, {hi - cut, lo}, {hi, lo + cut}, {hi, hi - cut}, {hi - cut, hi}, {lo + cut, hi},
                    {lo, hi - cut}, {lo, lo + cut}});
    };
    // Largest first: each smaller octagon leaves a rim of the one below showing.
    octagon(0.5);
    c.SetFillColor({0.55, 0.05, 0.05, 1});
    c.FillPath();
    octagon(1.5);
    c.SetFillColor(quartz::Color::White());
    c.FillPath();
    octagon(3);
    c.SetFillColor({0.85, 0.1, 0.1, 1});
    c.FillPath();
    Bar(c, 7, 13.5, 18, 5, quartz::Color::White());
}

void Note(quartz::Context& c)
{
    // A blue disc with a white "i".
    Disc(c, 16, 16, 15.5, {0.1, 0.25, 0.6, 1});
    // Radius 14 over 15.5 leaves a darker rim 1.5 wide.
    Disc(c, 16, 16, 14, {0.2, 0.45, 0.9, 1});
    Disc(c, 16, 8.5, 2.5, quartz::Color::White());
    Bar(c, 13.75, 13, 4.5, 12, quartz::Color::White());
}

void Caution(quartz::Context& c)
{
    // A yellow triangle with a black rim and a black "!".
    Polygon(c, {{16, 1}, {31.5, 30}, {0.5, 30}});
    c.SetFillColor({0.1, 0.1, 0.1, 1});
    c.FillPath();
    Polygon(c, {{16, 4.5}, {28.8, 28.2}, {3.2, 28.2}});
    c.SetFillColor({1.0, 0.82, 0.1, 1});
    c.FillPath();
    // The stroke of the mark tapers from 3.6 wide at the top to 2 at the bottom, centred on 16.
    Polygon(c, {{14.2, 10.5}, {17.8, 10.5}, {17, 21}, {15, 21}});
    c.SetFillColor({0.1, 0.1, 0.1, 1});
    c.FillPath();
    Disc(c, 16, 24.5, 1.9, {0.1, 0.1, 0.1, 1});
}

void Question(quartz::Context& c)
{
    // A blue disc with a white "?".
    Disc(c, 16, 16, 15.5, {0.1, 0.25, 0.6, 1});
    Disc(c, 16, 16, 14, {0.2, 0.45, 0.9, 1});
    c.SaveGState();
    c.SetStrokeColor(quartz::Color::White());
    c.SetLineWidth(3.5);
    c.BeginPath();
    // The hook: most of a circle round (16, 11.5), then down to the stem.
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        // The angle runs from pi to 2.35 pi. As y grows downwards, the hook starts at the left
        // (11, 11.5), passes over the top (16, 6.5) and the right (21, 11.5), and ends near (18.3,
        // 16).
        double a = M_PI * (1.0 + 1.35 * i / steps);
        double x = 16 + 5 * std::cos(a), y = 11.5 + 5 * std::sin(a);
        if (i == 0)
            c.MoveToPoint(x, y);
        else
            c.AddLineToPoint(x, y);
    }
    c.AddLineToPoint(16, 17);
    c.AddLineToPoint(16, 19.5);
    c.StrokePath();
    c.RestoreGState();
    Disc(c, 16, 24.5, 2.2, quartz::Color::White());
}

} // namespace

void DrawStandardIconInRect(quartz::Context& context, int32_t kind, const quartz::Rect& rect, bool flipped)
{
    if (kind < kIconStop || kind > kIconQuestion) return;
    // Standardizing gives a rectangle with reversed sides a positive size, so the scales below
    // cannot mirror the icon by accident; an empty one returns before it could give a scale of
    // zero.
    quartz::Rect r = quartz::StandardizeRect(rect);
    if (r.IsEmpty()) return;
    context.SaveGState();
    if (flipped) {
        context.TranslateCTM(r.origin.x, r.origin.y);
        context.ScaleCTM(r.size.width / 32, r.size.height / 32);
    } else {
        // With y growing upwards the grid's top is the rectangle's upper edge and the y scale is
        // negative: for y 100 and height 64, grid row 0 lands on 164 and row 32 on 100.
        context.TranslateCTM(r.origin.x, r.MaxY());
        context.ScaleCTM(r.size.width / 32, -r.size.height / 32);
    }
    switch (kind) {
    case kIconStop: Stop(context); break;
    case kIconNote: Note(context); break;
    case kIconCaution: Caution(context); break;
    case kIconQuestion: Question(context); break;
    }
    context.RestoreGState();
}
