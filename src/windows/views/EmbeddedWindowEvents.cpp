// The events an EmbeddedWindowControl implements: each goes on to the
// container it stands for. A control without its container is reported
// and does nothing.
#include <ombrix/canvas.h>

#include "core/util/Assert.h"
#include "core/util/SimpleVector.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/RuntimeView.h"

namespace {

// Returns the container behind a hosting control. A null control and one without a container are
// both reported, and the caller gets nullptr.
RuntimeView* Template(RuntimeObject* control)
{
    RuntimeView* view = control ? reinterpret_cast<EmbeddedWindowControlObject*>(control)->mView : nullptr;
    if (!view)
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/Canvas", 0, "embeddedWindowControl->mTemplateWindow",
                                 nullptr);
    return view;
}

// Calls the container's handler for the row with the container, not the hosting control, as its
// object. The handler is cast to a function type built from R and the argument types, so these
// must match the event's real signature exactly; an int32_t passed as another type would change
// the call. Without a container or a handler the answer is R(), which is false for the bool
// events.
template <class R, class... A>
R Forward(RuntimeObject* control, WindowHookRow row, A... args)
{
    RuntimeView* view = Template(control);
    RuntimeCode code = view ? ViewEvent(view, row) : nullptr;
    if (!code) return R();
    return reinterpret_cast<R (*)(RuntimeObject*, A...)>(code)(&view->header, args...);
}

// The focus events have no row in WindowHookRow, so their handlers are looked up separately and
// not through Forward.
void ForwardFocus(RuntimeObject* control, bool gained)
{
    RuntimeView* view = Template(control);
    if (RuntimeCode code = ContainerFocusEvent(view, gained)) reinterpret_cast<void (*)(RuntimeObject*)>(code)(&view->header);
}

} // namespace

extern "C" {

// Only checks that the container is there. Its Open event is not passed on from here;
// EmbedWithinInternal starts it through FireWindowOpenEvents.
OMBRIX_API void ewcOpen(RuntimeObject* control) { Template(control); }
OMBRIX_API void ewcClose(RuntimeObject* control) { Forward<void>(control, kWindowClose); }
OMBRIX_API void ewcMouseMove(RuntimeObject* control, int32_t x, int32_t y) { Forward<void>(control, kWindowMouseMove, x, y); }
OMBRIX_API void ewcMouseEnter(RuntimeObject* control) { Forward<void>(control, kWindowMouseEnter); }
OMBRIX_API void ewcMouseExit(RuntimeObject* control) { Forward<void>(control, kWindowMouseExit); }
OMBRIX_API void ewcDropObject(RuntimeObject* control, RuntimeObject* item, int32_t action)
{
    Forward<void>(control, kWindowDropObject, item, action);
}
OMBRIX_API bool ewcMouseWheel(RuntimeObject* control, int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    // The container's answer becomes the control's own, and a container without a handler answers
    // false.
    return Forward<bool>(control, kWindowMouseWheel, x, y, dx, dy);
}
OMBRIX_API void ewcPaint(RuntimeObject* control, RuntimeObject* graphics) { Forward<void>(control, kWindowPaint, graphics); }
OMBRIX_API bool ewcMouseDown(RuntimeObject* control, int32_t x, int32_t y)
{
    return Forward<bool>(control, kWindowMouseDown, x, y);
}
OMBRIX_API void ewcMouseDrag(RuntimeObject* control, int32_t x, int32_t y) { Forward<void>(control, kWindowMouseDrag, x, y); }
OMBRIX_API void ewcMouseUp(RuntimeObject* control, int32_t x, int32_t y) { Forward<void>(control, kWindowMouseUp, x, y); }
OMBRIX_API bool ewcKeyDown(RuntimeObject* control, stringStorage* key) { return Forward<bool>(control, kWindowKeyDown, key); }
OMBRIX_API void ewcGotFocus(RuntimeObject* control) { ForwardFocus(control, true); }
OMBRIX_API void ewcLostFocus(RuntimeObject* control) { ForwardFocus(control, false); }

OMBRIX_API void ewcEnableMenuItems(RuntimeObject* control)
{
    RuntimeView* view = Template(control);
    // A container that shares the keyboard does nothing here, as it takes part in its window's
    // handling. One that accepts the focus asks its own group of views.
    if (!view || view->mSharesKeyboard) return;
    SimpleVector<RuntimeView*> views;
    FindViewsWhichShareKeyboard(view, views);
    // Runs from the last view to the first. The test comes before the decrement, so three views
    // give 2, 1, 0 and an empty list gives no pass, without the unsigned index wrapping inside the
    // loop.
    for (uint32_t i = views.size(); i-- > 0;) FireViewEvent(views[i], kWindowEnableMenuItems);
}

} // extern "C"
