// Paths kept apart from a context ("CGPath", "CGMutablePath"): a list of
// elements in the coordinates they were added in, added to a context's
// current path with Context::AddPath under the context's transform.
#pragma once

#include <memory>
#include <vector>

#include "platform/quartz/Geometry.h"

namespace platform::quartz {

class Path;
using PathRef = std::shared_ptr<Path>;

class Path {
public:
    enum class ElementType { MoveToPoint, AddLineToPoint, CloseSubpath };
    struct Element {
        ElementType type;
        Point point;  // unused for CloseSubpath
    };

    static PathRef CreateMutable() { return std::make_shared<Path>(); }

    void MoveToPoint(double x, double y) { elements_.push_back({ElementType::MoveToPoint, {x, y}}); }
    // A line from the current point; from nowhere it starts a subpath there.
    void AddLineToPoint(double x, double y);
    // A closed subpath round the rectangle, counter-clockwise from its origin.
    void AddRect(const Rect& rect);
    void CloseSubpath();

    bool IsEmpty() const { return elements_.empty(); }
    const std::vector<Element>& Elements() const { return elements_; }
    // The smallest rectangle holding every point; an empty rectangle at the
    // origin for an empty path.
    Rect BoundingBox() const;

private:
    std::vector<Element> elements_;
};

} // namespace platform::quartz
