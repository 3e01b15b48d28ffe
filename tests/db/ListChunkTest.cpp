// The ListChunk's block calls: rows appended many at a time read back as
// single rows do, windows of rows held to their byte bound, and damaged
// index entries refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/ListChunk.h"

namespace {

struct Chunk {
    ListChunk* chunk = newListChunk();
    ~Chunk() { disposeListChunk(chunk); }
};

// Appends the rows in one call.
bool AppendAll(ListChunk* chunk, const std::vector<std::string>& rows)
{
    std::string bytes;
    std::vector<uint32_t> lengths;
    for (const std::string& row : rows) {
        bytes += row;
        lengths.push_back(uint32_t(row.size()));
    }
    return appendListChunkRows(chunk, bytes.data(), lengths.data(), int32_t(lengths.size()));
}

// The rows of a window, cut at its offsets.
std::vector<std::string> Cut(const std::string& bytes, const std::vector<uint32_t>& offsets)
{
    std::vector<std::string> rows;
    for (size_t i = 0; i + 1 < offsets.size(); ++i) rows.push_back(bytes.substr(offsets[i], offsets[i + 1] - offsets[i]));
    return rows;
}

TEST(ListChunkTest, BlocksOfRowsReadBackAsSingleRowsDo)
{
    Chunk c;
    ASSERT_TRUE(c.chunk);
    const std::vector<std::string> first = {"alpha", "", "a much longer third row", "d"};
    ASSERT_TRUE(AppendAll(c.chunk, first));
    ASSERT_TRUE(appendListChunkRow(c.chunk, "single"));
    ASSERT_TRUE(AppendAll(c.chunk, {}));
    const std::vector<std::string> second = {"x", "yy"};
    ASSERT_TRUE(AppendAll(c.chunk, second));
    std::vector<std::string> all = first;
    all.push_back("single");
    all.insert(all.end(), second.begin(), second.end());
    ASSERT_EQ(listChunkCount(c.chunk), int32_t(all.size()));
    std::string bytes;
    for (size_t i = 0; i < all.size(); ++i) {
        ASSERT_TRUE(readListChunkRow(c.chunk, int32_t(i), bytes));
        EXPECT_EQ(bytes, all[i]) << i;
    }
    std::vector<uint32_t> offsets;
    ASSERT_TRUE(readListChunkRows(c.chunk, 0, 1 << 16, bytes, offsets));
    EXPECT_EQ(Cut(bytes, offsets), all);
    ASSERT_TRUE(readListChunkRows(c.chunk, 5, 1 << 16, bytes, offsets));
    EXPECT_EQ(Cut(bytes, offsets), (std::vector<std::string>{"x", "yy"}));
    EXPECT_FALSE(readListChunkRows(c.chunk, int32_t(all.size()), 1 << 16, bytes, offsets));
    EXPECT_FALSE(readListChunkRows(c.chunk, -1, 1 << 16, bytes, offsets));
}

TEST(ListChunkTest, AWindowHoldsWhatFitsAndAtLeastOneRow)
{
    Chunk c;
    ASSERT_TRUE(c.chunk);
    ASSERT_TRUE(AppendAll(c.chunk, {std::string(100, 'a'), "bb", "cc", std::string(50, 'd'), "e"}));
    std::string bytes;
    std::vector<uint32_t> offsets;
    // The first row alone passes the bound: it comes alone.
    ASSERT_TRUE(readListChunkRows(c.chunk, 0, 10, bytes, offsets));
    EXPECT_EQ(Cut(bytes, offsets), (std::vector<std::string>{std::string(100, 'a')}));
    ASSERT_TRUE(readListChunkRows(c.chunk, 1, 10, bytes, offsets));
    EXPECT_EQ(Cut(bytes, offsets), (std::vector<std::string>{"bb", "cc"}));
    // Rows appended after a window was read are read after it.
    ASSERT_TRUE(readListChunkRows(c.chunk, 4, 10, bytes, offsets));
    ASSERT_TRUE(appendListChunkRow(c.chunk, "f"));
    ASSERT_TRUE(readListChunkRow(c.chunk, 5, bytes));
    EXPECT_EQ(bytes, "f");
    // More than 1024 rows come at most 1024 at a time.
    ASSERT_TRUE(AppendAll(c.chunk, std::vector<std::string>(2000, "r")));
    ASSERT_TRUE(readListChunkRows(c.chunk, 6, 1 << 20, bytes, offsets));
    EXPECT_EQ(offsets.size(), 1025u);
}

TEST(ListChunkTest, DamagedOffsetsAreRefused)
{
    Chunk c;
    ASSERT_TRUE(c.chunk);
    ASSERT_TRUE(AppendAll(c.chunk, {"one", "two", "three"}));
    std::string bytes;
    std::vector<uint32_t> offsets;
    // The second row's entry going back before the first.
    const uint32_t back = 0, first = 1;
    ASSERT_TRUE(c.chunk->index->SeekFromStart(0) && c.chunk->index->WriteData(&first, 4) &&
                c.chunk->index->WriteData(&back, 4));
    c.chunk->indexPosition = 8;
    EXPECT_FALSE(readListChunkRows(c.chunk, 0, 1 << 16, bytes, offsets));
    // An entry past the data.
    const uint32_t beyond = 1u << 30;
    ASSERT_TRUE(c.chunk->index->SeekFromStart(4) && c.chunk->index->WriteData(&beyond, 4));
    c.chunk->indexPosition = 8;
    EXPECT_FALSE(readListChunkRows(c.chunk, 1, 1 << 16, bytes, offsets));
    EXPECT_FALSE(readListChunkRows(nullptr, 0, 1 << 16, bytes, offsets));
    EXPECT_FALSE(appendListChunkRows(nullptr, "x", &first, 1));
}

} // namespace
