/*
 * Puts a window where a user would drag it, either through the headless server's events or by a
 * direct call on the platform half.
 */
#include "tests/windows/WindowBackends.h"

#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/Window.h"
#include "windows/panes/WindowPane.h"

namespace window_test {

void PersonMoves(Window* window, int left, int top)
{
    if (platform::appkit::Window* native = window->GetWindowImp()->GetNSWindow()) {
        // Holds only while the installed server is a HeadlessWindowServer.
        auto& server = static_cast<platform::appkit::HeadlessWindowServer&>(platform::appkit::TheWindowServer());
        server.UserMove(native->ServerWindow(), {double(left), double(top)});
        platform::appkit::DeliverServerEvents();
        return;
    }
    Rect out;
    window->GetWindowImp()->SetWindowPosition(&out, left, top);
}

} // namespace window_test
