/*
 * Draws the four shapes and passes mouse input to the handlers that the control's class supplies.
 * A click reaches ShapePane::HandleClick, which captures the mouse only if MouseDown returns true;
 * drag and release look up their own handlers. Redraw works from the pane's own fields, and
 * IntField and ShortField hand out pointers to those same fields, so a value written through them
 * shows at the next Redraw. The rectangle, round rectangle and oval are drawn from mBounds, while
 * the line is drawn, hit-tested and invalidated from its two end points.
 */
#include "controls/shapes/ShapePanes.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "app/EventFocus.h"
#include "controls/shapes/ShapeClasses.h"
#include "graphics/context/Graphics.h"
#include "windows/controls/RuntimeControl.h"

namespace {

// A packed 0x00RRGGBB colour widened to 16 bits per channel.
RGBColor Wide(uint32_t rgb)
{
    // Multiplying by 257 repeats the byte in both halves: 0x80 becomes 0x8080 and 0xFF becomes
    // 0xFFFF, so full intensity stays full.
    return {uint16_t(((rgb >> 16) & 0xFF) * 257), uint16_t(((rgb >> 8) & 0xFF) * 257), uint16_t((rgb & 0xFF) * 257)};
}

// Saturates where a plain cast would wrap: 40000 becomes 32767, not −25536.
int16_t Clamp16(int64_t v) { return int16_t(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

// Lines from point to point; each segment starts with its own MoveTo, since
// a context's LineTo need not move the pen.
void Polyline(Graphics* g, std::initializer_list<std::pair<int, int>> points)
{
    // Points into the list's own array, which lives until the call ends. The first point only sets
    // it, so three points give two segments.
    const std::pair<int, int>* previous = nullptr;
    for (const auto& p : points) {
        if (previous) {
            g->MoveTo(previous->first, previous->second);
            g->LineTo(p.first, p.second);
        }
        previous = &p;
    }
}

// Keeps the context's foreground colour across a shape's drawing.
class ForeColorKeeper {
public:
    // Reads the colour when built, so it has to be declared before the first RGBForeColor of a
    // Redraw. The destructor then covers early returns too, such as EditRect's at zero width.
    explicit ForeColorKeeper(Graphics* g) : g_(g), saved_(g->mForeColor) {}
    ~ForeColorKeeper() { g_->RGBForeColor(&saved_); }
    ForeColorKeeper(const ForeColorKeeper&) = delete;
    ForeColorKeeper& operator=(const ForeColorKeeper&) = delete;

private:
    Graphics* g_;
    RGBColor saved_;
};

using MouseDownCode = bool (*)(RuntimeObject*, int32_t, int32_t);
using MouseCode = void (*)(RuntimeObject*, int32_t, int32_t);

} // namespace

// ---- Mouse

bool ShapePane::HandleClick(int x, int y, int)
{
    if (!mEnabled || !mControl) return false;
    RuntimeCode down = ShapeEventCode(mKind, mControl, kShapeMouseDown);
    if (!down) return false;
    // The handler may close the pane. The lock keeps the object alive until Unlock, and once
    // Unlock returns true no member may be touched.
    Lock();
    // Handlers get coordinates relative to the pane: a click at x = 110 in a pane whose left is
    // 100 arrives as 10.
    const bool taken = reinterpret_cast<MouseDownCode>(down)(&mControl->header, x - mBounds.left, y - mBounds.top);
    if (Unlock()) return true;  // the handler closed the pane
    if (!taken) return false;
    CaptureMouse(this);
    return true;
}

void ShapePane::HandleMouseDrag(int x, int y)
{
    if (!mControl) return;
    RuntimeCode drag = ShapeEventCode(mKind, mControl, kShapeMouseDrag);
    if (!drag) return;
    Lock();
    reinterpret_cast<MouseCode>(drag)(&mControl->header, x - mBounds.left, y - mBounds.top);
    // Nothing of the pane is used after this, so the result can be ignored, unlike in HandleClick.
    Unlock();
}

void ShapePane::HandleMouseUp(int x, int y)
{
    if (!mControl) return;
    if (RuntimeCode up = ShapeEventCode(mKind, mControl, kShapeMouseUp))
        reinterpret_cast<MouseCode>(up)(&mControl->header, x - mBounds.left, y - mBounds.top);
}

// ---- Rectangle

void EditRect::Redraw(Graphics* g)
{
    if (!mVisible) return;
    g->SelectGraphics();
    ForeColorKeeper keep(g);
    // The sign of the width is dropped, so −3 draws the same bevel as 3.
    const int w = std::abs(int(mBorderWidth));
    const Rect& b = mBounds;
    RGBColor color = Wide(mFillColor);
    g->RGBForeColor(&color);
    // The fill stops w short of each edge: left 10 and right 60 with w = 2 fill from 12 to 58.
    const Rect inner{Clamp16(b.top + w), Clamp16(b.left + w), Clamp16(b.bottom - w), Clamp16(b.right - w)};
    g->FillRect(&inner);
    if (w <= 0) return;
    color = Wide(mTopLeftColor);
    g->RGBForeColor(&color);
    // One ring per pixel of depth, moving inwards. For bounds 0 to 10 the first ring runs (0, 9),
    // (0, 0), (9, 0); the − 1 keeps it inside the right and bottom edges.
    for (int i = 0; i < w; ++i)
        Polyline(g, {{b.left + i, b.bottom - i - 1}, {b.left + i, b.top + i}, {b.right - i - 1, b.top + i}});
    color = Wide(mBottomRightColor);
    g->RGBForeColor(&color);
    // Starting and ending one pixel further in leaves the two corners shared with the other edges
    // in the top-left colour.
    for (int i = 0; i < w; ++i)
        Polyline(g, {{b.left + i + 1, b.bottom - i - 1}, {b.right - i - 1, b.bottom - i - 1},
                     {b.right - i - 1, b.top + i + 1}});
}

int32_t* EditRect::IntField(ShapeField field)
{
    switch (field) {
    case kShapeFillColor: return reinterpret_cast<int32_t*>(&mFillColor);
    case kShapeTopLeftColor: return reinterpret_cast<int32_t*>(&mTopLeftColor);
    case kShapeBottomRightColor: return reinterpret_cast<int32_t*>(&mBottomRightColor);
    default: return nullptr;
    }
}

int16_t* EditRect::ShortField(ShapeField field) { return field == kShapeBorderWidth ? &mBorderWidth : nullptr; }

// ---- Round rectangle and oval

void EditRoundRect::Redraw(Graphics* g)
{
    if (!mVisible) return;
    g->SelectGraphics();
    ForeColorKeeper keep(g);
    RGBColor color = Wide(mFillColor);
    g->RGBForeColor(&color);
    // Unlike the rectangle's, this fill covers the whole bounds, so the frame has to be drawn
    // after it or its colour would be lost.
    g->FillRoundRect(&mBounds, mOvalWidth, mOvalHeight);
    if (const int w = std::abs(int(mBorderWidth)); w > 0) {
        color = Wide(mBorderColor);
        g->RGBForeColor(&color);
        g->PenSize(w, w);
        g->FrameRoundRect(&mBounds, mOvalWidth, mOvalHeight);
        // The pen size belongs to the context, not to this pane; left thick, it would carry over
        // into later drawing.
        g->PenNormal();
    }
}

int32_t* EditRoundRect::IntField(ShapeField field)
{
    if (field == kShapeFillColor) return reinterpret_cast<int32_t*>(&mFillColor);
    if (field == kShapeBorderColor) return reinterpret_cast<int32_t*>(&mBorderColor);
    return nullptr;
}

int16_t* EditRoundRect::ShortField(ShapeField field)
{
    switch (field) {
    case kShapeBorderWidth: return &mBorderWidth;
    case kShapeOvalWidth: return &mOvalWidth;
    case kShapeOvalHeight: return &mOvalHeight;
    default: return nullptr;
    }
}

void EditOval::Redraw(Graphics* g)
{
    if (!mVisible) return;
    g->SelectGraphics();
    ForeColorKeeper keep(g);
    RGBColor color = Wide(mFillColor);
    g->RGBForeColor(&color);
    g->FillOval(&mBounds);
    if (const int w = std::abs(int(mBorderWidth)); w > 0) {
        color = Wide(mBorderColor);
        g->RGBForeColor(&color);
        g->PenSize(w, w);
        g->FrameOval(&mBounds);
        g->PenNormal();
    }
}

int32_t* EditOval::IntField(ShapeField field)
{
    if (field == kShapeFillColor) return reinterpret_cast<int32_t*>(&mFillColor);
    if (field == kShapeBorderColor) return reinterpret_cast<int32_t*>(&mBorderColor);
    return nullptr;
}

int16_t* EditOval::ShortField(ShapeField field) { return field == kShapeBorderWidth ? &mBorderWidth : nullptr; }

// ---- Line

bool LineTakesClick(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x, int32_t y)
{
    // Widened before subtracting, since the difference of two 32-bit coordinates can need 33 bits
    // and its square 64.
    const __int128 dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
    const __int128 d2 = dx * dx + dy * dy;
    if (d2 == 0) return true;  // no direction: the whole pane is the line
    __int128 c = (int64_t(y) - y1) * dx - (int64_t(x) - x1) * dy;
    if (c < 0) c = -c;
    // c² ÷ d², truncated, is more than 35 exactly when c² ≥ 36·d². With
    // 32-bit coordinates d² < 2^66, so |c| ≥ 2^40 is always too far, and
    // below that c² fits.
    if (c >= (__int128(1) << 40)) return false;
    // For the line (0, 0) to (10, 0), d² is 100. A click at y = 5 gives c = 50 and 2500 < 3600, so
    // it is taken; y = 6 gives 3600 and is not. The distance is to the endless line, so a click
    // beyond an end point can pass too.
    return c * c < 36 * d2;
}

bool EditLine::HandleClick(int x, int y, int modifiers)
{
    if (!mEnabled) return false;
    // The test needs window coordinates, as the points are kept in them; the base class makes the
    // click relative to the pane only afterwards.
    if (!LineTakesClick(mX1, mY1, mX2, mY2, x, y)) return false;
    return ShapePane::HandleClick(x, y, modifiers);
}

void EditLine::Redraw(Graphics* g)
{
    if (!mVisible) return;
    g->SelectGraphics();
    ForeColorKeeper keep(g);
    // Shifts the pen back by half its width to centre it on the points: with width 5 it starts 2
    // pixels before each.
    const int h = mBorderWidth / 2;
    g->PenSize(mBorderWidth, mBorderWidth);
    RGBColor color = Wide(mLineColor);
    g->RGBForeColor(&color);
    g->MoveTo(mX1 - h, mY1 - h);
    g->LineTo(mX2 - h, mY2 - h);
    g->PenNormal();
}

Rect EditLine::InvalidArea() const
{
    // In 64 bits, so that adding the width to an extreme coordinate cannot overflow before Clamp16
    // narrows it.
    const int64_t w = mBorderWidth;
    return Rect{Clamp16(std::min(mY1, mY2) - w), Clamp16(std::min(mX1, mX2) - w), Clamp16(std::max(mY1, mY2) + w),
                Clamp16(std::max(mX1, mX2) + w)};
}

void EditLine::InvalidatePane(bool erase)
{
    // The area may reach beyond the pane's own bounds (a thick pen at an
    // end), so it is marked in the pane that holds the line.
    const Rect area = InvalidArea();
    if (SubPane* parent = GetParent()) parent->InvalidatePaneRect(&area, erase);
    else InvalidatePaneRect(&area, erase);
}

void EditLine::DrawIntoOffscreen(Graphics* g, long x, long y)
{
    // Both offsets are taken before any point moves. Points (30, 40) and (10, 60) drawn at (0, 0)
    // give dx = −10 and dy = −40, hence (20, 0) and (0, 20). The fields are changed only for the
    // Redraw and must be put back, since hit-testing and invalidation read them.
    const int32_t dx = int32_t(x - std::min(mX1, mX2)), dy = int32_t(y - std::min(mY1, mY2));
    mX1 += dx, mX2 += dx, mY1 += dy, mY2 += dy;
    Redraw(g);
    mX1 -= dx, mX2 -= dx, mY1 -= dy, mY2 -= dy;
}

int32_t* EditLine::IntField(ShapeField field)
{
    return field == kShapeLineColor ? reinterpret_cast<int32_t*>(&mLineColor) : nullptr;
}

int16_t* EditLine::ShortField(ShapeField field) { return field == kShapeBorderWidth ? &mBorderWidth : nullptr; }
