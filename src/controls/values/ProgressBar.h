// The progress bar: the language's ProgressBar and its portable pane. A
// bar shows Value out of Maximum; a Maximum below 1 makes it indeterminate,
// animated by a background task every 10 ticks. The pane wraps a Control
// Manager progress control when it has one, and otherwise draws itself in
// the look of the platform's bars; the Cocoa progress bar derives from it.
#pragma once

#include <ombrix/objects.h>
#include <ombrix/valuecontrols.h>

#include <cstdint>

#include "app/BackgroundTask.h"
#include "platform/carbon/Controls.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/SubPane.h"

class ProgressBar;

struct ProgressBarControl {
    RuntimeControl control;
    int32_t mValue;
    int32_t mMaximum;
};

class ProgressBackgroundTask final : public BackgroundTask {
public:
    ProgressBackgroundTask(ProgressBar* bar, int32_t period) : BackgroundTask(period), mBar(bar) {}
    void PerformTask() override;

private:
    ProgressBar* mBar;
};

class ProgressBar : public SubPane {
public:
    ProgressBar(SubPane* parent, int panelIndex, Rect bounds, int value, int maximum);
    ~ProgressBar() override;

    // ---- Its own virtual operations
    virtual void SetValue(int value);
    virtual void SetMaximum(int maximum);
    // A platform bar that animates itself needs no ticker.
    virtual bool AnimatesItself() const { return false; }

    // ---- Overrides
    void Redraw(Graphics* graphics) override;
    bool HandleClick(int x, int y, int modifiers) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleMouseUp(int x, int y) override;
    void MovePane(const Rect& bounds, bool redraw) override;
    void InvalidatePane(bool erase) override;
    void Close() override;
    void EnablePane(bool enable, bool redraw) override;
    void DrawIntoOffscreen(Graphics* graphics) override;
    void DrawIntoOffscreen(Graphics* graphics, long x, long y) override;

    // ---- Non-virtual
    void ActivateTicker();
    void Ticker();
    // Where the bar ends, in pixels from the left: 0 for an indeterminate
    // bar; the value clamped to 0..maximum, both halved while the maximum
    // exceeds 1000, times the width less 3, over the maximum.
    int32_t CalcBarPos();
    // Gives the pane a Control Manager progress control (the Carbon form).
    void MakeNativeControl();
    platform::carbon::ControlRef NativeControl() const { return mNative; }
    bool IsAnimating() const { return mTicker != nullptr; }

    // ---- Fields
    platform::carbon::ControlRef mNative = nullptr;
    int32_t mPhase = 0;
    uint8_t mTickerActivated = 0;
    int32_t mValue;
    int32_t mMaximum;
    ProgressBarControl* mOwner = nullptr;
    ProgressBackgroundTask* mTicker = nullptr;

protected:
    // The bar in the look, into the context (ours: a pane without a native control).
    void DrawOwnBar(Graphics* graphics);
};

ObjectDefinition* ProgressBarClass();
