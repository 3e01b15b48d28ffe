/*
 * Turns windows and focus panes into owners of menu handlers, each an object header paired with
 * that object's handler map. Questions about a window go through ViewOf, so one that is not a
 * RuntimeViewWindow, or that hosts no view, gives an empty answer and not an error. Owner lists
 * are appended to, in the order FindViewsWhichShareKeyboard collects the views.
 */
#include "windows/menus/MenuOwners.h"

#include "app/ApplicationQuit.h"
#include "app/PlatformLayer.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/RuntimeView.h"
#include "windows/views/RuntimeViewWindow.h"

namespace {

RuntimeView* ViewOf(Window* window)
{
    auto* runtime = dynamic_cast<RuntimeViewWindow*>(window);
    return runtime ? runtime->View() : nullptr;
}

void OwnersSharing(RuntimeView* view, std::vector<MenuHandlerOwner>& out)
{
    SimpleVector<RuntimeView*> views;
    FindViewsWhichShareKeyboard(view, views);
    for (uint32_t i = 0; i < views.size(); ++i)
        out.push_back({&views[i]->header, views[i]->mMenuHandlers});
}

} // namespace

Window* MenuFrontWindow()
{
    auto front = GetPlatformLayer().frontNonFloatingWindow;
    return front ? front() : nullptr;
}

bool MenuWindowTakesPart(Window* window) { return ViewOf(window) != nullptr; }

void MenuKeyboardOwners(Window* window, std::vector<MenuHandlerOwner>& out)
{
    if (RuntimeView* view = ViewOf(window)) OwnersSharing(view, out);
}

bool MenuFocusControlOf(SubPane* pane, MenuFocusControl& out)
{
    RuntimeControl* control = pane ? pane->mRunControl : nullptr;
    if (!control) return false;
    out.control = {&control->header, control->mMenuHandlers};
    if (RuntimeView* container = EmbeddedViewOf(control)) {
        out.isContainer = true;
        // A container that shares its parent's keyboard only sets isContainer; its owners are not
        // listed in shared, because the window's own list is the one that covers a shared
        // keyboard.
        out.ownKeyboard = !container->mSharesKeyboard;
        if (out.ownKeyboard) OwnersSharing(container, out.shared);
    }
    return true;
}

void FireWindowEnableMenuItems(Window* window)
{
    RuntimeView* view = ViewOf(window);
    if (!view) return;
    SimpleVector<RuntimeView*> views;
    FindViewsWhichShareKeyboard(view, views);
    // The index is signed so that the countdown can end at -1, which is also where it starts when
    // no view was collected.
    for (long i = long(views.size()) - 1; i >= 0; --i)
        if (views[uint32_t(i)]->mSharesKeyboard && views[uint32_t(i)]->mVisible)
            FireViewEvent(views[uint32_t(i)], kWindowEnableMenuItems);
}

RuntimeObject* FrontWindowMenuBar()
{
    auto iterate = GetApplicationServices().iterateRuntimeWindowList;
    if (!iterate) return nullptr;
    RuntimeObject* bar = nullptr;
    iterate(
        [](Window* window, void* refcon) {
            RuntimeView* view = ViewOf(window);
            if (!view || !window->mVisible) return true;
            const int32_t type = window->mWindowType;
            // Answering true moves on to the next window. The first window to pass both tests ends
            // the walk even when its mMenuBar is null.
            if (type == 1 || type == 7 || type == 9 || type == 12) return true;
            *static_cast<RuntimeObject**>(refcon) = view->mMenuBar;
            return false;
        },
        &bar);
    // This reference belongs to the caller, who has to release it.
    RuntimeLockObject(bar);
    return bar;
}
