/*
 * Drives a progress value from 0 to 1 over a duration with a repeating run loop timer.
 * startAnimation notes the start time and adds the timer, each Step turns elapsed time into
 * progress, and setCurrentProgress ends the run through Finish on reaching 1. The methods are then
 * registered under Objective-C selectors.
 */
#include "platform/appkit/Animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/appkit/Clock.h"
#include "platform/appkit/RunLoop.h"
#include "platform/appkit/Timer.h"
#include "platform/objc/Selector.h"

namespace platform::appkit {

// A negative, infinite or NaN duration becomes 0, which Step treats as finished at its first call.
objc::Ref<Animation> Animation::Make(double duration, long curve)
{
    return objc::Ref<Animation>::Adopt(new Animation(std::isfinite(duration) && duration > 0 ? duration : 0, curve));
}

Animation::~Animation()
{
    if (timer_) timer_->invalidate();
}

// A running timer keeps its interval, as the rate is read when startAnimation makes the timer.
void Animation::setFrameRate(float rate) { frameRate_ = rate > 0 && std::isfinite(rate) ? rate : 60; }

void Animation::startAnimation()
{
    if (running_) return;
    running_ = true;
    start_ = MonotonicSeconds();
    // Holds the object until this call returns, even if code run by the nested loop drops the last
    // other reference.
    objc::Ref<Animation> keep = objc::Ref<Animation>::Retain(this);
    // The frames are counted from the start: the timer first, then frame 0.
    static const objc::SEL kStep = objc::SelectorFromString("animationStep:");
    timer_ = objc::Ref<Timer>::Retain(Timer::timerWithTimeInterval(1.0 / frameRate_, this, kStep, nullptr, true));
    RunLoop* loop = RunLoop::currentRunLoop();
    loop->addTimer_forMode(timer_.get(), kRunLoopCommonModes);
    setCurrentProgress(0);
    // In blocking mode the loop below runs until running_ is cleared. It uses the event-tracking
    // mode, so the timer has to be in the common modes to fire there.
    if (!running_ || blocking_ != kAnimationBlocking) return;
    while (running_) loop->runMode_beforeDate(kEventTrackingRunLoopMode, kDistantFuture);
}

void Animation::stopAnimation()
{
    if (!running_) return;
    Finish();
}

void Animation::Finish()
{
    running_ = false;
    if (timer_) {
        timer_->invalidate();
        timer_ = nullptr;
    }
}

void Animation::Step(objc::Object*)
{
    if (!running_) return;
    const double elapsed = MonotonicSeconds() - start_;
    // Progress follows the clock, not a count of frames, so late frames skip ahead: 0.5 s into 2 s
    // is 0.25.
    setCurrentProgress(duration_ > 0 ? float(std::min(1.0, elapsed / duration_)) : 1.0f);
}

// Non-finite input gives 0, even positive infinity. Setting 1 from outside also ends a running
// animation.
void Animation::setCurrentProgress(float progress)
{
    progress_ = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
    if (progress_ >= 1 && running_) Finish();
}

// At progress 0.25, ease-in gives 0.0625, ease-out 0.4375, linear 0.25 and the default cosine
// curve about 0.146.
float Animation::currentValue() const
{
    const double p = progress_;
    switch (curve_) {
    case kAnimationEaseIn: return float(p * p);
    case kAnimationEaseOut: return float(1 - (1 - p) * (1 - p));
    case kAnimationLinear: return float(p);
    default: return float((1 - std::cos(std::numbers::pi * p)) / 2);
    }
}

} // namespace platform::appkit

using platform::appkit::Animation;
OX_OBJC_DEFINE_CLASS(Animation, "NSAnimation");
OX_OBJC_METHOD(Animation, "duration", &Animation::duration);
OX_OBJC_METHOD(Animation, "animationCurve", &Animation::animationCurve);
OX_OBJC_METHOD(Animation, "frameRate", &Animation::frameRate);
OX_OBJC_METHOD(Animation, "setFrameRate:", &Animation::setFrameRate);
OX_OBJC_METHOD(Animation, "animationBlockingMode", &Animation::animationBlockingMode);
OX_OBJC_METHOD(Animation, "setAnimationBlockingMode:", &Animation::setAnimationBlockingMode);
OX_OBJC_METHOD(Animation, "delegate", &Animation::delegate);
OX_OBJC_METHOD(Animation, "setDelegate:", &Animation::setDelegate);
OX_OBJC_METHOD(Animation, "startAnimation", &Animation::startAnimation);
OX_OBJC_METHOD(Animation, "stopAnimation", &Animation::stopAnimation);
OX_OBJC_METHOD(Animation, "isAnimating", &Animation::isAnimating);
OX_OBJC_METHOD(Animation, "currentProgress", &Animation::currentProgress);
OX_OBJC_METHOD(Animation, "setCurrentProgress:", &Animation::setCurrentProgress);
OX_OBJC_METHOD(Animation, "currentValue", &Animation::currentValue);
// The name must match the selector startAnimation gives the timer.
OX_OBJC_METHOD(Animation, "animationStep:", &Animation::Step);
