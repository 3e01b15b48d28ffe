// The place of a RectControl: Left, Top, Width and Height in the
// coordinates of the container it belongs to, _Move, the controls inside
// that move with it, and the point conversions between panes and screen.
// Bounds are 16 bits; positions that would leave that range saturate.
#include <ombrix/windows.h>

#include <algorithm>

#include "core/util/Assert.h"
#include "windows/controls/ControlNesting.h"
#include "windows/controls/RectControl.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/RuntimeView.h"
#include "windows/views/RuntimeViewWindow.h"

namespace {

// Clamping happens in 64 bits before the narrowing, so 40000 becomes 32767 instead of wrapping
// round to a negative number.
int16_t Sat16(int64_t value) { return int16_t(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)); }

// This cast checks neither null nor class, so each caller has to reject a null object before it
// reads a field.
RuntimeControl* Control(RuntimeObject* object) { return reinterpret_cast<RuntimeControl*>(object); }

// Left (0) or top (1) of the bounds set to value, the size kept; width (2)
// or height (3) set from the left or top.
void ApplyPosition(Rect& r, int32_t which, int32_t value)
{
    switch (which) {
    case 0: {
        // The width is read before left changes, since right is rebuilt from it. With left 32760
        // and width 100, right stops at 32767.
        const int32_t width = r.right - r.left;
        r.left = Sat16(value);
        r.right = Sat16(int64_t(r.left) + width);
        break;
    }
    case 1: {
        const int32_t height = r.bottom - r.top;
        r.top = Sat16(value);
        r.bottom = Sat16(int64_t(r.top) + height);
        break;
    }
    case 2: r.right = Sat16(int64_t(r.left) + value); break;
    case 3: r.bottom = Sat16(int64_t(r.top) + value); break;
    default: break;
    }
}

bool SameRect(const Rect& a, const Rect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

} // namespace

// Adds up the left and top of the view and of its ancestors, leaving out the outermost one, which
// has no parent. A view at left 10 inside one at left 20, itself inside a window's view, gives dh
// 30. A null view gives 0 and 0.
void EnclosingViewOffset(RuntimeView* view, int32_t& dh, int32_t& dv)
{
    dh = dv = 0;
    for (RuntimeView* v = view; v && v->mParentView; v = v->mParentView) {
        dh += v->mBounds.left;
        dv += v->mBounds.top;
    }
}

void LocalToGlobal(SubPane* pane, int32_t* x, int32_t* y)
{
    if (!pane || !x || !y) return;
    // Point lists the vertical part first, and its 16-bit fields are why both inputs are clamped.
    Point p{Sat16(*y), Sat16(*x)};
    pane->ToGlobal(p);
    *x = p.h;
    *y = p.v;
}

// Converts in place; the result counts from the pane's own top left corner, because its bounds are
// subtracted after ToLocal. With any null argument the values stay as they were.
void GlobalToLocal(SubPane* pane, int32_t* x, int32_t* y)
{
    if (!pane || !x || !y) return;
    Point p{Sat16(*y), Sat16(*x)};
    pane->ToLocal(p);
    *x = p.h - pane->mBounds.left;
    *y = p.v - pane->mBounds.top;
}

// Shifts the bounds of the controls inside by the distance their outer control moved along one
// axis. Only mBounds changes here; no pane is called. With old.left 20 and value 50, an inner
// control at 25 to 65 goes to 55 to 95. Width and height changes move nothing inside.
void RecursiveCtlPosSetter(RuntimeControl* control, int32_t which, int32_t value, const Rect& old)
{
    if (which != 0 && which != 1) return;
    const int32_t delta = which == 0 ? value - old.left : value - old.top;
    bool container = false;
    for (RuntimeControl* x : ControlsInside(control, &container)) {
        Rect& r = x->mBounds;
        if (which == 0) {
            r.left = Sat16(int64_t(r.left) + delta);
            r.right = Sat16(int64_t(r.right) + delta);
        } else {
            r.top = Sat16(int64_t(r.top) + delta);
            r.bottom = Sat16(int64_t(r.bottom) + delta);
        }
        // ControlsInside already returns panes at any depth, so recursion is needed just for a
        // nested container, whose controls are in a map of its own. The same value and old go
        // down, which keeps the delta the same at each level.
        if (HostsContainer(x)) RecursiveCtlPosSetter(x, which, value, old);
    }
}

