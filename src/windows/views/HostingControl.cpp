/*
 * Reads and changes the position and backdrop of the control that hosts a container, and reads the
 * mouse within it. The control's record is the source for positions, and the pane, when there is
 * one, is made to follow it. Without a pane changes are only stored, and the mouse reads as 0.
 */
#include "windows/views/HostingControl.h"

#include "windows/controls/RuntimeControl.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/EmbeddedWindowControl.h"

namespace {

int Width(const Rect& r) { return r.right - r.left; }
int Height(const Rect& r) { return r.bottom - r.top; }

} // namespace

int32_t ControlPosition(RuntimeControl* control, intptr_t which)
{
    const Rect& b = control->mBounds;
    switch (which) {
    case 0: return b.left;
    case 1: return b.top;
    case 2: return Width(b);
    case 3: return Height(b);
    default: return 0;
    }
}

void SetControlPosition(RuntimeControl* control, intptr_t which, int32_t value)
{
    Rect b = control->mBounds;
    const int w = Width(b), h = Height(b);
    switch (which) {
    // Moving an edge carries the opposite one along: left 10 and right 110 set to left 30 give
    // right 130.
    case 0: b.left = int16_t(value), b.right = int16_t(value + w); break;
    case 1: b.top = int16_t(value), b.bottom = int16_t(value + h); break;
    case 2: b.right = int16_t(b.left + value); break;
    case 3: b.bottom = int16_t(b.top + value); break;
    default: return;
    }
    control->mBounds = b;
    if (control->mImp) control->mImp->ResizePane(&b, true);
}

int32_t ControlMouse(RuntimeControl* control, bool vertical)
{
    if (!control->mImp) return 0;
    Point p;
    control->mImp->GetMouse(p);
    return vertical ? p.v - control->mImp->mBounds.top : p.h - control->mImp->mBounds.left;
}

void SetCanvasBackdrop(EmbeddedWindowControlObject* canvas, RuntimeObject* picture)
{
    // Locked before the old picture is released, so setting the same picture again cannot free it.
    RuntimeLockObject(picture);
    RuntimeUnlockObject(canvas->canvas.mBackdrop);
    canvas->canvas.mBackdrop = picture;
    if (canvas->canvas.control.mImp) canvas->canvas.control.mImp->InvalidatePane(true);
}
