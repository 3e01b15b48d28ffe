/*
 * Reads and changes the focus and capture panes stored in the environment queue, and tells the
 * panes through optional window-service callbacks. Those callbacks can call back into these
 * functions, so state is cleared before the old pane hears of a change.
 */
#include "app/EventFocus.h"

#include "app/EventQueue.h"
#include "app/WindowServices.h"
#include "core/util/Assert.h"
#include "platform/appkit/InputState.h"

namespace appkit = platform::appkit;

namespace {

PumpedEventQueue* Layer()
{
    PumpedEventQueue* layer = EnvironmentQueue();
    OX_CHECK_TEXT(layer, "target");
    return layer;
}

} // namespace

SubPane* GetFocusPane(bool publicPane)
{
    PumpedEventQueue* layer = EnvironmentQueue();
    SubPane* pane = layer ? layer->mFocusPane : nullptr;
    auto publicOf = GetWindowServices().publicFocusPane;
    if (publicPane && pane && publicOf) return publicOf(pane);
    return pane;
}

Window* SetFocusPane(SubPane* pane)
{
    PumpedEventQueue* layer = Layer();
    if (!layer) return nullptr;
    const WindowServices& services = GetWindowServices();
    // Counts each call, even one that names the current pane. If this call makes the count 8 and
    // the old pane's callback sets another focus, the count becomes 9 and this call no longer
    // installs its pane.
    const int32_t change = ++layer->mFocusChanges;
    if (pane != layer->mFocusPane) {
        SubPane* old = layer->mFocusPane;
        layer->mFocusPane = nullptr;
        if (old && services.paneLostFocus) services.paneLostFocus(old);
        // The count is needed besides the null test: a nested call that set the focus to nil also
        // leaves mFocusPane null.
        if (!layer->mFocusPane && layer->mFocusChanges == change) {
            layer->mFocusPane = pane;
            if (pane && services.paneGainedFocus) services.paneGainedFocus(pane);
        }
        layer->mFocusChanged = true;
    }
    return pane && services.recordWindowFocus ? services.recordWindowFocus(pane) : nullptr;
}

void ClearFocusDeferred()
{
    if (PumpedEventQueue* layer = EnvironmentQueue()) layer->mClearFocusDeferred = true;
}

void CaptureMouse(SubPane* pane)
{
    PumpedEventQueue* layer = EnvironmentQueue();
    if (!layer) return;
    if (SubPane* old = layer->mCapturePane) {
        // Cleared first, so the old pane's callback already finds no capture.
        layer->mCapturePane = nullptr;
        if (auto clear = GetWindowServices().clearCapture) {
            const appkit::Point mouse = appkit::CurrentMouseLocation();
            clear(old, int(mouse.x), int(mouse.y));
        }
    }
    layer->mCapturePane = pane;
    layer->mButtonState = uint32_t(appkit::PressedMouseButtons());
}

void ReleaseMouse() { CaptureMouse(nullptr); }

SubPane* GetCaptureMouse()
{
    PumpedEventQueue* layer = EnvironmentQueue();
    return layer ? layer->mCapturePane : nullptr;
}

bool AnyCaptureMouse() { return appkit::PressedMouseButtons() != 0 && GetCaptureMouse(); }
