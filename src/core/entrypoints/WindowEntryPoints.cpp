// The windows and the keyboard focus for compiled code: the open windows
// front to back, a window's platform window, the focus, and whether the
// click being handled is a contextual-menu click; each reaches the windows
// and controls through the neighbour services.
#include <ombrix/globals.h>

#include "core/entrypoints/NeighbourServices.h"

namespace {

NeighbourServices& Services() { return GetNeighbourServices(); }

// Visits the library's open windows, front to back.
template <typename Visit>
void ForEachWindow(Visit&& visit)
{
    if (!Services().forEachWindow) return;
    Services().forEachWindow(
        [](RuntimeObject* window, void* refcon) { return (*static_cast<Visit*>(refcon))(window); }, &visit);
}

} // namespace

extern "C" OMBRIX_API int32_t getWindowCount(void)
{
    int32_t count = 0;
    ForEachWindow([&](RuntimeObject*) {
        ++count;
        return true;
    });
    return count;
}

extern "C" OMBRIX_API RuntimeObject* getWindow(int32_t index)
{
    RuntimeObject* found = nullptr;
    if (index < 0) return nullptr;
    int32_t i = 0;
    ForEachWindow([&](RuntimeObject* window) {
        if (i++ != index) return true;
        found = window;
        return false;
    });
    RuntimeLockObject(found);
    return found;
}

extern "C" OMBRIX_API void* WindowToWindowPtr(RuntimeObject* window)
{
    return Services().windowHandle && window ? Services().windowHandle(window) : nullptr;
}

extern "C" OMBRIX_API void formSetFocus(RuntimeObject* control)
{
    if (!control) return;
    void* pane = Services().paneOfControl ? Services().paneOfControl(control) : nullptr;
    if (pane) {
        if (Services().setFocusPane) Services().setFocusPane(pane);
    } else if (Services().setControlFocus) {
        Services().setControlFocus(control);
    }
}

extern "C" OMBRIX_API void clearFocus(void)
{
    if (Services().invalidateFocus) Services().invalidateFocus();
}

extern "C" OMBRIX_API bool IsCMMClick(void) { return Services().isContextualClick && Services().isContextualClick(); }
