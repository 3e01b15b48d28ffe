// The pixel work of the image filters, over pixman.
#include <pixman.h>

#include <algorithm>
#include <cmath>

#include "platform/quartz/ImageFilter.h"

namespace platform::quartz {

namespace {

// Points pixman at the image's own memory instead of copying it, so a wrapped output is written in
// place and the CIImage must outlive the wrapper. The last unref frees the wrapper but not the
// pixels.
pixman_image_t* Wrap(const CIImage& image)
{
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, image.width(), image.height(),
                                    const_cast<uint32_t*>(image.pixels()), image.width() * 4);
}

// A solid mask of the opacity.
pixman_image_t* Opacity(double alpha)
{
    // Only the alpha channel of a mask counts here, so the colour stays zero. An opacity of 0.5
    // becomes lround(32767.5) = 32768.
    const pixman_color_t c{0, 0, 0, uint16_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 0xFFFF))};
    return pixman_image_create_solid_fill(&c);
}

bool SameSize(const CIImage& a, const CIImage& b) { return a.width() == b.width() && a.height() == b.height(); }

} // namespace

void CrossFade(const CIImage& a, const CIImage& b, double t, CIImage& out)
{
    if (!SameSize(a, b) || !SameSize(a, out) || a.width() == 0) return;
    pixman_image_t *pa = Wrap(a), *pb = Wrap(b), *po = Wrap(out);
    pixman_image_t *ma = Opacity(1 - t), *mb = Opacity(t);
    // SRC must come first: it overwrites whatever out held with a at 1 - t, and ADD then lays b at
    // t on top. At t = 0.25 a pixel is three quarters a and one quarter b.
    pixman_image_composite32(PIXMAN_OP_SRC, pa, ma, po, 0, 0, 0, 0, 0, 0, a.width(), a.height());
    pixman_image_composite32(PIXMAN_OP_ADD, pb, mb, po, 0, 0, 0, 0, 0, 0, a.width(), a.height());
    for (pixman_image_t* i : {pa, pb, po, ma, mb}) pixman_image_unref(i);
}

void Swipe(const CIImage& a, const CIImage& b, double t, CIImage& out)
{
    if (!SameSize(a, b) || !SameSize(a, out) || a.width() == 0) return;
    // Columns left of the edge come from b, the rest from a: a width of 200 at t = 0.25 gives edge
    // 50, so b fills columns 0 to 49.
    const int edge = int(std::lround(std::clamp(t, 0.0, 1.0) * a.width()));
    pixman_image_t *pa = Wrap(a), *pb = Wrap(b), *po = Wrap(out);
    pixman_image_composite32(PIXMAN_OP_SRC, pb, nullptr, po, 0, 0, 0, 0, 0, 0, edge, a.height());
    // The edge is passed as both source x and destination x, so a is uncovered in place and does
    // not slide.
    pixman_image_composite32(PIXMAN_OP_SRC, pa, nullptr, po, edge, 0, 0, 0, edge, 0, a.width() - edge, a.height());
    for (pixman_image_t* i : {pa, pb, po}) pixman_image_unref(i);
}

