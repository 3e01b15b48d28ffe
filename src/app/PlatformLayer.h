// The operations of the platform layer that the application core calls.
// The Cocoa layer (src/cocoa) installs them when the library loads; each is
// null until then, and the call that needs it does nothing.
#pragma once

struct Window;

struct PlatformLayer {
    // Runs the platform application's run loop until it is stopped.
    void (*runEventLoop)() = nullptr;
    // Asks the platform application to stop its run loop.
    void (*terminate)() = nullptr;
    // One step of a library modal loop (the first flag is not used).
    void (*modalEvents)(unsigned char ignored, unsigned char wait) = nullptr;
    // The Window of the platform's front non-floating window, or null.
    Window* (*frontNonFloatingWindow)() = nullptr;
    // Posts an application-defined wake-up event to the main event queue, so
    // that the run loop dispatches once more and runs its idle step. Safe to
    // call from any thread.
    void (*postWakeUp)() = nullptr;
    // Watches the descriptor in the main run loop's wait: when it becomes
    // readable, the action runs once on the loop's thread, and again only
    // after armDescriptor has been called for it. Safe from any thread.
    void (*watchDescriptor)(int fd, void (*action)()) = nullptr;
    void (*armDescriptor)(int fd) = nullptr;
    void (*unwatchDescriptor)(int fd) = nullptr;
};

PlatformLayer& GetPlatformLayer();
