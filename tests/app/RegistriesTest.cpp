// Pollable objects, shut-down tasks and deferred updates.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DeferredUpdates.h"
#include "app/Pollable.h"
#include "app/ShutdownTask.h"

namespace {

// Shared by the pollables, the shut-down tasks and the updates of this file, so each test that
// reads it starts from an empty log.
std::vector<std::string> gLog;

class NamedPollable final : public Pollable {
public:
    explicit NamedPollable(std::string name) : name_(std::move(name)) {}
    void Poll() override
    {
        gLog.push_back(name_);
        if (onPoll) onPoll();
    }
    std::function<void()> onPoll;

private:
    std::string name_;
};

class Pollables : public testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    // The listed objects were locals of the test body and are already destroyed here, so their
    // entries are popped without being polled.
    void TearDown() override
    {
        while (HasPollable()) PollableList().pop_back();
    }
};

// An entry added during a walk goes to the newest end, which the walk has already passed. It is
// first in the next walk.
TEST_F(Pollables, PolledNewestFirstAndEntriesAddedDuringAPollWaitForTheNextWalk)
{
    NamedPollable a("a"), b("b"), late("late");
    AddToPollableList(&a);
    AddToPollableList(&b);
    bool added = false;
    b.onPoll = [&] {
        // Without the flag the second walk would add late once more.
        if (!added) AddToPollableList(&late);
        added = true;
    };
    PollPollableList();
    EXPECT_EQ(gLog, (std::vector<std::string>{"b", "a"}));
    gLog.clear();
    PollPollableList();
    EXPECT_EQ(gLog, (std::vector<std::string>{"late", "b", "a"}));
}

// The list a, b, a becomes a, b, since the search starts at the newest end. Removing an object
// that is not listed changes nothing.
TEST_F(Pollables, RemovingTakesOnlyTheLatestOccurrence)
{
    NamedPollable a("a"), b("b"), stranger("stranger");
    AddToPollableList(&a);
    AddToPollableList(&b);
    AddToPollableList(&a);
    RemoveFromPollableList(&a);
    RemoveFromPollableList(&stranger);
    ASSERT_EQ(PollableList().size(), 2u);
    EXPECT_EQ(PollableList()[0], &a);
    EXPECT_EQ(PollableList()[1], &b);
}

// With b taken out of the middle during its own poll, the walk must still reach a, and reach it
// once.
TEST_F(Pollables, AnEntryMayRemoveItselfWhileBeingPolled)
{
    NamedPollable a("a"), b("b"), c("c");
    AddToPollableList(&a);
    AddToPollableList(&b);
    AddToPollableList(&c);
    b.onPoll = [&] { RemoveFromPollableList(&b); };
    PollPollableList();
    EXPECT_EQ(gLog, (std::vector<std::string>{"c", "b", "a"}));
    gLog.clear();
    PollPollableList();
    EXPECT_EQ(gLog, (std::vector<std::string>{"c", "a"}));
}

TEST_F(Pollables, AnEmptyListIsNotWalked)
{
    EXPECT_FALSE(HasPollable());
    PollPollableList();
    EXPECT_TRUE(gLog.empty());
}

class LoggingShutdownTask final : public runShutdownTask {
public:
    explicit LoggingShutdownTask(std::string name) : runShutdownTask("ignored"), name_(std::move(name)) {}
    // The log entry is written on destruction, so the log shows the order in which the tasks are
    // deleted.
    ~LoggingShutdownTask() override { gLog.push_back(name_); }

private:
    std::string name_;
};

TEST(ShutdownTasks, EndNewestFirstAndAnEarlyDeleteUnlinks)
{
    gLog.clear();
    // Ends whatever tasks are already linked, so that the list holds just the four made below.
    runShutdownAll();
    EXPECT_EQ(ShutdownTaskList(), nullptr);
    // Not kept in a variable: the task links itself into the list on construction, and
    // runShutdownAll deletes it.
    new LoggingShutdownTask("first");
    auto* second = new LoggingShutdownTask("second");
    new LoggingShutdownTask("third");
    new LoggingShutdownTask("fourth");
    // The destructor unlinks the task. If it stayed linked, runShutdownAll would delete it a
    // second time.
    delete second;
    runShutdownAll();
    EXPECT_EQ(gLog, (std::vector<std::string>{"second", "fourth", "third", "first"}));
    EXPECT_EQ(ShutdownTaskList(), nullptr);
}

class LoggingUpdate final : public DeferredUpdateDelegate {
public:
    explicit LoggingUpdate(std::string name) : name_(std::move(name)) {}
    void Update() override
    {
        gLog.push_back(name_);
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;

private:
    std::string name_;
};

// The list a, b, c, a loses both entries of a, and b, c is then applied from the end as c, b.
TEST(DeferredUpdates, AppliedLastAddedFirstThenTheListIsEmpty)
{
    gLog.clear();
    LoggingUpdate a("a"), b("b"), c("c");
    addDeferredUpdate(&a);
    addDeferredUpdate(&b);
    addDeferredUpdate(&c);
    addDeferredUpdate(&a);
    removeDeferredUpdate(&a);  // every occurrence
    EXPECT_FALSE(HasDeferredUpdate(&a));
    EXPECT_TRUE(HasDeferredUpdate(&b));
    // An update may remove itself while it is applied, and b must still get its turn.
    c.onUpdate = [&] { removeDeferredUpdate(&c); };
    applyDeferredUpdates();
    EXPECT_EQ(gLog, (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(DeferredUpdateList().size(), 0u);
    // Applying gives the storage back too, where merely clearing a vector would keep its capacity.
    EXPECT_EQ(DeferredUpdateList().capacity(), 0u);
    applyDeferredUpdates();
    EXPECT_EQ(gLog.size(), 2u);
}

} // namespace
