// The pane of a plug-in control: every pane event goes to the control's
// callbacks. Calls that may close the window or release the control are
// guarded: the pane and its parents stay locked and the control holds an
// extra reference while the plug-in runs, and the pane returns without
// touching anything when it died meanwhile. Every call into the plug-in runs
// under the App object's exception handling.
#pragma once

#include <memory>

#include "app/BackgroundTask.h"
#include "plugins/PluginControls.h"
#include "windows/panes/SubPane.h"

struct RuntimeCustomControlPane;

// The idle callback's task: every 10 ticks while the pane exists.
class PluginBackgroundTask final : public BackgroundTask {
public:
    explicit PluginBackgroundTask(RuntimeCustomControlPane* pane);
    void PerformTask() override;

private:
    RuntimeCustomControlPane* mPane;
};

struct RuntimeCustomControlPane final : SubPane {
    RuntimeCustomControlPane(CustomObject* control, SubPane* parent, int panelIndex, Rect bounds);
    ~RuntimeCustomControlPane() override;

    // Calls the stateChanged callback (OMBR_STATE_...).
    void NotifyPluginStateChanged(unsigned long change);

    // ---- SubPane operations handed to the plug-in
    void Redraw(Graphics* graphics) override;
    void DrawIntoOffscreen(Graphics* graphics) override;
    bool HandleClick(int x, int y, int modifiers) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleMouseUp(int x, int y) override;
    void HandleMouseEnter() override;
    void HandleMouseExit() override;
    void HandleMouseMove(int x, int y) override;
    bool HandleMouseWheel(long x, long y, long deltaX, long deltaY) override;
    bool NeedsMouseEvents() override;
    bool NeedsMouseMoveEvent() override;
    bool MouseDownFallsThrough() override { return true; }
    void GainedFocus() override;
    void LostFocus() override;
    bool AcceptFocus() override;
    bool HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers) override;
    bool HandleCmdKeyPress(unsigned char ch, unsigned char keyCode, short modifiers) override;
    bool HandleKeyUp(long ch, long keyCode, short modifiers) override;
    int HandleAction(int code) override;
    void Activate() override;
    void Deactivate() override;
    void EnablePane(bool enable, bool redraw) override;
    void VisibilityChanged(bool visible) override;
    void MovePane(const Rect& bounds, bool redraw) override;
    void ResizePane(const Rect* bounds, bool redraw) override;
    void InvalidatePane(bool erase) override;
    bool UpdateBounds(Rect* r) override;
    bool OpaqueBounds(Rect* r) override;
    bool HasSpecialBackground() override;
    bool ChangeCursor(int x, int y) override;
    void EnableMenuOptions() override;
    bool HandleRuntimeMenuCommand(RunMenuItem* item) override;
    platform::objc::Object* getControlHandle() override;
    void Close() override;
    bool Protect() override;
    bool UnprotectCausesDeath() override;

    // The control, nil once it was destroyed first.
    CustomObject* Control() const { return mControl; }
    void ForgetControl() { mControl = nullptr; }
    bool FocusRing() const { return mFocusRing; }
    bool HasIdleTask() const { return mIdle != nullptr; }
    // The idle callback, as the task calls it.
    void PerformIdle();

private:
    const OMBRcontrolCallbacks* Callbacks() const { return CallbacksOf(mControl); }
    uint32_t ControlFlags() const;
    // Draws through a callback with a Graphics object over the context.
    void DrawThrough(void (*draw)(RuntimeObject*, RuntimeObject*), Graphics* graphics);
    void DrawFocusRing(Graphics* graphics);

    uint8_t mFocusRing = 0;
    std::unique_ptr<PluginBackgroundTask> mIdle;
    CustomObject* mControl;
};
