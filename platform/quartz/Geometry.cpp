/*
 * Normalises and intersects rectangles; IntersectRect reads the Min and Max values as ordered
 * edges, so negative sizes have to go through StandardizeRect first.
 */
#include "platform/quartz/Geometry.h"

#include <algorithm>

namespace platform::quartz {

Rect StandardizeRect(Rect r)
{
    if (r.size.width < 0) {
        // The origin moves before the sign flips: x 10 with width -4 becomes x 6 with width 4.
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0) {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    return r;
}

Rect IntersectRect(const Rect& a, const Rect& b)
{
    double left = std::max(a.MinX(), b.MinX());
    double right = std::min(a.MaxX(), b.MaxX());
    double bottom = std::max(a.MinY(), b.MinY());
    double top = std::min(a.MaxY(), b.MaxY());
    // Rectangles that only touch have right equal to left and count as not meeting.
    if (!(right > left) || !(top > bottom)) return Rect{a.origin, {0, 0}};
    return MakeRect(left, bottom, right - left, top - bottom);
}

} // namespace platform::quartz
