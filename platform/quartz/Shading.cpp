#include "platform/quartz/Shading.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/quartz/Context.h"

namespace platform::quartz {

ShadingRef Shading::CreateAxial(ColorSpaceRef space, Point start, Point end, FunctionRef function, bool extendStart,
                                bool extendEnd)
{
    if (!space || !function || function->DomainDimension() != 1) return nullptr;
    if (function->RangeDimension() < space->NumberOfComponents()) return nullptr;
    return std::make_shared<Shading>(std::move(space), start, end, std::move(function), extendStart, extendEnd);
}

Color Shading::ColorAt(float t) const
{
    float out[32];
    function_->Evaluate(&t, out);
    const size_t n = space_->NumberOfComponents();
    const float alpha = function_->RangeDimension() > n ? out[n] : 1.0f;
    return space_->ToDevice(out, alpha);
}

std::vector<Color> Shading::Samples(int n) const
{
    n = std::max(n, 1);
    std::vector<Color> colors;
    colors.reserve(size_t(n) + 1);
    for (int k = 0; k <= n; ++k) colors.push_back(ColorAt(float(k) / float(n)));
    return colors;
}

namespace {

// Longer axes than this are sampled at this many steps: beyond any screen
// or page, and it bounds the gradient's size for absurd coordinates.
constexpr int kMostSamples = 16384;

bool Finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

} // namespace

void Context::DrawShading(const Shading& shading)
{
    Point start = shading.Start(), end = shading.End();
    if (!Finite(start) || !Finite(end)) return;
    double dx = end.x - start.x, dy = end.y - start.y;
    double userLength2 = dx * dx + dy * dy;
    if (userLength2 == 0) return;  // no axis: nothing is defined

    // One sample per device pixel along the axis.
    double x0 = start.x, y0 = start.y, x1 = end.x, y1 = end.y;
    cairo_user_to_device(cr_, &x0, &y0);
    cairo_user_to_device(cr_, &x1, &y1);
    double deviceLength = std::hypot(x1 - x0, y1 - y0);
    int n = std::isfinite(deviceLength) ? int(std::clamp(std::ceil(deviceLength), 1.0, double(kMostSamples))) : 1;

    cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    const std::vector<Color> samples = shading.Samples(n);
    for (int k = 0; k <= n; ++k) {
        const Color& c = samples[size_t(k)];
        cairo_pattern_add_color_stop_rgba(pattern, double(k) / n, c.red, c.green, c.blue, c.alpha * state_.alpha);
    }
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);

    cairo_path_t* path = cairo_copy_path(cr_);  // a shading leaves the current path alone
    cairo_save(cr_);
    cairo_new_path(cr_);
    if (!shading.ExtendStart() || !shading.ExtendEnd()) {
        // Cairo has one extend mode for both ends: an end that is not
        // extended is cut off by a clip along the axis, as wide as anything drawn.
        double ux = dx / std::sqrt(userLength2), uy = dy / std::sqrt(userLength2);
        double far = 1e6;
        double from = shading.ExtendStart() ? -far : 0.0;
        double to = shading.ExtendEnd() ? std::sqrt(userLength2) + far : std::sqrt(userLength2);
        double px = -uy * far, py = ux * far;
        cairo_move_to(cr_, start.x + ux * from + px, start.y + uy * from + py);
        cairo_line_to(cr_, start.x + ux * to + px, start.y + uy * to + py);
        cairo_line_to(cr_, start.x + ux * to - px, start.y + uy * to - py);
        cairo_line_to(cr_, start.x + ux * from - px, start.y + uy * from - py);
        cairo_close_path(cr_);
        cairo_clip(cr_);
    }
    cairo_set_source(cr_, pattern);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_new_path(cr_);
    cairo_append_path(cr_, path);
    cairo_path_destroy(path);
    cairo_pattern_destroy(pattern);
}

} // namespace platform::quartz
