// A clock that moves only when the test says so, for the run loop, the
// tick count and the microsecond counter alike. Times start half a tick
// past a whole tick so that whole-tick steps never land on a rounding edge.
#pragma once

#include "platform/appkit/Clock.h"

namespace test_support {

class ManualClock {
public:
    explicit ManualClock(double start = 1000.0 + 0.5 / 60.0)
    {
        Now() = start;
        previous_ = platform::appkit::SetClockSourceForTesting(&Read);
    }
    ~ManualClock() { platform::appkit::SetClockSourceForTesting(previous_); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Advance(double seconds) { Now() += seconds; }
    void AdvanceTicks(int ticks) { Now() += ticks / 60.0; }
    void AdvanceMilliseconds(double ms) { Now() += ms / 1000.0; }
    double Seconds() const { return Now(); }

private:
    static double& Now()
    {
        static double now = 0;
        return now;
    }
    static double Read() { return Now(); }

    platform::appkit::ClockSource previous_;
};

} // namespace test_support
