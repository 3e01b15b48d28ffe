// Scroll bars ("NSScroller"): a position in [0, 1] and the knob's share of
// the bar, the parts a press hits (hitPart), two control sizes, and the
// action sent while the mouse works the bar: once on a press of an arrow
// or a page area and again from a run-loop timer while it is held there;
// on each movement of a dragged knob; once for a jump of the knob to the
// point (an option-click in the slot). Vertical when higher than wide.
#pragma once

#include "platform/appkit/BarLook.h"
#include "platform/appkit/Control.h"
#include "platform/appkit/Timer.h"

namespace platform::appkit {

// Control sizes ("NSControlSize").
enum : long { kRegularControlSize = 0, kSmallControlSize = 1 };

class Scroller : public Control {
    OX_OBJC_CLASS(Scroller, Control)
public:
    // One reference for the caller.
    static objc::Ref<Scroller> Make(Rect frame);

    // ---- Position and knob ("floatValue", "knobProportion")
    double doubleValue() const override { return position_; }
    void setDoubleValue(double value) override;
    float knobProportion() const { return float(proportion_); }
    void setFloatValue_knobProportion(float value, float proportion);
    // The part the last press or action concerned (BarPart as a number).
    long hitPart() const { return long(hitPart_); }
    long controlSize() const { return controlSize_; }
    void setControlSize(long size);
    long arrowsPosition() const { return arrowsPosition_; }
    void setArrowsPosition(long position) { arrowsPosition_ = position; }
    bool IsVertical() const;
    // The part under a point of the bounds.
    BarPart testPart(Point local) const;
    ScrollBarLayout Layout() const;
    // The timer's repeat while a part is held (tests read it).
    bool IsRepeating() const { return repeat_.get() != nullptr; }

    void mouseDown(Event* event) override;
    void mouseDragged(Event* event) override;
    void mouseUp(Event* event) override;
    void drawRect(Rect dirty) override;
    // The repeat timer's action.
    void repeatAction(objc::Object* timer);

protected:
    explicit Scroller(Rect frame);
    ~Scroller() override;

private:
    void StopRepeating();
    void Fire(BarPart part);

    double position_ = 0;
    double proportion_ = 0;
    BarPart hitPart_ = BarPart::None;
    BarPart held_ = BarPart::None;
    BarPart pressedLook_ = BarPart::None;
    long controlSize_ = kRegularControlSize;
    long arrowsPosition_ = 0;
    double grab_ = 0;  // from the knob's leading edge to the press
    Point grabPoint_{0, 0};  // the mouse now, in the bounds
    objc::Ref<Timer> repeat_;
};

} // namespace platform::appkit
