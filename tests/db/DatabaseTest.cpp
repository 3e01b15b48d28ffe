// The Database object over the SQLite engine, and over hand-made engine
// records where the case is about the records themselves: empty slots, the
// order of closing at quit, data sources and the 'DBAS' resource.
#include <ombrix/dates.h>

#include <string>
#include <vector>

#include "DbTestSupport.h"
#include "db/DatabaseClasses.h"
#include "db/DatabaseResource.h"
#include "db/ShutdownContext.h"

using namespace dbtest;

namespace {

// Two errors can exist at once: the engine's and the one set through OMBRDatabaseSetError. The
// second wins while it is set, and neither a commit nor a schema request removes it; a new
// statement does.
TEST(DatabaseTest, TheRuntimesErrorHidesTheEnginesUntilTheNextStatement)
{
    TestDatabase t;
    databaseSQLExecute(t.db, Str("SELECT * FROM nowhere").Storage());
    EXPECT_TRUE(databaseErrorGetter(t.db, 0));
    EXPECT_EQ(t.ErrorCode(), 1);
    EXPECT_EQ(t.ErrorMessage(), "no such table: nowhere");
    OMBRDatabaseSetError(t.db, 201, "from the runtime");
    databaseCommit(t.db);
    Owned schema(databaseTableSchema(t.db));
    EXPECT_EQ(t.ErrorCode(), 201);
    EXPECT_EQ(t.ErrorMessage(), "from the runtime");
    // Replaces the earlier error. A null message reads back as empty text, yet the code alone
    // still makes the error getter true.
    OMBRDatabaseSetError(t.db, 202, nullptr);
    EXPECT_TRUE(databaseErrorGetter(t.db, 0));
    EXPECT_EQ(t.ErrorMessage(), "");
    t.Execute("CREATE TABLE ok (a)");
    EXPECT_EQ(t.ErrorCode(), 0);
}

// The results are read with the sqlite3 tool, a separate connection to the file, so it sees only
// what was really committed. The insert of 1 is rolled back, leaving 2 as the single row.
TEST(DatabaseTest, CommitAndRollbackEndTheTransaction)
{
    TestDatabase t(0, "CREATE TABLE t (a)");
    t.Execute("BEGIN; INSERT INTO t VALUES (1)");
    databaseRollback(t.db);
    EXPECT_EQ(t.Read("SELECT count(*) FROM t"), "0\n");
    t.Execute("BEGIN; INSERT INTO t VALUES (2)");
    databaseCommit(t.db);
    EXPECT_EQ(t.Read("SELECT a FROM t"), "2\n");
    // Outside a transaction nothing happens and no error is kept.
    databaseCommit(t.db);
    EXPECT_FALSE(databaseErrorGetter(t.db, 0));
}

TEST(DatabaseTest, SchemasAndProperties)
{
    TestDatabase t(0, "CREATE TABLE b (id INTEGER PRIMARY KEY, name TEXT NOT NULL, born DATE);"
                      "CREATE TABLE a (x); CREATE INDEX b_name ON b (name);");
    Owned tables(databaseTableSchema(t.db));
    std::vector<std::string> names;
    // Schemas come back as RecordSets and are walked like any other. The names arrive sorted,
    // although b was created before a.
    for (; tables && !cursorEOFGetter(tables, 0); cursorMoveNext(tables)) names.push_back(StringValue(tables, "TableName"));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    Owned fields(databaseFieldSchema(t.db, Str("b").Storage()));
    std::vector<std::string> rows;
    for (; fields && !cursorEOFGetter(fields, 0); cursorMoveNext(fields))
        rows.push_back(StringValue(fields, "ColumnName") + " " + StringValue(fields, "FieldType") + " " +
                       StringValue(fields, "IsPrimary") + StringValue(fields, "NotNull"));
    // Each text is name, type number, then the IsPrimary and NotNull digits: "id 3 10" is a
    // primary key without NOT NULL, "name 5 01" the reverse.
    EXPECT_EQ(rows, (std::vector<std::string>{"id 3 10", "name 5 01", "born 8 00"}));
    // The table name is bound, so a hostile one finds nothing.
    Owned none(databaseFieldSchema(t.db, Str("b'); DROP TABLE b; --").Storage()));
    EXPECT_TRUE(cursorEOFGetter(none, 0));
    Owned indexes(databaseIndexSchema(t.db, Str("b").Storage()));
    EXPECT_EQ(StringValue(indexes, "IndexName"), "b_name");
    EXPECT_EQ(Take(getDatabaseProperty(t.db, Str("DatabaseFile").Storage())), t.path);
    EXPECT_EQ(Take(getDatabaseProperty(t.db, Str("unknown").Storage())), "");
    EXPECT_FALSE(DatabaseConnect(t.db));
}

// The engine is opened with its own select switched off, so the rows have to come by the fallback
// path. The RecordSet must still work as usual and keep the statement's text.
TEST(DatabaseTest, ASelectWithoutTheEnginesSelectGoesToTheRuntimesEngine)
{
    TestDatabase t(kSqliteNoSelect, "CREATE TABLE t (a); INSERT INTO t VALUES ('x')");
    Owned rs(databaseSQLSelect(t.db, Str("SELECT a FROM t").Storage()));
    ASSERT_TRUE(rs.get());
    EXPECT_EQ(StringValue(rs, "a"), "x");
    // The storage still belongs to the RecordSet, so it is wrapped with string() here. Take would
    // release a reference the test does not own.
    EXPECT_EQ(TextIn(string(CursorFields(rs)->sqlText)), "SELECT a FROM t");
}

// ---- Hand-made records

std::vector<std::string> gCalls;

void RecordingClose(dbDatabase) { gCalls.push_back("engine close"); }
// The statement text is borrowed for the call; wrapping it with string() reads it without using up
// the caller's reference.
void RecordingExecute(dbDatabase, stringStorage* sql) { gCalls.push_back("execute " + TextIn(string(sql))); }
void RecordingCursorClose(dbCursor) { gCalls.push_back("cursor close"); }
// The cursor handle is the address of an int holding the rows left. Starting at 1, the first call
// answers 1 and leaves 0; the next answers 0, and later calls go on answering 0 as the number
// drops below zero.
int32_t OneRow(dbCursor cursor)
{
    int& rows = *static_cast<int*>(cursor);
    return rows-- > 0;
}

// Pins what each call answers when the engine's record has no function for it, so that an engine
// may fill in just the slots it supports.
TEST(EngineRecordsTest, ACursorDefinitionOfEmptySlots)
{
    SetUpDatabaseTests();
    static OMBRdbCursorDefinition empty{};
    int cursor = 0;
    Owned rs(OMBRdbCursorFromDBCursor(&cursor, &empty));
    ASSERT_TRUE(rs.get());
    EXPECT_TRUE(cursorEOFGetter(rs, 0));
    EXPECT_TRUE(cursorBOFGetter(rs, 0));
    EXPECT_EQ(cursorFieldCount(rs, 0), 0);
    // With no slot to ask, the row count and the column type are reported as -1, which cannot be
    // mistaken for a real count of 0.
    EXPECT_EQ(RecordSetRecordCount(rs), -1);
    EXPECT_EQ(RecordSetColumnType(rs, 0), -1);
    EXPECT_FALSE(Owned(cursorGetFieldByIndex(rs, 1)).get());
    // Without columnName the columns are "field" and their number; without columnCount there are none.
    EXPECT_FALSE(FieldOf(rs, "field1").get());
    CursorMoveLast(rs);
    EXPECT_FALSE(cursorEOFGetter(rs, 0));
    // Made directly, because a cursor with no columns finds no field by index or name. The index
    // here starts at 0 while the generated name starts at 1, so 1 gives "field2".
    Owned field(NewDatabaseField(CursorFields(rs), 1));
    EXPECT_EQ(Take(cursorFieldNameGetter(field, 0)), "field2");
    EXPECT_EQ(Take(cursorFieldStringValueGetter(field, 0)), "");
    EXPECT_EQ(cursorFieldIntegerValueGetter(field, 0), 0);
    EXPECT_FALSE(Owned(CursorFieldValueGetter(field, 0)).get());
    // Edit and Update still switch the editing flag, even with no update function to receive the
    // changes.
    cursorEdit(rs);
    EXPECT_TRUE(CursorFields(rs)->editing);
    cursorUpdate(rs);
    EXPECT_FALSE(CursorFields(rs)->editing);
    EXPECT_FALSE(OMBRdbCursorFromDBCursor(nullptr, &empty));
}

TEST(EngineRecordsTest, AnEngineWithOnlySQLExecuteGetsStatementText)
{
    SetUpDatabaseTests();
    static OMBRdbEngineDefinition engine{};
    engine.sqlExecute = RecordingExecute;
    PluginRegisterDBEngine(&engine);
    // Only the address is used, as a handle that is not null; the recording functions never look
    // at it.
    int handle = 0;
    Owned db(OMBRdbDatabaseFromDBDatabase(&handle, &engine));
    gCalls.clear();
    databaseCommit(db);
    databaseRollback(db);
    Owned record = NewObjectOf(DatabaseRecordClass());
    setDatabaseRecordColumn(record, Str("a").Storage(), Str("x").Storage());
    setDatabaseRecordIntegerColumn(record, Str("b c").Storage(), 2);
    databaseInsertRecord(db, Str("t").Storage(), record);
    // The columns come out in reverse order of being set, so "b c" precedes a. The name with a
    // space is put in brackets, the integer stands bare and the text is quoted.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"execute commit", "execute rollback",
                                                "execute insert into t([b c],a) values (2,'x')"}));
    // With no error functions in the record the code is 0 and the message empty, and below, a
    // missing schema function gives no RecordSet at all.
    EXPECT_EQ(databaseErrorCodeGetter(db, 0), 0);
    EXPECT_EQ(Take(databaseErrorStringGetter(db, 0)), "");
    EXPECT_FALSE(Owned(databaseTableSchema(db)).get());
    EXPECT_EQ(Take(getDatabaseProperty(db, Str("x").Storage())), "");
}

