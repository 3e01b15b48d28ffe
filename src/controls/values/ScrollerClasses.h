// The language's Slider and ScrollBar: their objects, classes and routers.
// A router turns its scroller's delegate calls into the control's events,
// and its counter keeps a value set from inside ValueChanged (or while the
// pane is made) from raising ValueChanged again.
#pragma once

#include <ombrix/objects.h>
#include <ombrix/valuecontrols.h>

#include <cstdint>

#include "controls/values/Scroller.h"
#include "windows/controls/RuntimeControl.h"

class RuntimeSliderRouter;
class RuntimeScrollerRouter;

struct SliderControl {
    RuntimeControl control;
    RuntimeSliderRouter* mRouter;  // owned
    int32_t mMinimum;
    int32_t mValue;
    int32_t mMaximum;
    int32_t mLineStep;
    int32_t mPageStep;
    uint8_t mLiveScroll;
    int32_t mTickStyle;
};

struct ScrollBarControl {
    RuntimeControl control;
    RuntimeScrollerRouter* mRouter;  // owned
    int32_t mMinimum;
    int32_t mValue;
    int32_t mMaximum;
    int32_t mLineStep;
    int32_t mPageStep;
    uint8_t mLiveScroll;
    uint8_t mAcceptFocus;
};

// The events of both classes, in the same rows.
enum ScrollerEventRow {
    kScrollerValueChanged,
    kScrollerGotFocus,
    kScrollerLostFocus,
    kScrollerMouseDown,
    kScrollerMouseDrag,
    kScrollerMouseUp,
};
// The handler of the control's event: the Slider's rows when slider is set.
RuntimeCode ScrollerControlEvent(RuntimeControl* control, bool slider, ScrollerEventRow row);

ObjectDefinition* SliderClass();
ObjectDefinition* ScrollBarClass();

// Both routers: fields as the delegate of one control (not counted).
class RuntimeScrollerRouterBase : public ScrollerDelegate {
public:
    RuntimeScrollerRouterBase(RuntimeControl* control, bool slider) : mControl(control), mSlider(slider) {}
    void ScrollerValueChanged(Scroller* scroller, long oldValue, long newValue) override;
    void ScrollerGotFocus(Scroller* scroller) override;
    void ScrollerLostFocus(Scroller* scroller) override;

    int32_t mCounter = 0;
    RuntimeControl* mControl;

protected:
    bool mSlider;
    void FireFocus(Scroller* scroller, ScrollerEventRow row);
};

class RuntimeSliderRouter final : public RuntimeScrollerRouterBase {
public:
    explicit RuntimeSliderRouter(RuntimeControl* control) : RuntimeScrollerRouterBase(control, true) {}
};

class RuntimeScrollerRouter final : public RuntimeScrollerRouterBase {
public:
    explicit RuntimeScrollerRouter(RuntimeControl* control) : RuntimeScrollerRouterBase(control, false) {}
    bool ScrollerMouseWheel(Scroller* scroller, long a, long b, long c) override;
};

// The Cocoa slider's own operations that the Slider's setters reach.
class SliderPane {
public:
    virtual void SetTickStyle(int style) = 0;
    virtual void SetLiveScroll(int live) = 0;

protected:
    ~SliderPane() = default;
};
