// The platform half of a Timer: one repeating run-loop timer of the
// Timer's period (milliseconds / 1000 seconds) whose every firing calls
// TimerCallBack in a fresh autorelease pool. The runtime makes a new
// delegate each time it arms a Timer, so a delegate schedules at most once.
#pragma once

#include "app/PlatformTimerDelegate.h"
#include "app/Timer.h"
#include "platform/appkit/Timer.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

// The target of a Timer's platform timer.
class OXTimerInvocer final : public platform::objc::Object {
    OX_OBJC_CLASS(OXTimerInvocer, platform::objc::Object)
public:
    explicit OXTimerInvocer(TimerControl* timer) : mOXTimer(timer) {}
    void timerFireMethod(platform::objc::Object* timer);

private:
    TimerControl* mOXTimer;
};

class CocoaTimerDelegate final : public PlatformTimerDelegate {
public:
    explicit CocoaTimerDelegate(TimerControl* timer) : mTimerControl(timer) {}
    ~CocoaTimerDelegate() override;

    void CreateAsTimer() override;
    void DestroyTimer() override;

    platform::appkit::Timer* PlatformTimer() const { return mTimer; }

private:
    OXTimerInvocer* mInvocer = nullptr;     // owned
    platform::appkit::Timer* mTimer = nullptr;  // kept alive by its run loop while scheduled
    TimerControl* mTimerControl;            // not referenced
};