TEST(EngineRecordsTest, AtQuitCursorsCloseBeforeTheirEngine)
{
    SetUpDatabaseTests();
    static OMBRdbEngineDefinition engine{};
    engine.close = RecordingClose;
    static OMBRdbCursorDefinition cursorDefinition{};
    cursorDefinition.close = RecordingCursorClose;
    cursorDefinition.nextRow = OneRow;
    int handle = 0, rows = 1;
    Owned db(OMBRdbDatabaseFromDBDatabase(&handle, &engine));
    Owned rs(OMBRdbCursorFromDBCursor(&rows, &cursorDefinition));
    // Asking for EOF has the cursor fetch its one row, so it is open and on a row when the quit is
    // played through.
    EXPECT_FALSE(cursorEOFGetter(rs, 0));
    gCalls.clear();
    // Deleting the context stands for the application quitting. It closes whatever is still open,
    // and the cursor has to go first because it works on the database that the engine is about to
    // close.
    delete getDBShutdownContext();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"cursor close", "engine close"}));
    // Closed once: a later Close and the destructors call nothing.
    databaseClose(db);
    cursorClose(rs);
    EXPECT_EQ(gCalls.size(), 2u);
}

std::vector<std::string> gUpdates;
int32_t Two(dbCursor) { return 2; }
// Walks the linked list from its head and logs each entry as column=value, with NULL for an entry
// that has no value storage.
void RecordUpdate(dbCursor, OMBRcursorUpdate* first)
{
    for (OMBRcursorUpdate* row = first; row; row = row->next)
        gUpdates.push_back(std::to_string(row->column) + "=" + (row->value ? TextIn(string(row->value)) : "NULL"));
}

