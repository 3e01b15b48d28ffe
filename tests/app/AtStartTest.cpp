// State before anything touched it: checked in a fresh run of this binary
// (a death test of the thread-safe style runs the test again in a new
// process), so that no other test, in whatever order, has made a Timer,
// asked for shut-down or queued a drop before.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "app/MainLoop.h"
#include "app/Timer.h"

namespace {

[[noreturn]] void CheckUntouchedStateAndExit()
{
    int failures = 0;
    auto check = [&](bool ok, const char* what) {
        if (ok) return;
        std::fprintf(stderr, "not so at start: %s\n", what);
        ++failures;
    };
    check(!HasTimer(), "no Timer");
    check(MsecTillNextTimer() == 20000u, "MsecTillNextTimer() == 20000");
    check(!IsAppShuttingDown(), "not shutting down");
    check(!HasDeferredDrop(), "no deferred drop");
    check(GetForeLayer() == 0, "fore layer 0");
    std::exit(failures == 0 ? 0 : 1);
}

TEST(AtStart, NoTimerTouchedNoShutdownAndNoDropYet)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CheckUntouchedStateAndExit(), testing::ExitedWithCode(0), "");
}

} // namespace
