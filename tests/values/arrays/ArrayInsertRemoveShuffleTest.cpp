// Insert growth, Remove shrinking, element release order, and Shuffle's draws.
#include <ombrix/numbers.h>

#include "ArrayTestSupport.h"

using namespace arraytest;

namespace {

using InsertRemove = ArrayTest;
using Shuffle = ArrayTest;

// Insert takes the index before the value, the opposite of Set's order.
void InsertInt(RuntimeArray* a, int32_t index, int32_t value) { Call<void>(a->methods->Insert, a, index, value); }
void RemoveAt(RuntimeArray* a, int32_t index) { Call<void>(a->methods->Remove, a, index); }
int32_t IntAt(RuntimeArray* a, int32_t index) { return Call<int32_t>(a->methods->Get, a, index); }

// A growth adds the current step to the buffer and then doubles the step. From 16 full elements
// and a step of 16, the first append gives 16 + 16 = 32 elements and a step of 32, the next growth
// 32 + 32 = 64, then 64 + 64 = 128.
TEST_F(InsertRemove, GrowthDoublesTheStepFromAFullBuffer)
{
    Owned a(CreateArray(1, kArrayInt32, 15));
    EXPECT_EQ(BufferLength(a), 16 * 4);
    struct Step {
        int32_t bufferElements, growthStep;
    };
    // Appends that each need a growth, and what the buffer is afterwards.
    const Step steps[] = {{32, 32}, {64, 64}, {128, 128}};
    for (const Step& s : steps) {
        // Each value equals its index, which lets the last loop check that the growths moved
        // nothing.
        InsertInt(a, Ubound(a) + 1, Ubound(a) + 1);
        EXPECT_EQ(BufferLength(a), s.bufferElements * 4);
        EXPECT_EQ(GrowthStep(a), s.growthStep);
        while (Ubound(a) + 1 < BufferLength(a) / 4) InsertInt(a, Ubound(a) + 1, Ubound(a) + 1);
        // Filling the buffer to its last element must not grow it; the next append does.
        EXPECT_EQ(BufferLength(a), s.bufferElements * 4);
    }
    // Starts at 16 because the first sixteen elements were made with the array and are zero.
    for (int32_t k = 16; k <= Ubound(a); ++k) ASSERT_EQ(IntAt(a, k), k);
}

TEST_F(InsertRemove, AppendingStaysAmortisedConstant)
{
    // Counting growths shows the cost: they must stay logarithmic in the
    // element count, past the step's doubling limit too.
    Owned a(CreateArray(1, kArrayUInt8, -1));
    // A fixed step of 16 would need 187500 growths for three million elements, so the limit of 40
    // below tells the two policies apart clearly.
    int growths = 0;
    int32_t length = BufferLength(a);
    for (int32_t k = 0; k < 3000000; ++k) {
        // The mask keeps values within 0 to 127, so they fit a byte; the last one, 2999999,
        // becomes 63.
        Call<void>(a->methods->Insert, a.get(), k, k & 0x7F);
        if (BufferLength(a) != length) {
            ++growths;
            length = BufferLength(a);
        }
    }
    EXPECT_EQ(Ubound(a), 2999999);
    EXPECT_LT(growths, 40);
    EXPECT_EQ(static_cast<uint8_t*>(a->data)[2999999], 2999999 & 0x7F);
}

// Covers an empty array, the front, the end and the middle. The contents go from 2 to 1 2, then 1
// 2 4, then 1 2 3 4.
TEST_F(InsertRemove, InsertPositionsAndBounds)
{
    Owned a(CreateArray(1, kArrayInt32, -1));
    InsertInt(a, 0, 2);
    InsertInt(a, 0, 1);
    InsertInt(a, 2, 4);
    InsertInt(a, 2, 3);
    EXPECT_EQ(Ubound(a), 3);
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(IntAt(a, k), k + 1);
    // With four elements the valid positions are 0 to 4, where 4 appends, so -1 and 5 are the
    // nearest bad ones.
    for (int32_t bad : {-1, 5}) {
        EXPECT_EQ(RaisedUnhandled([&] { InsertInt(a, bad, 9); }), std::vector<std::string>{"OutOfBoundsException"});
        EXPECT_EQ(Ubound(a), 3);
    }
    EXPECT_EQ(Raised([&] { SlotAs<void (*)(RuntimeArray*, int32_t, int32_t)>(a->methods->Insert)(nullptr, 0, 1); }),
              "NilObjectException");
    // Remove reports a nil array as OutOfBoundsException, unlike Insert just above.
    EXPECT_EQ(Raised([&] { SlotAs<void (*)(RuntimeArray*, int32_t)>(a->methods->Remove)(nullptr, 0); }),
              "OutOfBoundsException");
}

TEST_F(InsertRemove, RemoveShrinksToFit)
{
    Owned a(CreateArray(1, kArrayInt64, -1));
    for (int32_t k = 0; k < 20; ++k) Call<void>(a->methods->Insert, a.get(), k, int64_t(k));
    EXPECT_GT(BufferLength(a), 20 * 8);
    // Remove cuts the buffer to exactly the 19 elements left and puts the step back to 16, so the
    // spare room from earlier inserts is gone.
    RemoveAt(a, 0);
    EXPECT_EQ(BufferLength(a), 19 * 8);
    EXPECT_EQ(GrowthStep(a), 16);
    EXPECT_EQ(Call<int64_t>(a->methods->Get, a.get(), 0), 1);
    // Index 18 is the last one, so nothing has to move down; index 17 still holds 18 because the
    // first removal shifted each value by one.
    RemoveAt(a, 18);
    EXPECT_EQ(Call<int64_t>(a->methods->Get, a.get(), 17), 18);

    Owned one(CreateArray(1, kArrayInt32, 0));
    RemoveAt(one, 0);
    EXPECT_EQ(Ubound(one), -1);
    EXPECT_EQ(BufferLength(one), 0);
    EXPECT_EQ(one->data, nullptr);
    EXPECT_EQ(Raised([&] { RemoveAt(one, 0); }), "OutOfBoundsException");
    // An array emptied by Remove must be usable again: the first insert allocates 16 elements
    // anew.
    InsertInt(one, 0, 5);
    EXPECT_EQ(BufferLength(one), 16 * 4);
    EXPECT_EQ(IntAt(one, 0), 5);
}

TEST_F(InsertRemove, StringCountsFollowInsertRemoveAndShuffle)
{
    stringStorage* s = Str("counted");
    Owned a(CreateArray(1, kArrayString, 3));
    Call<void>(a->methods->Insert, a.get(), 2, s);
    EXPECT_EQ(Refs(s), 2);
    Call<void>(a->methods->Insert, a.get(), 0, s);
    EXPECT_EQ(Refs(s), 3);
    // Shuffling moves pointers around without taking or dropping references, so the count stays at
    // 3.
    Call<void>(a->methods->Shuffle, a.get());
    EXPECT_EQ(Refs(s), 3);
    // The shuffle may have put the string anywhere, so its position is looked up before removing
    // one of its two entries.
    RemoveAt(a, Call<int32_t>(a->methods->IndexOf, a.get(), s, 0));
    EXPECT_EQ(Refs(s), 2);
    RuntimeUnlockString(s);
}

TEST_F(InsertRemove, RemovedObjectIsReleasedOnceItHasLeft)
{
    Owned a(CreateArray(1, kArrayObject, -1));
    for (int32_t k = 0; k < 3; ++k) {
        RuntimeObject* o = NewObject(ThingClass(), k);
        Call<void>(a->methods->Insert, a.get(), k, o);
        RuntimeUnlockObject(o);
    }
    std::vector<int32_t> seen;
    // Reads the array while the removed object dies. It must already see the bound 1 and the ids 0
    // and 2, with the gap closed.
    SetThingDestructorHook([&](RuntimeObject* dying) {
        seen.push_back(Ubound(a));
        for (int32_t k = 0; k <= Ubound(a); ++k) seen.push_back(IdOf(static_cast<RuntimeObject**>(a->data)[k]));
        EXPECT_NE(IdOf(dying), 0);
    });
    RemoveAt(a, 1);
    // Must happen before the test ends: the vector is destroyed before the array, whose two
    // remaining objects would otherwise call a hook that writes to it.
    SetThingDestructorHook(nullptr);
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 0, 2}));
}

