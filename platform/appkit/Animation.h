// Animations ("NSAnimation"): a progress from 0 to 1 over a duration,
// stepped by a run-loop timer at the frame rate; the current value is the
// progress through the animation curve. In the blocking mode (the default)
// startAnimation runs the run loop in the event-tracking mode until the
// animation ends; otherwise it returns and the timer steps the animation
// from the default modes. Every step goes through setCurrentProgress:,
// which subclasses refine.
#pragma once

#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"
#include "platform/appkit/Timer.h"

namespace platform::appkit {



// Animation curves ("NSAnimationCurve").
enum AnimationCurve : long { kAnimationEaseInOut = 0, kAnimationEaseIn = 1, kAnimationEaseOut = 2, kAnimationLinear = 3 };
// Blocking modes ("NSAnimationBlockingMode").
enum AnimationBlockingMode : long { kAnimationBlocking = 0, kAnimationNonblocking = 1 };

class Animation : public objc::Object {
    OX_OBJC_CLASS(Animation, objc::Object)
public:
    // "initWithDuration:animationCurve:"; one reference for the caller.
    static objc::Ref<Animation> Make(double duration, long curve);

    double duration() const { return duration_; }
    long animationCurve() const { return curve_; }
    float frameRate() const { return frameRate_; }
    // Frames per second; 0 or less keeps the default, 60.
    void setFrameRate(float rate);
    long animationBlockingMode() const { return blocking_; }
    void setAnimationBlockingMode(long mode) { blocking_ = mode; }
    // Not retained.
    objc::Object* delegate() const { return delegate_; }
    void setDelegate(objc::Object* delegate) { delegate_ = delegate; }

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return running_; }
    float currentProgress() const { return progress_; }
    // Limited to 0..1; the last step (1) ends the animation.
    virtual void setCurrentProgress(float progress);
    // The progress through the curve.
    float currentValue() const;
    // The timer's action ("animationStep:"): the progress for the time now.
    void Step(objc::Object* timer);

protected:
    Animation(double duration, long curve) : duration_(duration), curve_(curve) {}
    ~Animation() override;

private:
    void Finish();

    double duration_;
    long curve_;
    float frameRate_ = 60;
    long blocking_ = kAnimationBlocking;
    objc::Object* delegate_ = nullptr;
    bool running_ = false;
    float progress_ = 0;
    double start_ = 0;
    objc::Ref<Timer> timer_;
};

} // namespace platform::appkit
