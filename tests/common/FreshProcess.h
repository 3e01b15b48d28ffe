// For stories whose effects last the life of a process (a reserve released
// once, a handler installed once, names the resolver keeps for good): the
// body runs in a child process of its own and must pass there, so that the
// test passes again when repeated and in any order, and leaves this process
// as it found it. A failure inside the body is printed by the child.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

namespace test_support {

template <typename Body>
void InFreshProcess(Body body)
{
    EXPECT_EXIT(
        {
            body();
            std::fflush(stdout);
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace test_support
