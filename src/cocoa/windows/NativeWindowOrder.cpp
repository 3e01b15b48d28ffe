/*
 * Finds the pane behind a native window through the controller that is its delegate, and walks
 * those panes front to back for a callback.
 */
#include "cocoa/windows/NativeWindowOrder.h"

#include <algorithm>
#include <vector>

#include "cocoa/windows/OXWindowController.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"

namespace appkit = platform::appkit;

Window* PaneOfNativeWindow(platform::objc::Object* window)
{
    auto* native = dynamic_cast<appkit::Window*>(window);
    auto* controller = native ? dynamic_cast<OXWindowController*>(native->delegate()) : nullptr;
    return controller ? controller->oxWindow() : nullptr;
}

void ForEachNativeWindowFrontToBack(bool (*visit)(Window* window, void* refcon), void* refcon)
{
    std::vector<appkit::Window*> order;
    for (appkit::ServerWindowId id : appkit::TheWindowServer().ZOrder())
        if (appkit::Window* w = appkit::Window::ForServerWindow(id)) order.push_back(w);
    // Adds the windows the server's order lacks; the search keeps one already listed from being
    // visited twice.
    for (appkit::Window* w : appkit::Window::AllWindows())
        if (std::find(order.begin(), order.end(), w) == order.end()) order.push_back(w);
    // The panes are taken first: a visit may close windows.
    std::vector<Window*> panes;
    // Windows without such a controller have no pane and are passed over, so the callback does not
    // get null.
    for (appkit::Window* w : order)
        if (Window* pane = PaneOfNativeWindow(w)) panes.push_back(pane);
    for (Window* pane : panes)
        if (!visit(pane, refcon)) return;
}
