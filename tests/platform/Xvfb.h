// A private X server for tests: Xvfb on a display it picks itself
// (-displayfd), no TCP, no window manager. Skips when Xvfb is missing.
#pragma once

#include <sys/types.h>

#include <string>

namespace test_support {

class Xvfb {
public:
    // Starts the server and waits (at most a watchdog's 30 s) until it
    // names its display; Display() is empty when it could not start.
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

} // namespace test_support
