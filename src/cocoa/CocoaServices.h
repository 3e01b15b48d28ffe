// What the Cocoa layer needs of subsystems that are built later: the serial
// ports and sockets (the idle step), start-up, the
// Application class and the windows. Each hook is null until its owner
// exists, and the step that needs it is skipped; the owner's work replaces
// the hook with a direct call.
#pragma once

struct Window;

namespace platform::objc {
class Object;
}

struct CocoaServices {
    // Idle step.
    void (*runFireSerial)() = nullptr;       // the serial ports' pending events
    void (*netIdle)(int flag) = nullptr;     // one pass of socket polling

    // Launch.
    void (*cocoaRuntimeInit)() = nullptr;    // the platform start-up of the runtime
    void (*afterFrameworkInit)() = nullptr;  // the application's start callback
    bool (*frontWindowIsModal)() = nullptr;  // the front non-floating window is a modal runtime window
    void (*enableMenus)(bool modal) = nullptr;
    void (*applicationNewDocument)() = nullptr;  // the App object's NewDocument event

    // Activation: the platform cursor of the App object's MouseCursor, or null.
    platform::objc::Object* (*applicationCursor)() = nullptr;

    // Stopping: the close events of every runtime window.
    void (*fireCloseEvents)() = nullptr;

    // The runtime Window whose platform window this is, or null.
    Window* (*windowForPlatformWindow)(platform::objc::Object* window) = nullptr;
};

CocoaServices& GetCocoaServices();
