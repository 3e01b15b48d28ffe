// Wakes the event loop for the serial ports, so that the idle step ticks
// them even when no other event comes: when an open port has bytes to read
// or has gone away, and when one of its watched input lines changes. One
// thread waits on every open port's descriptor; a port woken for is not
// watched again until the idle step's pass has ticked it (ReArm), so
// nothing spins. Lines are waited for with TIOCMIWAIT where the driver
// counts line changes, and read every 50 ms otherwise.
//
// The wake-up is the platform layer's (an application-defined event); with
// none installed, nothing is watched.
#pragma once

#include <functional>

namespace serial_watcher {

// Watches the descriptor; call when the port is opened.
void Watch(int fd);
// Stops watching it: when this returns, the watcher no longer touches the
// descriptor, which may then be closed.
void Unwatch(int fd);
// The input lines (a TIOCM_CTS | TIOCM_CD | TIOCM_RI | TIOCM_DSR mask) of a
// watched descriptor whose changes wake the loop; 0 for none.
void WatchLines(int fd, int mask);
// Watches again the descriptors the loop was woken for, and lets the next
// change post a wake-up again; the idle step's pass calls it after the ticks.
void ReArm();
// Ends the watching thread (at shut-down); a later Watch starts it again.
void Stop();

// Replaces the wake-up (nullptr: the platform layer's again); for tests.
void SetWakeUpForTesting(void (*wakeUp)());

// Calls a blocking system call again and again on a thread of its own
// until stopped, reporting each completion; Stop interrupts the call with a
// signal. Used for TIOCMIWAIT, which no descriptor event can end.
class InterruptibleWait {
public:
    // wait answers 0 or an errno; onDone gets each answer but EINTR and
    // answers whether to wait again.
    InterruptibleWait(std::function<int()> wait, std::function<bool(int)> onDone);
    ~InterruptibleWait();  // Stop
    InterruptibleWait(const InterruptibleWait&) = delete;
    InterruptibleWait& operator=(const InterruptibleWait&) = delete;

    // Whether waits can be interrupted in this process (the signal is ours).
    static bool Available();
    // Interrupts the wait and joins the thread.
    void Stop();

private:
    struct State;
    State* mState;
};

} // namespace serial_watcher
