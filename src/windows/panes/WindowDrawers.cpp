/*
 * Places drawers along an edge of their parent window and reads their offsets back. Offsets are
 * measured between outer frames, but a window is moved by its content corner, so the code converts
 * between the two. GetDrawerArea gives the span that the other functions measure against, and both
 * OffsetDrawer and UpdateDrawerOffsets end in SetDrawerOffsets, which does the moving.
 */
#include "windows/panes/WindowDrawers.h"

#include <algorithm>

#include "platform/appkit/Window.h"
#include "windows/panes/DrawerGeometry.h"
#include "windows/panes/WindowPane.h"

Rect WindowFrameBounds(Window* window)
{
    Rect r;
    window->GetWindowBounds(r);
    WindowImp* imp = window->GetWindowImp();
    // Without a native window there is no decoration to add, and the content bounds are returned.
    if (platform::appkit::Window* native = imp ? imp->GetNSWindow() : nullptr) {
        const platform::appkit::FrameExtents e = native->Decoration();
        r.left = int16_t(r.left - e.left);
        r.top = int16_t(r.top - e.top);
        r.right = int16_t(r.right + e.right);
        r.bottom = int16_t(r.bottom + e.bottom);
    }
    return r;
}

void SetDrawerOffsets(Window* parent, Window* drawer, int facing, long leading)
{
    // Stored before the checks, so the offset is kept even when the drawer can't be moved yet.
    drawer->mDrawerLeading = int32_t(leading);
    long areaMin = 0, areaMax = 0;
    if (!GetDrawerArea(parent, facing, &areaMin, &areaMax) || !drawer->GetWindowImp()) return;
    Rect content;
    drawer->GetWindowBounds(content);
    const Rect frame = WindowFrameBounds(drawer);
    int left = content.left, top = content.top;
    // With areaMin 100, leading 20 and 22 of decoration above the content, the frame starts at 120
    // and the content top is 142.
    if (DrawerAlongHeight(facing))
        top = int(areaMin + leading + (content.top - frame.top));
    else
        left = int(areaMin + leading + (content.left - frame.left));
    Rect out;
    drawer->GetWindowImp()->SetWindowPosition(&out, left, top);
    drawer->mSavedBounds = out;
}

bool GetDrawerArea(Window* parent, int facing, long* outMin, long* outMax)
{
    if (!parent || !outMin || !outMax) return false;
    const Rect frame = WindowFrameBounds(parent);
    Rect content;
    parent->GetWindowBounds(content);
    // The top comes from the content and the other edges from the frame, which leaves the parent's
    // top decoration out of the span.
    const DrawerSpan area = DrawerArea(frame.left, frame.right, content.top, frame.bottom, facing);
    *outMin = area.min;
    *outMax = area.max;
    return true;
}

bool FindCurrentDrawerOffsets(Window* parent, Window* drawer, int facing, long* outLeading, long* outTrailing)
{
    long areaMin = 0, areaMax = 0;
    if (!drawer || !outLeading || !outTrailing || !GetDrawerArea(parent, facing, &areaMin, &areaMax)) return false;
    const Rect frame = WindowFrameBounds(drawer);
    const bool along = DrawerAlongHeight(facing);
    DrawerOffsetsWithin({areaMin, areaMax}, along ? frame.top : frame.left, along ? frame.bottom : frame.right,
                        outLeading, outTrailing);
    return true;
}

void OffsetDrawer(Window* parent, Window* drawer, int facing, int offset)
{
    long areaMin = 0, areaMax = 0;
    if (!drawer || !GetDrawerArea(parent, facing, &areaMin, &areaMax)) return;
    const Rect frame = WindowFrameBounds(drawer);
    const int length = DrawerAlongHeight(facing) ? frame.bottom - frame.top : frame.right - frame.left;
    int leading = 0, trailing = 0;
    // The first argument is the spare room: a span of 400 and a drawer of 300 leave 100. It is
    // negative when the drawer is longer than the span.
    DrawerOffsetsForSpace(int(areaMax - areaMin) - length, offset, &leading, &trailing);
    SetDrawerOffsets(parent, drawer, facing, leading);
}

void UpdateDrawerOffsets(Window* parent, Window* drawer, int facing)
{
    long leading = 0, trailing = 0;
    if (!FindCurrentDrawerOffsets(parent, drawer, facing, &leading, &trailing)) return;
    // A drawer that starts before the span is brought back to its beginning: a leading of -15
    // becomes 0.
    SetDrawerOffsets(parent, drawer, facing, std::max(leading, 0L));
}

int GetDrawerCurrentFacing(Window* drawer)
{
    if (!drawer || drawer->mWindowType != Window::drawerWindow || !drawer->mParentWindow) return -1;
    return drawer->mDrawerFacing >= 0 && drawer->mDrawerFacing <= 3 ? drawer->mDrawerFacing : -1;
}
