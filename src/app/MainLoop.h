// The main loop and the small services around it: running and stopping the
// platform run loop, the library's modal step, the shut-down flag, the
// foreground test, the user-interrupt key test, the front layer, the
// modal window, cursor refresh and the list of deferred drops.
#pragma once

#include <cstdint>

struct Window;
struct RuntimeView;
struct RuntimeControl;
struct DragItemObject;

// Runs the platform run loop and returns when it stops.
void mainloop();

// One step of a library modal loop: with dispatch set, one pass of the
// innermost modal session or, without one, one event fetched (waiting
// without limit) and dispatched; with dispatch clear, one idle step only.
void ModalEvents(unsigned char wait, unsigned char dispatch);

// Sets the shut-down flag and asks the platform run loop to stop.
void SignalShutdown();
bool IsAppShuttingDown();

void SetForeLayer(int32_t layer);
int32_t GetForeLayer();

bool IsApplicationForeground();
bool InBackground();

// Whether a key pressed with the command key is the user-interrupt chord:
// the key that the current keyboard layout, with the modifiers other than
// command, translates to a full stop. Without a layout, the character given.
bool IsCommandStop(uint16_t charCode, uint16_t keyCode, uint32_t modifiers);

// The front non-floating window when it is modal, else null.
Window* GetModalWindow();
// Resets the cursor for the mouse position while the application is in front.
void UpdateMouseCursor();

// Whether the Drag Manager is there (Gestalt 'drag' answers).
bool IsDragManagerInstalled();

void SetApplicationState(int32_t state);
int32_t GetApplicationState();

// A drop queued for later delivery, in order of arrival.
struct DeferredDrop {
    DeferredDrop* next;
    RuntimeView* view;
    RuntimeControl* control;
    DragItemObject* dragItem;
};
DeferredDrop* AddDeferredDrop(RuntimeView* view, RuntimeControl* control, DragItemObject* dragItem);
bool HasDeferredDrop();
DeferredDrop* DeferredDropList();