TEST(EngineRecordsTest, ACursorsUpdateSlotGetsThePendingListUnchanged)
{
    SetUpDatabaseTests();
    static OMBRdbCursorDefinition definition{};
    definition.columnCount = Two;
    definition.nextRow = OneRow;
    definition.update = RecordUpdate;
    int rows = 1;
    Owned rs(OMBRdbCursorFromDBCursor(&rows, &definition));
    cursorEdit(rs);
    // Fields are asked for from 1, but the update list numbers columns from 0, so first and second
    // turn up as columns 0 and 1.
    Owned first(cursorGetFieldByIndex(rs, 1));
    Owned second(cursorGetFieldByIndex(rs, 2));
    databaseCursorFieldSetString(first, Str("a").Storage());
    databaseCursorFieldSetString(second, nullptr);
    gUpdates.clear();
    cursorUpdate(rs);
    // The latest change heads the list: column 1 was set last and is logged first. A null string
    // is passed on as a null value and not as empty text.
    EXPECT_EQ(gUpdates, (std::vector<std::string>{"1=NULL", "0=a"}));
    EXPECT_FALSE(CursorFields(rs)->editing);
    // Without columnValue there is no value to read, pending or not.
    EXPECT_EQ(Take(cursorFieldStringValueGetter(first, 0)), "");
}

