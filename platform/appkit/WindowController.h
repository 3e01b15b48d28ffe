// Window controllers ("NSWindowController"): keep a window (retained) and
// show or close it on request.
#pragma once

#include "platform/appkit/Window.h"

namespace platform::appkit {

class WindowController : public objc::Object {
    OX_OBJC_CLASS(WindowController, objc::Object)
public:
    Window* window() const { return window_.get(); }
    void setWindow(Window* window) { window_ = objc::Ref<Window>::Retain(window); }
    // Brings the window to the front and makes it key.
    virtual void showWindow(objc::Object* sender);
    virtual void close();

protected:
    // "initWithWindow:".
    explicit WindowController(Window* window) : window_(objc::Ref<Window>::Retain(window)) {}
    ~WindowController() override = default;

private:
    objc::Ref<Window> window_;
};

} // namespace platform::appkit
