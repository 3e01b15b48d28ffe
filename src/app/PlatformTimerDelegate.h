// The platform half of a periodic object: a delegate that schedules and
// cancels a repeating platform timer for a background task or a Timer.
// The platform layer (src/cocoa) installs the factories when the library
// loads; without them tasks and Timers have no platform timer.
#pragma once

class BackgroundTask;
struct TimerControl;

class PlatformTimerDelegate {
public:
    virtual ~PlatformTimerDelegate() = default;
    // Schedules the repeating platform timer, replacing one already held.
    virtual void CreateAsTimer() = 0;
    // Cancels the platform timer, when there is one.
    virtual void DestroyTimer() = 0;
    // Moves the next firing of the platform timer, when there is one, to
    // seconds from now (infinity: none until moved again); its period
    // holds for the firings after that one.
    virtual void ScheduleNextFiring(double seconds) {}
};

using BackgroundTaskDelegateFactory = PlatformTimerDelegate* (*)(BackgroundTask* task);
using TimerDelegateFactory = PlatformTimerDelegate* (*)(TimerControl* timer);

struct PlatformTimerFactories {
    BackgroundTaskDelegateFactory backgroundTask = nullptr;
    TimerDelegateFactory timer = nullptr;
};

PlatformTimerFactories& GetPlatformTimerFactories();
