// The platform half of a window pane: the native window behind it. The
// window pane makes one when it is constructed (through the window services'
// factory, which the platform layer installs) and owns it. Without a
// platform layer (the windows layer on its own, as in its tests) a window
// gets a DetachedWindowImp, which keeps the native state in memory.
// Geometry is the 16-bit top-left Rect of global coordinates.
#pragma once

#include <cstdint>

#include "core/util/Rect.h"
#include "text/String.h"

struct Window;
struct DragItemObject;
namespace platform::objc {
class Object;
}

class WindowImp {
public:
    virtual ~WindowImp() = default;

    // ---- Queries
    virtual platform::objc::Object* GetNSWindow() { return nullptr; }
    // The handle the window layer's list and drawer operations use.
    virtual void* GetWindowRef() { return this; }
    virtual bool GetWindowVisible() = 0;
    virtual bool IsActive() = 0;
    virtual bool IsZoomedOut() = 0;
    virtual bool IsMinimized() = 0;
    virtual bool CanMinimize() = 0;
    // The content rectangle in global coordinates.
    virtual Rect getBoundsInScreenCoordinates() = 0;

    // ---- Window control
    virtual void SelectWindow() = 0;
    virtual void ShowWindow() = 0;
    virtual void HideWindow() = 0;
    virtual void Close() = 0;
    virtual void ZoomOutWindow() = 0;
    virtual void ZoomInWindow() = 0;
    virtual void MiniaturizeWindow() = 0;
    virtual void DeminiaturizeWindow() = 0;
    virtual void Refresh() {}
    virtual void SetAcceptsMouseMovedEvents(bool) {}

    // ---- Appearance
    virtual void SetTitle(const string& title) = 0;
    virtual void SetBackgroundColor(uint32_t colour) = 0;
    virtual void UnsetBackgroundColor() = 0;

    // ---- Geometry: moves the content's top-left to (left, top) keeping the
    // size, or resizes keeping the top-left; `out` gets the new rectangle.
    virtual void SetWindowPosition(Rect* out, int left, int top) = 0;
    virtual void SetWindowSize(Rect* out, int width, int height) = 0;
    virtual void SetWindowResizeLimits() {}
    virtual bool GetLiveResize() { return true; }
    virtual void SetLiveResize(bool) {}

    virtual void startDragOperation(DragItemObject*) {}
    virtual void hasFinishedOpen() {}
};

// The arguments a window pane makes its platform half with.
struct WindowImpRequest {
    Window* window;
    string title;
    Rect bounds;  // content, global
    int32_t type;  // as given to the window, before it is stored
    bool closeBox;
    bool resizable;
    bool zoomBox;
    bool minimizeBox;
};

// The in-memory platform half: visibility, key window, zoom and
// miniaturize states and the bounds, with the order of the windows that
// have one, front first.
WindowImp* MakeDetachedWindowImp(const WindowImpRequest& request);
// The detached windows, front to back (their window panes).
void ForEachDetachedWindow(bool (*visit)(Window* window, void* refcon), void* refcon);
