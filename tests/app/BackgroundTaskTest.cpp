/*
 * Checks when background tasks run and in what order, how a walk copes with tasks made or deleted
 * under it, and when the busy cursor flag rises. A RecordingTask logs its name on each run and
 * then calls an optional hook, through which a test moves the clock or changes the task list. Time
 * is a ManualClock that stands still until a test advances it by ticks, and each call to
 * TriggerBackgroundTasks is one walk over the list. Tests clear the shared log between walks to
 * see each walk alone.
 */
#include "app/BackgroundTask.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/BusyCursor.h"
#include "common/ManualClock.h"
#include "common/Watchdog.h"
#include "platform/carbon/Clock.h"

namespace {

using test_support::ManualClock;

std::vector<std::string> gLog;

class RecordingTask : public BackgroundTask {
public:
    RecordingTask(std::string name, int32_t period) : BackgroundTask(period), name_(std::move(name)) {}
    void PerformTask() override
    {
        gLog.push_back(name_);
        // Must stay the last step: the hook may delete this task, after which no member can be
        // touched. The name is already logged by then.
        if (onRun) onRun();
    }
    std::function<void()> onRun;

private:
    std::string name_;
};

// Each test sees only its own tasks: those that other tests leave for the
// process (the socket layer's polling task lives once made) are set aside.
class BackgroundTasks : public testing::Test {
protected:
    void SetUp() override
    {
        gLog.clear();
        // The move has to leave the list empty, which the next line makes sure of.
        others_ = std::move(BackgroundTaskList());
        ASSERT_EQ(BackgroundTaskList().size(), 0u);
    }
    void TearDown() override
    {
        // A test's own tasks are destroyed with its locals, before TearDown runs. One still listed
        // here would be lost when the old list is moved back.
        EXPECT_EQ(BackgroundTaskList().size(), 0u);
        BackgroundTaskList() = std::move(others_);
    }
    ManualClock clock_;
    SimpleVector<BackgroundTask*> others_;
};

TEST_F(BackgroundTasks, PeriodsAreCountedInTicksFromTheLastRun)
{
    RecordingTask ten("ten", 10), zero("zero", 0);
    TriggerBackgroundTasks(1);  // neither has run yet: both are due
    EXPECT_EQ(gLog, (std::vector<std::string>{"zero", "ten"}));
    EXPECT_EQ(ten.mLastRun, static_cast<int32_t>(platform::carbon::TickCount()));

    struct Step {
        int advance;
        bool tenRuns;
    };
    // The ticks add up since the last run of ten: 0 and 9 are too few, 1 more makes 10 and it
    // runs, then 5 and 5 make 10 again. After 100 ticks it still runs once, not ten times. A
    // period of 0 is due on each walk, even with no tick gone by.
    const Step steps[] = {{0, false}, {9, false}, {1, true}, {5, false}, {5, true}, {100, true}};
    for (const Step& step : steps) {
        gLog.clear();
        clock_.AdvanceTicks(step.advance);
        TriggerBackgroundTasks(1);
        std::vector<std::string> expected = step.tenRuns ? std::vector<std::string>{"zero", "ten"}
                                                         : std::vector<std::string>{"zero"};
        EXPECT_EQ(gLog, expected) << "after " << step.advance << " more ticks";
    }
}

TEST_F(BackgroundTasks, LastRunIsTakenFreshBeforeTheTaskRuns)
{
    RecordingTask older("older", 30), newer("newer", 0);
    // The newer task runs first and takes 40 ticks; the older one's last
    // run is the tick count after that, not the walk's start.
    newer.onRun = [&] { clock_.AdvanceTicks(40); };
    uint32_t start = platform::carbon::TickCount();
    TriggerBackgroundTasks(1);
    // The newer task's own time is the tick before its 40 ticks of work, so a period counts from
    // the start of a run and not from its end.
    EXPECT_EQ(newer.mLastRun, static_cast<int32_t>(start));
    EXPECT_EQ(older.mLastRun, static_cast<int32_t>(start + 40));
}

TEST_F(BackgroundTasks, TasksWithoutATimerRunOnlyWhenTheFlagIsClear)
{
    RecordingTask timed("timed", 0), untimed("untimed", 0);
    ASSERT_NE(timed.mTimer, nullptr) << "every task gets a platform timer";
    // Takes away the platform timer but leaves the task in the list, where a walk with the flag
    // set passes over it.
    untimed.DestroyTimer();
    EXPECT_EQ(untimed.mTimer, nullptr);
    EXPECT_TRUE(HasNonEventDrivenBackgroundTasks());
    TriggerBackgroundTasks(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"timed"}));
    gLog.clear();
    TriggerBackgroundTasks(0);
    // With the flag at 0 both tasks run, not just the one without a timer. The untimed one comes
    // first because it was made last.
    EXPECT_EQ(gLog, (std::vector<std::string>{"untimed", "timed"}));
    untimed.CreateAsTimer();
    EXPECT_FALSE(HasNonEventDrivenBackgroundTasks());
}

