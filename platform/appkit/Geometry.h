// Points, sizes and rectangles in AppKit's float geometry (origin at the
// bottom left unless a view says it is flipped).
#pragma once

#include "platform/objc/TypeEncoding.h"

namespace platform::appkit {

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
};

} // namespace platform::appkit

namespace platform::objc {
template <>
struct TypeEncoding<appkit::Point> {
    static constexpr std::string_view value = "{CGPoint=dd}";
};
template <>
struct TypeEncoding<appkit::Size> {
    static constexpr std::string_view value = "{CGSize=dd}";
};
template <>
struct TypeEncoding<appkit::Rect> {
    static constexpr std::string_view value = "{CGRect={CGPoint=dd}{CGSize=dd}}";
};
} // namespace platform::objc
