// Sliders ("NSSlider"): a value in a range of whole numbers, a knob the
// mouse drags or a click in the track moves to the point, tick marks on
// either side, and the action on release or, continuous, at each
// movement. Vertical when higher than wide (the minimum at the bottom).
#pragma once

#include "platform/appkit/BarLook.h"
#include "platform/appkit/Control.h"

namespace platform::appkit {

// Where tick marks go ("NSTickMarkPosition"): below (right of a vertical
// slider) or above (left).
enum : long { kTickMarkBelow = 0, kTickMarkAbove = 1 };

class Slider : public Control {
    OX_OBJC_CLASS(Slider, Control)
public:
    // A slider from 0 to 1 at 0; one reference for the caller.
    static objc::Ref<Slider> Make(Rect frame);

    double minValue() const { return min_; }
    void setMinValue(double value);
    double maxValue() const { return max_; }
    void setMaxValue(double value);
    // The value, brought into the range.
    double doubleValue() const override { return value_; }
    void setDoubleValue(double value) override;
    long numberOfTickMarks() const { return ticks_; }
    void setNumberOfTickMarks(long count);
    long tickMarkPosition() const { return tickPosition_; }
    void setTickMarkPosition(long position);
    bool IsVertical() const;
    SliderLayout Layout() const;

    void drawRect(Rect dirty) override;
    bool IsInsideForTracking(Point) const override { return true; }

protected:
    explicit Slider(Rect frame);
    bool StartTracking(Point local) override;
    bool ContinueTracking(Point last, Point now) override;

private:
    double PositionOf(double value) const;
    void MoveTo(Point local);

    double min_ = 0;
    double max_ = 1;
    double value_ = 0;
    long ticks_ = 0;
    long tickPosition_ = kTickMarkBelow;
    double grab_ = 0;  // from the knob's centre to the press, along the bar
};

} // namespace platform::appkit
