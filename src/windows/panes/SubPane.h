// The pane tree: every window and control pane is a SubPane, a node with an
// embedder (its parent) and an ordered list of children; that order is the
// tab order, the drawing order and, read backwards, the hit-testing order.
// A SubPane keeps the state every control shares (visible, enabled, active,
// closing, focus and tab stop, tab-panel page, cursor, accepted drop types)
// and the protocol by which a pane survives being closed inside its own
// event handler: dispatch code Protects a pane before it fires events and
// asks UnprotectCausesDeath afterwards; Close deletes a pane only once its
// lock count drops below 0.
//
// SubPane.cpp holds the tree, geometry, drawing and lifetime;
// SubPaneVisibility.cpp showing, enabling, activation and focus;
// SubPaneInput.cpp mouse, key, wheel and cursor input; SubPaneDrops.cpp
// drop acceptance and drag notification.
#pragma once

#include <cstdint>
#include <forward_list>
#include <vector>

#include "platform/objc/Object.h"
#include "windows/Pane.h"

struct RuntimeControl;
struct RunMenuItem;
struct Window;
class MouseCursor;

// The two content tags a pane's help record keeps; the tooltip shows them.
struct HelpContentRecord {
    int32_t version = 3;
    int32_t placement = 0;
    Rect absHotRect{0, 0, 0, 0};
    string contentTags[2] = {string("none"), string("none")};
};

struct SubPane : Pane {
    SubPane(SubPane* parent, int tabPanelIndex, Rect bounds, unsigned char unused = 0);
    ~SubPane() override;

    // ---- Pane overrides
    void EstablishDrawingSurface() override;
    void ResetDrawingSurface() override;
    bool isSubPane() override { return true; }
    void Update() override;
    bool HandleClick(int x, int y, int modifiers) override;
    bool HandleCMMClick(int x, int y, int modifiers) override;
    void HandleMouseMove(int x, int y) override;

