/*
 * Checks a byte queue held as a doubly linked chain of chunks whose emptied nodes go to a pool for
 * reuse. Tests append patterned bytes, take them from the head by reading, deleting or clearing,
 * and compare them with the input, along with the total, the chain and the pool count. Many sizes
 * sit around kMiB, the default chunk size, so that data crosses nodes. ReadAll empties the buffer,
 * so checks on a filled chain come before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Watchdog.h"
#include "net/MemoryBuffer.h"

namespace {

constexpr uint32_t kMiB = 0x100000;

// The i / 7 term keeps chunks from looking alike: with i * 131 alone, byte 0 and byte 1048576
// would both be 0. With it the second is 149796 & 0xFF = 36, so a swapped chunk fails the
// comparison.
std::string Pattern(size_t size)
{
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i) text[i] = char((i * 131 + i / 7) & 0xFF);
    return text;
}

size_t ChainLength(const MemoryBuffer& buffer)
{
    size_t count = 0;
    for (auto* node = buffer.mHead; node; node = node->mNext) ++count;
    return count;
}

// Passing true makes CopyData remove what it copies. Cutting the string to the returned count
// turns a short copy into a mismatch with the expected text.
std::string ReadAll(MemoryBuffer& buffer)
{
    std::string out(buffer.mTotal, '\0');
    long copied = buffer.CopyData(out.data(), long(out.size()), true);
    out.resize(size_t(copied));
    return out;
}

TEST(MemoryBuffer, NewBufferIsEmptyAndAllocatesNothing)
{
    MemoryBuffer buffer;
    long amount = 99;
    EXPECT_EQ(buffer.GetDataPointer(&amount), nullptr);
    EXPECT_EQ(amount, 0);
    EXPECT_EQ(buffer.mTotal, 0u);
    EXPECT_EQ(buffer.mChunkSize, kMiB);
    EXPECT_EQ(ChainLength(buffer), 0u);
    EXPECT_EQ(buffer.PooledNodeCount(), 0u);
}

TEST(MemoryBuffer, ChunkBoundaries)
{
    // headRun is what GetDataPointer offers in one piece, which ends with the head chunk: 2.5 MiB
    // takes three nodes, yet the run is still 1 MiB.
    struct Case {
        size_t size;
        size_t nodes;
        long headRun;
    } cases[] = {
        {1, 1, 1},
        {kMiB, 1, long(kMiB)},
        {kMiB + 1, 2, long(kMiB)},
        {kMiB * 5 / 2, 3, long(kMiB)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        MemoryBuffer buffer;
        std::string data = Pattern(c.size);
        buffer.AppendData(data.data(), uint32_t(data.size()));
        EXPECT_EQ(buffer.mTotal, c.size);
        EXPECT_EQ(ChainLength(buffer), c.nodes);
        long amount = 0;
        const uint8_t* run = buffer.GetDataPointer(&amount);
        EXPECT_EQ(amount, c.headRun);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(run), size_t(amount)), data.substr(0, size_t(amount)));
        EXPECT_EQ(buffer.mTail->mNext, nullptr);
        EXPECT_EQ(buffer.mHead->mPrev, nullptr);
        EXPECT_EQ(ReadAll(buffer), data);
        EXPECT_EQ(buffer.mHead, nullptr);
        EXPECT_EQ(buffer.mTail, nullptr);
        EXPECT_EQ(buffer.PooledNodeCount(), c.nodes);
    }
}

TEST(MemoryBuffer, SmallAppendsFillTheTailBeforeTakingANode)
{
    MemoryBuffer buffer;
    std::string data = Pattern(kMiB + 1000);
    // 999 does not divide the chunk size, so one append must be split: after 1049 appends the
    // first node has 625 bytes free, and the next puts 625 there and 374 in a second node.
    for (size_t at = 0; at < data.size(); at += 999) {
        size_t part = std::min<size_t>(999, data.size() - at);
        buffer.AppendData(data.data() + at, uint32_t(part));
    }
    EXPECT_EQ(ChainLength(buffer), 2u);
    EXPECT_EQ(ReadAll(buffer), data);
}

TEST(MemoryBuffer, PeekLeavesEverythingAndReadReturnsTheSameBytes)
{
    MemoryBuffer buffer;
    std::string data = Pattern(kMiB + 500);
    buffer.AppendData(data.data(), uint32_t(data.size()));
    // The extra 100 bytes take the copy into the second node, so the read below uses up the first
    // and leaves 500 - 100 = 400 bytes.
    std::string peek(kMiB + 100, '\0');
    ASSERT_EQ(buffer.CopyData(peek.data(), long(peek.size()), false), long(peek.size()));
    EXPECT_EQ(buffer.mTotal, data.size());
    EXPECT_EQ(ChainLength(buffer), 2u);
    std::string read(peek.size(), '\0');
    ASSERT_EQ(buffer.CopyData(read.data(), long(read.size()), true), long(read.size()));
    EXPECT_EQ(read, peek);
    EXPECT_EQ(read, data.substr(0, read.size()));
    EXPECT_EQ(buffer.mTotal, 400u);
    EXPECT_EQ(ChainLength(buffer), 1u);
    EXPECT_EQ(ReadAll(buffer), data.substr(read.size()));
}

TEST(MemoryBuffer, CopyOfNothingOrMoreThanHeld)
{
    MemoryBuffer buffer;
    buffer.AppendData("abc", 3);
    char out[8] = {};
    EXPECT_EQ(buffer.CopyData(out, 0, true), 0);
    EXPECT_EQ(buffer.CopyData(out, -5, true), 0);
    EXPECT_EQ(buffer.mTotal, 3u);
    EXPECT_EQ(buffer.CopyData(out, 8, true), 3);
    EXPECT_EQ(std::string(out, 3), "abc");
    EXPECT_EQ(buffer.mTotal, 0u);
}

TEST(MemoryBuffer, DeletingMoreThanHeldEmptiesTheChainAndTheNextAppendReusesANode)
{
    MemoryBuffer buffer;
    std::string data = Pattern(kMiB * 2 + 10);
    buffer.AppendData(data.data(), uint32_t(data.size()));
    buffer.DeleteBytes(uint32_t(data.size() + 1000));
    EXPECT_EQ(buffer.mTotal, 0u);
    EXPECT_EQ(buffer.mHead, nullptr);
    EXPECT_EQ(buffer.mTail, nullptr);
    EXPECT_EQ(buffer.PooledNodeCount(), 3u);
    buffer.AppendData("xy", 2);
    EXPECT_EQ(buffer.PooledNodeCount(), 2u);
    EXPECT_EQ(ReadAll(buffer), "xy");
}

TEST(MemoryBuffer, ExactDeleteOfTheHeadPoolsItAtOnce)
{
    MemoryBuffer buffer;
    std::string data = Pattern(kMiB + 3);
    buffer.AppendData(data.data(), uint32_t(data.size()));
    // This takes exactly the head's bytes. An empty node left in front would make the chain length
    // 2.
    buffer.DeleteBytes(kMiB);
    EXPECT_EQ(ChainLength(buffer), 1u);
    EXPECT_EQ(buffer.mHead, buffer.mTail);
    EXPECT_EQ(buffer.PooledNodeCount(), 1u);
    long amount = 0;
    buffer.GetDataPointer(&amount);
    EXPECT_EQ(amount, 3);
    EXPECT_EQ(ReadAll(buffer), data.substr(kMiB));
}

TEST(MemoryBuffer, ClearPoolsEveryNodeAndAppendReusesOne)
{
    MemoryBuffer buffer;
    std::string data = Pattern(kMiB * 2);
    buffer.AppendData(data.data(), uint32_t(data.size()));
    buffer.Clear();
    EXPECT_EQ(buffer.mTotal, 0u);
    EXPECT_EQ(buffer.mHead, nullptr);
    EXPECT_EQ(buffer.PooledNodeCount(), 2u);
    buffer.AppendData(data.data(), 10);
    EXPECT_EQ(buffer.PooledNodeCount(), 1u);
    EXPECT_EQ(ReadAll(buffer), data.substr(0, 10));
}

TEST(MemoryBuffer, FillAndDrainCyclesStopAllocating)
{
    MemoryBuffer buffer(64);
    std::string data = Pattern(200);
    buffer.AppendData(data.data(), 200);
    ReadAll(buffer);
    // The first round sets the expected pool size. A later round that allocated a node would hand
    // it to the pool on draining and raise the count.
    uint32_t pooled = buffer.PooledNodeCount();
    for (int round = 0; round < 50; ++round) {
        buffer.AppendData(data.data(), 200);
        ASSERT_EQ(ReadAll(buffer), data);
        ASSERT_EQ(buffer.PooledNodeCount(), pooled);
    }
}

TEST(MemoryBuffer, ManySmallAppendsStayLinear)
{
    // One byte at a time through a long queue: each append only touches the tail.
    MemoryBuffer buffer;
    // Four whole chunks: a fifth node would mean one was taken before it was needed.
    const size_t count = 4 * kMiB;
    for (size_t i = 0; i < count; ++i) {
        char byte = char(i);
        buffer.AppendData(&byte, 1);
    }
    EXPECT_EQ(buffer.mTotal, count);
    EXPECT_EQ(ChainLength(buffer), 4u);
}

} // namespace
