// RecordSet over the SQLite engine: moves and flags, fields by name and
// index, pending edits and each route of Update.
#include <ombrix/variants.h>

#include "DbTestSupport.h"
#include "db/DatabaseClasses.h"

using namespace dbtest;

namespace {

// Small tables are opened as RecordSets and moved, edited, updated and closed, with CursorFields
// giving a direct view of the state inside: the pending edits, the editing flag and the links to
// cursor and database. A setter after Edit adds to the pending edits, Update sends them to the
// table, and they go on answering reads until the next move. Queries through t.Read bypass the
// RecordSet, which is how a test tells a pending value from a stored one. The last tests check
// that objects still held after a close answer with empty results.
const char kThreeRows[] =
    "CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, n INTEGER);"
    "INSERT INTO t (name, n) VALUES ('one', 1), ('two', 2), ('three', 3);";

// Collects from the current row on and leaves the RecordSet at EOF, so a second call would return
// nothing without a MoveFirst in between. The query must select a column called name.
std::vector<std::string> Names(RuntimeObject* rs)
{
    std::vector<std::string> names;
    for (; !cursorEOFGetter(rs, 0); cursorMoveNext(rs)) names.push_back(StringValue(rs, "name"));
    return names;
}

TEST(RecordSetTest, StartsOnTheFirstRowAndWalksToEOF)
{
    TestDatabase t(0, kThreeRows);
    Owned rs = t.Select("SELECT id, name FROM t ORDER BY id");
    EXPECT_FALSE(cursorBOFGetter(rs, 0));
    EXPECT_EQ(Names(rs), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_TRUE(cursorEOFGetter(rs, 0));
    // Reading at EOF gives empty text.
    EXPECT_EQ(StringValue(rs, "name"), "");
    // MoveFirst clears EOF before the engine runs the statement again.
    CursorMoveFirst(rs);
    EXPECT_FALSE(cursorEOFGetter(rs, 0));
    EXPECT_EQ(StringValue(rs, "name"), "one");
    // MoveFirst does not set the counter back: it reads 4 although the first row is current again.
    EXPECT_EQ(CursorFields(rs)->rowCounter, 4);
}

TEST(RecordSetTest, AnEmptyResultIsAtBOFAndEOF)
{
    TestDatabase t(0, kThreeRows);
    Owned rs = t.Select("SELECT name FROM t WHERE n > 10");
    EXPECT_TRUE(cursorBOFGetter(rs, 0));
    EXPECT_TRUE(cursorEOFGetter(rs, 0));
    // The columns are known even when no row matched.
    EXPECT_EQ(cursorFieldCount(rs, 0), 1);
    // MoveFirst on an empty result: EOF comes back from the engine.
    CursorMoveFirst(rs);
    EXPECT_TRUE(cursorEOFGetter(rs, 0));
}

TEST(RecordSetTest, FieldsByNameIgnoreCaseAndTheLaterDuplicateWins)
{
    TestDatabase t(0, kThreeRows);
    Owned rs = t.Select("SELECT name AS Label, n AS label, id FROM t ORDER BY id");
    Owned field = FieldOf(rs, "LABEL");
    ASSERT_TRUE(field.get());
    // Columns count from 0 inside the field, while cursorGetFieldByIndex below counts from 1: of
    // three columns, 0 and 4 give nothing and 1 gives the first.
    EXPECT_EQ(FieldFields(field)->column, 1);
    EXPECT_EQ(Take(cursorFieldNameGetter(field, 0)), "label");
    EXPECT_FALSE(FieldOf(rs, "missing").get());
    EXPECT_EQ(cursorFieldCount(rs, 0), 3);
    EXPECT_FALSE(Owned(cursorGetFieldByIndex(rs, 0)).get());
    EXPECT_FALSE(Owned(cursorGetFieldByIndex(rs, 4)).get());
    Owned first(cursorGetFieldByIndex(rs, 1));
    EXPECT_EQ(Take(cursorFieldStringValueGetter(first, 0)), "one");
    EXPECT_EQ(RecordSetColumnType(rs, 1), kDBTypeLong);
    EXPECT_EQ(RecordSetColumnType(rs, -1), -1);
    EXPECT_EQ(RecordSetRecordCount(rs), -1);  // the engine does not count rows
}

TEST(RecordSetTest, PendingEditsReadBackUntilTheNextMove)
{
    TestDatabase t(0, kThreeRows);
    Owned rs = t.Select("SELECT id, name, n FROM t ORDER BY id");
    Owned name = FieldOf(rs, "name");
    // Without Edit a setter does nothing.
    cursorFieldStringValueSetter(name, 0, Str("ignored").Storage());
    EXPECT_EQ(StringValue(rs, "name"), "one");
    cursorEdit(rs);
    cursorFieldStringValueSetter(name, 0, Str("first").Storage());
    cursorFieldStringValueSetter(name, 0, Str("uno").Storage());
    Owned n = FieldOf(rs, "n");
    cursorFieldIntegerValueSetter(n, 0, 41);
    // One pending edit per column: the second edit of name kept its place.
    ASSERT_TRUE(CursorFields(rs)->pending);
    // The list runs from newest to oldest, so n, edited last, is at its head. Setting name twice
    // changed its entry in place; a second entry would have put column 1 twice in the list.
    EXPECT_EQ(CursorFields(rs)->pending->column, 2);
    EXPECT_EQ(CursorFields(rs)->pending->next->column, 1);
    EXPECT_EQ(StringValue(rs, "name"), "uno");
    EXPECT_EQ(cursorFieldIntegerValueGetter(n, 0), 41);
    // The table is untouched until Update, although the RecordSet already answers "uno".
    EXPECT_EQ(t.Read("SELECT name FROM t WHERE id = 1"), "one\n");
    cursorUpdate(rs);
    EXPECT_EQ(t.Read("SELECT name, n FROM t WHERE id = 1"), "uno|41\n");
    EXPECT_EQ(StringValue(rs, "name"), "uno");  // still pending until the move
    cursorMoveNext(rs);
    EXPECT_EQ(StringValue(rs, "name"), "two");
}

TEST(RecordSetTest, UpdateWithoutEditSendsNothing)
{
    TestDatabase t(0, kThreeRows);
    Owned rs = t.Select("SELECT id, name FROM t ORDER BY id");
    cursorEdit(rs);
    cursorFieldStringValueSetter(FieldOf(rs, "name"), 0, Str("x").Storage());
    // Clears the flag by hand while an edit is still pending. Update goes by the flag, not by
    // whether edits exist, so nothing is sent.
    CursorFields(rs)->editing = 0;
    cursorUpdate(rs);
    EXPECT_EQ(t.Read("SELECT name FROM t WHERE id = 1"), "one\n");
}

// Each route of Update writes the same values, NULL included.
class UpdateRoutes : public ::testing::TestWithParam<unsigned> {};

TEST_P(UpdateRoutes, WriteEditsOfTwoTablesAndNull)
{
    TestDatabase t(GetParam(),
                   std::string(kThreeRows) +
                       "CREATE TABLE u (k INTEGER PRIMARY KEY, note TEXT); INSERT INTO u (k, note) VALUES (7, 'seven');");
    // Both keys, t.id and u.k, are selected so that the edits can be traced to a row in each
    // table. With one row in u, the join gives exactly one row.
    Owned rs = t.Select("SELECT t.id, t.name, t.n, u.k, u.note FROM t, u WHERE t.id = 2");
    cursorEdit(rs);
    cursorFieldStringValueSetter(FieldOf(rs, "note"), 0, Str("it's seven").Storage());
    cursorFieldStringValueSetter(FieldOf(rs, "name"), 0, Str("zwei").Storage());
    CursorFieldValueSetter(FieldOf(rs, "n"), 0, nullptr);
    cursorUpdate(rs);
    EXPECT_FALSE(databaseErrorGetter(t.db, 0)) << t.ErrorMessage();
    // quote() tells a NULL from empty text, which would both print as nothing otherwise.
    EXPECT_EQ(t.Read("SELECT name, quote(n) FROM t WHERE id = 2"), "zwei|NULL\n");
    EXPECT_EQ(t.Read("SELECT note FROM u"), "it's seven\n");
    // The other rows of t keep their names, so the update was held to the row with id 2.
    EXPECT_EQ(t.Read("SELECT count(*) FROM t WHERE name IN ('one', 'three')"), "2\n");
}

INSTANTIATE_TEST_SUITE_P(EngineAndStatements, UpdateRoutes, ::testing::Values(0u, unsigned(kSqliteNoWriteSlots)));

TEST(RecordSetTest, ColumnsWithoutKeysAreLeftOutOfTheUpdate)
{
    TestDatabase t(0, "CREATE TABLE plain (a TEXT); INSERT INTO plain VALUES ('x');");
    // No rowid selected: the engine gives no keys.
    Owned rs = t.Select("SELECT a FROM plain");
    EditField(rs, "a", "y");
    EXPECT_EQ(t.Read("SELECT a FROM plain"), "x\n");
    // Selecting the rowid supplies the key that was lacking above, and the same edit now reaches
    // the table.
    Owned withRowid = t.Select("SELECT rowid, a FROM plain");
    EditField(withRowid, "a", "y");
    EXPECT_EQ(t.Read("SELECT a FROM plain"), "y\n");
}

TEST(RecordSetTest, DeleteRecordRemovesTheCurrentRowAndNothingAtEOF)
{
    TestDatabase t(0, kThreeRows);
    Owned rs = t.Select("SELECT id, name FROM t WHERE id = 2");
    cursorDeleteRecord(rs);
    EXPECT_EQ(t.Read("SELECT group_concat(name) FROM t"), "one,three\n");
    // The deleted row was the only one in the result, so this move ends at EOF, where the second
    // delete must remove nothing.
    cursorMoveNext(rs);
    cursorDeleteRecord(rs);
    EXPECT_EQ(t.Read("SELECT count(*) FROM t"), "2\n");
}

TEST(RecordSetTest, AfterCloseNoSlotIsCalled)
{
    TestDatabase t(0, kThreeRows);
    Owned rs = t.Select("SELECT id, name FROM t");
    Owned field = FieldOf(rs, "name");
    cursorClose(rs);
    // A second close must be harmless.
    cursorClose(rs);
    EXPECT_EQ(cursorFieldCount(rs, 0), 0);
    EXPECT_FALSE(FieldOf(rs, "name").get());
    EXPECT_EQ(RecordSetRecordCount(rs), -1);
    // The field object outlives the close and gives empty text instead of reaching for the cursor
    // that is gone.
    EXPECT_EQ(Take(cursorFieldStringValueGetter(field, 0)), "");
    cursorMoveNext(rs);
    EXPECT_FALSE(CursorFields(rs)->database);
}

TEST(RecordSetTest, DatabaseCloseClosesItsRecordSetsFirst)
{
    TestDatabase t(0, kThreeRows);
    Owned rs = t.Select("SELECT name FROM t");
    // The RecordSet points at its database's own fields, so a close of the database has to detach
    // it before that link goes stale.
    EXPECT_EQ(CursorFields(rs)->database, DatabaseFields(t.db));
    databaseClose(t.db);
    // The test still holds the RecordSet; the close cleared its cursor but did not free the
    // object.
    EXPECT_FALSE(CursorFields(rs)->cursor);
    EXPECT_FALSE(DatabaseFields(t.db)->connected);
    // Not connected and no connect data: nothing reaches the engine.
    EXPECT_FALSE(Owned(databaseSQLSelect(t.db, Str("SELECT 1").Storage())).get());
    databaseClose(t.db);
}

} // namespace
