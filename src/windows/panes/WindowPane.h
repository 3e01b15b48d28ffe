// The least of the window pane that the pane tree stands on: the top of a
// tree, with the window's focus pane, its tab-order list of the panes
// embedded directly in it, its window type and activation. The window
// subsystem's Window builds on this.
#pragma once

#include <vector>

#include "windows/panes/SubPane.h"

class WindowImp;

struct Window : SubPane {
    explicit Window(Rect contentBounds, int32_t windowType = 0)
        : SubPane(nullptr, -1, contentBounds), mWindowType(windowType)
    {
    }

    bool IsWindow() override { return true; }
    // Active windows deliver focus at once; inactive ones only record it.
    bool IsActiveWindow() const { return mActive; }

    // Starts a drag made by the program through the platform window; the
    // window server of the windows subsystem does it, the base does nothing.
    virtual void StartDragOperation(DragItemObject* item) {}

    void AddToTabOrder(SubPane* pane);
    // Removes the pane; answers the position it had, -1 when absent.
    int RemoveFromTabOrder(SubPane* pane);
    void InsertInTabOrder(SubPane* pane, int position);

    // ---- What the window controller reports of the native window. The
    // base records state or does nothing; the language's windows fire
    // their events from overrides.
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    // (x, y) in content coordinates.
    virtual void MouseMoved(int x, int y) {}
    virtual void Moved() {}
    // The proposed frame of a resize in progress, global coordinates.
    virtual void Resizing(Rect) {}
    virtual void Resized() {}
    // Narrows the resize limits: top and left the minimum height and width,
    // bottom and right the maximum.
    virtual void RestrictSize(Rect& limits) {}
    // True keeps the window open.
    virtual bool CloseBoxClicked() { return false; }
    virtual void Minimize() { SetMinimized(true); }
    virtual void SetMinimized(unsigned char minimized) { mMinimized = minimized != 0; }
    virtual void Maximize() { SetMaximized(true); }
    virtual void SetMaximized(unsigned char maximized) { mMaximized = maximized != 0; }
    virtual void Restore()
    {
        SetMinimized(false);
        SetMaximized(false);
    }
    // Modal dialogs (types 2, 3 and 5).
    virtual bool IsModal() { return mWindowType == 2 || mWindowType == 3 || mWindowType == 5; }
    // A window of the compiled application.
    virtual bool IsRuntimeWindow() { return false; }
    virtual void ZoomBoxClicked() { ZoomWindow(); }
    virtual void ZoomWindow() {}

    // The platform half, nil when none is installed.
    WindowImp* GetWindowImp() const { return mWindowImp; }

    // The help record its help tags show, nil when none.
    HelpContentRecord* mWindowHelpContent = nullptr;
    SubPane* mFocusPane = nullptr;
    std::vector<SubPane*> mTabOrder;
    int32_t mWindowType;
    // Owned; made by the window's constructor through WindowImpServices.
    WindowImp* mWindowImp = nullptr;
    bool mMaximized = false;
    bool mMinimized = false;
    int32_t mLayer = 0;
    // The parent of a sheet or drawer.
    Window* mParentWindow = nullptr;
    // -1 default, 0 top, 1 bottom, 2 right, 3 left.
    int32_t mDrawerFacing = 2;
    // -1 centred, -2 leading end, -3 trailing end, 0 or more pixels from the leading end.
    int32_t mDrawerOffset = -2;
    // Set while a global floating window (type 9) holds the focus.
    static bool mGFWFocus;
};
