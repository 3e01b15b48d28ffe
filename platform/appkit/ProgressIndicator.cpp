/*
 * Draws a progress bar whose filled part follows a value in a range, or whose stripes move while
 * it is indeterminate. The setters store their input and ask for a redraw, and drawRect works out
 * the fraction afresh. startAnimation sets up a repeating timer that calls animate by selector,
 * which advances the stripe phase until stopAnimation invalidates the timer.
 */
#include "platform/appkit/ProgressIndicator.h"

#include <algorithm>
#include <cmath>

#include "platform/appkit/BarLook.h"
#include "platform/appkit/RunLoop.h"
#include "platform/quartz/GraphicsContext.h"

namespace platform::appkit {

objc::Ref<ProgressIndicator> ProgressIndicator::Make(Rect frame)
{
    return objc::Ref<ProgressIndicator>::Adopt(new ProgressIndicator(frame));
}

ProgressIndicator::ProgressIndicator(Rect frame) : View(frame) { setFlipped(true); }

// The timer has this view as its target, so it must not outlive it.
ProgressIndicator::~ProgressIndicator() { stopAnimation(nullptr); }

void ProgressIndicator::setMinValue(double value)
{
    min_ = value;
    setNeedsDisplay(true);
}

void ProgressIndicator::setMaxValue(double value)
{
    max_ = value;
    setNeedsDisplay(true);
}

void ProgressIndicator::setDoubleValue(double value)
{
    if (std::isnan(value)) return;
    // A value outside the range is kept as given: 150 with a maximum of 100 reads as 0.75 once the
    // maximum becomes 200.
    value_ = value;
    setNeedsDisplay(true);
}

void ProgressIndicator::setIndeterminate(bool flag)
{
    if (indeterminate_ == flag) return;
    indeterminate_ = flag;
    setNeedsDisplay(true);
}

void ProgressIndicator::startAnimation(objc::Object*)
{
    // A second start keeps the running timer; two would move the stripes at double speed.
    if (timer_) return;
    static const objc::SEL kAnimate = objc::SelectorFromString("animate:");
    timer_ = objc::Ref<Timer>::Retain(Timer::timerWithTimeInterval(kAnimationPeriod, this, kAnimate, nullptr, true));
    RunLoop::currentRunLoop()->addTimer_forMode(timer_.get(), kDefaultRunLoopMode);
    // The second mode keeps the stripes moving while a mouse drag or menu is tracked.
    RunLoop::currentRunLoop()->addTimer_forMode(timer_.get(), kEventTrackingRunLoopMode);
}

void ProgressIndicator::stopAnimation(objc::Object*)
{
    if (!timer_) return;
    timer_->invalidate();
    timer_ = nullptr;
}

void ProgressIndicator::animate(objc::Object*)
{
    // The timer may run on a determinate bar; the stripes then move as soon as the bar turns
    // indeterminate.
    if (!indeterminate_) return;
    // From 14 the next step gives 0, so the phase comes round after 8 steps, 0.4 seconds at 20 a
    // second.
    phase_ = std::fmod(phase_ + 2, 16);
    setNeedsDisplay(true);
}

void ProgressIndicator::drawRect(Rect)
{
    quartz::GraphicsContext* context = quartz::GraphicsContext::currentContext();
    cairo_t* cr = context ? context->graphicsPort()->Cairo() : nullptr;
    if (!cr) return;
    // An empty or reversed range shows as 0 and avoids dividing by zero.
    double fraction = max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
    // The bar is drawn at the look's thickness, centred in a taller frame.
    Rect b = bounds();
    double thickness = std::min(b.size.height, 14.0);
    // A frame 17 high leaves 3 over: 1 goes above the bar and 2 below, keeping its edge on a whole
    // unit.
    Rect bar{{b.origin.x, b.origin.y + std::floor((b.size.height - thickness) / 2)}, {b.size.width, thickness}};
    DrawProgressBar(cr, bar, indeterminate_, fraction, phase_, BarState{});
}

OX_OBJC_DEFINE_CLASS(ProgressIndicator, "NSProgressIndicator");
OX_OBJC_METHOD(ProgressIndicator, "minValue", &ProgressIndicator::minValue);
OX_OBJC_METHOD(ProgressIndicator, "setMinValue:", &ProgressIndicator::setMinValue);
OX_OBJC_METHOD(ProgressIndicator, "maxValue", &ProgressIndicator::maxValue);
OX_OBJC_METHOD(ProgressIndicator, "setMaxValue:", &ProgressIndicator::setMaxValue);
OX_OBJC_METHOD(ProgressIndicator, "doubleValue", &ProgressIndicator::doubleValue);
OX_OBJC_METHOD(ProgressIndicator, "setDoubleValue:", &ProgressIndicator::setDoubleValue);
OX_OBJC_METHOD(ProgressIndicator, "isIndeterminate", &ProgressIndicator::isIndeterminate);
OX_OBJC_METHOD(ProgressIndicator, "setIndeterminate:", &ProgressIndicator::setIndeterminate);
OX_OBJC_METHOD(ProgressIndicator, "startAnimation:", &ProgressIndicator::startAnimation);
OX_OBJC_METHOD(ProgressIndicator, "stopAnimation:", &ProgressIndicator::stopAnimation);
// The timer finds the method by this name, so it must match the selector in startAnimation.
OX_OBJC_METHOD(ProgressIndicator, "animate:", &ProgressIndicator::animate);

} // namespace platform::appkit
