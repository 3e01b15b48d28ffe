// The platform half of a window pane: makes the stand-in's native window
// (a Window, or a Panel for the floating kinds) with the style, level and
// shadow of the window type, wraps it in an OXWindowController (its
// delegate, which reports to the pane) and carries out the pane's requests.
//
// The native window made for each type given to the constructor:
//   0, 8        window, titled, normal level; close, minimize honoured
//   1           floating panel, titled utility, floating level
//   2           window, borderless, modal-panel level; resizable only by the zoom box
//   3           window, titled document-modal, modal-panel level
//   4           window, borderless, normal level; zoom box only
//   5           window, borderless, floating level; zoom box only
//   6           window, borderless, normal level, shadow left as it is
//   7           window, utility, floating level; zoom box only
//   9           floating panel, titled utility non-activating, floating level
//   10, 12, >14 window, borderless, normal level
//   11          window, titled textured, normal level
//   13          window, titled, normal level; never a minimize box
//   14          window, borderless, shielding level; zoom box only
// Modal types (2, 3, 5) are selected into a modal session, sheets (10)
// onto their parent, drawers (12) are placed by the legacy window layer.
#pragma once

#include "platform/objc/Object.h"
#include "windows/panes/WindowImp.h"

class OXWindowController;

class WindowImpCocoa final : public WindowImp {
public:
    WindowImpCocoa(Window* window, const string& title, Rect bounds, int32_t type, unsigned char closeBox, int layer,
                   unsigned char resizable, unsigned char zoomBox, unsigned char minimizeBox);
    ~WindowImpCocoa() override;
    WindowImpCocoa(const WindowImpCocoa&) = delete;
    WindowImpCocoa& operator=(const WindowImpCocoa&) = delete;

    // The style mask and level the table above gives a type (AppKit's bits:
    // titled 1, closable 2, miniaturizable 4, resizable 8, utility 16,
    // document-modal 64, non-activating 128, textured 256).
    struct NativeStyle {
        bool panel = false;
        unsigned long styleMask = 0;
        int level = 0;
        bool setShadow = true;
    };
    static NativeStyle StyleForType(int32_t type, unsigned char closeBox, unsigned char resizable,
                                    unsigned char zoomBox, unsigned char minimizeBox);

    // ---- Queries
    platform::appkit::Window* GetNSWindow() override;
    platform::objc::Object* GetController() override;
    OXWindowController* Controller() const { return mController.get(); }
    WindowRef GetWindowRef() override { return GetNSWindow(); }
    platform::appkit::View* GetContentView() override;
    bool GetWindowVisble() override;
    bool IsActive() override;
    bool IsZoomedOut() override;
    bool IsMinimized() override;
    bool CanMinimize() override;
    Rect getBounds() override;
    Rect getBoundsInScreenCoordinates() override;

    // ---- Window control
    void SelectWindow() override;
    void ShowWindow() override;
    void MakeSureWindowsAreShown() override;
    void HideWindow() override;
    void Close() override;
    void ZoomOutWindow() override;
    void ZoomInWindow() override;
    void MiniaturizeWindow() override;
    void DeminiaturizeWindow() override;
    void Refresh() override;
    void SetAcceptsMouseMovedEvents(unsigned char accept) override;

    // ---- Appearance
    void SetTitle(const string& title) override;
    void SetBackgroundColor(unsigned long colour) override;
    void UnsetBackgroundColor() override;

    // ---- Geometry
    void SetWindowPosition(Rect* out, int left, int top) override;
    void SetWindowSize(Rect* out, int width, int height) override;
    void SetWindowResizeLimits() override;

    void startDragOperation(DragItemObject* item) override;
    void hasFinishedOpen() override;

private:
    // The pane's type as it stands now.
    int32_t PaneType() const;
    platform::objc::Ref<OXWindowController> mController;
};

// The legacy window layer's class and kind of the native window of a type
// (classes: 3 modal, 4 movable modal, 5 floating, 6 document, 8 utility,
// 10 help, 11 sheet, 13 plain, 14 overlay, 20 drawer; kinds: 9 modal,
// 10 floating, 11 global floating, 8 any other).
int LegacyClassForType(int32_t type);
int LegacyKindForType(int32_t type);

// Installed as WindowImpServices::makeWindowImp.
WindowImp* MakeWindowImpCocoa(Window* window, const string& title, Rect bounds, int32_t type, unsigned char closeBox,
                              int layer, unsigned char resizable, unsigned char zoomBox, unsigned char minimizeBox);
