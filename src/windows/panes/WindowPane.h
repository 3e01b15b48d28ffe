// The window pane: the top of every pane tree, standing for one top-level
// window. It keeps what portable code needs of the window (type, show flag,
// focus pane, its top-level panes in tab order, named properties, title,
// background colour, the saved screen bounds and pending move and resize),
// routes mouse, wheel and key input to its panes, moves the focus with Tab
// and triggers the default and cancel buttons, and asks its platform half
// (WindowImp) to show, hide, select, zoom and close the native window. What
// the person does to the native window comes back as calls of the virtual
// hooks (Moved, Resized, Minimize, CloseBoxClicked, ...), which the window
// of compiled code overrides to fire its language events.
//
// WindowPane.cpp holds construction, show and hide, activation and the
// properties; WindowPlacement.cpp placement, deferred moves and drawers;
// WindowFocus.cpp focus order and input dispatch; WindowLayers.cpp the
// window list walks, floaters and drawer offsets.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>
#include <vector>

#include "windows/panes/SubPane.h"
#include "windows/panes/TabOrder.h"
#include "windows/panes/WindowImp.h"

namespace platform::carbon {
struct ProcessInfoRec;
}

struct Window : SubPane {
    // Types of window; the language's Frame maps onto them.
    enum WindowType : int32_t {
        documentWindow = 0,
        floatingWindow = 1,
        modalDialog = 2,
        movableModalDialog = 3,
        plainBox = 4,
        shadowedBox = 5,
        roundedWindow = 6,
        floatingShadowBox = 7,
        documentFrameWindow = 8,
        globalFloatingWindow = 9,
        sheetWindow = 10,
        metalWindow = 11,
        drawerWindow = 12,
        modelessDialog = 13,
        shieldWindow = 14,
    };

    // A window whose content rectangle is `bounds` in global coordinates.
    Window(const string& title, Rect bounds, int32_t type, unsigned char closeBox, int layer, unsigned char resizable,
           unsigned char zoomBox, int = 0, unsigned char = 0, unsigned char = 0, unsigned char minimizeBox = 1);
    // A plain document window without a title at `bounds`.
    explicit Window(Rect bounds, int32_t type = documentWindow);
    ~Window() override;

