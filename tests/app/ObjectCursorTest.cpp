/*
 * Tests the object cursor through its functions, with a NextObject event that creates items on
 * demand. Each fetched item is kept by the cursor and also recorded here, so the tests can compare
 * identities, count how often the event fired and check the reference counts. The fixture resets
 * the shared counters and makes new classes for each test. A test may lower or raise the number of
 * items only before it fetches.
 */
#include "app/ObjectCursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "LanguageClasses.h"

namespace {

using app_test::ClassMaker;

RuntimeClass* gItemClass = nullptr;
int gEventsFired = 0;
int gDeliver = 0;  // how many objects the NextObject event delivers before nil
// Plain pointers without references of their own, good for comparing identities. They may dangle
// once the cursor has let go of its items.
std::vector<RuntimeObject*> gDelivered;

RuntimeObject* NextObjectHandler(RuntimeObject*)
{
    // Counted before the check, so the call that answers nil counts too: three items make four
    // events.
    ++gEventsFired;
    if (static_cast<int>(gDelivered.size()) >= gDeliver) return nullptr;
    RuntimeObject* item = RuntimeNewObject(gItemClass);  // the event's reference goes to the caller
    gDelivered.push_back(item);
    return item;
}

class ObjectCursors : public testing::Test {
protected:
    void SetUp() override
    {
        gEventsFired = 0;
        gDeliver = 3;
        gDelivered.clear();
        // Made anew for each test and owned by classes_, so the global pointer is good only while
        // the fixture lives.
        gItemClass = classes_.Base("Item", sizeof(RuntimeObject), nullptr, nullptr, {});
        base_ = classes_.Base("ObjectCursor", sizeof(ObjectCursorObject), objectCursorConstructor,
                              objectCursorDestructor, {"NextObject"});
        cursorClass_ = classes_.Subclass(
            "MyCursor", base_, {{"NextObject", reinterpret_cast<RuntimeCode>(&NextObjectHandler)}});
    }

    ClassMaker classes_;
    RuntimeClass* base_ = nullptr;
    RuntimeClass* cursorClass_ = nullptr;
};

TEST_F(ObjectCursors, CountFetchesEverythingAndItemsCountFromOne)
{
    // Taken before the cursor exists, so that any object still held at the end shows up as a
    // difference.
    int32_t live = CountAllocatedObjects();
    RuntimeObject* cursor = RuntimeNewObject(cursorClass_);
    EXPECT_EQ(objectCursorCountGetter(cursor), 3);
    EXPECT_EQ(gEventsFired, 4) << "three objects, then the nil that ends the cursor";
    RuntimeObject* second = objectCursorGetItem(cursor, 2);
    EXPECT_EQ(second, gDelivered[1]);
    EXPECT_EQ(second->refCount, 2) << "the cursor's reference and the caller's";
    RuntimeUnlockObject(second);
    EXPECT_EQ(objectCursorGetItem(cursor, 4), nullptr);
    EXPECT_EQ(objectCursorNextObject(cursor), nullptr);
    EXPECT_EQ(gEventsFired, 4) << "an exhausted cursor does not fire the event again";
    RuntimeUnlockObject(cursor);
    EXPECT_EQ(CountAllocatedObjects(), live) << "the cursor let go of its items";
}

TEST_F(ObjectCursors, GetItemFetchesOnlyAsFarAsItNeeds)
{
    RuntimeObject* cursor = RuntimeNewObject(cursorClass_);
    EXPECT_EQ(objectCursorGetItem(cursor, 0), nullptr);
    EXPECT_EQ(objectCursorGetItem(cursor, -3), nullptr);
    // An index below one is turned away before anything is fetched.
    EXPECT_EQ(gEventsFired, 0);
    RuntimeObject* first = objectCursorGetItem(cursor, 1);
    EXPECT_EQ(first, gDelivered[0]);
    EXPECT_EQ(gEventsFired, 1);
    RuntimeUnlockObject(first);
    RuntimeObject* again = objectCursorGetItem(cursor, 1);
    EXPECT_EQ(again, first);
    // The second request is met from the items already fetched, so the count of events stays at 1.
    EXPECT_EQ(gEventsFired, 1);
    RuntimeUnlockObject(again);
    RuntimeUnlockObject(cursor);
}

TEST_F(ObjectCursors, NextObjectHandsTheEventsReferenceToTheCaller)
{
    int32_t live = CountAllocatedObjects();
    RuntimeObject* cursor = RuntimeNewObject(cursorClass_);
    RuntimeObject* item = objectCursorNextObject(cursor);
    ASSERT_NE(item, nullptr);
    // One reference belongs to the cursor, which keeps the item, and one to the caller, who must
    // release it.
    EXPECT_EQ(item->refCount, 2);
    RuntimeUnlockObject(item);
    RuntimeUnlockObject(cursor);
    EXPECT_EQ(CountAllocatedObjects(), live);
}

TEST_F(ObjectCursors, ACursorWithoutAHandlerIsEmpty)
{
    // The base class has the NextObject row but no handler in it, which the cursor treats as
    // having nothing to deliver.
    RuntimeObject* cursor = RuntimeNewObject(base_);
    EXPECT_EQ(objectCursorCountGetter(cursor), 0);
    EXPECT_EQ(objectCursorGetItem(cursor, 1), nullptr);
    RuntimeUnlockObject(cursor);
}

TEST_F(ObjectCursors, NilCursorsRaiseNilObjectException)
{
    // Called for its effect: the exception classes have to exist before anything can raise one.
    app_test::NilObjectExceptionClass();
    EXPECT_EQ(app_test::RaisedBy([] { objectCursorNextObject(nullptr); }), "NilObjectException");
    EXPECT_EQ(app_test::RaisedBy([] { objectCursorGetItem(nullptr, 1); }), "NilObjectException");
    EXPECT_EQ(app_test::RaisedBy([] { objectCursorCountGetter(nullptr); }), "NilObjectException");
}

} // namespace
