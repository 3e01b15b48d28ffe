// The Graphics class's shapes, lines, polygons, icons, pixels and the
// focus ring: each moved by the drawing offset into window coordinates.
#include <ombrix/arrays.h>
#include <ombrix/exceptions.h>

#include <algorithm>

#include "graphics/context/CoordinateMath.h"
#include "graphics/context/Graphics.h"
#include "graphics/language/RuntimeGraphics.h"
#include "windows/Pane.h"

namespace {

// Runs the drawing with the context and the object's rectangle.
template <typename Draw>
void WithRect(RuntimeObject* object, int32_t x, int32_t y, int32_t width, int32_t height, Draw&& draw)
{
    // A nil object, one without a context, or a cancelled print job stops here, and draw is not
    // called at all.
    if (Graphics* g = UsableContext(object)) {
        Rect r = OffsetRect(GraphicsObject(object), x, y, width, height);
        // The rectangle lives on this stack frame and draw runs before WithRect returns, so the
        // lambdas below may take its address and may capture their arguments by reference.
        draw(g, r);
    }
}

// The points moved by the offset, in a new array; the array itself when
// there is no offset. Odd indexes hold x, even ones from 2 on hold y.
RuntimeArray* OffsetPoints(RuntimeArray* points, int ox, int oy)
{
    if (ox == 0 && oy == 0) {
        // Polygon unlocks whatever it gets back. The extra lock makes the caller's own array
        // balance that unlock just as a new array does; without it the caller would lose a
        // reference.
        RuntimeLockArray(points);
        return points;
    }
    int32_t upper = RuntimeUBound(points);
    RuntimeArrayObject* moved = RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, upper);
    // Missing data is accepted only for an array with no elements. Any other failed allocation
    // gives nil, and Polygon then draws nothing.
    if (!moved || (upper >= 0 && !moved->data)) {
        RuntimeUnlockArray(reinterpret_cast<RuntimeArray*>(moved));
        return nullptr;
    }
    auto* out = static_cast<int32_t*>(moved->data);
    // Coordinates start at index 1, so element 0 is neither read nor written. With an offset of
    // (10, 20), the values 5, 6, 7, 8 at indexes 1 to 4 become 15, 26, 17, 28. The sum is made in
    // 64 bits so that the addition cannot overflow before Held takes it.
    for (int32_t i = 1; i <= upper; ++i)
        out[i] = Held(int64_t(RuntimeDirectReadIntArray(points, i)) + (i % 2 == 1 ? ox : oy));
    return reinterpret_cast<RuntimeArray*>(moved);
}

// Shared body of the outlined and the filled polygon. The context is tested before the array, so a
// nil array raises the exception only when the object can draw; under a cancelled print job the
// call just returns.
void Polygon(RuntimeObject* object, RuntimeArray* points, bool fill)
{
    Graphics* g = UsableContext(object);
    if (!g) return;
    if (!points) {
        RaiseNilObjectException();
        return;
    }
    // An upper bound below 1 means there is no element at index 1, hence not even a first x.
    if (RuntimeUBound(points) < 1) return;
    int ox, oy;
    GraphicsObject(object)->GetOffset(ox, oy);
    // The result is either the caller's array with one more lock or a new one, and a single unlock
    // after drawing settles both cases.
    if (RuntimeArray* moved = OffsetPoints(points, ox, oy)) {
        g->DrawPolygon(moved, fill);
        RuntimeUnlockArray(moved);
    }
}

// Draws one of the standard icons in a 32 by 32 box whose top-left is the given point after the
// offset.
void Icon(RuntimeObject* object, int32_t kind, int32_t x, int32_t y)
{
    if (Graphics* g = UsableContext(object)) {
        int ox, oy;
        GraphicsObject(object)->GetOffset(ox, oy);
        g->DrawStandardIcon(kind, Held(int64_t(x) + ox), Held(int64_t(y) + oy), 32, 32);
    }
}

} // namespace