    // ---- Tree and lifetime
    virtual void FinishConstruction() {}
    virtual void HIViewizeIfNeeded() {}
    virtual bool Protect();
    virtual bool UnprotectCausesDeath();
    virtual SubPane* GetOwnerPane() { return this; }
    virtual SubPane* GetWorkerPane() { return this; }
    virtual SubPane* GetParent();
    virtual bool Contains(SubPane* pane, bool deep);
    virtual bool CanContain(SubPane* pane, bool mustBeVisible, bool samePanel);
    virtual bool CanLoseFocusOnArrowKeyPress() { return true; }
    virtual void Activate();
    virtual void Deactivate();
    virtual void GetCopyTypes(SimpleVector<unsigned long>&) {}
    virtual void GetPasteTypes(SimpleVector<unsigned long>&) {}
    virtual void HideDragHilite();
    virtual void ShowDragHilite();
    virtual void DropObject(int x, int y);
    virtual void DraggingDropObject(int, int) {}
    virtual void* GetDroppedData() { return nullptr; }
    virtual bool IsWindow() { return false; }
    virtual void markDefaultPane(SubPane* pane);
    virtual SubPane* overrideFocusPane() { return nullptr; }
    virtual void LostFocus() {}
    virtual void GainedFocus() {}
    virtual SubPane* PublicFocusPane() { return this; }
    virtual bool AcceptFocus();
    virtual void MovePane(const Rect& bounds, bool redraw);
    virtual bool HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers);
    virtual bool HandleCmdKeyPress(unsigned char ch, unsigned char keyCode, short modifiers);
    virtual bool HandleKeyUp(long ch, long keyCode, short modifiers);
    virtual bool HandleUnicodeInput(long ch, long keyCode, short modifiers);
    virtual void TabbedInto() {}
    virtual int HandleAction(int action);
    virtual void FocusIdle() {}
    virtual void OnSize() {}
    virtual void ResetRadio() {}
    virtual void Repaint();
    virtual bool ChangeCursor(int x, int y);
    virtual void InvalidatePane(bool erase);
    virtual void EnableMenuOptions();
    virtual bool HandleMenuCommand(int command);
    virtual bool HandleRuntimeMenuCommand(RunMenuItem* item);
    virtual void Close();
    virtual bool GetBaseline(int&) { return false; }
    virtual void ResortingPanes() {}
    virtual void EnablePane(bool enable, bool redraw);
    virtual void ShowPane(bool show);
    virtual void SetTabPanelVisible(bool shown);
    virtual void VisibilityChanged(bool visible);
    virtual SubPane* getDefaultPane();
    virtual SubPane* getCancelPane();
    virtual SubPane* triggerPane() { return nullptr; }
    // Calls the function on every leaf, in order, until one answers false.
    virtual unsigned char IterateChildren(unsigned char (*function)(SubPane*, long), long refcon);
    virtual void acceptTypeDrop(const string& type);
    virtual void acceptFileDrop(const string& fileType);
    virtual bool CanAcceptDrop() { return mAcceptDrop; }
    virtual void AcceptDrop(bool accept) { mAcceptDrop = accept; }
    virtual bool UpdateBounds(Rect*) { return false; }
    virtual bool OpaqueBounds(Rect*) { return false; }
    virtual void GetContentClipRect(Rect* r) { *r = mBounds; }
    virtual bool GetVisibleUpdateBounds(Rect* r);
    virtual void DrawIntoOffscreen(Graphics* g);
    virtual void DrawIntoOffscreen(Graphics* g, long x, long y);
    virtual void Lock() { ++mLockCount; }
    virtual bool Unlock();
    virtual void SetHelpTag(const string& tag);
    virtual void FlushPort() {}
    virtual bool AddChild(SubPane* child);
    virtual void RemoveChild(SubPane* child);
    virtual void SetTabPanelIndex(long index);
    virtual bool HasAnyFocusableExcept(SubPane* except);
    virtual void OrphanChildren();
    virtual bool HandleDragOver(int x, int y, DragItemObject* item);
    virtual bool IsDragDetected();
    virtual bool IsPagePanel() { return false; }
    virtual bool IsTabPanel() { return false; }
    virtual bool IsOnTabPanel();
    // The page a tab or page panel shows; -1 for other panes.
    virtual long CurrentPage() { return -1; }
    virtual SubPane* FindDropRecipient(int x, int y, DragItemObject* item);
    virtual bool HandleDragEnter(DragItemObject* item);
    virtual void HandleDragLeave(DragItemObject* item);
    virtual void ResizePane(const Rect* bounds, bool redraw);
    virtual void ReassignParent(SubPane* newParent);
    virtual bool HandleMouseWheel(long x, long y, long deltaX, long deltaY);
    virtual void RedrawWithContent(Graphics* g, bool content);
    virtual platform::objc::Object* getControlHandle();
    virtual bool MouseDownFallsThrough() { return true; }
    virtual int32_t GetTabOrderIndex();
    virtual void SetTabOrderIndex(unsigned long index);
    virtual void SetTabStop(bool stop) { mTabStop = stop; }
    virtual bool TabStop() { return mTabStop; }
    virtual SubPane* GetFocusableChild(bool backwards);
    virtual bool IsTrulyVisible();
    virtual bool NeedsMouseEvents();
    virtual bool NeedsMouseMoveEvent();
    virtual bool HandleEventMouseEnter();
    virtual bool HandleEventMouseExited();
    virtual bool HandleEventMouseMoved(int x, int y);
    virtual bool HandleEventMouseWheel(long x, long y, long deltaX, long deltaY);
    virtual void ScrollRect(int left, int top, int right, int bottom, int dh, int dv, void* updateRegion);
    virtual bool LowLevelTrackingHandler(int, int, short&) { return false; }
    virtual bool LowLevelReceiveHandler(int, int, short&) { return false; }
    virtual void* OpaqueRegion() { return nullptr; }
    virtual int32_t ScrapCopy(void*) { return -9874; }
    virtual int32_t ScrapPaste(void*) { return -9874; }
    // Told when the pane loses the mouse capture, with the mouse in window coordinates.
    virtual void ClearCapture(Point) {}

    // ---- Non-virtual members
    // Binds the owning control object once (a second binding is reported).
    void SetRunControl(RuntimeControl* control);
    void Refresh();
    void TriggerRefresh() { Refresh(); }
    void InvalidatePaneRect(const Rect* r, unsigned char erase);
    void InvalidatePaneRect(int left, int top, int right, int bottom, unsigned char erase);
    void SetFocus();
    void setMouseCursor(MouseCursor* cursor);
    bool SupportsDropType(const string& type) const;
    bool SupportsFileType(const string& type) const;
    void HonorControlLocking(bool redraw);
    bool HasAnyHelp() const;
    // Window coordinates to screen coordinates and back.
    void ToGlobal(Point& point);
    void ToLocal(Point& point);
    // The mouse now, in window coordinates.
    void GetMouse(Point& point);
    // The children, in tab and drawing order.
    const std::vector<SubPane*>& Children() const
    {
        if (mChildHoles) SqueezeChildren();
        return mControls;
    }
    SubPane* Embedder() const { return mEmbedder; }

    // ---- Fields
    int32_t mLockCount = 0;
    RuntimeControl* mRunControl = nullptr;
    uint8_t mAcceptDrop = 0;
    uint8_t mVisibilityPending = 0;
    uint8_t mTabStop = 1;
    int32_t mTabPanelIndex;
    uint8_t mVisible = 1;
    uint8_t mTabPanelVisible = 1;
    uint8_t mEnabled = 1;
    uint8_t mActive = 1;
    uint8_t mClosing = 0;
    uint8_t mAutoDeactivate = 1;
    uint8_t mNoEnableRedraw = 0;
    MouseCursor* mCursor = nullptr;
    std::forward_list<string> mAcceptTypes;  // newest first
    std::forward_list<string> mAcceptFiles;
    HelpContentRecord mHelpContent;

