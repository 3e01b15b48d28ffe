// Language objects polled through the App object.
#include "app/RuntimeObjectPoll.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LanguageClasses.h"

namespace {

using app_test::ClassMaker;

// Raw pointers in the order of the calls, with no reference taken. An entry may outlive its
// object, as it does when an object stops its own polls, so entries are compared or counted but
// not dereferenced.
std::vector<RuntimeObject*> gPolled;
// Extra work for a single test, run inside the poll. Empty means that the handler only records.
std::function<void(RuntimeObject*)> gOnPoll;

void PollHandler(RuntimeObject* object)
{
    // Recorded before the hook runs, because the hook may remove the object, and the removal may
    // free it.
    gPolled.push_back(object);
    if (gOnPoll) gOnPoll(object);
}

class PollableObjects : public testing::Test {
protected:
    void SetUp() override
    {
        gPolled.clear();
        gOnPoll = nullptr;
        RuntimeClass* pollable = classes_.Interface("_Pollable", 1);
        RuntimeClass* base = classes_.Base("Object", sizeof(RuntimeObject), nullptr, nullptr, {});
        // The handler is the one method given for the interface, so a poll of a Poller arrives in
        // PollHandler with the object as its argument.
        pollableClass_ =
            classes_.Subclass("Poller", base, {}, {{pollable, {reinterpret_cast<RuntimeCode>(&PollHandler)}}});
        plainClass_ = base;
    }
    void TearDown() override
    {
        gOnPoll = nullptr;
        // Lets go of the wrappers a test left behind, and with them the references they hold, so
        // that the next test starts with an empty list.
        ApplicationRemoveAllPollableObjects();
        EXPECT_FALSE(HasPollable());
        EXPECT_EQ(RuntimePollableList().size(), 0u);
    }

