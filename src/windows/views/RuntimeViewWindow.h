// The window pane of a window of compiled code: turns every mouse, key,
// drag, activation, move, resize, minimize and close of its window into the
// language events of its view (a Window or ContainerControl object) and of
// the view's controls, in a fixed order. RuntimePaneDelegate does the same
// for one control's pane.
#pragma once

#include "windows/Pane.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeView.h"

// A window of compiled code.
struct RuntimeWindow : Window {
    using Window::Window;
    bool IsRuntimeWindow() override { return true; }
};

struct RuntimeViewWindow : RuntimeWindow {
    RuntimeViewWindow(RuntimeView* view, int32_t type);
    ~RuntimeViewWindow() override;

    bool HandleClick(int x, int y, int modifiers) override;
    bool HandleCMMClick(int x, int y, int modifiers) override;
    bool FireContextualMenuEvent(long x, long y) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleMouseUp(int x, int y) override;
    bool HandleMouseWheel(long x, long y, long deltaX, long deltaY) override;
    void MouseEnter() override;
    void MouseMoved(int x, int y) override;
    void HandleMouseMove(int x, int y) override;
    void MouseLeave() override;
    bool DoesHandleMouseTracking();
    bool HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers) override;
    bool HandleUnicodeInput(long ch, long keyCode, short modifiers) override;
    bool HandleKeyUp(long ch, long keyCode, short modifiers) override;
    void Activate() override;
    void Deactivate() override;
    void Moved() override;
    void Resizing(Rect r) override;
    void Resized() override;
    void Minimize() override;
    void Maximize() override;
    void Restore() override;
    void RestrictSize(Rect& limits) override;
    bool FloaterVisibleForProcess(platform::carbon::ProcessInfoRec*) override;
    void RedrawBackdrop(Graphics* g) override;
    bool HandleDragEnter(DragItemObject* item) override;
    void HandleDragLeave(DragItemObject* item) override;
    bool HandleDragOver(int x, int y, DragItemObject* item) override;
    bool CloseBoxClicked() override;
    void Close() override;
    void FireWindowCloseEvents();

    RuntimeView* View() const { return mView; }
    RuntimeViewWindow* NextRuntimeWindow() const { return mNext; }
    static RuntimeViewWindow* First();

    RuntimeView* mView;
    RuntimeViewWindow* mNext = nullptr;
    RuntimeCode mMinimizeHandler = nullptr;
    RuntimeCode mMaximizeHandler = nullptr;
    RuntimeCode mRestoreHandler = nullptr;
    // The generation of the Backdrop's image when it was last drawn.
    int32_t mBackdropGeneration = 0;
};

// The delegate of a control's pane: fires the control's key and drag events
// and clips and draws through the pane's ancestors.
class RuntimePaneDelegate final : public PaneDelegate {
public:
    explicit RuntimePaneDelegate(RuntimeControl* control);
    ~RuntimePaneDelegate() override;
    void PaneClosing(Pane* pane) override;
    bool PaneEstablishDrawingSurface() override;
    bool PaneResetDrawingSurface() override;
    void PaneClipToBounds(Pane* pane, Rect* r) override;
    bool PaneDragEnter(DragItemObject* item) override;
    void PaneDragExit(DragItemObject* item) override;
    bool PaneDragOver(int x, int y, DragItemObject* item) override;
    bool KeyDown(const string& key) override;
    bool KeyUp(const string& key) override;

private:
    RuntimeControl* mControl;
};

// Builds the window of a view (frame to type, placement, the pane).
void CreateStandAloneWindow(RuntimeView* view);
// Closes the windows of compiled code one by one, until one refuses.
void FireCloseEvents();
// Invalidates every open window whose Backdrop image changed since it was
// last drawn, and every Canvas of a window whose Backdrop image did.
void InvalidateWindowBackdrops();
// The window type and default placement of a Frame value.
void FrameToWindowType(int32_t frame, int32_t* type, int32_t* placement);
