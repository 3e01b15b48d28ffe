// The Graphics class's text: drawing, measuring and the font's metrics.
#include <cmath>

#include "graphics/context/CoordinateMath.h"
#include "graphics/context/Graphics.h"
#include "graphics/language/RuntimeGraphics.h"

extern "C" {

// Draws text in one of three ways. With condense set and a width of at least 1 it is fitted to the
// width with "..." as the mark; with no positive width it goes on one line; otherwise it wraps.
// Condensing with a width of 0 therefore falls through to the plain single line.
OMBRIX_API void RuntimeGraphicsDrawStringCondensed(RuntimeObject* object, stringStorage* textIn, int32_t x, int32_t y,
                                                   int32_t width, bool condense)
{
    Graphics* g = UsableContext(object);
    string text(textIn);
    if (!g || text.Length() == 0) return;
    int ox, oy;
    GraphicsObject(object)->GetOffset(ox, oy);
    int32_t h = Held(int64_t(x) + ox), v = Held(int64_t(y) + oy);
    if (condense && width >= 1) {
        g->DrawConstrainedString(text, h, v, width, string("..."), nullptr);
    } else if (width <= 0) {
        // No width to wrap to (a negative one included): one line.
        g->DrawString(text, h, v, nullptr);
    } else {
        // The caller's y is the baseline of the first line, while the wrapping box starts at its
        // top, so the ascent is taken off: y 100 with an ascent of 12 gives a top of 88.
        int16_t left = Edge(h), top = Edge(int64_t(v) - g->FontAscent());
        // 32767 is the largest 16-bit edge, which leaves the column open downwards.
        Rect column{top, left, 32767, Edge(int64_t(left) + width)};
        g->DrawWrapText(text, column, 0);
    }
}

OMBRIX_API void RuntimeGraphicsDrawString(RuntimeObject* object, stringStorage* text, int32_t x, int32_t y,
                                          int32_t width)
{
    RuntimeGraphicsDrawStringCondensed(object, text, x, y, width, false);
}

OMBRIX_API int32_t RuntimeGraphicsStringWidth(RuntimeObject* object, stringStorage* text)
{
    Graphics* g = UsableContext(object);
    if (!g || string(text).Length() == 0) return 0;
    // The fraction is dropped, not rounded: a measured 41.9 comes back as 41.
    // RuntimeGraphicsStringWidthPrecise keeps it.
    return int32_t(std::trunc(g->StringWidth(string(text), false)));
}

OMBRIX_API double RuntimeGraphicsStringWidthPrecise(RuntimeObject* object, stringStorage* text)
{
    Graphics* g = UsableContext(object);
    if (!g || string(text).Length() == 0) return 0;
    return g->StringWidth(string(text), false);
}

OMBRIX_API int32_t RuntimeGraphicsStringHeight(RuntimeObject* object, stringStorage* text, int32_t wrapWidth)
{
    Graphics* g = UsableContext(object);
    if (!g || string(text).Length() == 0) return 0;
    return g->GetWrapHeight(string(text), wrapWidth);
}

OMBRIX_API int32_t RuntimeGraphicsStringDirection(RuntimeObject* object, stringStorage* text)
{
    Graphics* g = UsableContext(object);
    if (!g) return 0;
    string s(text);
    // Empty text has no direction of its own, so the system's is given.
    return s.Length() == 0 ? g->GetSystemStringDirection() : g->GetStringDirection(s);
}

OMBRIX_API int32_t RuntimeGraphicsTextHeight(RuntimeObject* object)
{
    Graphics* g = UsableContext(object);
    return g ? g->FontHeight() : 0;
}

OMBRIX_API int32_t RuntimeGraphicsTextAscent(RuntimeObject* object)
{
    Graphics* g = UsableContext(object);
    return g ? g->FontAscent() : 0;
}

} // extern "C"
