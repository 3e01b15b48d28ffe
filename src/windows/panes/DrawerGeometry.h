// Where a drawer lies along its parent's edge, in global top-left
// coordinates: the one computation behind both the window panes' drawers
// (WindowDrawers.h) and the native window references' (the Cocoa layer),
// each feeding it the frames it knows. Facings: 0 top, 1 bottom, 2 right,
// 3 left.
#pragma once

// The stretch of the parent's edge a drawer may use.
struct DrawerSpan {
    long min = 0;
    long max = 0;
};

// A left or right drawer runs along the height, a top or bottom one along
// the width.
inline bool DrawerAlongHeight(int facing) { return facing > 1; }

// Along the frame's width for a top or bottom drawer; from the content's
// top (below the title bar) to the frame's bottom for a left or right one.
inline DrawerSpan DrawerArea(long frameLeft, long frameRight, long contentTop, long frameBottom, int facing)
{
    return DrawerAlongHeight(facing) ? DrawerSpan{contentTop, frameBottom} : DrawerSpan{frameLeft, frameRight};
}

// How far a drawer whose frame covers [start, end) along the edge stands
// from each end of the stretch.
inline void DrawerOffsetsWithin(DrawerSpan area, long start, long end, long* leading, long* trailing)
{
    *leading = start - area.min;
    *trailing = area.max - end;
}
