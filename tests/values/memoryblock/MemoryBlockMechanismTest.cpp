// The random-access store over a MemoryBlock: growth with slack while open,
// trimming on close, the end of the data, seeks and lengths.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "values/VariantTestSupport.h"
#include "files/MemoryBlockMechanism.h"
#include "values/memoryblock/MemoryBlock.h"

using namespace valuetest;

namespace {

class MemoryBlockMechanismTest : public ::testing::Test {
protected:
    // gtest runs this once before the first test of the suite, not before each test, so the
    // installed classes are shared by all of them.
    static void SetUpTestSuite() { InstallValueClasses(); }
};

// The caller owns one reference to the result and must give it back with RuntimeUnlockObject.
MemoryBlockObject* Block(int32_t n) { return newMemoryBlock(n); }

TEST_F(MemoryBlockMechanismTest, WritingGrowsWithSlackAndClosingTrims)
{
    MemoryBlockObject* block = Block(0);
    {
        MemoryBlockMechanism stream;
        // A stream starts big-endian, whatever order the block itself carries.
        EXPECT_TRUE(stream.IsBigEndian());
        stream.Open(block);
        // One reference is the test's, the other the stream's, so the block outlives either
        // holder.
        EXPECT_EQ(block->header.refCount, 2);
        EXPECT_TRUE(stream.WriteData("hello", 5));
        // While open, mSize includes the slack. The stream keeps the end of the data apart from
        // it: 5 of 32 bytes here.
        EXPECT_EQ(block->mSize, 32);
        EXPECT_EQ(stream.GetLength(), 5u);
        EXPECT_EQ(stream.GetPosition(), 5u);
        EXPECT_TRUE(stream.IsEOF());
        EXPECT_TRUE(stream.Close());
        EXPECT_EQ(block->mSize, 5);
        EXPECT_EQ(std::memcmp(block->mData, "hello", 5), 0);
        EXPECT_EQ(block->header.refCount, 1);
        EXPECT_EQ(stream.GetLength(), 0u); // no block
        EXPECT_TRUE(stream.IsEOF());
    }
    // Growth steps: the size itself from 32 bytes on, more when one write needs it.
    const struct {
        int32_t start;
        uint32_t write;
        int32_t grown;
    } steps[] = {{32, 1, 64}, {40, 100, 180}, {2000000, 1, 3048576}, {0, 100, 132}};
    for (const auto& step : steps) {
        MemoryBlockObject* b = Block(step.start);
        MemoryBlockMechanism stream;
        stream.Open(b);
        // Starts the write at the block's end. From position 0 a one-byte write would fit in 32
        // bytes and nothing would grow.
        ASSERT_TRUE(stream.SeekFromStart(uint64_t(step.start)));
        std::vector<char> bytes(step.write, 'x');
        EXPECT_TRUE(stream.WriteData(bytes.data(), step.write));
        // The slack is the old size, held between 32 and 1048576, and is added to the old size if
        // that is enough, else to the end of the write. So 40 + 40 = 80 is too small for 140,
        // giving 140 + 40 = 180, while 2000000 grows by the upper limit to 3048576.
        EXPECT_EQ(b->mSize, step.grown) << step.start << " + " << step.write;
        stream.Close();
        EXPECT_EQ(b->mSize, step.start + int32_t(step.write));
        RuntimeUnlockObject(&b->header);
    }
    RuntimeUnlockObject(&block->header);
}

TEST_F(MemoryBlockMechanismTest, ReadingStopsAtTheEndOfTheData)
{
    MemoryBlockObject* block = Block(4);
    std::memcpy(block->mData, "abcd", 4);
    MemoryBlockMechanism stream;
    stream.Open(block);
    char buffer[16] = {};
    // Starts at a value that no read here returns, so the zero below must have been stored by
    // ReadData.
    uint32_t read = 99;
    EXPECT_TRUE(stream.ReadData(buffer, 0, &read));
    EXPECT_EQ(read, 0u);
    // A short read still succeeds; only one that asks for bytes and gets none fails. The caller
    // must therefore use the count, not the result, to know what arrived.
    EXPECT_TRUE(stream.ReadData(buffer, 10, &read));
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(std::memcmp(buffer, "abcd", 4), 0);
    EXPECT_FALSE(stream.ReadData(buffer, 1, &read));
    EXPECT_EQ(read, 0u);
    // Positions past the end are clamped to the block; still the end.
    EXPECT_TRUE(stream.SeekFromStart(100));
    EXPECT_EQ(stream.GetPosition(), 4u);
    EXPECT_FALSE(stream.ReadData(buffer, 1, &read));
    // After SetLength shortens the data, a position beyond it reads nothing.
    EXPECT_TRUE(stream.SetLength(2));
    EXPECT_EQ(block->mSize, 2);
    // Shortening leaves the position at 4 with only 2 bytes of data. An unsigned 2 - 4 would wrap
    // to a huge remainder, so the position has to be compared with the length first.
    EXPECT_EQ(stream.GetPosition(), 4u);
    EXPECT_FALSE(stream.ReadData(buffer, 1, &read));
    EXPECT_TRUE(stream.IsEOF());
    // 2147483648 is one more than an int32_t block size can hold. The refusal leaves the length at
    // 2, as the read below shows.
    EXPECT_FALSE(stream.SetLength(uint64_t(1) << 31));
    EXPECT_TRUE(stream.SeekFromStart(0));
    EXPECT_TRUE(stream.ReadData(buffer, 16, &read));
    EXPECT_EQ(read, 2u);
    stream.Close();
    RuntimeUnlockObject(&block->header);
}

TEST_F(MemoryBlockMechanismTest, ABlockResizedWhileOpenIsNeverOverrun)
{
    MemoryBlockObject* block = Block(64);
    MemoryBlockMechanism stream;
    stream.Open(block);
    // The position stays at 60 through the shrink, so the read finds no data there and the write
    // must grow the block again to reach 60 + 4 = 64.
    ASSERT_TRUE(stream.SeekFromStart(60));
    memoryBlockSetSize(block, 8); // compiled code shrinks the block
    char buffer[8];
    uint32_t read = 0;
    EXPECT_FALSE(stream.ReadData(buffer, 4, &read));
    EXPECT_TRUE(stream.WriteData("abcd", 4));
    EXPECT_GE(block->mSize, 64);
    // mData is fetched again here because resizing can move the bytes.
    EXPECT_EQ(std::memcmp(static_cast<char*>(block->mData) + 60, "abcd", 4), 0);
    stream.Close();
    EXPECT_EQ(block->mSize, 64);
    RuntimeUnlockObject(&block->header);
}

TEST_F(MemoryBlockMechanismTest, WrappedBlocksAndNoBlock)
{
    char foreign[8] = "1234567";
    MemoryBlockObject* wrapped = PtrToMemoryBlock(foreign);
    MemoryBlockMechanism stream;
    char buffer[4];
    uint32_t read = 0;
    // With no block, reads and writes fail but seeks and length changes report success; only
    // opening a null block raises.
    EXPECT_FALSE(stream.ReadData(buffer, 1, &read));
    EXPECT_FALSE(stream.WriteData("x", 1));
    EXPECT_TRUE(stream.SeekFromStart(3));
    EXPECT_TRUE(stream.SetLength(3));
    EXPECT_EQ(RaisedBy([&] { stream.Open(nullptr); }), "NilObjectException");

    stream.Open(wrapped);
    // An unknown size appears as the largest 32-bit unsigned value, so no position used here
    // reaches the end.
    EXPECT_EQ(stream.GetLength(), 4294967295u);
    EXPECT_FALSE(stream.IsEOF());
    EXPECT_TRUE(stream.SeekFromStart(2));
    EXPECT_TRUE(stream.WriteData("ab", 2));
    EXPECT_EQ(std::string(foreign), "12ab567");
    // Reading and writing share one position: the write moved it from 2 to 4, so this takes bytes
    // 4 to 6.
    EXPECT_TRUE(stream.ReadData(buffer, 3, &read));
    EXPECT_EQ(std::string(buffer, 3), "567");
    stream.Close();
    // The wrapped block keeps its foreign bytes.
    EXPECT_EQ(wrapped->mSizeKnown, 0);
    EXPECT_EQ(wrapped->mData, foreign);
    EXPECT_EQ(stream.GetFileHandle(0), -1);
    stream.SetLittleEndian();
    EXPECT_FALSE(stream.IsBigEndian());
    RuntimeUnlockObject(&wrapped->header);
}

TEST_F(MemoryBlockMechanismTest, OpeningAnotherBlockClosesTheFirst)
{
    MemoryBlockObject* first = Block(0);
    MemoryBlockObject* second = Block(3);
    {
        MemoryBlockMechanism stream;
        stream.Open(first);
        stream.WriteData("xy", 2);
        // Open first closes the current block, which trims the slack from its 2 bytes and drops
        // the stream's reference to it.
        stream.Open(second);
        EXPECT_EQ(first->mSize, 2);
        EXPECT_EQ(first->header.refCount, 1);
        EXPECT_EQ(stream.GetLength(), 3u);
    }
    // Destruction closes.
    EXPECT_EQ(second->header.refCount, 1);
    RuntimeUnlockObject(&first->header);
    RuntimeUnlockObject(&second->header);
}

} // namespace
