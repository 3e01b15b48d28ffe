// What compiled code asks of a control's pane (redraw, invalidate, draw
// into a Graphics, focus, the drop types it accepts, a new drag item) and
// the pane's mouse tracking reaching the control's events.
#include <ombrix/windows.h>

#include "graphics/language/RuntimeGraphics.h"
#include "windows/controls/RectControl.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/drags/DragItem.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeView.h"
#include "windows/views/RuntimeViewWindow.h"

namespace {

// Gives null both for a null object and for a control without a pane, so the requests below turn
// into no-ops in either case. The class is not checked.
SubPane* PaneOf(RuntimeObject* object)
{
    return object ? reinterpret_cast<RuntimeControl*>(object)->mImp : nullptr;
}

// Takes a rectangle relative to the pane's top left corner. For a pane at left 100, x 5 and width
// 20 invalidate 105 to 125. Unlike InvalidateVisible, it does not test visibility itself.
void InvalidateRelative(RuntimeObject* object, int32_t x, int32_t y, int32_t width, int32_t height, bool erase,
                        bool now)
{
    SubPane* pane = PaneOf(object);
    if (!pane) return;
    const int32_t left = pane->mBounds.left + x, top = pane->mBounds.top + y;
    pane->InvalidatePaneRect(int(left), int(top), int(left + width), int(top + height), erase);
    // The refresh has to follow the invalidation, so that the new area is part of what gets
    // redrawn.
    if (now) pane->TriggerRefresh();
}

void InvalidateVisible(RuntimeObject* object, bool erase, bool now)
{
    SubPane* pane = PaneOf(object);
    // Both tests are needed: mVisible is the control's own flag, while the pane answers for its
    // actual state. If either says no, neither the invalidation nor the refresh happens.
    if (!pane || !reinterpret_cast<RuntimeControl*>(object)->mVisible || !pane->IsTrulyVisible()) return;
    pane->InvalidatePane(erase);
    if (now) pane->TriggerRefresh();
}

} // namespace

extern "C" {

OMBRIX_API void RuntimeControlRefresh(RuntimeObject* control, bool erase) { InvalidateVisible(control, erase, true); }

OMBRIX_API void RuntimeControlInvalidate(RuntimeObject* control, bool erase)
{
    InvalidateVisible(control, erase, false);
}

OMBRIX_API void RuntimeControlRefreshRect(RuntimeObject* control, int32_t x, int32_t y, int32_t width,
                                          int32_t height, bool erase)
{
    InvalidateRelative(control, x, y, width, height, erase, true);
}

OMBRIX_API void RuntimeControlInvalidateRect(RuntimeObject* control, int32_t x, int32_t y, int32_t width,
                                             int32_t height, bool erase)
{
    InvalidateRelative(control, x, y, width, height, erase, false);
}

OMBRIX_API void RuntimeControlDrawInto(RuntimeObject* control, RuntimeObject* graphics, int32_t left, int32_t top)
{
    SubPane* pane = PaneOf(control);
    Graphics* context = ContextOf(graphics);
    // This test also protects the GetOffset call below, which uses the graphics object without a
    // check of its own.
    if (!pane || !context) return;
    int x = 0, y = 0;
    reinterpret_cast<RuntimeGraphics*>(graphics)->GetOffset(x, y);
    // The offset of the Graphics is added to the requested place: left 10 with an offset of 4
    // draws at 14.
    pane->DrawIntoOffscreen(context, left + x, top + y);
}

OMBRIX_API void RuntimeSetFocus(RuntimeObject* control)
{
    if (SubPane* pane = PaneOf(control)) pane->SetFocus();
}

// Text is registered under two types, so a drag that offers either one can match.
OMBRIX_API void controlAcceptTextDrop(RuntimeObject* control)
{
    if (SubPane* pane = PaneOf(control)) {
        pane->acceptTypeDrop(string("TEXT"));
        pane->acceptTypeDrop(string("utxt"));
    }
}

OMBRIX_API void controlAcceptPictureDrop(RuntimeObject* control)
{
    if (SubPane* pane = PaneOf(control)) pane->acceptTypeDrop(string("PICT"));
}

OMBRIX_API void controlAcceptFileDrop(RuntimeObject* control, stringStorage* type)
{
    // Files go to a registration of their own, acceptFileDrop, not to the one that the text,
    // picture and data types share.
    if (SubPane* pane = PaneOf(control)) pane->acceptFileDrop(string(type));
}

OMBRIX_API void controlAcceptMacDataDrop(RuntimeObject* control, stringStorage* type)
{
    if (SubPane* pane = PaneOf(control)) pane->acceptTypeDrop(string(type));
}

// Takes a point in the coordinates of the view and returns a new drag item, or null when the
// object is no view, has no window or the item cannot be made.
OMBRIX_API RuntimeObject* createNewDragItem(RuntimeObject* object, int32_t x, int32_t y, int32_t width,
                                            int32_t height)
{
    if (!object || !IsViewObject(object)) return nullptr;
    RuntimeView* view = reinterpret_cast<RuntimeView*>(object);
    RuntimeViewWindow* window = GetRuntimeViewWindow(view);
    if (!window) return nullptr;
    int32_t dh = 0, dv = 0;
    // The constructor wants window coordinates, so the offsets of the enclosing views are added: x
    // 5 in a view offset by 30 is passed as 35, and the 30 is taken off offsetH afterwards. The
    // constructor must run first, because the subtraction adjusts the value it leaves.
    EnclosingViewOffset(view, dh, dv);
    DragItemObject* item = NewDragItem();
    if (!item) return nullptr;
    DragItemConstructorWithWindowPane(item, window, x + dh, y + dv, width, height);
    // The offset is between the global point and the point as given.
    item->offsetH -= dh;
    item->offsetV -= dv;
    return &item->header;
}

// The point counts from the owning view, not from the control, whose bounds are not added. A
// control without a view passes null on and gets null back.
OMBRIX_API RuntimeObject* controlNewDragItem(RuntimeObject* control, int32_t x, int32_t y, int32_t width,
                                             int32_t height)
{
    if (!control) return nullptr;
    RuntimeView* view = reinterpret_cast<RuntimeControl*>(control)->mWindow;
    return createNewDragItem(view ? &view->header : nullptr, x, y, width, height);
}

} // extern "C"

