// Progress indicators ("NSProgressIndicator", the bar style): a value in
// a range, or, indeterminate, stripes that move along on a run-loop timer
// between startAnimation: and stopAnimation:.
#pragma once

#include "platform/appkit/Timer.h"
#include "platform/appkit/View.h"

namespace platform::appkit {

class ProgressIndicator : public View {
    OX_OBJC_CLASS(ProgressIndicator, View)
public:
    // A determinate bar from 0 to 100 at 0; one reference for the caller.
    static objc::Ref<ProgressIndicator> Make(Rect frame);

    double minValue() const { return min_; }
    void setMinValue(double value);
    double maxValue() const { return max_; }
    void setMaxValue(double value);
    double doubleValue() const { return value_; }
    void setDoubleValue(double value);
    bool isIndeterminate() const { return indeterminate_; }
    void setIndeterminate(bool flag);
    // Animation of an indeterminate bar: a step every animation period.
    void startAnimation(objc::Object* sender);
    void stopAnimation(objc::Object* sender);
    bool IsAnimating() const { return timer_.get() != nullptr; }
    // Pixels the stripes have moved (0..15).
    double AnimationPhase() const { return phase_; }
    void animate(objc::Object* timer);
    static constexpr double kAnimationPeriod = 1.0 / 20;

    void drawRect(Rect dirty) override;

protected:
    explicit ProgressIndicator(Rect frame);
    ~ProgressIndicator() override;

private:
    double min_ = 0;
    double max_ = 100;
    double value_ = 0;
    bool indeterminate_ = false;
    double phase_ = 0;
    objc::Ref<Timer> timer_;
};

} // namespace platform::appkit
