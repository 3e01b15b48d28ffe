#include "platform/carbon/Handles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "common/FailingAllocations.h"

namespace {

using namespace platform::carbon;

TEST(Handles, ResizeKeepsContentsAndReportsErrors)
{
    Handle h = NewHandle(4);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(MemError(), noErr);
    std::memcpy(*h, "abcd", 4);

    SetHandleSize(h, 1 << 20);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(GetHandleSize(h), 1 << 20);
    EXPECT_EQ(std::memcmp(*h, "abcd", 4), 0);

    SetHandleSize(h, 2);
    EXPECT_EQ(GetHandleSize(h), 2);
    EXPECT_EQ(std::memcmp(*h, "ab", 2), 0);

    SetHandleSize(h, -1);
    EXPECT_EQ(MemError(), memSCErr);
    EXPECT_EQ(GetHandleSize(h), 2);

    // A locked block may shrink in place but cannot move to grow.
    HLock(h);
    Ptr before = *h;
    SetHandleSize(h, 1);
    EXPECT_EQ(MemError(), noErr);
    SetHandleSize(h, 1 << 20);
    EXPECT_EQ(MemError(), memFullErr);
    EXPECT_EQ(*h, before);
    HUnlock(h);
    SetHandleSize(h, 1 << 20);
    EXPECT_EQ(MemError(), noErr);
    DisposeHandle(h);
    EXPECT_EQ(MemError(), noErr);
}

// A handle grown a few bytes at a time, as a memory store grows one, keeps
// its size and contents and moves only now and then, so that the growth
// stays linear.
TEST(Handles, GrowingStepByStepMovesTheBlockRarely)
{
    Handle h = NewHandle(0);
    ASSERT_NE(h, nullptr);
    int moves = 0;
    Ptr last = *h;
    for (Size size = 1; size <= 100000; ++size) {
        SetHandleSize(h, size);
        ASSERT_EQ(MemError(), noErr);
        ASSERT_EQ(GetHandleSize(h), size);
        (*h)[size - 1] = char(size % 251);
        if (*h != last) ++moves, last = *h;
    }
    EXPECT_LT(moves, 64);
    for (Size i = 0; i < 100000; ++i) ASSERT_EQ((*h)[i], char((i + 1) % 251)) << i;
    // Shrinking and growing again within the block keeps the bytes below the smaller size.
    SetHandleSize(h, 10);
    SetHandleSize(h, 50000);
    EXPECT_EQ(GetHandleSize(h), 50000);
    for (Size i = 0; i < 10; ++i) EXPECT_EQ((*h)[i], char((i + 1) % 251));
    DisposeHandle(h);
}

TEST(Handles, NilAndRefusedRequests)
{
    SetHandleSize(nullptr, 4);
    EXPECT_EQ(MemError(), nilHandleErr);
    EXPECT_EQ(GetHandleSize(nullptr), 0);
    EXPECT_EQ(MemError(), nilHandleErr);
    DisposeHandle(nullptr);
    EXPECT_EQ(MemError(), noErr);

    EXPECT_EQ(NewHandle(-5), nullptr);
    EXPECT_EQ(MemError(), memSCErr);

    Handle empty = NewHandle(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GetHandleSize(empty), 0);

    Size previous = SetHandleSizeLimit(100);
    EXPECT_EQ(NewHandle(101), nullptr);
    EXPECT_EQ(MemError(), memFullErr);
    SetHandleSize(empty, 101);
    EXPECT_EQ(MemError(), memFullErr);
    EXPECT_EQ(GetHandleSize(empty), 0);
    SetHandleSizeLimit(previous);
    DisposeHandle(empty);
}

// A request the system itself cannot meet (far more than the address space)
// asks the grow zone too, once, and tries again when memory was given back.
// The grow zone was once asked only at the stand-in's own limit.
TEST(Handles, AFailedAllocationAsksTheGrowZoneOnce)
{
    static std::vector<Size> asked;
    static long answer = 0;
    const GrowZoneProcPtr previous = GetGrowZone();
    SetGrowZone([](Size needed) {
        asked.push_back(needed);
        return answer;
    });
    constexpr Size kHuge = std::numeric_limits<Size>::max() / 4;
    Handle h = NewHandle(8);
    ASSERT_NE(h, nullptr);
    for (long givesBack : {0L, 1L}) {
        SCOPED_TRACE(givesBack);
        answer = givesBack;
        asked.clear();
        EXPECT_EQ(NewPtr(kHuge), nullptr);
        EXPECT_EQ(MemError(), memFullErr);
        EXPECT_EQ(NewHandle(kHuge), nullptr);
        EXPECT_EQ(MemError(), memFullErr);
        SetHandleSize(h, kHuge);
        EXPECT_EQ(MemError(), memFullErr);
        EXPECT_EQ(GetHandleSize(h), 8);
        EXPECT_EQ(asked, (std::vector<Size>{kHuge, kHuge, kHuge})) << "once per request";
    }
    // A locked block cannot grow, whatever memory comes back.
    asked.clear();
    HLock(h);
    SetHandleSize(h, 16);
    EXPECT_EQ(MemError(), memFullErr);
    EXPECT_TRUE(asked.empty());
    HUnlock(h);
    DisposeHandle(h);
    SetGrowZone(previous);
}

} // namespace
