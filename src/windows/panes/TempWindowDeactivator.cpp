/*
 * Looks the window up before deactivating it, because an inactive front window is ignored, and
 * holds it through a watcher; the focus is then cleared whether or not a window was found.
 */
#include "windows/panes/TempWindowDeactivator.h"

#include "app/EventFocus.h"
#include "app/PlatformLayer.h"
#include "windows/panes/WindowPane.h"

namespace {

Window* ActiveFrontWindow()
{
    auto front = GetPlatformLayer().frontNonFloatingWindow;
    Window* window = front ? front() : nullptr;
    return window && window->IsActiveWindow() ? window : nullptr;
}

} // namespace

TempWindowDeactivator::TempWindowDeactivator() : mWindow(ActiveFrontWindow())
{
    if (auto* window = static_cast<Window*>(mWindow.pane)) window->Deactivate();
    if (GetFocusPane(false)) SetFocusPane(nullptr);
}

Window* TempWindowDeactivator::Deactivated() const { return static_cast<Window*>(mWindow.pane); }