void ProjectOnto(const CIImage& in, const double q[8], CIImage& out)
{
    if (!SameSize(in, out) || in.width() == 0) return;
    for (int i = 0; i < 8; ++i)
        if (!std::isfinite(q[i])) return;
    // The unit square onto the quadrilateral (corners in the order
    // (0,0), (1,0), (1,1), (0,1)), scaled from the image's size.
    const double x0 = q[0], y0 = q[1], x1 = q[2], y1 = q[3], x2 = q[4], y2 = q[5], x3 = q[6], y3 = q[7];
    // How far the corners are from a parallelogram. When both are zero the mapping is affine and g
    // and h stay 0; otherwise they carry the perspective.
    const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    double a, b, c = x0, d, e, f = y0, g = 0, h = 0;
    if (sx == 0 && sy == 0) {
        a = x1 - x0, b = x3 - x0, d = y1 - y0, e = y3 - y0;
    } else {
        const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
        const double det = dx1 * dy2 - dx2 * dy1;
        // The determinant is zero when corners 1, 2 and 3 lie on one line; no mapping can be
        // solved then, and out keeps its old pixels.
        if (det == 0) return;
        g = (sx * dy2 - dx2 * sy) / det;
        h = (dx1 * sy - sx * dy1) / det;
        a = x1 - x0 + g * x1, b = x3 - x0 + h * x3, d = y1 - y0 + g * y1, e = y3 - y0 + h * y3;
    }
    const double w = in.width(), ht = in.height();
    pixman_f_transform forward{};
    // Dividing the first column by the width and the second by the height lets the matrix take
    // pixel coordinates: x = w lands where the unit square has 1.
    const double m[3][3] = {{a / w, b / ht, c}, {d / w, e / ht, f}, {g / w, h / ht, 1}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) forward.m[r][k] = m[r][k];
    // Pixman transforms lead from destination to source, so the forward mapping has to be
    // inverted. The conversion to 16.16 fixed point can fail too, and both checks come before any
    // wrapper exists that would need releasing.
    pixman_f_transform back;
    if (!pixman_f_transform_invert(&back, &forward)) return;
    pixman_transform fixed;
    if (!pixman_transform_from_pixman_f_transform(&fixed, &back)) return;
    pixman_image_t *pi = Wrap(in), *po = Wrap(out);
    pixman_image_set_transform(pi, &fixed);
    pixman_image_set_filter(pi, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Samples outside the source read as transparent, and SRC writes them too, so the area of out
    // around the quadrilateral is cleared.
    pixman_image_set_repeat(pi, PIXMAN_REPEAT_NONE);
    pixman_image_composite32(PIXMAN_OP_SRC, pi, nullptr, po, 0, 0, 0, 0, 0, 0, in.width(), in.height());
    pixman_image_unref(pi);
    pixman_image_unref(po);
}

void ZoomBlur(const CIImage& in, double cx, double cy, double amount, CIImage& out)
{
    if (!SameSize(in, out) || in.width() == 0) return;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(amount)) return;
    constexpr int kCopies = 8;
    const double side = std::max(in.width(), in.height());
    pixman_image_t *pi = Wrap(in), *po = Wrap(out), *mask = Opacity(1.0 / kCopies);
    pixman_image_set_filter(pi, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(pi, PIXMAN_REPEAT_PAD);
    // The copies below are added up in out, so it has to start from zero.
    pixman_image_composite32(PIXMAN_OP_CLEAR, pi, nullptr, po, 0, 0, 0, 0, 0, 0, in.width(), in.height());
    for (int i = 0; i < kCopies; ++i) {
        // Copy i is enlarged by i / (copies - 1) of the amount, about the centre.
        const double s = 1.0 + amount * i / (kCopies - 1) / side;
        // With a longer side of 700 and an amount of 70, s runs from 1 for the first copy to 1.1
        // for the last.
        pixman_f_transform t;
        pixman_f_transform_init_identity(&t);
        pixman_f_transform_translate(&t, nullptr, -cx, -cy);
        // The scale is 1 / s because the transform maps destination to source: a pixel p reads the
        // source at c + (p - c) / s, which enlarges the copy for s above 1.
        pixman_f_transform_scale(&t, nullptr, 1 / s, 1 / s);
        pixman_f_transform_translate(&t, nullptr, cx, cy);
        pixman_transform fixed;
        if (!pixman_transform_from_pixman_f_transform(&fixed, &t)) continue;
        pixman_image_set_transform(pi, &fixed);
        pixman_image_composite32(PIXMAN_OP_ADD, pi, mask, po, 0, 0, 0, 0, 0, 0, in.width(), in.height());
    }
    for (pixman_image_t* i : {pi, po, mask}) pixman_image_unref(i);
}

} // namespace platform::quartz
