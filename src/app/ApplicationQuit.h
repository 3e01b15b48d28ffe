// The quit sequence: whether the application may quit, and the two ways a
// permitted quit goes on. Also the App object's UnhandledException event,
// during which a quit stops the main loop instead of raising.
#pragma once

#include <cstdint>

#include <ombrix/filespec.h>

struct RuntimeObject;
struct Window;
struct RuntimeView;

// The menu items of built-in classes that Apple events run.
enum class StandardMenuItem { Quit, Preferences };

// What the Application class needs of the windows, the event layer and the
// platform cursor. The windows subsystem installs them when it is built;
// each is null until then and its step is skipped.
struct ApplicationServices {
    // The parent window of the frontmost sheet that has one, or null.
    Window* (*frontSheetParent)() = nullptr;
    void (*selectWindow)(Window* window) = nullptr;
    // Calls the callback for each window of the platform window list, front
    // to back, until it answers false; answers false when stopped early.
    bool (*iterateRuntimeWindowList)(bool (*callback)(Window* window, void* refcon), void* refcon) = nullptr;
    // Whether the platform window is one of the library's ("RuntimeViewWindow").
    bool (*isRuntimeViewWindow)(Window* window) = nullptr;
    RuntimeView* (*windowView)(Window* window) = nullptr;
    // Closes a window's view, firing its close events; true when the close was cancelled.
    bool (*unifiedClose)(RuntimeView* view, bool quitting) = nullptr;

    // Makes a MouseCursor object's platform cursor current; false when it has none.
    bool (*showCursor)(RuntimeObject* cursor) = nullptr;
    // Sets the platform cursor for the mouse's position and state.
    void (*resetPlatformCursor)() = nullptr;

    // The tick time stamp of the pumped event being handled; false when there is none.
    bool (*pumpedEventTicks)(uint32_t* ticks) = nullptr;

    // The menu item of the built-in Quit or Preferences class in the
    // installed menu bar, with a reference for the caller; null when there is
    // no menu bar or no such item.
    RuntimeObject* (*standardMenuItem)(StandardMenuItem which) = nullptr;
    // Runs a menu item as if the user had chosen it.
    void (*runMenuItem)(RuntimeObject* item) = nullptr;
    // A new FolderItem (one reference) for the file specification; null
    // when none can be made. Installed by the files subsystem.
    RuntimeObject* (*folderItemFromSpec)(const FSSpec& spec) = nullptr;
    // The file specification of a FolderItem; leaves the record alone for
    // an item without one. Installed by the files subsystem.
    void (*folderItemSpec)(RuntimeObject* item, FSSpec* spec) = nullptr;
};

ApplicationServices& GetApplicationServices();

// True when the application may quit: no App object, or no sheet shown,
// CancelClose not answering True and every window closed. Removes the tray
// items when it answers true.
bool TestApplicationQuit();

// Fires CancelClose on the App object; false when it does not implement it.
bool FireApplicationCancelCloseEvent();

// Offers an exception to the App object's UnhandledException event: a
// ThreadEndException counts as handled, an EndException does not; an
// exception raised while the event runs is not offered again.
bool TryApplicationUnhandledException(RuntimeObject* error);
// Whether the UnhandledException event is running.
bool InApplicationUnhandledEvent();

// The tick time stamp of the event being handled.
uint32_t GetCurrentEventTimeInTicks();