    ClassMaker classes_;
    RuntimeClass* pollableClass_ = nullptr;
    RuntimeClass* plainClass_ = nullptr;
};

TEST_F(PollableObjects, AnAddedObjectIsPolledOnEveryWalkAndHeld)
{
    RuntimeObject* a = RuntimeNewObject(pollableClass_);
    RuntimeObject* b = RuntimeNewObject(pollableClass_);
    ApplicationAddPollableObject(nullptr, a);
    ApplicationAddPollableObject(nullptr, b);
    // One reference from RuntimeNewObject and one from the wrapper.
    EXPECT_EQ(a->refCount, 2);
    PollPollableList();
    // The walk goes from the newest entry to the oldest, so b, added last, comes first.
    EXPECT_EQ(gPolled, (std::vector<RuntimeObject*>{b, a}));
    RuntimeUnlockObject(a);
    RuntimeUnlockObject(b);
    gPolled.clear();
    PollPollableList();
    EXPECT_EQ(gPolled.size(), 2u) << "the wrappers keep the objects alive";
}

// Removal through the App object takes out every wrapper of the object, unlike
// RemoveFromPollableList, which takes a single entry from the list.
TEST_F(PollableObjects, RemovingAnObjectAddedTwiceRemovesBothWrappers)
{
    RuntimeObject* a = RuntimeNewObject(pollableClass_);
    RuntimeObject* b = RuntimeNewObject(pollableClass_);
    ApplicationAddPollableObject(nullptr, a);
    ApplicationAddPollableObject(nullptr, b);
    ApplicationAddPollableObject(nullptr, a);
    PollPollableList();
    EXPECT_EQ(gPolled, (std::vector<RuntimeObject*>{a, b, a}));
    ApplicationRemovePollableObject(nullptr, a);
    // The count was 3, from the creation and two wrappers. Both wrappers are gone, which leaves
    // the test's own reference.
    EXPECT_EQ(a->refCount, 1);
    gPolled.clear();
    PollPollableList();
    EXPECT_EQ(gPolled, (std::vector<RuntimeObject*>{b}));
    ApplicationRemovePollableObject(nullptr, a);  // not listed any more: ignored
    RuntimeUnlockObject(a);
    RuntimeUnlockObject(b);
}

TEST_F(PollableObjects, AnObjectWithoutThePollableInterfaceIsAcceptedAndNotCalled)
{
    RuntimeObject* plain = RuntimeNewObject(plainClass_);
    ApplicationAddPollableObject(nullptr, plain);
    // The wrapper is listed whatever the class of its object. The missing interface only matters
    // when the walk reaches it.
    EXPECT_TRUE(HasPollable());
    PollPollableList();
    EXPECT_TRUE(gPolled.empty());
    RuntimeUnlockObject(plain);
}

TEST_F(PollableObjects, AnObjectMayStopItsOwnPollsWhileBeingPolled)
{
    RuntimeObject* a = RuntimeNewObject(pollableClass_);
    ApplicationAddPollableObject(nullptr, a);
    RuntimeUnlockObject(a);  // the wrapper holds the only reference
    gOnPoll = [](RuntimeObject* self) { ApplicationRemovePollableObject(nullptr, self); };
    // Taken after the set-up, so the object is counted and its release shows as exactly one less.
    int32_t before = CountAllocatedObjects();
    PollPollableList();
    EXPECT_EQ(gPolled.size(), 1u);
    EXPECT_FALSE(HasPollable());
    EXPECT_EQ(CountAllocatedObjects(), before - 1) << "freed once its poll returned";
}

TEST_F(PollableObjects, ARaiseFromTheDestructorOfAnObjectThatStoppedItsPollsGoesOn)
{
    app_test::NilObjectExceptionClass();
    pollableClass_->destructor = [](RuntimeObject*) { RaiseNilObjectException(); };
    RuntimeObject* a = RuntimeNewObject(pollableClass_);
    ApplicationAddPollableObject(nullptr, a);
    RuntimeUnlockObject(a);  // the wrapper holds the only reference
    gOnPoll = [](RuntimeObject* self) { ApplicationRemovePollableObject(nullptr, self); };
    int32_t before = CountAllocatedObjects();
    // The object is freed during the walk, when its wrapper goes, so the exception of its
    // destructor has to come out of PollPollableList.
    EXPECT_EQ(app_test::RaisedBy([] { PollPollableList(); }), "NilObjectException");
    EXPECT_FALSE(HasPollable());
    EXPECT_EQ(CountAllocatedObjects(), before - 1);
}

TEST_F(PollableObjects, ARaiseFromADestructorWhileTheWrappersGoEndsNoOtherRelease)
{
    app_test::NilObjectExceptionClass();
    // Has no pollable interface, which is enough here since nothing is polled. Only the destructor
    // matters.
    RuntimeClass* raising = classes_.Subclass("RaisingPoller", plainClass_, {});
    raising->destructor = [](RuntimeObject*) { RaiseNilObjectException(); };
    RuntimeObject* a = RuntimeNewObject(raising);
    RuntimeObject* b = RuntimeNewObject(pollableClass_);
    ApplicationAddPollableObject(nullptr, b);
    ApplicationAddPollableObject(nullptr, a);
    RuntimeUnlockObject(a);
    RuntimeUnlockObject(b);
    int32_t before = CountAllocatedObjects();
    EXPECT_EQ(app_test::RaisedBy([] { ApplicationRemoveAllPollableObjects(); }), "NilObjectException");
    // Both objects are gone: the exception raised while a was released did not keep b alive.
    EXPECT_EQ(CountAllocatedObjects(), before - 2);
}

TEST_F(PollableObjects, ANilObjectRaisesNilObjectException)
{
    app_test::NilObjectExceptionClass();
    EXPECT_EQ(app_test::RaisedBy([] { ApplicationAddPollableObject(nullptr, nullptr); }), "NilObjectException");
    // The exception comes before anything is listed, so no wrapper around nil stays behind.
    EXPECT_FALSE(HasPollable());
}

} // namespace
