/*
 * Draws a disclosure triangle as a filled polygon, tracks clicks on it and plays its opening and
 * closing. Painting ends in DrawTriangleFacing, which Redraw reaches with the caller's context and
 * tracking and animation reach through DrawFacingNow with a fresh one. The rectangle and value
 * come from the caller, so one object can serve many rows; mValue changes only through setValue or
 * a click released inside. The mouse and the pauses go through virtual methods, which a subclass
 * can replace.
 */
#include "controls/triangle/DisclosureTriangle.h"

#include <ombrix/arrays.h>

#include <time.h>

#include <algorithm>

#include "controls/native/OSControl.h"
#include "graphics/context/Graphics.h"
#include "platform/appkit/Clock.h"
#include "platform/carbon/MouseTracking.h"

namespace {

// Left and top edges count as inside, right and bottom do not, so adjoining boxes never both claim
// a point and an empty one claims none.
bool Inside(Point p, const Rect& r) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

} // namespace

void ImplementDisclosureTriangle::Redraw(Graphics* g)
{
    if (!mOwnerDrawn) {
        g->SelectGraphics();
        drawTriangle(g, mBounds, mValue);
    }
    SubPane::Redraw(g);
}

void ImplementDisclosureTriangle::drawTriangle(Graphics* g, Rect r, int value)
{
    DrawTriangleFacing(g, r, value ? kTriangleOpen : kTriangleClosed);
}

void ImplementDisclosureTriangle::DrawTriangleFacing(Graphics* g, Rect r, int facing)
{
    if (!g) return;
    // Erasing comes before the choice of corners, so the previous facing is gone even when no
    // polygon follows.
    g->EraseRect(&r);
    const int l = r.left, t = r.top;
    struct Corner {
        int x, y;
    };
    Corner corners[3];
    switch (facing) {
    // With the rectangle at 0, 0 this is (2,0), (7,5), (2,10), its tip to the right. Facing 3
    // mirrors it to the left, and facings 1 and 4 point down, differing only in the tip's x, 4
    // against 5.
    case 0: corners[0] = {l + 2, t}, corners[1] = {l + 7, t + 5}, corners[2] = {l + 2, t + 10}; break;
    case 1: corners[0] = {l, t + 2}, corners[1] = {l + 10, t + 2}, corners[2] = {l + 4, t + 7}; break;
    case 3: corners[0] = {l + 7, t}, corners[1] = {l + 2, t + 5}, corners[2] = {l + 7, t + 10}; break;
    case 4: corners[0] = {l, t + 2}, corners[1] = {l + 10, t + 2}, corners[2] = {l + 5, t + 7}; break;
    default: return;  // frame 2 shows the rectangle erased
    }
    // The points stand from index 1 on, where DrawPolygon reads them.
    RuntimeArrayObject* points = RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, 0);
    auto* array = reinterpret_cast<RuntimeArray*>(points);
    for (const Corner& c : corners) {
        RuntimeIntArrayAppend(array, c.x);
        RuntimeIntArrayAppend(array, c.y);
    }
    g->DrawPolygon(array, true);
    RuntimeUnlockArray(array);
}

void ImplementDisclosureTriangle::DrawFacingNow(Rect r, int facing)
{
    Graphics* g = getGraphics();
    if (!g) return;
    DrawTriangleFacing(g, r, facing);
    g->Release();
}

bool ImplementDisclosureTriangle::handleTriangleClick(Point p, Rect r, int value, unsigned char& changed)
{
    changed = false;
    if (!Inside(p, r)) return false;
    // The target is the opposite of the value passed in, not of mValue: 0 aims at 4 and any other
    // value at 0.
    const int target = value == 0 ? kTriangleOpen : kTriangleClosed;
    const int current = target == kTriangleOpen ? kTriangleClosed : kTriangleOpen;
    BeginTracking(p);
    DrawFacingNow(r, target);
    bool inside = true;
    while (TrackStillDown()) {
        const bool now = Inside(TrackMouse(), r);
        // Redraws only when the mouse crosses the edge. Leaving shows the old facing again, so a
        // release outside needs no repair afterwards.
        if (now == inside) continue;
        inside = now;
        DrawFacingNow(r, inside ? target : current);
    }
    if (inside) {
        mValue = target;
        DrawFacingNow(r, target);
        changed = true;
    }
    // True means the press hit the triangle, even if it was released outside; only changed tells
    // whether the value flipped.
    return true;
}

void ImplementDisclosureTriangle::animateChange(Rect r, int newValue)
{
    // Opening plays facings 1, 2, 3, 4 and closing 3, 2, 1, 0. The three pauses of 2 ticks make
    // about a tenth of a second; mValue is left alone.
    const int step = newValue ? 1 : -1;
    int facing = newValue ? 1 : 3;
    for (int frame = 0; frame < 4; ++frame, facing += step) {
        if (frame) PauseTicks(2);
        DrawFacingNow(r, facing);
    }
}

void ImplementDisclosureTriangle::BeginTracking(Point p)
{
    platform::carbon::BeginMouseTracking(platform::carbon::QDPoint{p.v, p.h}, ControlWindowOf(this));
}

// The legacy tracking loop's input: the next pointer event with a display,
// the next scripted step headless; it never spins.
bool ImplementDisclosureTriangle::TrackStillDown() { return platform::carbon::StillDown(); }

Point ImplementDisclosureTriangle::TrackMouse()
{
    platform::carbon::QDPoint p{};
    platform::carbon::GetMouse(&p);
    return Point{p.v, p.h};
}

void ImplementDisclosureTriangle::PauseTicks(int ticks) { PauseForTicks(ticks); }

void PauseForTicks(int ticks)
{
    if (ticks <= 0) return;
    const double end = platform::appkit::MonotonicSeconds() + ticks / 60.0;
    for (;;) {
        const double left = end - platform::appkit::MonotonicSeconds();
        if (!(left > 0)) return;
        // A nap of at most a sixtieth of a second keeps the nanoseconds below one full second, as
        // timespec requires. If a signal cuts it short, the loop simply measures again.
        const double nap = std::min(left, 1 / 60.0);
        timespec ts{0, long(nap * 1e9)};
        nanosleep(&ts, nullptr);
    }
}
