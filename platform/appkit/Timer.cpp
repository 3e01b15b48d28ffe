/*
 * Creates timers, sends their actions and keeps a scheduled timer's place in its run loop. Each
 * timer holds its target and user information until invalidate() lets them go, after which fire()
 * and setFireDate() do nothing. A one-shot timer invalidates itself after its action.
 */
#include "platform/appkit/Timer.h"

#include "platform/appkit/Clock.h"
#include "platform/objc/Invocation.h"

namespace platform::appkit {

// fireDate_ starts from the clamped interval_, which the class declares first and so initializes
// first: an interval of 0 gives now + 0.0001.
Timer::Timer(double interval, objc::Object* target, objc::SEL selector, objc::Object* userInfo, bool repeats)
    : interval_(interval > kMinimumInterval ? interval : kMinimumInterval),
      target_(objc::Ref<objc::Object>::Retain(target)),
      selector_(selector),
      userInfo_(objc::Ref<objc::Object>::Retain(userInfo)),
      repeats_(repeats),
      fireDate_(MonotonicSeconds() + interval_)
{
}

Timer* Timer::timerWithTimeInterval(double interval, objc::Object* target, objc::SEL selector,
                                    objc::Object* userInfo, bool repeats)
{
    Timer* timer = new Timer(interval, target, selector, userInfo, repeats);
    timer->autorelease();
    return timer;
}

Timer* Timer::scheduledTimerWithTimeInterval(double interval, objc::Object* target, objc::SEL selector,
                                             objc::Object* userInfo, bool repeats)
{
    Timer* timer = timerWithTimeInterval(interval, target, selector, userInfo, repeats);
    RunLoop::currentRunLoop()->addTimer_forMode(timer, kDefaultRunLoopMode);
    return timer;
}

void Timer::SendAction()
{
    // The target stays alive for the whole action, even when the action
    // invalidates this timer.
    objc::Ref<objc::Object> target = target_;
    objc::Ref<Timer> self = objc::Ref<Timer>::Retain(this);
    objc::SendAction(target.get(), selector_, this);
}

void Timer::fire()
{
    if (!valid_) return;
    // repeats_ is read after the action, which may drop the last other reference to this timer.
    objc::Ref<Timer> self = objc::Ref<Timer>::Retain(this);
    SendAction();
    if (!repeats_) invalidate();
}

void Timer::invalidate()
{
    if (!valid_) return;
    // Cleared first, so a nested call returns at once.
    valid_ = false;
    objc::Ref<Timer> self = objc::Ref<Timer>::Retain(this);
    if (runLoop_) runLoop_->Remove(this);
    // The references leave the fields before they are released; locals go in reverse order, so
    // self, and with it the timer, goes last.
    objc::Ref<objc::Object> target = std::move(target_);
    objc::Ref<objc::Object> userInfo = std::move(userInfo_);
}

void Timer::setFireDate(double date)
{
    if (!valid_) return;
    if (!runLoop_) {
        fireDate_ = date;
        return;
    }
    // The set is keyed by date, so the entry must be erased under the old date before fireDate_
    // changes.
    runLoop_->timers_.erase(RunLoop::Key(fireDate_, sequence_, this));
    fireDate_ = date;
    runLoop_->Insert(this);
}

OX_OBJC_DEFINE_CLASS(Timer, "NSTimer");
OX_OBJC_CLASS_METHOD(Timer, "timerWithTimeInterval:target:selector:userInfo:repeats:", &Timer::timerWithTimeInterval);
OX_OBJC_CLASS_METHOD(Timer, "scheduledTimerWithTimeInterval:target:selector:userInfo:repeats:",
                     &Timer::scheduledTimerWithTimeInterval);
OX_OBJC_METHOD(Timer, "fire", &Timer::fire);
OX_OBJC_METHOD(Timer, "invalidate", &Timer::invalidate);
OX_OBJC_METHOD(Timer, "isValid", &Timer::isValid);
OX_OBJC_METHOD(Timer, "fireDate", &Timer::fireDate);
OX_OBJC_METHOD(Timer, "setFireDate:", &Timer::setFireDate);
OX_OBJC_METHOD(Timer, "timeInterval", &Timer::timeInterval);
OX_OBJC_METHOD(Timer, "userInfo", &Timer::userInfo);

} // namespace platform::appkit
