// The 16-bit rectangle of the portable code (origin at the top left) and its tests.
#pragma once

#include <cstdint>

struct Rect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

// The 16-bit point of the portable code: vertical first.
struct Point {
    int16_t v;
    int16_t h;
};

// True when a lies inside b (edges included).
inline bool InRect(const Rect& a, const Rect& b)
{
    return a.left >= b.left && a.right <= b.right && a.top >= b.top && a.bottom <= b.bottom;
}

// True when a is both narrower and shorter than b.
inline bool SmallerRect(const Rect& a, const Rect& b)
{
    return a.right - a.left < b.right - b.left && a.bottom - a.top < b.bottom - b.top;
}
