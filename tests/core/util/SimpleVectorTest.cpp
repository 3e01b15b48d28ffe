/*
 * Pins down a growable array that handles size and capacity apart: pushes grow the buffer by a
 * step, resize sets the capacity, and the writable index can raise the size. Counting builds
 * vectors of 0, 1, 2 and so on, and Contents copies the elements out for comparison. Where misuse
 * is expected, an AssertRecorder made first collects the assertion texts; Take returns them and
 * starts afresh, so groups of calls can be checked in turn.
 */
#include "core/util/SimpleVector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AssertRecorder.h"

namespace {

template <typename T>
std::vector<T> Contents(const SimpleVector<T>& v)
{
    std::vector<T> out;
    for (uint32_t i = 0; i < v.size(); ++i) out.push_back(v[i]);
    return out;
}

SimpleVector<int> Counting(int count, uint32_t growBy = 0)
{
    SimpleVector<int> v;
    // The step has to be set before the pushes, as it already decides the first allocation.
    v.setGrowBy(growBy);
    for (int i = 0; i < count; ++i) v.push_back(i);
    return v;
}

TEST(SimpleVector, GrowthFollowsTheStep)
{
    // A step of 0 doubles the capacity from 16. A step below 16 counts as 16, so 33 pushes with 10
    // give 48 and not 64. Larger steps are added as they are: with 100, the 101st push goes from
    // 100 to 200.
    struct Case {
        uint32_t growBy;
        int pushes;
        uint32_t capacity;
    } cases[] = {
        {0, 0, 0},   {0, 1, 16},  {0, 16, 16},  {0, 17, 32},   {0, 33, 64},   {0, 65, 128},
        {10, 1, 16}, {10, 17, 32}, {10, 33, 48}, {100, 1, 100}, {100, 101, 200}, {16, 17, 32},
    };
    for (const Case& c : cases) {
        SimpleVector<int> v = Counting(c.pushes, c.growBy);
        EXPECT_EQ(v.capacity(), c.capacity) << "growBy " << c.growBy << ", " << c.pushes << " pushes";
        EXPECT_EQ(v.size(), static_cast<uint32_t>(c.pushes));
    }
}

TEST(SimpleVector, GrowingKeepsTheElements)
{
    SimpleVector<std::string> v;
    for (int i = 0; i < 17; ++i) v.push_back(std::to_string(i));
    ASSERT_EQ(v.size(), 17u);
    for (int i = 0; i < 17; ++i) EXPECT_EQ(v[i], std::to_string(i));
}

TEST(SimpleVector, PushingAnOwnElementIntoAFullVector)
{
    SimpleVector<std::string> v;
    // Strings of 40 characters exceed the in-object storage of common std::string implementations,
    // so a push that read its argument after freeing the old buffer would show up.
    for (int i = 0; i < 16; ++i) v.push_back(std::string(40, static_cast<char>('a' + i)));
    v.push_back(v[0]);                // the buffer is full: this push grows it
    v.push_back(std::move(v[1]));
    ASSERT_EQ(v.size(), 18u);
    EXPECT_EQ(v[16], std::string(40, 'a'));
    EXPECT_EQ(v[17], std::string(40, 'b'));
}

TEST(SimpleVector, WritableIndexExtendsTheSizeWithinCapacity)
{
    SimpleVector<int> v;
    v.resize(16);
    EXPECT_EQ(v.size(), 0u);
    // Index 5 is past the size but under the capacity of 16, so the size becomes 5 + 1 = 6 and
    // takes in slots 0 to 4 as well.
    v[5] = 42;
    EXPECT_EQ(v.size(), 6u);
    EXPECT_EQ(v[5], 42);
    EXPECT_EQ(v[2], 0) << "slots not yet written hold a default element";
    v[1] = 7;
    EXPECT_EQ(v.size(), 6u) << "an index below the size leaves it alone";
}

TEST(SimpleVector, BadIndexIsReportedAndTouchesNothing)
{
    AssertRecorder asserts;
    SimpleVector<int> v = Counting(3);  // capacity 16

    v[16] = 99;
    // Here index + 1 would wrap to 0 in 32 bits, so the bound has to be tested on the index
    // itself, before a new size is worked out.
    v[0xFFFFFFFF] = 98;
    EXPECT_EQ(asserts.Take(), (std::vector<std::string>{"index < mBufItems", "index < mBufItems"}));
    EXPECT_EQ(v.size(), 3u);
    EXPECT_EQ(Contents(v), (std::vector<int>{0, 1, 2}));

    const SimpleVector<int>& readOnly = v;
    EXPECT_EQ(readOnly[16], 0);
    EXPECT_EQ(asserts.Take(), (std::vector<std::string>{"0"}));
    EXPECT_EQ(readOnly[15], 0) << "an unused slot below the capacity is readable";
    EXPECT_TRUE(asserts.Take().empty());

    SimpleVector<int> empty;
    empty[0] = 1;
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_EQ(asserts.Take().size(), 1u);
}

TEST(SimpleVector, StackOperations)
{
    AssertRecorder asserts;
    SimpleVector<int> v = Counting(3);
    EXPECT_EQ(v.peek_back(), 2);
    EXPECT_EQ(v.pop_back(), 2);
    EXPECT_EQ(v.pop_back(), 1);
    // 0 is the real first element here and also what a failed pop or peek returns; the empty
    // assertion list tells the two apart.
    EXPECT_EQ(v.peek_back(), 0);
    EXPECT_EQ(v.pop_back(), 0);
    EXPECT_TRUE(asserts.Take().empty());

    EXPECT_EQ(v.pop_back(), 0);
    EXPECT_EQ(v.size(), 0u) << "a failed pop leaves the count at 0";
    EXPECT_EQ(v.peek_back(), 0);
    EXPECT_EQ(asserts.Take(), (std::vector<std::string>{"0", "mQtyItems <= mBufItems and mQtyItems > 0"}));

    v.push_back(5);
    EXPECT_EQ(Contents(v), (std::vector<int>{5}));
}

TEST(SimpleVector, PopLetsGoOfTheElementAtOnce)
{
    auto shared = std::make_shared<int>(1);
    SimpleVector<std::shared_ptr<int>> v;
    v.push_back(shared);
    v.push_back(shared);
    EXPECT_EQ(shared.use_count(), 3);
    { auto popped = v.pop_back(); }
    // If the vacated slot kept its copy until it was overwritten, the count would still be 3.
    EXPECT_EQ(shared.use_count(), 2);
    v.deleteAll();
    EXPECT_EQ(shared.use_count(), 1);
    v.push_back(shared);
    { SimpleVector<std::shared_ptr<int>> copy(v); EXPECT_EQ(shared.use_count(), 3); }
    EXPECT_EQ(shared.use_count(), 2);
}

TEST(SimpleVector, ResizeSetsTheCapacity)
{
    // The vector starts with a capacity of 16. resize takes the new value exactly, without
    // rounding to a step: 4 drops the last six elements, and 0 empties the vector.
    struct Case {
        uint32_t capacity;
        std::vector<int> kept;
    } cases[] = {
        {4, {0, 1, 2, 3}},
        {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {40, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SimpleVector<int> v = Counting(10);
        v.resize(c.capacity);
        EXPECT_EQ(v.capacity(), c.capacity);
        EXPECT_EQ(v.size(), c.kept.size());
        EXPECT_EQ(Contents(v), c.kept);
    }
}

TEST(SimpleVector, DeleteAllKeepsTheGrowthStep)
{
    SimpleVector<int> v = Counting(150, 100);
    EXPECT_EQ(v.capacity(), 200u);
    v.deleteAll();
    EXPECT_EQ(v.size(), 0u);
    EXPECT_EQ(v.capacity(), 0u);
    EXPECT_EQ(v.growBy(), 100u);
    v.push_back(1);
    EXPECT_EQ(v.capacity(), 100u);
}

TEST(SimpleVector, CopiesAreIndependent)
{
    SimpleVector<std::string> source;
    source.setGrowBy(100);
    source.push_back("a");
    source.push_back("b");

    // A copy takes over elements and capacity but not the growth step; the assignment below
    // likewise leaves its target the step of 7.
    SimpleVector<std::string> copy(source);
    EXPECT_EQ(copy.growBy(), 0u);
    EXPECT_EQ(copy.capacity(), 100u);
    EXPECT_EQ(Contents(copy), Contents(source));
    copy[0] = "changed";
    EXPECT_EQ(source[0], "a");

    SimpleVector<std::string> assigned;
    assigned.setGrowBy(7);
    assigned.push_back("old");
    assigned = source;
    EXPECT_EQ(assigned.growBy(), 7u);
    EXPECT_EQ(Contents(assigned), (std::vector<std::string>{"a", "b"}));
    // Self-assignment must not free the buffer it is about to copy from.
    assigned = assigned;
    EXPECT_EQ(Contents(assigned), (std::vector<std::string>{"a", "b"}));

    SimpleVector<std::string> moved(std::move(assigned));
    EXPECT_EQ(Contents(moved), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(assigned.size(), 0u);
    EXPECT_EQ(assigned.capacity(), 0u);

    SimpleVector<std::string> empty;
    SimpleVector<std::string> emptyCopy(empty);
    EXPECT_EQ(emptyCopy.capacity(), 0u);
    emptyCopy.push_back("x");
    EXPECT_EQ(emptyCopy.size(), 1u);
}

TEST(SimpleVector, EraseMovesTheLaterElementsDown)
{
    AssertRecorder asserts;
    SimpleVector<std::shared_ptr<int>> v;
    for (int i = 0; i < 4; ++i) v.push_back(std::make_shared<int>(i));
    // Watches element 3 without keeping it alive. After erase(1) the element sits at index 2, and
    // after erase(2) it expires only if both vacated slots dropped their pointers.
    std::weak_ptr<int> last = v[3];
    v.erase(1);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(*v[0], 0);
    EXPECT_EQ(*v[1], 2);
    EXPECT_EQ(*v[2], 3);
    EXPECT_EQ(v.capacity(), 16u);
    v.erase(2);
    EXPECT_TRUE(last.expired()) << "the freed slot lets go of what it held";
    v.erase(2);
    EXPECT_EQ(asserts.Take(), (std::vector<std::string>{"index < mQtyItems"}));
    EXPECT_EQ(v.size(), 2u);
}

} // namespace
