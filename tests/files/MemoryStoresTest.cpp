// The in-memory stores: a growable handle, a read-only view of memory, and
// a view of a string's bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "FilesTestSupport.h"
#include "files/FileHandle.h"
#include "files/FilePtr.h"
#include "text/StringStorage.h"

using namespace filestest;
namespace carbon = platform::carbon;

namespace {

// Lets no block grow beyond a size while it lives.
struct HeapLimit {
    // SetHandleSizeLimit hands back the limit it replaces. Keeping that lets the destructor
    // restore it, even when a failed ASSERT leaves the test early.
    explicit HeapLimit(carbon::Size bytes) : previous(carbon::SetHandleSizeLimit(bytes)) {}
    ~HeapLimit() { carbon::SetHandleSizeLimit(previous); }
    carbon::Size previous;
};

TEST(FileHandleStore, GrowsWithSlackAndExtractsExactly)
{
    FileHandle store;
    EXPECT_EQ(store.Capacity(), 0u);
    for (int i = 0; i < 3000; ++i) {
        const char byte = char('a' + i % 26);
        ASSERT_TRUE(store.WriteData(&byte, 1));
        // A growing write asks for 2048 bytes beyond its need. The first byte makes 1 + 2048 =
        // 2049, which byte 2049 (i == 2048) just fills; byte 2050 makes it 2050 + 2048 = 4098.
        if (i == 0 || i == 2048) {
            EXPECT_EQ(store.Capacity(), 2049u) << "after byte " << i + 1;
        }
        if (i == 2049) {
            EXPECT_EQ(store.Capacity(), 4098u);
        }
    }
    EXPECT_EQ(store.GetLength(), 3000u);
    EXPECT_TRUE(store.Close());
    carbon::Handle handle = store.ExtractHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(carbon::GetHandleSize(handle), 3000);
    EXPECT_EQ((*handle)[2999], char('a' + 2999 % 26));
    // The store is empty now; a later write starts a new owned handle.
    EXPECT_EQ(store.GetLength(), 0u);
    EXPECT_EQ(store.GetHandle(), nullptr);
    EXPECT_TRUE(store.WriteData("n", 1));
    // The extracted handle has to stay alive until this check: disposed of earlier, its address
    // could be given to the new one and the two would compare equal.
    EXPECT_NE(store.GetHandle(), handle);
    carbon::DisposeHandle(handle);
}

TEST(FileHandleStore, ReadsSeeksAndLengths)
{
    FileHandle store;
    char buffer[16];
    uint32_t got = 7;
    EXPECT_TRUE(store.ReadData(buffer, 0, &got));
    EXPECT_EQ(got, 0u);
    EXPECT_FALSE(store.ReadData(buffer, 1, &got)); // reading at the end fails
    store.WriteData("0123456789", 10);
    EXPECT_TRUE(store.SeekFromStart(50));
    EXPECT_EQ(store.GetPosition(), 10u);
    EXPECT_TRUE(store.IsEOF());
    store.SeekFromStart(7);
    // From position 7 of 10 only three bytes are left for the 16 asked. A partial read counts as
    // success and reports its amount in got; a read that finds nothing fails.
    EXPECT_TRUE(store.ReadData(buffer, 16, &got));
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(std::string(buffer, 3), "789");
    // Overwriting inside the data keeps the length.
    store.SeekFromStart(2);
    store.WriteData("ab", 2);
    EXPECT_EQ(store.GetLength(), 10u);
    EXPECT_EQ(Contents(store), BytesOf("01ab456789"));
}

TEST(FileHandleStore, SetLengthMovesThePositionAndZeroFills)
{
    FileHandle store;
    const std::string hundred(100, 'h');
    store.WriteData(hundred.data(), 100);
    const uint32_t capacity = store.Capacity();
    // Cutting to zero pulls the position back from 100 but keeps the block, so the 'h' bytes may
    // still be in memory and growing to 4 has to clear them.
    EXPECT_TRUE(store.SetLength(0));
    EXPECT_EQ(store.GetPosition(), 0u);
    EXPECT_EQ(store.Capacity(), capacity);
    // Growing again reads zeros, not the old bytes.
    EXPECT_TRUE(store.SetLength(4));
    EXPECT_EQ(Contents(store), Hex("00 00 00 00"));
    EXPECT_TRUE(store.SetLength(5000));
    EXPECT_EQ(store.Capacity(), 5000u);
    EXPECT_EQ(store.GetLength(), 5000u);
    // 2^32 cut to 32 bits would be 0; the length staying at 5000 shows that the value is refused,
    // not truncated.
    EXPECT_FALSE(store.SetLength(uint64_t(1) << 32));
    EXPECT_EQ(store.GetLength(), 5000u);
}

TEST(FileHandleStore, AFailedAllocationMakesTheStoreReadOnly)
{
    FileHandle store;
    const std::string first(3000, 'f');
    ASSERT_TRUE(store.WriteData(first.data(), 3000));
    {
        // The block holds 3000 + 2048 = 5048 bytes and the next write needs 6000. A limit of 4000
        // turns down both 8048 with slack and the bare 6000, so no fallback is left.
        HeapLimit limit(4000);
        const std::string more(3000, 'm'); // beyond the slack of 5048
        EXPECT_FALSE(store.WriteData(more.data(), 3000));
        EXPECT_TRUE(store.OutOfMemory());
    }
    // Refused for good, the earlier content intact.
    EXPECT_FALSE(store.WriteData("x", 1));
    EXPECT_EQ(store.GetLength(), 3000u);
    EXPECT_EQ(Contents(store), BytesOf(first));
    EXPECT_FALSE(store.Close());
    EXPECT_EQ(store.ExtractHandle(), nullptr);
    // A length the handle cannot take is refused without a false capacity.
    {
        HeapLimit limit(4000);
        EXPECT_FALSE(store.SetLength(10000));
        EXPECT_LT(store.Capacity(), 10000u);
    }
    store.Reset();
    EXPECT_FALSE(store.OutOfMemory());
    EXPECT_TRUE(store.WriteData("ok", 2));
    EXPECT_EQ(Contents(store), BytesOf("ok"));
}

TEST(FileHandleStore, WithoutSlackAFreshBlockOfTheExactSizeServes)
{
    FileHandle store;
    ASSERT_TRUE(store.WriteData("abc", 3)); // capacity 2051
    const std::string more(3000, 'm');
    // The write needs 3003 bytes. With slack that is 5051, above the limit of 3103, while the
    // exact size fits, so the store isn't marked out of memory.
    HeapLimit limit(3003 + 100); // room for the exact size, not the slack
    EXPECT_TRUE(store.WriteData(more.data(), 3000));
    EXPECT_EQ(store.Capacity(), 3003u);
    EXPECT_FALSE(store.OutOfMemory());
    EXPECT_EQ(Contents(store).size(), 3003u);
}

TEST(FileHandleStore, OpenViewsABorrowedHandle)
{
    carbon::Handle borrowed = carbon::NewHandle(4);
    std::memcpy(*borrowed, "wxyz", 4);
    {
        FileHandle store;
        store.Open(borrowed);
        EXPECT_EQ(store.GetLength(), 4u);
        EXPECT_EQ(store.Capacity(), 4u);
        EXPECT_EQ(Contents(store), BytesOf("wxyz"));
        store.SeekFromStart(4);
        EXPECT_TRUE(store.WriteData("!", 1));
        // Growing past the four borrowed bytes may leave the store with another handle, so the
        // test takes the current one back before the store goes.
        borrowed = store.GetHandle();
    }
    // The store did not dispose of the handle it borrowed.
    EXPECT_GE(carbon::GetHandleSize(borrowed), 5);
    EXPECT_EQ(std::memcmp(*borrowed, "wxyz!", 5), 0);
    carbon::DisposeHandle(borrowed);
}

TEST(FilePtrStore, ReadsAViewAndRefusesWrites)
{
    const char data[] = "0123456789";
    FilePtr store;
    store.Open(data, 10);
    EXPECT_TRUE(store.SeekFromStart(50));
    EXPECT_EQ(store.GetPosition(), 10u);
    EXPECT_TRUE(store.IsEOF());
    char buffer[4];
    uint32_t got = 5;
    EXPECT_FALSE(store.ReadData(buffer, 1, &got));
    EXPECT_EQ(got, 0u);

    // The recorder has to exist before the refused calls: each of them raises an assertion with
    // the condition text "0", and it collects both.
    RecordingAssert reports;
    EXPECT_FALSE(store.WriteData("x", 1));
    EXPECT_FALSE(store.SetLength(3));
    EXPECT_EQ(reports.conditions, (std::vector<std::string>{"0", "0"}));
    EXPECT_EQ(store.GetLength(), 10u);
}

TEST(StringStore, ReadsTheStringAndKeepsItAlive)
{
    stringStorage* storage = NewStringStorage("hello", 5, kEncodingUTF8);
    StringStorageMechanism store;
    store.Open(storage);
    // One reference is the test's, one the store's. After the unlock below only the store's is
    // left, so storage may not be touched once the store is closed.
    EXPECT_EQ(storage->refCount, 2);
    RuntimeUnlockString(storage); // the store's reference keeps it alive
    char buffer[8];
    uint32_t got = 0;
    EXPECT_TRUE(store.ReadData(buffer, 8, &got));
    EXPECT_EQ(std::string(buffer, got), "hello");
    EXPECT_TRUE(store.IsEOF());
    EXPECT_FALSE(store.ReadData(buffer, 1, &got));

    EXPECT_FALSE(store.WriteData("x", 1));
    EXPECT_EQ(store.LastError(), 100);
    EXPECT_FALSE(store.SetLength(1));
    EXPECT_TRUE(store.Close());
    // After closing the store is empty rather than a view of freed bytes.
    EXPECT_EQ(store.GetLength(), 0u);
    EXPECT_FALSE(store.ReadData(buffer, 1, &got));

    StringStorageMechanism none;
    none.Open(nullptr);
    EXPECT_EQ(none.GetLength(), 0u);
    EXPECT_TRUE(none.IsEOF());
}

TEST(StringStore, OpeningAnotherStringLetsTheFirstGo)
{
    stringStorage* first = NewStringStorage("one", 3, kEncodingASCII);
    stringStorage* second = NewStringStorage("two", 3, kEncodingASCII);
    {
        StringStorageMechanism store;
        store.Open(first);
        store.Open(second);
        // Opening the second string drops the store's reference to the first, from 2 to 1; the end
        // of the scope does the same for the second.
        EXPECT_EQ(first->refCount, 1);
        EXPECT_EQ(second->refCount, 2);
    }
    EXPECT_EQ(second->refCount, 1);
    RuntimeUnlockString(first);
    RuntimeUnlockString(second);
}

} // namespace
