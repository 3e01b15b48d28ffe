/*
 * Turns a value into a position from 0 to 1 along the bar and back again. Drawing and tracking
 * take their geometry from the same Layout, so the knob is grabbed where it is drawn. A press
 * fixes the grab offset in StartTracking, drags go through MoveTo, and setDoubleValue keeps the
 * result between min_ and max_.
 */
#include "platform/appkit/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/quartz/GraphicsContext.h"

namespace platform::appkit {

objc::Ref<Slider> Slider::Make(Rect frame) { return objc::Ref<Slider>::Adopt(new Slider(frame)); }

Slider::Slider(Rect frame) : Control(frame) {}

bool Slider::IsVertical() const { return bounds().size.height > bounds().size.width; }

// A bound that passes the other pushes it along, so min_ never ends above max_: on a range of 0 to
// 1, a minimum of 5 gives 5 to 5 and a value of 5. ValueChanged is not called.
void Slider::setMinValue(double value)
{
    min_ = value;
    if (max_ < min_) max_ = min_;
    value_ = std::clamp(value_, min_, max_);
    setNeedsDisplay(true);
}

void Slider::setMaxValue(double value)
{
    max_ = value;
    if (min_ > max_) min_ = max_;
    value_ = std::clamp(value_, min_, max_);
    setNeedsDisplay(true);
}

void Slider::setDoubleValue(double value)
{
    // NaN would pass through the clamp, since its comparisons are false.
    if (std::isnan(value)) value = min_;
    value = std::clamp(value, min_, max_);
    // A drag that stays within one whole step stops here and reports nothing.
    if (value == value_) return;
    value_ = value;
    ValueChanged();
}

void Slider::setNumberOfTickMarks(long count)
{
    ticks_ = std::max(0L, count);
    setNeedsDisplay(true);
}

void Slider::setTickMarkPosition(long position)
{
    tickPosition_ = position == kTickMarkAbove ? kTickMarkAbove : kTickMarkBelow;
    setNeedsDisplay(true);
}

// In a range of 0 to 10 a value of 3 gives 0.3, or 0.7 when vertical.
double Slider::PositionOf(double value) const
{
    if (!(max_ > min_)) return 0;  // equal bounds: the knob at its start
    double position = (value - min_) / (max_ - min_);
    // A vertical slider has its minimum at the bottom.
    return IsVertical() ? 1 - position : position;
}

SliderLayout Slider::Layout() const { return LayoutSlider(bounds(), IsVertical(), PositionOf(value_)); }

void Slider::MoveTo(Point local)
{
    SliderLayout layout = Layout();
    double position = SliderPositionForOffset(layout, (IsVertical() ? local.y : local.x) - grab_);
    // Undoes the flip made in PositionOf before the position becomes a value.
    if (IsVertical()) position = 1 - position;
    // The value moves in whole steps of the range.
    setDoubleValue(std::round(min_ + position * (max_ - min_)));
}

bool Slider::StartTracking(Point local)
{
    SliderLayout layout = Layout();
    if (HitSliderKnob(layout, local)) {
        double centre = IsVertical() ? layout.knob.origin.y + layout.knob.size.height / 2
                                     : layout.knob.origin.x + layout.knob.size.width / 2;
        // A knob pressed 3 points off its centre keeps those 3 points during the drag instead of
        // jumping to the mouse.
        grab_ = (IsVertical() ? local.y : local.x) - centre;
    } else {
        // A click in the track brings the knob's centre to the point.
        grab_ = 0;
        MoveTo(local);
    }
    return true;
}

bool Slider::ContinueTracking(Point, Point now)
{
    MoveTo(now);
    return true;
}

void Slider::drawRect(Rect)
{
    quartz::GraphicsContext* context = quartz::GraphicsContext::currentContext();
    cairo_t* cr = context ? context->graphicsPort()->Cairo() : nullptr;
    if (!cr) return;
    BarState state;
    state.enabled = isEnabled();
    state.pressed = IsTracking() ? BarPart::Knob : BarPart::None;
    // The cap also keeps the count within an int.
    DrawSlider(cr, Layout(), state, int(std::min(ticks_, 1000L)), tickPosition_ == kTickMarkAbove);
}

OX_OBJC_DEFINE_CLASS(Slider, "NSSlider");
OX_OBJC_METHOD(Slider, "minValue", &Slider::minValue);
OX_OBJC_METHOD(Slider, "setMinValue:", &Slider::setMinValue);
OX_OBJC_METHOD(Slider, "maxValue", &Slider::maxValue);
OX_OBJC_METHOD(Slider, "setMaxValue:", &Slider::setMaxValue);
OX_OBJC_METHOD(Slider, "numberOfTickMarks", &Slider::numberOfTickMarks);
OX_OBJC_METHOD(Slider, "setNumberOfTickMarks:", &Slider::setNumberOfTickMarks);
OX_OBJC_METHOD(Slider, "tickMarkPosition", &Slider::tickMarkPosition);
OX_OBJC_METHOD(Slider, "setTickMarkPosition:", &Slider::setTickMarkPosition);

} // namespace platform::appkit
