// State before anything touched it. This file sorts first among the tests
// of the binary, so these run before any other test has made a Timer or
// asked for shut-down.
#include <gtest/gtest.h>

#include "app/MainLoop.h"
#include "app/Timer.h"

namespace {

TEST(AtStart, NoTimerTouchedAndNoShutdownYet)
{
    EXPECT_FALSE(HasTimer());
    EXPECT_EQ(MsecTillNextTimer(), 20000u);
    EXPECT_FALSE(IsAppShuttingDown());
}

} // namespace