TEST_F(BackgroundTasks, WalkIsNewestFirstAndTasksMadeDuringItWaitForTheNextCall)
{
    auto a = std::make_unique<RecordingTask>("a", 0);
    auto b = std::make_unique<RecordingTask>("b", 0);
    std::unique_ptr<RecordingTask> late;
    b->onRun = [&] {
        // The test for null makes the late task once, although b runs again in the second walk.
        if (!late) late = std::make_unique<RecordingTask>("late", 0);
    };
    TriggerBackgroundTasks(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"b", "a"}));
    gLog.clear();
    TriggerBackgroundTasks(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"late", "b", "a"}));
}

TEST_F(BackgroundTasks, ATaskMayDeleteItselfOrAnOlderTaskWhileTheWalkRuns)
{
    auto older = std::make_unique<RecordingTask>("older", 0);
    // The period of 1 matters in the second half of the test; with 0 this task would be due again
    // at once.
    auto middle = std::make_unique<RecordingTask>("middle", 1);
    RecordingTask* selfDeleting = new RecordingTask("self", 0);
    selfDeleting->onRun = [&] { delete selfDeleting; };
    TriggerBackgroundTasks(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"self", "middle", "older"}));
    EXPECT_EQ(BackgroundTaskList().size(), 2u);

    // Removing an older task moves this one down to where the walk goes
    // next; its period keeps it from running twice in one tick.
    gLog.clear();
    clock_.AdvanceTicks(1);
    // The list is older, middle. Middle runs at index 1 and removes index 0, so it slides to 0 and
    // is met again with 0 ticks since its last run, less than its period of 1.
    middle->onRun = [&] { older.reset(); };
    TriggerBackgroundTasks(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"middle"}));
    EXPECT_EQ(BackgroundTaskList().size(), 1u);
}

TEST_F(BackgroundTasks, TheListHoldsLiveTasksInOrderOfCreation)
{
    EXPECT_FALSE(HasBackgroundTask());
    {
        RecordingTask first("first", 1), second("second", 1);
        ASSERT_EQ(BackgroundTaskList().size(), 2u);
        EXPECT_EQ(BackgroundTaskList()[0], &first);
        EXPECT_EQ(BackgroundTaskList()[1], &second);
        EXPECT_TRUE(HasBackgroundTask());
    }
    EXPECT_FALSE(HasBackgroundTask());
}

TEST_F(BackgroundTasks, DueTestsSurviveTheTickCountWrapping)
{
    RecordingTask task("wrap", 10);
    TriggerBackgroundTasks(1);
    task.mLastRun = static_cast<int32_t>(0x7FFFFFFBu);  // just before the signed wrap
    gLog.clear();
    // Put the clock 11 ticks after that, across the point where the signed count turns negative.
    ManualClock wrapped((double(0x7FFFFFFBu) + 11 + 0.5) / 60.0);
    // The clock now stands at 0x80000006, which is negative as a signed number. The difference to
    // 0x7FFFFFFB is still 11, at least the period of 10, so the task is due. The half tick added
    // above keeps rounding from landing on the tick before.
    TriggerBackgroundTasks(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"wrap"}));
}

// Leaves the task list as it is, unlike the fixture above, and resets just the flag and the
// counter, which are global.
class BusyCursorFlag : public testing::Test {
protected:
    void SetUp() override
    {
        gDisableAutoWaitCursor = 0;
        gBusyCursorUp = false;
        // Makes the current tick of the new clock the starting point from which the tests count.
        StaveOffBusyCursor();
    }
    void TearDown() override
    {
        gDisableAutoWaitCursor = 0;
        gBusyCursorUp = false;
    }
    ManualClock clock_;
};

TEST_F(BusyCursorFlag, RisesOnlyAfterMoreThan15TicksSinceTheLastStaveOff)
{
    clock_.AdvanceTicks(15);
    TriggerBackgroundTasks(1);
    EXPECT_FALSE(gBusyCursorUp);
    // The limit is exclusive: 15 ticks leave the flag down and the 16th raises it.
    clock_.AdvanceTicks(1);
    TriggerBackgroundTasks(1);
    EXPECT_TRUE(gBusyCursorUp);
    // The result tells whether the flag was up, so the second call in a row returns false.
    EXPECT_TRUE(StaveOffBusyCursor());
    EXPECT_FALSE(StaveOffBusyCursor());
    EXPECT_FALSE(gBusyCursorUp);
}

TEST_F(BusyCursorFlag, DisablingNestsAndHoldsTheFlagDown)
{
    DisableAutoWaitCursor();
    DisableAutoWaitCursor();
    EnableAutoWaitCursor();
    // Two disables and one enable leave the counter at 1, so even 100 ticks do not raise the flag.
    clock_.AdvanceTicks(100);
    TriggerBackgroundTasks(1);
    EXPECT_FALSE(gBusyCursorUp);
    EnableAutoWaitCursor();
    // The counter is back at 0 and the 100 ticks still count, so the flag rises without the clock
    // moving further.
    TriggerBackgroundTasks(1);
    EXPECT_TRUE(gBusyCursorUp);
    EnableAutoWaitCursor();  // not clamped: one more Disable is needed to hold it again
    EXPECT_EQ(gDisableAutoWaitCursor, -1);
}

} // namespace
