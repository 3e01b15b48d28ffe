// ScrollableCursor over the SQLite engine: empty, small and 10^5-row
// results, NULLs and encodings, and a source without field keys.
#include "DbTestSupport.h"
#include "db/DatabaseClasses.h"
#include "db/ListChunk.h"

using namespace dbtest;

namespace {

// Hands the source to the constructor, which reads it through at once, so a test must not expect
// to walk rs afterwards. A null rs is passed on as it is and gives a cursor without rows.
Owned Scrollable(RuntimeObject* rs)
{
    Owned cursor = NewObjectOf(ScrollableCursorClass());
    scrollableCursorConstructor(cursor, rs);
    return cursor;
}

// Flattens one row to its field texts. A missing record becomes the single text "<nil>", which
// keeps it apart from a NULL field, read as an empty text.
std::vector<std::string> Row(RuntimeObject* cursor, int32_t v)
{
    Owned record(scrollableCursorGetRow(cursor, v));
    std::vector<std::string> values;
    if (!record) return {"<nil>"};
    // The string getter numbers fields from 1, so the loop includes the count itself.
    for (int32_t i = 1; i <= getDatabaseRecordFieldCount(record); ++i)
        values.push_back(Take(getDatabaseRecordIndString(record, i)));
    return values;
}

TEST(ScrollableCursorTest, ThreeRowsByNumber)
{
    TestDatabase t(0, "CREATE TABLE t (id INTEGER PRIMARY KEY, s TEXT, n REAL);"
                      "INSERT INTO t (s, n) VALUES ('a', 1.5), (NULL, 2), ('Grüße', NULL);");
    Owned rs = t.Select("SELECT id, s, n FROM t ORDER BY id");
    Owned cursor = Scrollable(rs);
    // The source stands at its end before any row has been asked for: construction has already
    // read all three rows.
    EXPECT_TRUE(cursorEOFGetter(rs, 0));
    EXPECT_EQ(scrollableCursorGetCount(cursor), 3);
    EXPECT_EQ(Row(cursor, 1), (std::vector<std::string>{"1", "a", "1.5"}));
    // The NULL text reads as empty, and the 2 in the REAL column prints without a fraction.
    EXPECT_EQ(Row(cursor, 2), (std::vector<std::string>{"2", "", "2"}));
    EXPECT_EQ(Row(cursor, 3), (std::vector<std::string>{"3", "Grüße", ""}));
    // Row numbers run from 1 to the count, so 0 and 4 both lie just outside.
    EXPECT_EQ(Row(cursor, 0), (std::vector<std::string>{"<nil>"}));
    EXPECT_EQ(Row(cursor, 4), (std::vector<std::string>{"<nil>"}));
    Owned record(scrollableCursorGetRow(cursor, 3));
    EXPECT_EQ(string::Adopt(getDatabaseRecordIndString(record, 2)).Encoding(), kEncodingUTF8);
    EXPECT_EQ(GetDatabaseRecordFieldType(record, 0), kDBTypeText);
    // The table of the keyed columns was noted once.
    auto* tables = static_cast<void**>(reinterpret_cast<ScrollableCursorObject*>(cursor.get())->firstTable);
    // Asserted, not merely expected, because the next line reads through this pointer.
    ASSERT_TRUE(tables);
    EXPECT_FALSE(tables[0]);
}

TEST(ScrollableCursorTest, LoadingStartsAtTheCurrentRow)
{
    TestDatabase t(0, "CREATE TABLE t (a); INSERT INTO t VALUES (1), (2), (3);");
    Owned rs = t.Select("SELECT a FROM t ORDER BY a");
    // Leaves the source on value 2; the cursor then holds 2 and 3, and its row 1 is the 2.
    cursorMoveNext(rs);
    Owned cursor = Scrollable(rs);
    EXPECT_EQ(scrollableCursorGetCount(cursor), 2);
    EXPECT_EQ(Row(cursor, 1), (std::vector<std::string>{"2"}));
}

TEST(ScrollableCursorTest, AnEmptyResultAndNoSource)
{
    TestDatabase t(0, "CREATE TABLE t (a)");
    Owned rs = t.Select("SELECT a FROM t");
    Owned cursor = Scrollable(rs);
    EXPECT_EQ(scrollableCursorGetCount(cursor), 0);
    EXPECT_EQ(Row(cursor, 1), (std::vector<std::string>{"<nil>"}));
    Owned none = Scrollable(nullptr);
    EXPECT_EQ(scrollableCursorGetCount(none), 0);
}

TEST(ScrollableCursorTest, ARowTheStoreNoLongerHoldsReadsAsNil)
{
    TestDatabase t(0, "CREATE TABLE t (s TEXT); INSERT INTO t VALUES ('first'), ('second row'), ('third');");
    Owned rs = t.Select("SELECT s FROM t");
    Owned cursor = Scrollable(rs);
    auto* rows = static_cast<ListChunk*>(reinterpret_cast<ScrollableCursorObject*>(cursor.get())->rows);
    // The data file cut in the middle of the second row.
    const uint32_t second = getListChunkOffset(rows, 1);
    // Offsets count rows from 0, so this keeps row 1 whole, three bytes of row 2 and nothing of
    // row 3.
    ASSERT_TRUE(rows->data->SetLength(second + 3));
    EXPECT_EQ(Row(cursor, 1), (std::vector<std::string>{"first"}));
    EXPECT_EQ(Row(cursor, 2), (std::vector<std::string>{"<nil>"}));
    EXPECT_EQ(Row(cursor, 3), (std::vector<std::string>{"<nil>"}));
    // A damaged index entry pointing past the data is refused too.
    const uint32_t beyond = 1u << 30;
    // Entries take 4 bytes each; the first, row 1's, now points to offset 1073741824.
    ASSERT_TRUE(rows->index->SeekFromStart(0) && rows->index->WriteData(&beyond, 4));
    // The write went past the chunk's own bookkeeping, so its noted position is set to where the 4
    // bytes ended.
    rows->indexPosition = 4;
    // Forgets the remembered row, so that the next read goes by the altered entry.
    rows->knownRow = -1;
    EXPECT_EQ(Row(cursor, 1), (std::vector<std::string>{"<nil>"}));
}

TEST(ScrollableCursorTest, AHundredThousandRows)
{
    // Column n equals the row number, so the expected content of any row follows from its number:
    // 54321 gives "row 54321".
    TestDatabase t(0, "CREATE TABLE big (n INTEGER, s TEXT);"
                      "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 100000)"
                      " INSERT INTO big SELECT i, 'row ' || i FROM c;");
    Owned rs = t.Select("SELECT n, s FROM big ORDER BY n");
    Owned cursor = Scrollable(rs);
    ASSERT_EQ(scrollableCursorGetCount(cursor), 100000);
    EXPECT_EQ(Row(cursor, 1), (std::vector<std::string>{"1", "row 1"}));
    EXPECT_EQ(Row(cursor, 54321), (std::vector<std::string>{"54321", "row 54321"}));
    EXPECT_EQ(Row(cursor, 100000), (std::vector<std::string>{"100000", "row 100000"}));
    EXPECT_EQ(Row(cursor, 100001), (std::vector<std::string>{"<nil>"}));
}

} // namespace
