// Affine transforms ("CGAffineTransform"): a point (x, y) maps to
// (a·x + c·y + tx, b·x + d·y + ty). Values, cheap to copy and compose.
#pragma once

#include "platform/quartz/Geometry.h"

namespace platform::quartz {

struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform Identity() { return {}; }
    static AffineTransform MakeTranslation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform MakeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    // The transform that applies first, then second.
    static AffineTransform Concat(const AffineTransform& first, const AffineTransform& second);

    // This transform with a translation or a scale applied to points before it.
    AffineTransform Translated(double x, double y) const { return Concat(MakeTranslation(x, y), *this); }
    AffineTransform Scaled(double sx, double sy) const { return Concat(MakeScale(sx, sy), *this); }

    // The inverse; the identity when the transform cannot be inverted.
    AffineTransform Inverted() const;

    Point Apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // A size maps without the translation.
    Size ApplyToSize(Size s) const { return {a * s.width + c * s.height, b * s.width + d * s.height}; }

    bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    bool operator==(const AffineTransform&) const = default;
};

} // namespace platform::quartz
