// The idle-work bits of the pollable list and the background tasks: up
// while an entry is listed, down once the last one goes.
#include <gtest/gtest.h>

#include "app/BackgroundTask.h"
#include "app/IdleWork.h"
#include "app/Pollable.h"

namespace {

struct Quiet final : Pollable {
    void Poll() override {}
};

struct QuietTask final : BackgroundTask {
    QuietTask() : BackgroundTask(1) {}
    void PerformTask() override {}
};

bool Up(uint32_t bit) { return (IdleWork() & bit) != 0; }

TEST(IdleWork, ThePollableBitFollowsTheListThroughRepeatedEntries)
{
    if (HasPollable()) GTEST_SKIP() << "another test left a pollable listed";
    Quiet a, b;
    AddToPollableList(&a);
    EXPECT_TRUE(Up(kIdleWorkPollables));
    AddToPollableList(&b);
    AddToPollableList(&a);  // listed twice
    RemoveFromPollableList(&a);
    RemoveFromPollableList(&b);
    EXPECT_TRUE(Up(kIdleWorkPollables)) << "a is still listed once";
    RemoveFromPollableList(&b);  // not listed: ignored
    EXPECT_TRUE(Up(kIdleWorkPollables));
    RemoveFromPollableList(&a);
    EXPECT_FALSE(Up(kIdleWorkPollables));
}

TEST(IdleWork, TheBackgroundTaskBitFollowsTheTasks)
{
    if (HasBackgroundTask()) GTEST_SKIP() << "another test left a background task";
    {
        QuietTask first;
        EXPECT_TRUE(Up(kIdleWorkBackgroundTasks));
        {
            QuietTask second;
        }
        EXPECT_TRUE(Up(kIdleWorkBackgroundTasks)) << "the first task is still there";
    }
    EXPECT_FALSE(Up(kIdleWorkBackgroundTasks));
}

} // namespace