extern "C" {

// Stored bounds include the offsets of the enclosing views, so left and top have them taken off
// again: a stored left of 45 under an offset of 30 reads as 15. Sizes need no conversion.
OMBRIX_API int32_t ctlPosGetter(RuntimeObject* object, intptr_t which)
{
    if (!object) return 0;
    RuntimeControl* control = Control(object);
    const Rect& r = control->mBounds;
    int32_t dh = 0, dv = 0;
    switch (which) {
    case 0: EnclosingViewOffset(control->mWindow, dh, dv); return r.left - dh;
    case 1: EnclosingViewOffset(control->mWindow, dh, dv); return r.top - dv;
    case 2: return r.right - r.left;
    case 3: return r.bottom - r.top;
    default: return 0;
    }
}

OMBRIX_API void ctlPosSetter(RuntimeObject* object, intptr_t which, int32_t value)
{
    if (!object || which < 0 || which > 3) return;
    RuntimeControl* control = Control(object);
    if (RuntimeView* container = EmbeddedViewOf(control)) {
        // The container's bounds are relative to its parent view, so it takes the value as given,
        // before the offset is added below. In full screen the bounds are stored but the window is
        // not moved.
        ApplyPosition(container->mBounds, int32_t(which), value);
        RuntimeViewWindow* window = container->mImp;
        if (window && !container->mFullScreen) {
            const Rect& b = container->mBounds;
            if (which < 2) window->MoveWindow(b.left, b.top, true);
            else window->SizeWindow(b.right - b.left, b.bottom - b.top, true);
        }
    }
    int32_t dh = 0, dv = 0;
    EnclosingViewOffset(control->mWindow, dh, dv);
    if (which == 0) value += dh;
    if (which == 1) value += dv;
    // This copy has to come before ApplyPosition: the delta for the inner controls and the test
    // for a change both compare with it.
    const Rect old = control->mBounds;
    ApplyPosition(control->mBounds, int32_t(which), value);
    RecursiveCtlPosSetter(control, int32_t(which), value, old);
    if (SameRect(old, control->mBounds) || !control->mImp) return;
    if (which >= 2) control->mImp->ResizePane(&control->mBounds, false);
    else control->mImp->MovePane(control->mBounds, true);
}

OMBRIX_API void RuntimeControlMove(RuntimeObject* object, int32_t left, int32_t top, int32_t width, int32_t height)
{
    if (!object) return;
    RuntimeControl* control = Control(object);
    if (RuntimeView* container = EmbeddedViewOf(control)) {
        // A container goes through WindowMove with unshifted coordinates, and nothing below this
        // branch runs for it.
        WindowMove(&container->header, left, top, width, height);
        return;
    }
    int32_t dh = 0, dv = 0;
    EnclosingViewOffset(control->mWindow, dh, dv);
    left += dh;
    top += dv;
    const Rect old = control->mBounds;
    // Rect takes top, left, bottom, right. The far edges are summed in 64 bits, so a huge width
    // saturates and does not overflow.
    control->mBounds = Rect{Sat16(top), Sat16(left), Sat16(int64_t(top) + height), Sat16(int64_t(left) + width)};
    // One pass for each axis. The clamped edges are passed, not the requested ones, so inner
    // controls travel exactly as far as this control did.
    RecursiveCtlPosSetter(control, 0, control->mBounds.left, old);
    RecursiveCtlPosSetter(control, 1, control->mBounds.top, old);
    if (!control->mImp) return;
    const Rect& b = control->mBounds;
    // An unchanged size needs only a move; otherwise ResizePane gets the complete new bounds,
    // position included.
    if (b.right - b.left == old.right - old.left && b.bottom - b.top == old.bottom - old.top)
        control->mImp->MovePane(b, false);
    else
        control->mImp->ResizePane(&b, false);
}

OMBRIX_API int32_t RuntimeControlDefaultHeight(RuntimeObject* object)
{
    return object ? Control(object)->mBounds.bottom - Control(object)->mBounds.top : 0;
}

} // extern "C"
