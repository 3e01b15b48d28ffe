// DatabaseRecord and InsertRecord, through the engine's prepared insert and
// through the runtime's own statement; hostile names and values either
// arrive exactly or are refused with the database unchanged.
#include <ombrix/dates.h>

#include "DbTestSupport.h"
#include "db/DatabaseClasses.h"
#include "db/SqlText.h"

using namespace dbtest;

namespace {

// Records are filled column by column in memory, handed to databaseInsertRecord, and the outcome
// is judged by querying the table afterwards as well as by the database's error state. The
// InsertRoutes tests run once with switches 0, where the engine does the insert, and once with
// kSqliteNoWriteSlots, where the runtime writes a statement as text; expectations that differ
// between the two branch on GetParam(). Other tests look at a record without a database, at the
// helpers that quote names and values, and at Update on the statement route.
Owned NewRecord() { return NewObjectOf(DatabaseRecordClass()); }

// Takes std::string so that a zero byte inside a name or value survives. Callers with such text
// must pass its length, because a bare literal would be cut at the zero.
void SetColumn(RuntimeObject* record, const std::string& name, const std::string& value)
{
    setDatabaseRecordColumn(record, Str(name).Storage(), Str(value).Storage());
}

TEST(DatabaseRecordTest, ColumnsAreFoundWithoutCaseAndListedNewestFirst)
{
    Owned record = NewRecord();
    SetColumn(record, "Name", "first");
    setDatabaseRecordIntegerColumn(record, Str("n").Storage(), 5);
    // Matches the existing column without regard to case: the value is replaced, while the
    // spelling "Name" and its place in the list stay.
    SetColumn(record, "name", "later");
    SetColumn(record, "n", "five");
    EXPECT_EQ(getDatabaseRecordFieldCount(record), 2);
    EXPECT_EQ(Take(GetDatabaseRecordFieldName(record, 1)), "Name");
    // This call counts from 1, while the field name and type calls count from 0: "Name" is index 1
    // there and index 2 here.
    EXPECT_EQ(Take(getDatabaseRecordIndString(record, 2)), "later");
    EXPECT_EQ(Take(getDatabaseRecordIndString(record, 1)), "five");
    // Column n began as an integer; setting it again as text replaced its kind along with its
    // value.
    EXPECT_EQ(GetDatabaseRecordFieldType(record, 0), kDBTypeText);
    EXPECT_EQ(GetDatabaseRecordFieldType(record, 2), -1);
    EXPECT_FALSE(GetDatabaseRecordFieldName(record, -1));
    EXPECT_FALSE(getDatabaseRecordIndString(record, 3));
}

TEST(DatabaseRecordTest, GettersConvertTheStoredText)
{
    Owned record = NewRecord();
    SetColumn(record, "i", "  -12abc");
    SetColumn(record, "h", "&h1F");
    SetColumn(record, "d", "2.5e3");
    SetColumn(record, "c", "1.23456");
    SetColumn(record, "yes", "TRUE");
    SetColumn(record, "no", "yes");
    // Leading blanks are skipped and reading stops at the first character that is no digit.
    EXPECT_EQ(getDatabaseRecordIntegerColumn(record, Str("i").Storage()), -12);
    EXPECT_EQ(GetDatabaseRecordInt64Column(record, Str("h").Storage()), 31);
    EXPECT_DOUBLE_EQ(getDatabaseRecordDoubleColumn(record, Str("d").Storage()), 2500);
    // 1.23456 is 12345.6 ten-thousandths, which rounds to 12346 instead of being cut to 12345.
    EXPECT_EQ(GetDatabaseRecordCurrencyColumn(record, Str("c").Storage()), 12346);
    EXPECT_TRUE(GetDatabaseRecordBooleanColumn(record, Str("yes").Storage()));
    EXPECT_FALSE(GetDatabaseRecordBooleanColumn(record, Str("no").Storage()));
    EXPECT_FALSE(GetDatabaseRecordBooleanColumn(record, Str("absent").Storage()));
    EXPECT_EQ(getDatabaseRecordIntegerColumn(record, Str("absent").Storage()), 0);
    Owned date(ConstructDate(2004, 3, 7, 9, 5, 0));
    setDatabaseRecordDateColumn(record, Str("when").Storage(), date);
    setDatabaseRecordDateColumn(record, Str("never").Storage(), nullptr);
    EXPECT_EQ(Take(getDatabaseRecordColumn(record, Str("when").Storage())), "2004-03-07 09:05:00");
    // Six text columns and "when" make seven; the nil date for "never" added no column.
    EXPECT_EQ(getDatabaseRecordFieldCount(record), 7);
    Owned back(getDatabaseRecordDateColumn(record, Str("when").Storage()));
    EXPECT_EQ(Take(dateSQLDateTimeGetter(back, 0)), "2004-03-07 09:05:00");
}

TEST(SqlTextTest, QuotingAndNumbers)
{
    EXPECT_EQ(Take(sqlEncodeValue(Str("it's").Storage())), "'it''s'");
    EXPECT_EQ(Take(sqlEncodeValue(nullptr)), "''");
    std::string out;
    AppendBracketedName(out, Str("a]b"));
    // A name that is a plain identifier goes in bare. One starting with a digit gets brackets, as
    // 9no does next.
    AppendInsertName(out, Str("_ok9"));
    AppendInsertName(out, Str("9no"));
    EXPECT_EQ(out, "[a]]b]_ok9[9no]");
    for (const char* yes : {"1", "-1.5", "+2e10", ".5", "3."}) EXPECT_TRUE(IsDecimalNumber(Str(yes))) << yes;
    // The whole text has to be a number: a valid start followed by anything else, even one blank,
    // is refused.
    for (const char* no : {"", "-", "1e", "0x10", "1;DROP", "NaN", "1 "}) EXPECT_FALSE(IsDecimalNumber(Str(no))) << no;
}

// The parameter is the switches value for TestDatabase. Tests also use it as a truth value, where
// nonzero means the statement route.
class InsertRoutes : public ::testing::TestWithParam<unsigned> {};

TEST_P(InsertRoutes, InsertsTheRecordsColumnsAndKinds)
{
    TestDatabase t(GetParam(), "CREATE TABLE people (name TEXT, age INTEGER, height REAL, born DATE, notes BLOB, ok BOOLEAN)");
    Owned record = NewRecord();
    SetColumn(record, "name", "O'Brien");
    setDatabaseRecordIntegerColumn(record, Str("age").Storage(), 42);
    setDatabaseRecordDoubleColumn(record, Str("height").Storage(), 1.75);
    setDatabaseRecordDateColumn(record, Str("born").Storage(), Owned(ConstructDate(1982, 1, 2, 0, 0, 0)));
    SetDatabaseRecordBlobColumn(record, Str("notes").Storage(), Str("raw").Storage());
    SetDatabaseRecordBooleanColumn(record, Str("ok").Storage(), true);
    databaseInsertRecord(t.db, Str("people").Storage(), record);
    EXPECT_FALSE(databaseErrorGetter(t.db, 0)) << t.ErrorMessage();
    // The INTEGER column would turn a quoted '42' into an integer as well, so typeof shows what
    // was stored and not how it was sent. The date arrives as text with its time part, though the
    // column is declared DATE.
    EXPECT_EQ(t.Read("SELECT name, age, typeof(age), height, born FROM people"),
              "O'Brien|42|integer|1.75|1982-01-02 00:00:00\n");
    // An empty record adds a row of defaults through the engine; the bare statement has empty lists.
    Owned empty = NewRecord();
    databaseInsertRecord(t.db, Str("people").Storage(), empty);
    EXPECT_EQ(t.Read("SELECT count(*) FROM people"), GetParam() ? "1\n" : "2\n");
}

// Names and values that SQL text could misread: each arrives exactly.
TEST_P(InsertRoutes, HostileNamesAndValuesArriveExactly)
{
    TestDatabase t(GetParam(), "CREATE TABLE \"we ird; --t\" (\"co'l\" TEXT, \"b[r\" TEXT, n INTEGER)");
    const std::string values[] = {"'; DROP TABLE x; --", "a]b[c", "/* c */ \"q\"", "semi;colon", "'", ""};
    for (const std::string& value : values) {
        Owned record = NewRecord();
        SetColumn(record, "co'l", value);
        SetColumn(record, "b[r", value + "!");
        SetColumn(record, "n", "1 OR 1=1");  // text kind: quoted
        // Replaces the text just set for n, kind included. If the old text or a second n column
        // were sent, the sum below would not be six times 3, or 18.
        setDatabaseRecordIntegerColumn(record, Str("n").Storage(), 3);
        databaseInsertRecord(t.db, Str("we ird; --t").Storage(), record);
        EXPECT_FALSE(databaseErrorGetter(t.db, 0)) << value << ": " << t.ErrorMessage();
    }
    EXPECT_EQ(t.Read("SELECT count(*), sum(n) FROM \"we ird; --t\""), "6|18\n");
    EXPECT_EQ(t.Read("SELECT \"co'l\" || '|' || \"b[r\" FROM \"we ird; --t\" WHERE rowid = 1"), "'; DROP TABLE x; --|'; DROP TABLE x; --!\n");
    // Row 3 holds the third entry of values, as the rows go in one per pass of the loop in array
    // order.
    EXPECT_EQ(t.Read("SELECT \"co'l\" FROM \"we ird; --t\" WHERE rowid = 3"), "/* c */ \"q\"\n");
}

// The engine quotes any name; the runtime's brackets cannot carry "]" to
// SQLite, whose statement then fails as a whole and changes nothing.
TEST_P(InsertRoutes, ANameWithAClosingBracket)
{
    // SQLite ends a bracketed name at the first "]", so the runtime's form of this name begins
    // with [a]. Table a exists here, so a misread name would meet a real table.
    TestDatabase t(GetParam(), "CREATE TABLE \"a]b\" (\"c]\" TEXT); CREATE TABLE a (x)");
    Owned record = NewRecord();
    SetColumn(record, "c]", "v");
    databaseInsertRecord(t.db, Str("a]b").Storage(), record);
    EXPECT_EQ(databaseErrorGetter(t.db, 0), GetParam() != 0);
    EXPECT_EQ(t.Read("SELECT count(*) FROM \"a]b\""), GetParam() ? "0\n" : "1\n");
    // Both tables are still there and nothing was added to the schema.
    EXPECT_EQ(t.Read("SELECT count(*) FROM sqlite_schema"), "2\n");
}

TEST_P(InsertRoutes, ANumberKindThatIsNoNumberGoesQuoted)
{
    TestDatabase t(GetParam(), "CREATE TABLE n (v INTEGER)");
    Owned record = NewRecord();
    // The kind says integer but the text is no number. It arrives whole as one value, and the
    // INTEGER column keeps it as text because it cannot be converted.
    setDatabaseRecordColumnEx(record, Str("v").Storage(), Str("1); DELETE FROM n; --").Storage(), kDBTypeLong);
    databaseInsertRecord(t.db, Str("n").Storage(), record);
    EXPECT_EQ(t.Read("SELECT v FROM n"), "1); DELETE FROM n; --\n");
}

TEST_P(InsertRoutes, AZeroByteIsStoredExactlyOrRefused)
{
    TestDatabase t(GetParam(), "CREATE TABLE z (v TEXT); INSERT INTO z VALUES ('kept');");
    Owned record = NewRecord();
    SetColumn(record, "v", std::string("a\0b", 3));
    databaseInsertRecord(t.db, Str("z").Storage(), record);
    if (GetParam() == 0) {
        // Bound: the three bytes arrive.
        EXPECT_EQ(t.Read("SELECT hex(v) FROM z WHERE rowid = 2"), "610062\n");
    } else {
        // SQL text ends at a zero byte, so the value cannot be written into a statement; the
        // insert is refused and the row from the setup stays alone.
        EXPECT_EQ(databaseErrorCodeGetter(t.db, 0), kUnsendableTextError);
        EXPECT_EQ(t.Read("SELECT count(*) FROM z"), "1\n");
    }
    // A zero byte or a control character in a name is refused either way.
    Owned bad = NewRecord();
    SetColumn(bad, std::string("v\0x", 3), "1");
    databaseInsertRecord(t.db, Str("z").Storage(), bad);
    EXPECT_TRUE(databaseErrorGetter(t.db, 0));
    // The engine route has two rows because its first insert succeeded; the bad name added none on
    // either route.
    EXPECT_EQ(t.Read("SELECT count(*) FROM z"), GetParam() == 0 ? "2\n" : "1\n");
}

INSTANTIATE_TEST_SUITE_P(EngineAndStatements, InsertRoutes, ::testing::Values(0u, unsigned(kSqliteNoWriteSlots)));

TEST(UpdateStatementsTest, HostileEditsArriveExactlyOrAreRefused)
{
    TestDatabase t(kSqliteNoWriteSlots,
                   "CREATE TABLE \"t x\" (id INTEGER PRIMARY KEY, \"v;\" TEXT); INSERT INTO \"t x\" VALUES (1, 'a');"
                   "CREATE TABLE \"q]\" (id INTEGER PRIMARY KEY, v TEXT); INSERT INTO \"q]\" VALUES (1, 'b');");
    // The id is selected along with the edited column because Update needs the row's key to find
    // it.
    Owned rs = t.Select("SELECT id, \"v;\" FROM \"t x\"");
    EditField(rs, "v;", "x'; DROP TABLE \"t x\"; --");
    EXPECT_EQ(t.Read("SELECT \"v;\" FROM \"t x\""), "x'; DROP TABLE \"t x\"; --\n");
    EditField(rs, "v;", std::string("a\0b", 3));
    EXPECT_EQ(databaseErrorCodeGetter(t.db, 0), kUnsendableTextError);
    // The refused edit leaves the text of the edit before it, not an empty or shortened value.
    EXPECT_EQ(t.Read("SELECT \"v;\" FROM \"t x\""), "x'; DROP TABLE \"t x\"; --\n");
    // A table name with "]": SQLite cannot read the bracketed form, so the statement fails whole.
    Owned other = t.Select("SELECT id, v FROM \"q]\"");
    EditField(other, "v", "changed");
    EXPECT_TRUE(databaseErrorGetter(t.db, 0));
    EXPECT_EQ(t.Read("SELECT v FROM \"q]\""), "b\n");
}

} // namespace
