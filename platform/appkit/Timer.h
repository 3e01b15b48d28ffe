// Run-loop timers ("NSTimer"): send an action (no argument, or the timer
// itself) to a target at a date, once or repeatedly, while their run loop
// runs in one of the timer's modes.
#pragma once

#include "platform/appkit/RunLoop.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

namespace platform::appkit {

class Timer final : public objc::Object {
    OX_OBJC_CLASS(Timer, objc::Object)
public:
    // An interval of 0 or less becomes the shortest interval, 0.1 ms.
    static constexpr double kMinimumInterval = 0.0001;

    // A timer that is not yet scheduled (autoreleased); it keeps the target
    // and the user information until it is invalidated.
    static Timer* timerWithTimeInterval(double interval, objc::Object* target, objc::SEL selector,
                                        objc::Object* userInfo, bool repeats);
    // The same, scheduled on the current run loop in the default mode.
    static Timer* scheduledTimerWithTimeInterval(double interval, objc::Object* target, objc::SEL selector,
                                                 objc::Object* userInfo, bool repeats);

    // Sends the action now; a one-shot timer is then invalidated, a
    // repeating one keeps its schedule.
    void fire();
    // Stops the timer for good: it leaves its run loop and lets go of the
    // target and the user information.
    void invalidate();
    bool isValid() const { return valid_; }
    double fireDate() const { return fireDate_; }
    void setFireDate(double date);
    // The interval of a repeating timer, 0 for a one-shot timer.
    double timeInterval() const { return repeats_ ? interval_ : 0; }
    objc::Object* userInfo() const { return userInfo_.get(); }

protected:
    ~Timer() override = default;

private:
    friend class RunLoop;
    Timer(double interval, objc::Object* target, objc::SEL selector, objc::Object* userInfo, bool repeats);
    void SendAction();

    double interval_;
    objc::Ref<objc::Object> target_;
    objc::SEL selector_;
    objc::Ref<objc::Object> userInfo_;
    bool repeats_;
    bool valid_ = true;
    double fireDate_;
    RunLoop* runLoop_ = nullptr;  // set while scheduled
    unsigned modes_ = 0;
    uint64_t sequence_ = 0;
};

} // namespace platform::appkit
