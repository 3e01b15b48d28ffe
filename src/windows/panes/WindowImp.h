// What a window pane asks of its native window: the platform half that the
// pane creates in its constructor and owns. The Cocoa layer provides it
// (WindowImpCocoa, made through WindowImpServices); a pane made while no
// platform half is installed has none and does without.
//
// Geometry crosses this interface as the portable 16-bit Rect with the
// origin at the top left of the main screen.
#pragma once

#include <cstdint>

#include "core/util/Rect.h"
#include "text/String.h"

struct Window;
struct DragItemObject;

namespace platform::appkit {
class Window;
class View;
} // namespace platform::appkit
namespace platform::objc {
class Object;
}

// The handle the legacy window layer (window lists, sheets, drawers,
// layers) works on: the native window.
using WindowRef = platform::appkit::Window*;

class WindowImp {
public:
    virtual ~WindowImp() = default;

    // ---- Queries
    virtual platform::appkit::Window* GetNSWindow() = 0;
    // The window controller (an OXWindowController).
    virtual platform::objc::Object* GetController() = 0;
    virtual WindowRef GetWindowRef() = 0;
    virtual platform::appkit::View* GetContentView() = 0;
    // The native window is on screen.
    virtual bool GetWindowVisble() = 0;
    // It is the key window.
    virtual bool IsActive() = 0;
    // It is zoomed.
    virtual bool IsZoomedOut() = 0;
    virtual bool IsMinimized() = 0;
    // Its style has a minimize box.
    virtual bool CanMinimize() = 0;
    // The content's bounds, origin 0,0.
    virtual Rect getBounds() = 0;
    // The content rectangle in global coordinates.
    virtual Rect getBoundsInScreenCoordinates() = 0;

    // ---- Window control
    // Begins a modal session or a sheet, or brings the window to the front
    // and makes it key, after the pane's type.
    virtual void SelectWindow() = 0;
    virtual void ShowWindow() = 0;
    virtual void MakeSureWindowsAreShown() = 0;
    virtual void HideWindow() = 0;
    virtual void Close() = 0;
    virtual void ZoomOutWindow() = 0;
    virtual void ZoomInWindow() = 0;
    virtual void MiniaturizeWindow() = 0;
    virtual void DeminiaturizeWindow() = 0;
    // Draws the window at once.
    virtual void Refresh() = 0;
    virtual void SetAcceptsMouseMovedEvents(unsigned char accept) = 0;

    // ---- Appearance
    virtual void SetTitle(const string& title) = 0;
    // colour is 0x00RRGGBB.
    virtual void SetBackgroundColor(unsigned long colour) = 0;
    virtual void UnsetBackgroundColor() = 0;

    // ---- Geometry: out receives the new content rectangle, global coordinates.
    virtual void SetWindowPosition(Rect* out, int left, int top) = 0;
    virtual void SetWindowSize(Rect* out, int width, int height) = 0;
    // 64 by 64 to 3200 by 3200, through the pane's RestrictSize.
    virtual void SetWindowResizeLimits() = 0;

    // ---- Drags and opening
    virtual void startDragOperation(DragItemObject* item) = 0;
    // The window's Open events have run: activation and drawing may start.
    virtual void hasFinishedOpen() = 0;
};

// The arguments a window pane makes its platform half with.
struct WindowImpRequest {
    Window* window;
    string title;
    Rect bounds;   // content, global
    int32_t type;  // as given to the window, before it is stored
    bool closeBox;
    bool resizable;
    bool zoomBox;
    bool minimizeBox;
};

// The platform half of a pane made while no platform layer is installed
// (the windows layer on its own, as in its tests): the native window's
// state kept in memory, with the order of these windows, front first, and
// the key window, which follows selection.
WindowImp* MakeDetachedWindowImp(const WindowImpRequest& request);
// The detached windows' panes, front to back, until visit answers false.
void ForEachDetachedWindow(bool (*visit)(Window* window, void* refcon), void* refcon);
