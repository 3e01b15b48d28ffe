// One entry of the application controller's stack of modal sessions: the
// window, the session handle, and whether the session's loop has started.
#pragma once

#include "platform/appkit/Application.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

class OXModalSessionNode final : public platform::objc::Object {
    OX_OBJC_CLASS(OXModalSessionNode, platform::objc::Object)
public:
    // Retains the window; not running.
    OXModalSessionNode(platform::appkit::ModalSession session, platform::objc::Object* window);

    platform::objc::Object* window() const { return mWindow.get(); }
    platform::appkit::ModalSession session() const { return mSession; }
    // Set when runOXModalSession starts running the session; never cleared.
    bool running() const { return mRunning; }
    void setRunning(bool running) { mRunning = running; }

private:
    platform::objc::Ref<platform::objc::Object> mWindow;
    platform::appkit::ModalSession mSession;
    bool mRunning = false;
};