extern "C" {

OMBRIX_API void RuntimeGraphicsClearRect(RuntimeObject* object, int32_t x, int32_t y, int32_t width, int32_t height)
{
    WithRect(object, x, y, width, height, [](Graphics* g, const Rect& r) { g->EraseRect(&r); });
}

OMBRIX_API void RuntimeGraphicsDrawLine(RuntimeObject* object, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (Graphics* g = UsableContext(object)) {
        int ox, oy;
        GraphicsObject(object)->GetOffset(ox, oy);
        // LineTo draws from where MoveTo left the pen, so the order of these two calls matters.
        // Both ends get the same offset, which keeps the line's length and slope.
        g->MoveTo(Held(int64_t(x1) + ox), Held(int64_t(y1) + oy));
        g->LineTo(Held(int64_t(x2) + ox), Held(int64_t(y2) + oy));
    }
}

OMBRIX_API void RuntimeGraphicsDrawOval(RuntimeObject* object, int32_t x, int32_t y, int32_t width, int32_t height)
{
    WithRect(object, x, y, width, height, [](Graphics* g, const Rect& r) { g->FrameOval(&r); });
}

OMBRIX_API void RuntimeGraphicsDrawRect(RuntimeObject* object, int32_t x, int32_t y, int32_t width, int32_t height)
{
    WithRect(object, x, y, width, height, [](Graphics* g, const Rect& r) { g->FrameRect(&r); });
}

OMBRIX_API void RuntimeGraphicsDrawRoundRect(RuntimeObject* object, int32_t x, int32_t y, int32_t width,
                                             int32_t height, int32_t arcWidth, int32_t arcHeight)
{
    WithRect(object, x, y, width, height,
             [&](Graphics* g, const Rect& r) { g->FrameRoundRect(&r, arcWidth, arcHeight); });
}

OMBRIX_API void RuntimeGraphicsFillOval(RuntimeObject* object, int32_t x, int32_t y, int32_t width, int32_t height)
{
    WithRect(object, x, y, width, height, [](Graphics* g, const Rect& r) { g->FillOval(&r); });
}

OMBRIX_API void RuntimeGraphicsFillRect(RuntimeObject* object, int32_t x, int32_t y, int32_t width, int32_t height)
{
    WithRect(object, x, y, width, height, [](Graphics* g, const Rect& r) { g->FillRect(&r); });
}

OMBRIX_API void RuntimeGraphicsFillRoundRect(RuntimeObject* object, int32_t x, int32_t y, int32_t width,
                                             int32_t height, int32_t arcWidth, int32_t arcHeight)
{
    WithRect(object, x, y, width, height,
             [&](Graphics* g, const Rect& r) { g->FillRoundRect(&r, arcWidth, arcHeight); });
}

OMBRIX_API void RuntimeGraphicsDrawFocusRing(RuntimeObject* object, int32_t x, int32_t y, int32_t width,
                                             int32_t height)
{
    WithRect(object, x, y, width, height, [](Graphics* g, const Rect& r) { g->DrawFocusRing(&r); });
}

OMBRIX_API void graphicsDrawPolygon(RuntimeObject* object, RuntimeArray* points) { Polygon(object, points, false); }

OMBRIX_API void graphicsFillPolygon(RuntimeObject* object, RuntimeArray* points) { Polygon(object, points, true); }

// These three differ only in the kind number, which Icon hands to DrawStandardIcon unchanged.
OMBRIX_API void graphicsDrawStopIcon(RuntimeObject* object, int32_t x, int32_t y) { Icon(object, 0, x, y); }
OMBRIX_API void graphicsDrawNoteIcon(RuntimeObject* object, int32_t x, int32_t y) { Icon(object, 1, x, y); }
OMBRIX_API void graphicsDrawCautionIcon(RuntimeObject* object, int32_t x, int32_t y) { Icon(object, 2, x, y); }

// Reads one pixel at the offset position and returns it packed into 32 bits. An unusable object
// gives 0, which a caller cannot tell from a real pixel that packs to 0.
OMBRIX_API uint32_t graphicsPixelGetter(RuntimeObject* object, int32_t x, int32_t y)
{
    Graphics* g = UsableContext(object);
    if (!g) return 0;
    int ox, oy;
    GraphicsObject(object)->GetOffset(ox, oy);
    // Starting from black gives the result a defined value even if getPixel writes nothing.
    RGBColor color{0, 0, 0};
    g->getPixel(Held(int64_t(x) + ox), Held(int64_t(y) + oy), &color);
    return PackedColor(color);
}

OMBRIX_API void graphicsPixelSetter(RuntimeObject* object, int32_t x, int32_t y, uint32_t color)
{
    if (Graphics* g = UsableContext(object)) {
        int ox, oy;
        GraphicsObject(object)->GetOffset(ox, oy);
        g->setPixel(Held(int64_t(x) + ox), Held(int64_t(y) + oy), WideColor(color));
    }
}

// Returns the context's handle of the asked type as an integer, or 0 without a usable context. No
// drawing offset is involved.
OMBRIX_API intptr_t RuntimeGraphicsHandleGetter(RuntimeObject* object, int32_t type)
{
    Graphics* g = UsableContext(object);
    return g ? reinterpret_cast<intptr_t>(g->GetHandle(uint32_t(type))) : 0;
}

OMBRIX_API void RuntimeGraphicsNextPage(RuntimeObject* object)
{
    Graphics* g = UsableContext(object);
    // A context need not belong to a pane, and without one there is no page to end, so the call
    // does nothing.
    if (g && g->mPane) g->mPane->NextPage();
}

} // extern "C"
