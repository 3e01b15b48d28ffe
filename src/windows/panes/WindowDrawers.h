// Drawers at their parent's edge: the stretch of the edge a drawer may use,
// where a drawer sits along it (its leading and trailing offsets), and
// placing a drawer at an offset. A drawer here is a window of its own that
// the parent keeps at its frame's edge; the facings are the window's
// mDrawerFacing: 0 top, 1 bottom, 2 right, 3 left.
#pragma once

struct Window;
struct Rect;

// The window's frame in global coordinates: its content with what the
// window server adds around it (the title bar and borders).
Rect WindowFrameBounds(Window* window);
// The stretch of the parent's edge a drawer of that facing may use: along
// the frame for a top or bottom drawer, from below the title bar to the
// frame's bottom for a left or right one. False (nothing written) without
// a parent or an out pointer.
bool GetDrawerArea(Window* parent, int facing, long* outMin, long* outMax);
// How far the drawer's frame stands from each end of that stretch.
bool FindCurrentDrawerOffsets(Window* parent, Window* drawer, int facing, long* outLeading, long* outTrailing);
// Moves the drawer along the edge so that its leading offset is the one
// the offset code gives (-2 leading end, -1 centred, -3 trailing end, 0 or
// more pixels from the leading end).
void OffsetDrawer(Window* parent, Window* drawer, int facing, int offset);
// Moves the drawer along the edge to that leading offset, which it keeps
// (its parent's moves take it along at the same offset).
void SetDrawerOffsets(Window* parent, Window* drawer, int facing, long leading);
// Gives the drawer back its current offsets, negative ones raised to 0.
void UpdateDrawerOffsets(Window* parent, Window* drawer, int facing);
// The edge the drawer is open on; -1 for a window that is no open drawer.
int GetDrawerCurrentFacing(Window* drawer);