// Whether the call drew from Rnd, and how often: the next draw after it is
// compared with the seed's sequence.
int DrawsMadeBy(const std::function<void()>& call)
{
    srnd(777);
    call();
    const double next = rnd();
    srnd(777);
    // Replays the sequence until the saved number turns up. If the call drew nine times, the saved
    // number is the tenth and matches when draws is 9.
    for (int draws = 0; draws < 1000; ++draws)
        if (rnd() == next) return draws;
    return -1;
}

TEST_F(Shuffle, DrawsOncePerPositionAboveTheFirst)
{
    struct Case {
        const char* what;
        std::vector<int32_t> bounds;
        // A list of n elements takes n - 1 draws, so 2 x 5 takes 9 and 2 x 2 x 2 takes 7. Bounds
        // {0, 9} also hold ten elements but are expected to draw nothing.
        int draws;
    } cases[] = {
        {"empty", {-1}, 0},      {"one element", {0}, 0},       {"two elements", {1}, 1},
        {"ten elements", {9}, 9}, {"2-D with one column", {0, 9}, 0}, {"2-D 2 x 5", {1, 4}, 9},
        {"3-D 2 x 2 x 2", {1, 1, 1}, 7},
    };
    for (const Case& c : cases) {
        // The three-dimensional branch has its bounds written out, matching the one such row in
        // the table.
        RuntimeArrayObject* made = c.bounds.size() == 1   ? CreateArray(1, kArrayInt32, c.bounds[0])
                                   : c.bounds.size() == 2 ? CreateArray(2, kArrayInt32, c.bounds[0], c.bounds[1])
                                                          : CreateArray(3, kArrayInt32, 1, 1, 1);
        Owned a(made);
        EXPECT_EQ(DrawsMadeBy([&] { Call<void>(a->methods->Shuffle, a.get()); }), c.draws) << c.what;
    }
}

TEST_F(Shuffle, ATwoDimensionalArrayShufflesAsOneList)
{
    Owned a(CreateArray(2, kArrayInt32, 1, 4));
    for (int32_t k = 0; k < 10; ++k) static_cast<int32_t*>(a->data)[k] = k;
    std::vector<int32_t> model(10);
    for (int32_t k = 0; k < 10; ++k) model[size_t(k)] = k;
    srnd(31);
    Call<void>(a->methods->Shuffle, a.get());
    srnd(31);
    // Repeats the shuffle on a plain vector: from the last position down, each element is swapped
    // with one at or below it. For p = 9 a draw of 0.5 picks index 5. The same seed gives equal
    // results only if the draws are used in this order.
    for (int32_t p = 9; p >= 1; --p) std::swap(model[size_t(p)], model[size_t(int32_t(rnd() * (p + 1)))]);
    EXPECT_EQ(std::vector<int32_t>(static_cast<int32_t*>(a->data), static_cast<int32_t*>(a->data) + 10), model);
}

} // namespace
