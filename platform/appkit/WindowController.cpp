/*
 * Keeps one retained window for a controller, passes show and close requests on to it, and
 * registers the methods under their Objective-C selectors.
 */
#include "platform/appkit/WindowController.h"

namespace platform::appkit {

void WindowController::showWindow(objc::Object*)
{
    if (window_) window_->makeKeyAndOrderFront(this);
}

void WindowController::close()
{
    // The extra reference keeps the window alive through close(), even if a notification handler
    // calls setWindow: meanwhile.
    if (objc::Ref<Window> keep = window_) keep->close();
}

OX_OBJC_DEFINE_CLASS(WindowController, "NSWindowController");
OX_OBJC_METHOD(WindowController, "window", &WindowController::window);
OX_OBJC_METHOD(WindowController, "setWindow:", &WindowController::setWindow);
OX_OBJC_METHOD(WindowController, "showWindow:", &WindowController::showWindow);
OX_OBJC_METHOD(WindowController, "close", &WindowController::close);

} // namespace platform::appkit
