/*
 * Exercises a growable array of words or doubles whose storage is a Memory Manager handle.
 * Appending enlarges the room by a step that doubles up to a cap, a removal resets the step, and
 * SetCount fits the storage exactly. The tests follow count, room, step and handle size together,
 * since these must stay consistent when an operation is refused. Bad arguments and failed
 * allocations are observed through AssertRecorder and HandleLimit, which act for the scope they
 * are declared in.
 */
#include "core/util/Array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AssertRecorder.h"
#include "platform/carbon/Handles.h"

namespace {

using platform::carbon::GetHandleSize;

std::vector<ArrayWord> Words(const Array& a)
{
    std::vector<ArrayWord> out;
    for (int32_t i = 0; i < a.GetCount(); ++i) out.push_back(a.GetElement(i));
    return out;
}

// Goes through AppendItem, so the growth step moves as well: after three words the room is 16 and
// the step 32.
void Fill(Array& a, const std::vector<ArrayWord>& words)
{
    for (ArrayWord w : words) a.AppendItem(w);
}

// Makes the Memory Manager refuse blocks above a size for one scope.
class HandleLimit {
public:
    // The limit applies to the whole Memory Manager and not to one array. The previous value is
    // kept and put back by the destructor, so scopes can nest.
    explicit HandleLimit(platform::carbon::Size bytes) : mPrevious(platform::carbon::SetHandleSizeLimit(bytes)) {}
    ~HandleLimit() { platform::carbon::SetHandleSizeLimit(mPrevious); }

private:
    platform::carbon::Size mPrevious;
};

constexpr long kWord = sizeof(ArrayWord);

TEST(Array, RoomGrowsByADoublingStepCappedAt4096)
{
    Array a;
    EXPECT_EQ(a.GetHandle(), nullptr);
    // The steps are 16, 32, 64 and so on: 16 + 32 = 48, 48 + 64 = 112. The step reaches 4096 at
    // 4080 + 4096 = 8176 and stays there, giving 12272 and 16368.
    const std::vector<int32_t> rooms = {16, 48, 112, 240, 496, 1008, 2032, 4080, 8176, 12272, 16368};
    std::vector<int32_t> seen;
    for (int32_t i = 0; i < 16368; ++i) {
        a.AppendItem(i);
        if (seen.empty() || seen.back() != a.GetAllocCount()) seen.push_back(a.GetAllocCount());
    }
    EXPECT_EQ(seen, rooms);
    EXPECT_EQ(a.GetGrowSize(), 4096);
    EXPECT_EQ(GetHandleSize(a.GetHandle()), 16368 * kWord);
    for (int32_t i = 0; i < 16368; i += 1000) EXPECT_EQ(a.GetElement(i), i);
}

TEST(Array, FirstAppendsAndRemovalResetTheStep)
{
    Array a;
    a.AppendItem(1);
    EXPECT_EQ(GetHandleSize(a.GetHandle()), 16 * kWord);
    EXPECT_EQ(a.GetGrowSize(), 32);
    for (int i = 2; i <= 17; ++i) a.AppendItem(i);
    EXPECT_EQ(a.GetAllocCount(), 48);
    EXPECT_EQ(a.GetGrowSize(), 64);

    a.RemoveElement(0);
    EXPECT_EQ(a.GetGrowSize(), 16);
    EXPECT_EQ(a.GetAllocCount(), 48) << "removal does not shrink the storage";
    while (a.GetCount() < 49) a.AppendItem(0);
    // The 49th item exceeds the room of 48, which grows by the reset step: 48 + 16 = 64. Without
    // the reset it would be 48 + 64 = 112.
    EXPECT_EQ(a.GetAllocCount(), 64);
}

TEST(Array, InsertAndRemoveKeepOrder)
{
    Array a;
    Fill(a, {1, 2, 3});
    a.InsertItem(0, 10);
    a.InsertItem(2, 20);
    // An index equal to the count is valid for insertion and appends; one more is refused, as the
    // test of bad indexes shows.
    a.InsertItem(a.GetCount(), 30);
    EXPECT_EQ(Words(a), (std::vector<ArrayWord>{10, 1, 20, 2, 3, 30}));
    a.RemoveElement(1);
    a.RemoveElement(a.GetCount() - 1);
    a.RemoveElement(0);
    EXPECT_EQ(Words(a), (std::vector<ArrayWord>{20, 2, 3}));
    a.SetElement(1, -5);
    EXPECT_EQ(a.GetElement(1), -5);

    // A word holds a whole pointer.
    int object = 0;
    a.AppendItem(reinterpret_cast<ArrayWord>(&object));
    EXPECT_EQ(reinterpret_cast<int*>(a.GetElement(3)), &object);
}

TEST(Array, BadIndexesAreReportedAndChangeNothing)
{
    AssertRecorder asserts;
    Array a;
    Fill(a, {1, 2, 3});

    a.InsertItem(4, 9);
    a.InsertItem(-1, 9);
    EXPECT_EQ(asserts.Take(), (std::vector<std::string>{"0", "0"}));
    a.RemoveElement(3);
    a.RemoveElement(-1);
    // Take hands over what was reported since the previous Take, so each check covers just the
    // calls directly above it.
    EXPECT_EQ(asserts.Take(), (std::vector<std::string>(2, "not (idx < 0 || idx >= lCount)")));
    EXPECT_EQ(a.GetElement(3), 0);
    EXPECT_EQ(a.GetDoubleElement(-1), 0.0);
    a.SetElement(3, 9);
    a.SetDoubleElement(5, 1.5);
    EXPECT_EQ(asserts.Take(), (std::vector<std::string>(4, "0")));
    EXPECT_EQ(Words(a), (std::vector<ArrayWord>{1, 2, 3}));
    // Three appends left the step at 32; a removal that succeeded would have set it to 16.
    EXPECT_EQ(a.GetGrowSize(), 32) << "a refused removal leaves the step alone";

    Array empty;
    empty.RemoveElement(0);
    EXPECT_EQ(empty.GetElement(0), 0);
    EXPECT_EQ(asserts.Take().size(), 2u);
}

TEST(Array, DoubleMode)
{
    Array a;
    a.SetDoubleMode();
    for (int i = 0; i < 20; ++i) a.AppendDoubleElement(i + 0.5);
    a.InsertDoubleElement(0, -1.25);
    // After the insertion index k holds k - 0.5, so this takes out 4.5. Index 4 keeps 3.5, and 5.5
    // moves down to index 5.
    a.RemoveElement(5);
    ASSERT_EQ(a.GetCount(), 20);
    EXPECT_EQ(a.GetDoubleElement(0), -1.25);
    EXPECT_EQ(a.GetDoubleElement(4), 3.5);
    EXPECT_EQ(a.GetDoubleElement(5), 5.5);
    a.SetDoubleElement(19, 1e300);
    EXPECT_EQ(a.GetDoubleElement(19), 1e300);
    a.SetCount(22);
    EXPECT_EQ(a.GetDoubleElement(21), 0.0);
    // The appends had grown the room to 48 elements; SetCount(22) cuts it to exactly 22, each the
    // size of a double and not of a word.
    EXPECT_EQ(GetHandleSize(a.GetHandle()), 22 * long(sizeof(double)));
}

TEST(Array, SetCount)
{
    Array a;
    a.SetCount(0);
    EXPECT_EQ(a.GetHandle(), nullptr) << "no handle for nothing";
    a.SetCount(5);
    EXPECT_EQ(Words(a), (std::vector<ArrayWord>(5, 0)));
    EXPECT_EQ(a.GetAllocCount(), 5);
    EXPECT_EQ(GetHandleSize(a.GetHandle()), 5 * kWord);
    a.AppendItem(7);
    // SetCount left no spare room and the step still at 16, so one append gives 5 + 16 = 21.
    EXPECT_EQ(a.GetAllocCount(), 21) << "the next insertion grows by the current step";

    // Shrinking, then growing again, zero-fills what comes back.
    a.SetElement(2, 42);
    a.SetElement(4, 44);
    // Drops the 44 at index 4. When the count goes back up to 6, indexes 3 to 5 must read 0 and
    // not the old contents.
    a.SetCount(3);
    a.SetCount(6);
    EXPECT_EQ(Words(a), (std::vector<ArrayWord>{0, 0, 42, 0, 0, 0}));
    a.SetCount(0);
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_EQ(GetHandleSize(a.GetHandle()), 0);

    AssertRecorder asserts;
    a.SetCount(-1);
    EXPECT_EQ(asserts.Take(), (std::vector<std::string>{"count >= 0"}));
    EXPECT_EQ(a.GetCount(), 0);
}

TEST(Array, FailedStorageLeavesTheArrayAsItWas)
{
    AssertRecorder asserts;
    Array a;
    Fill(a, std::vector<ArrayWord>(16, 3));
    {
        // 20 words are enough for a first block of 16, but not for the 48 that the full array
        // needs next.
        HandleLimit limit(20 * kWord);
        a.AppendItem(4);
        EXPECT_EQ(asserts.Take(), (std::vector<std::string>{"not MemError()"}));
        EXPECT_EQ(a.GetCount(), 16);
        EXPECT_EQ(a.GetAllocCount(), 16);
        // The step must not double on a failure: the append after this scope relies on it to reach
        // 16 + 32 = 48.
        EXPECT_EQ(a.GetGrowSize(), 32);

        a.SetCount(30);
        EXPECT_EQ(a.GetCount(), 16);
        EXPECT_EQ(a.GetAllocCount(), 16);

        Array fresh;
        fresh.AppendItem(1);
        fresh.SetCount(100);
        // Empty although both SetCount calls were refused: unlike a failed append, a failed
        // SetCount reports nothing and just leaves the count as it was.
        EXPECT_EQ(asserts.Take(), (std::vector<std::string>{}));
        EXPECT_EQ(fresh.GetCount(), 1);
    }
    {
        HandleLimit limit(0);
        Array fresh;
        fresh.AppendItem(1);
        EXPECT_EQ(asserts.Take(), (std::vector<std::string>{"not MemError()"}));
        EXPECT_EQ(fresh.GetCount(), 0);
        EXPECT_EQ(fresh.GetHandle(), nullptr);
    }
    a.AppendItem(4);
    EXPECT_EQ(a.GetCount(), 17);
    EXPECT_EQ(a.GetAllocCount(), 48);
}

TEST(Array, SwapElements)
{
    enum : ArrayWord { A = 'A', B, C, D, E, F, G };
    const std::vector<ArrayWord> letters = {A, B, C, D, E, F, G};
    // Each run is a start and a count, and whatever lies between the runs keeps its order. With
    // {1, 3, 6, 1}, BCD and G change places around EF, giving A G EF BCD. A negative count acts as
    // an empty run: {3, -2, 0, 1} moves A to just before D.
    struct Case {
        int32_t first1, count1, first2, count2;
        std::vector<ArrayWord> result;
    } cases[] = {
        {0, 2, 5, 1, {F, C, D, E, A, B, G}},
        {5, 1, 0, 2, {F, C, D, E, A, B, G}},  // runs in either order
        {2, 1, 2, 1, {A, B, C, D, E, F, G}},  // a run with itself
        {0, 2, 4, 2, {E, F, C, D, A, B, G}},  // equal counts swap pairwise
        {0, 1, 1, 3, {B, C, D, A, E, F, G}},  // adjacent runs
        {1, 3, 6, 1, {A, G, E, F, B, C, D}},
        {0, 0, 5, 1, {F, A, B, C, D, E, G}},  // an empty run contributes nothing
        {3, -2, 0, 1, {B, C, A, D, E, F, G}},
        {0, 7, 7, 0, {A, B, C, D, E, F, G}},
    };
    for (const Case& c : cases) {
        Array a;
        Fill(a, letters);
        a.SwapElements(c.first1, c.count1, c.first2, c.count2);
        EXPECT_EQ(Words(a), c.result) << c.first1 << "," << c.count1 << " <-> " << c.first2 << "," << c.count2;
    }
}

TEST(Array, SwapOfBadRunsIsReportedAndChangesNothing)
{
    // There are seven elements, so 6 + 2 = 8 runs past the end. A start of 7 is refused with a
    // count of 1, though the swaps above accept it with 0. Runs sharing some elements are refused,
    // while two identical runs are allowed.
    struct Case {
        int32_t first1, count1, first2, count2;
        const char* condition;
    } cases[] = {
        {0, 2, 6, 2, "runs inside the array"},
        {-1, 1, 3, 1, "runs inside the array"},
        {0, 1, 7, 1, "runs inside the array"},
        {0, 3, 2, 1, "runs do not overlap"},
        {1, 2, 1, 4, "runs do not overlap"},
    };
    for (const Case& c : cases) {
        AssertRecorder asserts;
        Array a;
        Fill(a, {1, 2, 3, 4, 5, 6, 7});
        a.SwapElements(c.first1, c.count1, c.first2, c.count2);
        EXPECT_EQ(asserts.Take(), (std::vector<std::string>{c.condition}));
        EXPECT_EQ(Words(a), (std::vector<ArrayWord>{1, 2, 3, 4, 5, 6, 7}));
    }
}

} // namespace
