// The entry points of the platform application that the runtime calls:
// create the application, run and stop its loop, dispatch the kept event,
// take one modal step, find the front window.
#pragma once

struct Window;

// Creates the shared application, an OXNSApplication.
void InitCocoa();
// Runs the shared application's loop; returns when it stops.
void RunCocoaEventLoop();
// Asks the shared application to stop (stop: with itself as sender).
void TerminateCocoa();
// Dispatches the kept event; what sendEvent: runs under the exception handling.
void CocoaHandleEvents();
// One step of a runtime modal loop: with wait set, the innermost modal
// session's loop or, when it is running already or there is none, the next
// event of any kind (waiting without limit) dispatched; with wait clear,
// one idle step. The first argument is not used.
void CIModalEvents(unsigned char ignored, unsigned char wait);
// The runtime Window of the application's main window, or null.
Window* CIFrontNonFloatingWindow();

// The data1 of the wake-up event, the four characters 'wake'.
constexpr long kWakeUpEventKind = 0x77616B65;
// Posts an application-defined wake-up event to the main run loop's queue
// (from any thread); its dispatch does nothing but is followed by the idle step.
void CIPostWakeUp();
