/*
 * Composes and inverts affine transforms, with points taken as row vectors, so the left factor of
 * a product acts first.
 */
#include "platform/quartz/AffineTransform.h"

namespace platform::quartz {

AffineTransform AffineTransform::Concat(const AffineTransform& t1, const AffineTransform& t2)
{
    return {t1.a * t2.a + t1.b * t2.c,
            t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c,
            t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx,
            t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

AffineTransform AffineTransform::Inverted() const
{
    double det = a * d - b * c;
    // Dividing by a zero determinant would fill the result with infinities or NaNs.
    if (det == 0) return Identity();
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

} // namespace platform::quartz