    // ---- SubPane overrides
    void Redraw(Graphics* g) override;
    bool HandleClick(int x, int y, int modifiers) override;
    void Activate() override;
    void Deactivate() override;
    bool IsWindow() override { return true; }
    bool AcceptFocus() override { return false; }
    bool HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers) override;
    bool HandleCmdKeyPress(unsigned char ch, unsigned char keyCode, short modifiers) override;
    void Repaint() override { Refresh(); }
    void Close() override;
    void RemoveChild(SubPane* child) override;
    bool HandleMouseWheel(long x, long y, long deltaX, long deltaY) override;

    // ---- Window operations
    virtual bool FireContextualMenuEvent(long, long) { return false; }
    virtual void RedrawBackdrop(Graphics*) {}
    // Fills the content with the window's background: its colour when one
    // is set, else the native window's.
    virtual void PrimitiveDrawBackground(Graphics* g);
    virtual bool SelectWindow();
    virtual void Refresh();
    virtual bool IsModal() { return mWindowType == modalDialog || mWindowType == movableModalDialog || mWindowType == shadowedBox; }
    virtual bool IsRuntimeWindow() { return false; }
    virtual void MoveWindow(int left, int top, unsigned char notify);
    virtual void SizeWindow(int width, int height, unsigned char notify);
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    virtual void MouseMoved(int, int) {}
    virtual void Moved() {}
    virtual void Resizing(Rect);
    virtual bool RectInVisRgn(const Rect& r);
    virtual void ReorderControl(SubPane* pane, SubPane* after);
    virtual void Resized() {}
    virtual void RestrictSize(Rect&) {}
    // False: the window may close.
    virtual bool CloseBoxClicked() { return false; }
    virtual void Minimize();
    virtual void SetMinimized(unsigned char on) { mMinimized = on; }
    virtual void Maximize();
    virtual void SetMaximized(unsigned char on) { mMaximized = on; }
    virtual void Restore();
    virtual SubPane* GetFocus();
    virtual void ZoomBoxClicked() { ZoomWindow(); }
    virtual bool FloaterVisibleForProcess(platform::carbon::ProcessInfoRec*) { return true; }
    virtual bool SuppressBackgroundRedraw() { return false; }
    virtual SubPane* GetPrevFocusPane(SubPane* current);
    virtual SubPane* GetNextFocusPane(SubPane* current);
    virtual void ZoomWindow();
    virtual void PreflightEventMask(int&) {}
    // Starts a drag made by the program through the platform window.
    virtual void StartDragOperation(DragItemObject* item);

    // ---- Show, hide, select
    void ShowWindow();
    void HideWindow();
    bool IsVisible() const { return mWindowVisible; }
    // The platform window is the key window.
    bool IsActive();
    // Active windows deliver focus at once; inactive ones only record it.
    bool IsActiveWindow() const { return mActive; }
    WindowImp* GetWindowImp() const { return mWindowImp; }
    void* GetWindowRef() const { return mWindowImp ? mWindowImp->GetWindowRef() : nullptr; }
    // The content rectangle in global coordinates.
    void GetWindowBounds(Rect& r);
    // Shows a sheet or drawer within the parent, on the facing edge.
    bool SelectWindow(Window* parent, long facing);

    void SetTitle(const string& title);
    const string& Title() const { return mTitle; }
    void SetBackgroundColour(uint32_t colour);
    void UnsetBackgroundColour();

    bool getProperty(const string& name, uint32_t& value) const;
    void setProperty(const string& name, uint32_t value);

    // ---- Focus (none of these moves the focus)
    SubPane* AdvanceFocus();
    SubPane* ReverseFocus();
    SubPane* SetFocusToFirstControl();
    bool HandleKeyPressHelper(unsigned char ch, unsigned char keyCode, short modifiers);

    // ---- Minimize, maximize, restore
    void MinimizeWindow();
    void MaximizeWindow() { ZoomWindow(); }
    void RestoreWindow();
    bool IsWindowMinimized() { return mWindowImp && mWindowImp->IsMinimized(); }
    bool IsWindowMaximized() { return mWindowImp && mWindowImp->IsZoomedOut(); }
    bool CanMinimize() { return mWindowImp && mWindowImp->CanMinimize(); }

    bool GetLiveResize();
    void SetLiveResize(unsigned char on);

    void DoModal();
    void CloseWindowLater();
    void UpdateDefaultPushButton();

    // ---- Placement and drawers (WindowPlacement.cpp)
    // Applies what is pending of every window and shows the windows marked
    // visible that are not on screen yet; run before a window is selected.
    static void AboutToYield();
    void LimitDrawersToBounds();
    void LimitDrawerToBounds(Window* drawer);
    void RealisePosition();
    void CalcZoomRect(Rect& zoom);

    // ---- The window list
    static Window* GetWindowWindow(void* ref);
    static bool IsWindowWindow(void* ref) { return GetWindowWindow(ref) != nullptr; }
    static Window* FirstWindow() { return gWindowList; }
    Window* NextWindow() const { return mNextWindow; }
    static void DestroyLayerWindows(int layer);

    // ---- The tab order of the top-level panes
    void AddToTabOrder(SubPane* pane) { mTabOrder.Append(pane); }
    // Removes the pane; answers the place InsertInTabOrder puts it back
    // at, -1 when absent.
    int RemoveFromTabOrder(SubPane* pane) { return mTabOrder.Remove(pane); }
    void InsertInTabOrder(SubPane* pane, int place) { mTabOrder.InsertAt(pane, place); }

    // ---- Legacy members
    int getGrowBoxWidth() const { return mWindowType == floatingWindow || mWindowType == globalFloatingWindow ? 10 : 15; }
    void Metalize(unsigned char on) { mMetal = on; }
    bool IsMetal() const { return mMetal; }

    // ---- Fields
    uint8_t mLiveResizeKnown = 0;
    uint8_t mLiveResize = 0;
    bool mInAboutToYield = false;
    bool mRefreshing = false;
    WindowImp* mWindowImp = nullptr;
    bool mMaximized = false;
    bool mMinimized = false;
    int32_t mLayer = 0;
    Window* mNextWindow = nullptr;
    Window* mParentWindow = nullptr;
    int32_t mDrawerFacing = 2;
    int32_t mDrawerOffset = -2;
    // The leading offset a drawer was given along its parent's edge; -1 none.
    int32_t mDrawerLeading = -1;
    int32_t mWindowType = 0;
    uint8_t mWindowVisible = 1;
    uint8_t mHasGrowBox = 0;
    uint8_t mInvalidateAllOnResize = 1;
    uint8_t mNotifyResized = 0;
    uint8_t mNotifyMoved = 0;
    uint8_t mHasBackColor = 0;
    uint32_t mBackColor = 0xFFFFFF;
    Window** mBackPointer = nullptr;
    RuntimeObject** mLockedObjectSlot = nullptr;
    SubPane* mFocusPane = nullptr;
    int32_t mThemeBrush = 15;
    struct Property {
        string name;
        uint32_t value;
    };
    std::vector<Property> mProperties;
    string mTitle;
    TabOrder mTabOrder;
    uint8_t mMovePending = 0;
    uint8_t mSizePending = 0;
    bool mInShadowBoxClose = false;
    Rect mSavedBounds;
    // Where a new window was placed from: -1 its parent, -3 the main
    // screen, -2 otherwise.
    int32_t mPlacementMode = -2;
    bool mMetal = false;
    // The help record its help tags show, nil when none.
    HelpContentRecord* mWindowHelpContent = nullptr;
    // Set while a global floating window (type 9) holds the focus.
    static bool mGFWFocus;

