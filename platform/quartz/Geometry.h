// Points, sizes and rectangles in Quartz's float geometry ("CGPoint",
// "CGSize", "CGRect"): the origin at the bottom left unless a context or a
// view says it is flipped. AppKit's geometry is the same types.
#pragma once

namespace platform::quartz {

struct Point {
    double x = 0;
    double y = 0;
};

struct Size {
    double width = 0;
    double height = 0;
};

struct Rect {
    Point origin;
    Size size;

    double MinX() const { return origin.x; }
    double MinY() const { return origin.y; }
    double MaxX() const { return origin.x + size.width; }
    double MaxY() const { return origin.y + size.height; }
    bool IsEmpty() const { return !(size.width > 0) || !(size.height > 0); }
};

inline Rect MakeRect(double x, double y, double width, double height) { return Rect{{x, y}, {width, height}}; }

// The rectangle with a negative width or height turned round, so that the
// same area has a non-negative size.
Rect StandardizeRect(Rect r);

// The common part of two standardized rectangles; an empty rectangle (at
// the origin of a) when they do not meet.
Rect IntersectRect(const Rect& a, const Rect& b);

} // namespace platform::quartz