TEST(EngineRecordsTest, CloseTwiceClosesTheEngineOnce)
{
    SetUpDatabaseTests();
    static OMBRdbEngineDefinition engine{};
    engine.close = RecordingClose;
    int handle = 0;
    Owned db(OMBRdbDatabaseFromDBDatabase(&handle, &engine));
    gCalls.clear();
    databaseClose(db);
    databaseClose(db);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"engine close"}));
}

// ---- Data sources and the DBAS resource

TEST(DataSourceTest, AConnectionOnDemandMovesIntoTheDatabase)
{
    SetUpDatabaseTests();
    SqliteEngineRegisterDataSource();
    ScratchFolder folder;
    const std::string path = folder / "source.sqlite";
    Owned db = NewObjectOf(DatabaseClass());
    DatabaseObject* fields = DatabaseFields(db);
    // No data source name is set yet, so there is nothing to connect to.
    EXPECT_FALSE(demandConnectDatabase(fields));
    fields->dataSourceName = Str("sqlite").ExtractStringStorage();
    // Points into the local path string without copying it, so path must stay alive and unchanged
    // until the fields are cleared at the end.
    fields->connectData = reinterpret_cast<const uint8_t*>(path.data());
    fields->connectDataLength = int32_t(path.size());
    // Nothing has called connect since the fields were filled in; the statement makes the
    // connection itself and then runs on it.
    databaseSQLExecute(db, Str("CREATE TABLE made (a)").Storage());
    EXPECT_TRUE(fields->connected);
    EXPECT_EQ(Sqlite3(path, "SELECT name FROM sqlite_schema"), "made\n");
    EXPECT_FALSE(pluginConnectDatabase(Str("nothing").Storage(), path.data(), int32_t(path.size())));
    databaseClose(db);
    // The bytes belong to path, so the object is left without them before it is released.
    fields->connectData = nullptr;
    fields->connectDataLength = 0;
}

TEST(DataSourceTest, TheResourceIsReadWithinItsBounds)
{
    const uint8_t good[] = {0, 0, 0, 2, 'h', 'i', 0, 0, 0, 1, 'x'};
    DatabaseResource resource;
    ASSERT_TRUE(ParseDatabaseResource(good, sizeof good, resource));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(resource.name), resource.nameLength), "hi");
    EXPECT_EQ(resource.dataLength, 1);
    // Tries every shorter prefix, from 0 to 10 of the 11 bytes, so a cut in the middle of a
    // length, the name or the data must be refused each time.
    for (size_t cut = 0; cut < sizeof good; ++cut) EXPECT_FALSE(ParseDatabaseResource(good, cut, resource)) << cut;
    // The length claims far more than the single byte behind it. The bounds check has to refuse it
    // rather than overflow or take it for a negative number.
    const uint8_t huge[] = {0xFF, 0xFF, 0xFF, 0xFF, 'a'};
    EXPECT_FALSE(ParseDatabaseResource(huge, sizeof huge, resource));
    EXPECT_FALSE(RuntimeGetDatabaseFromResource(128));
}

// Zero parts count as not given. The date is used only when it is complete: with month 0 the year
// and day are ignored and the date stays that of a fresh object, while the time is still applied.
TEST(DatabaseDatesTest, ConstructDate)
{
    SetUpDatabaseTests();
    Owned date(ConstructDate(2004, 3, 7, 0, 0, 0));
    EXPECT_EQ(Take(dateSQLDateTimeGetter(date, 0)), "2004-03-07 00:00:00");
    Owned fresh(ConstructDate(0, 0, 0, 0, 0, 0));
    Owned time(ConstructDate(0, 0, 0, 13, 45, 10));
    EXPECT_EQ(Take(dateSQLDateGetter(time, 0)), Take(dateSQLDateGetter(fresh, 0)));
    // A date and the space after it take 11 characters, so the rest of the text is the time.
    EXPECT_EQ(Take(dateSQLDateTimeGetter(time, 0)).substr(11), "13:45:10");
    Owned partial(ConstructDate(2004, 0, 7, 1, 2, 3));
    EXPECT_EQ(Take(dateSQLDateTimeGetter(partial, 0)).substr(11), "01:02:03");
    EXPECT_EQ(Take(dateSQLDateGetter(partial, 0)), Take(dateSQLDateGetter(fresh, 0)));
}

} // namespace
