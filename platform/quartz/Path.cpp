/*
 * Records path elements in a flat list and later replays them, in order, through a context's own
 * path calls. The first element is always a move, because a line added to an empty path is stored
 * as one and a close on an empty path is dropped.
 */
#include "platform/quartz/Path.h"

#include <algorithm>

#include "platform/quartz/Context.h"

namespace platform::quartz {

void Path::AddLineToPoint(double x, double y)
{
    // After a close the line starts where the closed subpath began, as in a context.
    elements_.push_back({elements_.empty() ? ElementType::MoveToPoint : ElementType::AddLineToPoint, {x, y}});
}

void Path::AddRect(const Rect& rect)
{
    const Rect r = StandardizeRect(rect);
    MoveToPoint(r.MinX(), r.MinY());
    AddLineToPoint(r.MaxX(), r.MinY());
    AddLineToPoint(r.MaxX(), r.MaxY());
    // The close supplies the fourth side, so no line back to the first corner is needed.
    AddLineToPoint(r.MinX(), r.MaxY());
    CloseSubpath();
}

void Path::CloseSubpath()
{
    // A second close in a row adds nothing.
    if (!elements_.empty() && elements_.back().type != ElementType::CloseSubpath)
        elements_.push_back({ElementType::CloseSubpath, {}});
}

Rect Path::BoundingBox() const
{
    bool any = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Element& e : elements_) {
        if (e.type == ElementType::CloseSubpath) continue;
        // The first point seeds the bounds; starting from the zeros would pull in the origin.
        // Points (5, 5) and (9, 7) give origin (5, 5) and size 4 × 2.
        if (!any) {
            minX = maxX = e.point.x;
            minY = maxY = e.point.y;
            any = true;
            continue;
        }
        minX = std::min(minX, e.point.x), maxX = std::max(maxX, e.point.x);
        minY = std::min(minY, e.point.y), maxY = std::max(maxY, e.point.y);
    }
    return MakeRect(minX, minY, maxX - minX, maxY - minY);
}

void Context::AddPath(const Path& path)
{
    for (const Path::Element& e : path.Elements()) {
        switch (e.type) {
        case Path::ElementType::MoveToPoint: MoveToPoint(e.point.x, e.point.y); break;
        case Path::ElementType::AddLineToPoint: AddLineToPoint(e.point.x, e.point.y); break;
        case Path::ElementType::CloseSubpath: ClosePath(); break;
        }
    }
}

} // namespace platform::quartz
