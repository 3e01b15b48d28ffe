// A watchdog for every test of a binary: a test that runs longer than its
// limit ends the process with a message naming it, so a hang fails fast
// instead of waiting for the suite's timeout. Include this header in one
// source file of a test binary.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace test_support {

inline unsigned WatchdogSeconds()
{
    const char* text = std::getenv("OMBRIX_TEST_WATCHDOG");
    int seconds = text ? std::atoi(text) : 0;
    return seconds > 0 ? static_cast<unsigned>(seconds) : 30;
}

inline char gWatchdogTest[256];

inline void WatchdogFired(int)
{
    const char prefix[] = "\nwatchdog: test did not finish in time: ";
    [[maybe_unused]] ssize_t n = write(2, prefix, sizeof prefix - 1);
    n = write(2, gWatchdogTest, std::strlen(gWatchdogTest));
    n = write(2, "\n", 1);
    _exit(124);
}

class WatchdogListener final : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo& info) override
    {
        std::snprintf(gWatchdogTest, sizeof gWatchdogTest, "%s.%s", info.test_suite_name(), info.name());
        struct sigaction action {};
        action.sa_handler = WatchdogFired;
        sigaction(SIGALRM, &action, nullptr);
        alarm(WatchdogSeconds());
    }
    void OnTestEnd(const testing::TestInfo&) override { alarm(0); }
};

inline const bool gWatchdogInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new WatchdogListener);
    return true;
}();

} // namespace test_support
