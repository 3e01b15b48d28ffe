// Axial shadings ("CGShading"): colours from a function of one input
// along the line from a start point to an end point, t = 0 at the start
// and 1 at the end, optionally extended beyond either end with the end
// colour. Context::DrawShading paints the current clip with it: the
// function is sampled once per device pixel along the axis into a Cairo
// linear gradient, so what Cairo interpolates between two samples is less
// than a pixel wide.
#pragma once

#include <memory>
#include <vector>

#include "platform/quartz/Color.h"
#include "platform/quartz/ColorSpace.h"
#include "platform/quartz/Function.h"
#include "platform/quartz/Geometry.h"

namespace platform::quartz {

class Shading;
using ShadingRef = std::shared_ptr<const Shading>;

class Shading {
public:
    // Nil without a space or a function, or when the function takes more
    // than one input or gives fewer values than the space has components
    // ("CGShadingCreateAxial"). A value after the components is the alpha.
    static ShadingRef CreateAxial(ColorSpaceRef space, Point start, Point end, FunctionRef function, bool extendStart,
                                  bool extendEnd);

    Point Start() const { return start_; }
    Point End() const { return end_; }
    bool ExtendStart() const { return extendStart_; }
    bool ExtendEnd() const { return extendEnd_; }
    // The device colour at t.
    Color ColorAt(float t) const;
    // The colours at t = k / n for k = 0 .. n (n at least 1).
    std::vector<Color> Samples(int n) const;

    Shading(ColorSpaceRef space, Point start, Point end, FunctionRef function, bool extendStart, bool extendEnd)
        : space_(std::move(space)), function_(std::move(function)), start_(start), end_(end),
          extendStart_(extendStart), extendEnd_(extendEnd) {}

private:
    ColorSpaceRef space_;
    FunctionRef function_;
    Point start_;
    Point end_;
    bool extendStart_;
    bool extendEnd_;
};

} // namespace platform::quartz
