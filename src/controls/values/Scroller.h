// Scroller: the pane of scroll bars and sliders. It keeps the line and
// page steps, the orientation, the live-scroll and slider flags and the
// delegate it reports value changes to; the language's Slider and
// ScrollBar raise their mouse events from it. The Cocoa scroll bar and
// slider derive from it and keep the value in their AppKit control; a
// Scroller of its own (the slider form of the factories) keeps it in a
// Control Manager control and tracks its thumb itself.
#pragma once

#include <cstdint>

#include "controls/native/OSControl.h"

struct RuntimeControl;
class Scroller;

// How a scroller reports to whoever owns it; every operation does nothing
// (or answers false) here.
class ScrollerDelegate {
public:
    virtual ~ScrollerDelegate() = default;
    virtual void ScrollerValueChanged(Scroller*, long oldValue, long newValue) {}
    virtual void ScrollerGotFocus(Scroller*) {}
    virtual void ScrollerLostFocus(Scroller*) {}
    virtual bool ScrollerMouseWheel(Scroller*, long, long, long) { return false; }
};

class Scroller : public OSControl {
public:
    // orientation 0 horizontal, 1 vertical. A slider (slider set) makes
    // its Control Manager control with the procedure ID; the Cocoa
    // subclasses pass 0 and keep their value in AppKit. The last integer
    // is not kept.
    Scroller(uint8_t orientation, ScrollerDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
             int procID, bool live, bool slider, int unused);

    // ---- Its own virtual operations, in order
    virtual void UpdateThumb();
    virtual void ValueChanged(long oldValue, long newValue);
    virtual long GetMinimum();
    virtual long GetMaximum();
    virtual long GetValue();

    // ---- Overrides
    void TrackControl(int part, int x, int y, int modifiers) override;
    void SetValue(long value) override;
    void SetMinimum(long minimum) override;
    void SetMaximum(long maximum) override;
    void Redraw(Graphics* graphics) override;
    bool HandleClick(int x, int y, int modifiers) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleMouseUp(int x, int y) override;
    bool HandleMouseWheel(long x, long y, long deltaX, long deltaY) override;
    int HandleAction(int action) override;
    void MovePane(const Rect& bounds, bool redraw) override;
    bool UpdateBounds(Rect* bounds) override;
    bool GetBaseline(int&) override { return false; }

    // ---- Non-virtual
    void SetLineStep(long step) { mLineStep = int32_t(step); }
    long GetLineStep() const { return mLineStep; }
    void SetPageStep(long step);
    long GetPageStep() const { return mPageStep; }
    // The listbox tells the number of rows it shows; the thumb follows the page step.
    void SetSpan(long span);
    // Reports the native value when it moved since the last report.
    void UpdatePosition();
    // One step of the library's own thumb drag: the value under the mouse.
    void TrackActiveThumb();
    // The Control Manager action procedure of a held part or a live thumb.
    static void ScrollCallback(platform::carbon::ControlRef control, platform::carbon::ControlPartCode part);

    ScrollerDelegate* Delegate() const { return mDelegate; }
    void SetOwningControl(RuntimeControl* control) { mOwner = control; }
    RuntimeControl* OwningControl() const { return mOwner; }
    bool IsSlider() const { return mSlider; }
    bool IsVertical() const { return mOrientation == 1; }
    // At least as high as wide: a slider's native value runs the other way.
    bool IsUpright() const { return mBounds.bottom - mBounds.top >= mBounds.right - mBounds.left; }

    // ---- Fields
    uint8_t mSlider;
    ScrollerDelegate* mDelegate;
    int32_t mLineStep = 1;
    int32_t mPageStep = 1;
    uint8_t mAcceptFocus = 0;
    uint8_t mLive;
    RuntimeControl* mOwner = nullptr;
    uint8_t mOrientation;
    int32_t mTickStyle = 0;
    int32_t mLastValue = 0;
    int32_t mTrackingStep = 0;
    uint8_t mActiveFlag = 1;

protected:
    void ChangeRangeEnd(long end, bool maximum);
    // The native value and the value the language sees, mirrored for an upright slider.
    long NativeValue();
    long Presented(long native);
};

// The value under a point of a native bar: the range times the point's
// share of the bar less its 24-pixel arrow allowance at each end, in 64
// bits, plus the drag's slop, clamped to the range; inverted counts from
// the far end. A bar no longer than its allowance gives the slop alone.
long CalcValueFromPoint(platform::carbon::ControlRef control, bool vertical, Point point, bool inverted);

// The start of a manual thumb drag: the native value, and its offset
// from the value computed at the starting point.
extern long gStartValue;
extern long gValueSlop;

// The factories (the caller owns the pane). A slider is a native
// Scroller; every other scroller is the platform's scroll bar.
Scroller* NewHorizontalScroller(ScrollerDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds, bool live,
                                bool slider);
Scroller* NewVerticalScroller(ScrollerDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds, bool live,
                              bool slider);
// Horizontal when the rectangle is at least as wide as high.
Scroller* newScroller(ScrollerDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds, bool live);
// A native slider, vertical when the rectangle is higher than wide.
Scroller* newSlider(ScrollerDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds, bool live, int unused);