protected:
    // Takes the pane out of its embedder's list and its window's tab order.
    void Detach();

private:
    // Squeezes out the holes that children leaving left in the list.
    void SqueezeChildren() const;

    SubPane* mEmbedder = nullptr;
    // The children. One that leaves leaves a hole (nil) until the list is
    // next read, so that the children of a closing container leaving one
    // by one, in any order, cost constant time each; the last one's place
    // is freed at once, so the list never ends in a hole.
    mutable std::vector<SubPane*> mControls;
    mutable uint32_t mChildHoles = 0;
    // This pane's index in its embedder's list: a hint, checked before use.
    mutable size_t mChildSlot = SIZE_MAX;
    friend void TempShiftPane(SubPane* pane, long dh, long dv);
};

// The pane's window: the top of its tree when that is a window, else nil.
Window* GetSubPaneWindow(SubPane* pane);

// Drops the keyboard focus: clears the platform focus of the focus pane's
// window and the event layer's focus pane without telling the pane
// (SetFocusPane(nil) when it has no window).
void InvalidateFocus();

// Offsets the bounds of the pane and its whole subtree.
void TempShiftPane(SubPane* pane, long dh, long dv);

// Resets the other radio buttons of the radio's group: the siblings inside
// its smallest containing sibling with its tab-panel index, or every sibling
// with that index when none contains it.
void RadioBehaviour(SubPane* radio);

// A record kept on the stack by code that hands control to something that
// might destroy a pane; its pane pointer is cleared when that pane dies.
struct SubPaneWatcher {
    explicit SubPaneWatcher(SubPane* pane);
    ~SubPaneWatcher();
    SubPaneWatcher(const SubPaneWatcher&) = delete;
    SubPaneWatcher& operator=(const SubPaneWatcher&) = delete;
    SubPaneWatcher* next;
    SubPane* pane;
};
void MarkSubPaneDeleted(SubPane* pane);
