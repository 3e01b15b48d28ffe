// Wakes the application's event loop when a socket needs its polling pass,
// so that an idle application's sockets connect, send and receive without
// an input event to start an idle step. The main run loop watches the
// polling set's descriptor (see NetPollSet.h) in its own wait; when it
// becomes readable the loop posts the platform layer's wake-up once, and
// watches it again only after the next pass has run, so nothing spins. It
// runs from the application's start-up to its shut-down; without a
// platform layer it does nothing.
#pragma once

void StartNetLoopWake();
// Called after every polling pass: the next readiness wakes the loop again.
void RearmNetLoopWake();
void StopNetLoopWake();
// Whether the loop watches the set: a readiness then brings a pass by itself.
bool NetLoopWakeRunning();