private:
    void Construct(const WindowImpRequest& request, int layer);
    static Window* gWindowList;
};

// Applies the window's pending move and resize and fires Moved and Resized
// as its pending flags say.
void MoveWindowPosition(Window* window);

// ---- Placement (WindowPlacement.cpp)
// The staggering layer of a window type.
int GetWindowStaggeringLayer(int32_t type);
// Moves a new window's content rectangle by the language's placement.
void WindowPlacement(Rect* bounds, int placement, int32_t type);
int GetBestScreenNumForRect(const Rect& r);
enum constrainWindowOptions { kConstrainKeep = 0, kConstrainClip = 1, kConstrainBottom = 2, kConstrainTop = 3 };
void ConstrainRectToAvoidDockEtc(Rect* r, int option);
bool LegalWindowPosition(const Rect* r);

// The screens windows are placed on: frame and available area, global
// coordinates, the main screen first.
struct PlacementScreen {
    Rect frame;
    Rect available;
};
std::vector<PlacementScreen> PlacementScreens();

// ---- The window list (WindowLayers.cpp)
// The window panes of layer `layer`, front to back, taken as a snapshot; the
// callback is called for those still alive until it answers false (the
// answer then false).
bool IterateWindowList(int layer, bool (*callback)(Window* window, void* refcon), void* refcon);
// The same for the windows of compiled code.
bool IterateRuntimeWindowList(bool (*callback)(Window* window, void* refcon), void* refcon);
// The offsets a drawer gets along its parent's edge for a free space.
void DrawerOffsetsForSpace(int freeSpace, int offset, int* leading, int* trailing);
// Hides every floating shadow box (type 7).
void CloseAllFloatingShadowBoxes();
// Disposes of every global floating window (type 9).
void DestroyFloaters();

// ---- Global floating windows (WindowLayers.cpp)
// Keep the global floating windows (type 9) hidden while set.
extern bool gHideFloats;
extern bool gBlockFloats;
// Shows or hides each global floating window as the two flags and its
// FloaterVisibleForProcess say; answers whether any changed.
bool ShowHideFloaters();
// The front process's information as FloaterVisibleForProcess is asked
// with it: this process's while the application is active, else a record
// whose signature is -1 (not known: another program is in front).
void FrontProcessInfo(platform::carbon::ProcessInfoRec& info);
// Redraws every global floating window.
void UpdateFloaters();
