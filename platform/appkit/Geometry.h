// Points, sizes and rectangles in AppKit's float geometry (origin at the
// bottom left unless a view says it is flipped): Quartz's own types.
#pragma once

#include "platform/objc/TypeEncoding.h"
#include "platform/quartz/Geometry.h"

namespace platform::appkit {

using Point = quartz::Point;
using Size = quartz::Size;
using Rect = quartz::Rect;

} // namespace platform::appkit

namespace platform::objc {
template <>
struct TypeEncoding<quartz::Point> {
    static constexpr std::string_view value = "{CGPoint=dd}";
};
template <>
struct TypeEncoding<quartz::Size> {
    static constexpr std::string_view value = "{CGSize=dd}";
};
template <>
struct TypeEncoding<quartz::Rect> {
    static constexpr std::string_view value = "{CGRect={CGPoint=dd}{CGSize=dd}}";
};
} // namespace platform::objc