// The result says that there was a control, not that a handler ran: without event code the flag is
// still set and true returned.
bool controlHandleMouseEnter(RuntimeControl* control)
{
    if (!control) return false;
    if (RuntimeCode code = RectControlEvent(control, kRectMouseEnter))
        reinterpret_cast<void (*)(RuntimeObject*)>(code)(&control->header);
    // Set after the event code has run, so during the handler the field still has its earlier
    // value.
    control->mMouseInside = 1;
    return true;
}

bool controlHandleMouseExit(RuntimeControl* control)
{
    if (!control) return false;
    if (RuntimeCode code = RectControlEvent(control, kRectMouseExit))
        reinterpret_cast<void (*)(RuntimeObject*)>(code)(&control->header);
    // As on entry, the flag changes only after the handler returns, and it is cleared even when
    // there is no handler.
    control->mMouseInside = 0;
    return true;
}

bool controlHandleMouseMoved(RuntimeControl* control, int32_t x, int32_t y)
{
    if (!control) return false;
    // The coordinates reach the handler exactly as they were passed in.
    if (RuntimeCode code = RectControlEvent(control, kRectMouseMove))
        reinterpret_cast<void (*)(RuntimeObject*, int32_t, int32_t)>(code)(&control->header, x, y);
    return true;
}

// Here the handler decides the result: its own answer is returned, and false when there is none,
// so the caller can tell whether the wheel was handled.
bool controlHandleMouseWheel(RuntimeControl* control, int32_t x, int32_t y, int32_t deltaX, int32_t deltaY)
{
    RuntimeCode code = RectControlEvent(control, kRectMouseWheel);
    if (!code) return false;
    // The handler gets the point relative to the control: x 130 with bounds starting at 100
    // arrives as 30. The deltas are passed unchanged.
    return reinterpret_cast<bool (*)(RuntimeObject*, int32_t, int32_t, int32_t, int32_t)>(code)(
        &control->header, x - control->mBounds.left, y - control->mBounds.top, deltaX, deltaY);
}

// The pane decides whether it wants move events; without a pane the answer is false.
bool doesTrackMouseMove(RuntimeControl* control) { return control && control->mImp && control->mImp->NeedsMouseMoveEvent(); }
