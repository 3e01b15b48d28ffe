// The built-in SELECT engine over the SQLite engine with its own select
// left empty. SQLite itself is the oracle: the same rows queried directly,
// with the engine's text order as a collation, NULLs placed as the engine
// places them and the whole-row tie-break written out as ORDER BY terms.
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DbTestSupport.h"
#include "db/DatabaseClasses.h"
#include "db/FieldValues.h"
#include "db/select/SelectCursors.h"
#include "db/select/SelectStatement.h"
#include "db/select/SelectValues.h"

using namespace dbtest;

namespace {

// A value as both sides print it: numbers by value, NULL as a marker.
std::string Canonical(bool null, const std::string& text, bool numeric)
{
    if (null) return "<null>";
    if (numeric) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.9g", std::strtod(text.c_str(), nullptr));
        return buffer;
    }
    return text;
}

bool LooksNumeric(const std::string& text)
{
    if (text.empty()) return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

std::vector<std::string> OurRows(RuntimeObject* rs)
{
    std::vector<std::string> rows;
    DatabaseCursorObject* r = CursorFields(rs);
    const int32_t n = cursorFieldCount(rs, 0);
    for (int guard = 0; !cursorEOFGetter(rs, 0) && guard < 2000000; ++guard) {
        std::string row;
        for (int32_t i = 0; i < n; ++i) {
            EngineValue v(r, i, kDBTypeNative);
            const std::string text = TextIn(v.Text());
            const bool numeric = select_engine::IsNumericType(v.Type()) || (v.Type() == kDBTypeText && LooksNumeric(text));
            row += (i ? "|" : "") + Canonical(!v.Present(), text, numeric);
        }
        rows.push_back(row);
        cursorMoveNext(rs);
    }
    return rows;
}

int Collate(void*, int la, const void* a, int lb, const void* b)
{
    return select_engine::CompareValues(kDBTypeText, a, size_t(la), kDBTypeText, b, size_t(lb));
}

// setup runs first on the oracle's connection.
std::vector<std::string> OracleRows(const std::string& path, const std::string& sql, const char* setup = nullptr)
{
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return rows;
    if (setup) sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(db, "OX", SQLITE_UTF8, nullptr, Collate, nullptr);
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
    while (s && sqlite3_step(s) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
            const int type = sqlite3_column_type(s, i);
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
            row += (i ? "|" : "") + Canonical(type == SQLITE_NULL, text ? text : "",
                                             type == SQLITE_INTEGER || type == SQLITE_FLOAT || LooksNumeric(text ? text : ""));
        }
        rows.push_back(row);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

const char* kFixture =
    "CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, age INTEGER, score REAL, city TEXT);"
    "INSERT INTO people VALUES (1, 'anna', 31, 2.5, 'Oslo'), (2, 'Bert', 25, NULL, 'Rome'),"
    " (3, 'carl', 31, 4.0, 'Oslo'), (4, 'Anna', NULL, 1.5, 'Lima'), (5, 'dora', 40, 2.0, NULL),"
    " (6, 'O''Hara', 25, 3.0, 'Rome'), (7, 'anna', 31, 2.5, 'Oslo'), (8, '', 19, 2.0, 'Lima');"
    "CREATE TABLE cities (cname TEXT, country TEXT, pop INTEGER);"
    "INSERT INTO cities VALUES ('Oslo', 'NO', 700), ('Rome', 'IT', 2800), ('Lima', 'PE', 9700), ('Bern', 'CH', 130);"
    "CREATE TABLE countries (code TEXT, continent TEXT);"
    "INSERT INTO countries VALUES ('NO', 'Europe'), ('IT', 'Europe'), ('PE', 'America');";

struct OracleCase {
    const char* ours;
    const char* oracle;
    bool ordered;  // false: compared as sets of rows
};

TEST(SelectEngineTest, RowsAreThoseSqliteGives)
{
    TestDatabase t(kSqliteNoSelect, kFixture);
    const OracleCase cases[] = {
        {"SELECT * FROM people", "SELECT * FROM people", true},
        {"select name, age from people where age = 31", "SELECT name, age FROM people WHERE age = 31", true},
        {"SELECT name FROM people WHERE age < 31", "SELECT name FROM people WHERE age < 31", true},
        {"SELECT name FROM people WHERE age > 25", "SELECT name FROM people WHERE age > 25", true},
        {"SELECT name FROM people WHERE age <= 25", "SELECT name FROM people WHERE age <= 25", true},
        {"SELECT name FROM people WHERE age >= 31", "SELECT name FROM people WHERE age >= 31", true},
        {"SELECT name FROM people WHERE age <> 31", "SELECT name FROM people WHERE age <> 31", true},
        {"SELECT name FROM people WHERE name LIKE 'a%'", "SELECT name FROM people WHERE name LIKE 'a%'", true},
        {"SELECT name FROM people WHERE name NOT LIKE '_n%'", "SELECT name FROM people WHERE name NOT LIKE '_n%'", true},
        {"SELECT name FROM people WHERE name = 'O''Hara'", "SELECT name FROM people WHERE name = 'O''Hara'", true},
        {"SELECT id FROM people WHERE upper(name) = 'ANNA'", "SELECT id FROM people WHERE upper(name) = 'ANNA'", true},
        {"SELECT id FROM people WHERE lower(city) = 'rome'", "SELECT id FROM people WHERE lower(city) = 'rome'", true},
        {"SELECT id FROM people WHERE city IS NULL", "SELECT id FROM people WHERE city IS NULL", true},
        {"SELECT id FROM people WHERE age IS NOT NULL", "SELECT id FROM people WHERE age IS NOT NULL", true},
        {"SELECT id FROM people WHERE age = 31 and city = 'Oslo' or score > 3",
         "SELECT id FROM people WHERE age = 31 AND (city = 'Oslo' OR score > 3)", true},
        {"SELECT id FROM people WHERE age = 25 OR age = 40 AND score = 2",
         "SELECT id FROM people WHERE age = 25 OR (age = 40 AND score = 2)", true},
        {"SELECT id FROM people WHERE age = score", "SELECT id FROM people WHERE age = score", true},
        {"SELECT id FROM people WHERE id < age", "SELECT id FROM people WHERE id < age", true},
        // Joins, conditions either way round.
        {"SELECT name, country FROM people, cities WHERE city = cname",
         "SELECT name, country FROM people, cities WHERE city = cname", false},
        {"SELECT p.name, c.pop FROM people p, cities c WHERE c.cname = p.city AND c.pop > 1000",
         "SELECT p.name, c.pop FROM people p, cities c WHERE c.cname = p.city AND c.pop > 1000", false},
        {"SELECT name, continent FROM people, cities, countries WHERE city = cname and country = code",
         "SELECT name, continent FROM people, cities, countries WHERE city = cname AND country = code", false},
        {"SELECT name, cname FROM people, cities WHERE city = cname OR pop < 200",
         "SELECT name, cname FROM people, cities WHERE city = cname OR pop < 200", false},
        {"SELECT name, cname FROM people, cities WHERE age > 30 and city = cname or cname = 'Bern'",
         "SELECT name, cname FROM people, cities WHERE age > 30 AND (city = cname OR cname = 'Bern')", false},
        // ORDER BY: name, number, desc, ties and NULLs.
        {"SELECT name, age FROM people ORDER BY name",
         "SELECT name, age FROM people ORDER BY name IS NULL, name COLLATE OX, age IS NULL, age", true},
        {"SELECT name, age FROM people ORDER BY age desc",
         "SELECT name, age FROM people ORDER BY age IS NULL DESC, age DESC, name COLLATE OX, age", true},
        {"SELECT name, city FROM people ORDER BY 2, 1 DESC",
         "SELECT name, city FROM people ORDER BY city IS NULL, city COLLATE OX, name COLLATE OX DESC", true},
        {"SELECT id FROM people ORDER BY score, name",
         "SELECT id FROM people ORDER BY score IS NULL, score, name COLLATE OX, id", true},
        {"SELECT name, pop FROM people, cities WHERE city = cname ORDER BY pop DESC, name",
         "SELECT name, pop FROM people, cities WHERE city = cname ORDER BY pop DESC, name COLLATE OX", true},
        // GROUP BY and aggregates.
        {"SELECT city, count(*), sum(score), avg(age), min(score), max(age) FROM people GROUP BY city",
         "SELECT city, count(*), total(score), coalesce(avg(age), 0.0), coalesce(min(score), 0.0),"
         " coalesce(max(age), 0.0) FROM people GROUP BY city ORDER BY city IS NULL, city COLLATE OX", true},
        {"SELECT count(*) FROM people", "SELECT count(*) FROM people", true},
        {"SELECT count(*), sum(age) FROM people WHERE age > 100", "SELECT 0, 0.0", true},
        {"SELECT age, count(*) FROM people ORDER BY age", "SELECT age, count(*) FROM people GROUP BY age ORDER BY age IS NULL, age", true},
        {"SELECT country, count(*) FROM people, cities WHERE city = cname GROUP BY country",
         "SELECT country, count(*) FROM people, cities WHERE city = cname GROUP BY country ORDER BY country COLLATE OX", true},
    };
    for (const OracleCase& c : cases) {
        Owned rs(databaseSQLSelect(t.db, Str(c.ours).Storage()));
        ASSERT_TRUE(rs.get()) << c.ours << ": " << t.ErrorCode() << " " << t.ErrorMessage();
        std::vector<std::string> ours = OurRows(rs), oracle = OracleRows(t.path, c.oracle);
        if (!c.ordered) {
            std::sort(ours.begin(), ours.end());
            std::sort(oracle.begin(), oracle.end());
        }
        EXPECT_EQ(ours, oracle) << c.ours;
    }
}

// A condition's value reaches SQLite as the text it is, compared as SQLite
// compares a text with each column affinity (the engine binds a number
// where that gives the same rows): as SQLite gives them for a quoted value.
TEST(SelectEngineTest, ConditionValuesCompareAsTextsDo)
{
    TestDatabase t(kSqliteNoSelect,
                   "CREATE TABLE m (id INTEGER, a INTEGER, b TEXT, c, d REAL, e NUMERIC, f VARCHAR(9));"
                   "INSERT INTO m VALUES (1, 31, '31', '31', 31.0, 31, '31'), (2, 31, '031', 31, 31.5, '031', '031'),"
                   "(3, -7, '-7', -7, -0.0, 0, '-0'), (4, NULL, 'x', x'3331', 2.0, 'x', 'x'),"
                   "(5, 123456789012345678, '123456789012345678', '1e2', 1e2, 1e2, '1e2');");
    const char* const values[] = {"31", "031", "-7", "-0", "0", "123456789012345678", "100", "1e2", "31.0", " 31"};
    const char* const columns[] = {"a", "b", "c", "d", "e", "f", "upper(b)"};
    const char* const ops[] = {"=", "<", ">=", "<>"};
    for (const char* value : values)
        for (const char* column : columns)
            for (const char* op : ops) {
                const std::string where = std::string(" WHERE ") + column + " " + op + " '" + value + "'";
                Owned rs(databaseSQLSelect(t.db, Str("SELECT id FROM m" + where).Storage()));
                ASSERT_TRUE(rs.get()) << where;
                EXPECT_EQ(OurRows(rs), OracleRows(t.path, "SELECT id FROM m" + where)) << where;
            }
}

TEST(SelectEngineTest, EachFailureHasItsCodeAndMessage)
{
    TestDatabase t(kSqliteNoSelect, kFixture);
    const struct {
        const char* sql;
        int32_t code;
        const char* message;
    } cases[] = {
        {"UPDATE people", 200, "Expected 'SELECT'"},
        {"SELECT name age FROM people", 200, "Expecting ','"},
        {"SELECT name FROM people p q", 200, "Expecting ','"},
        {"SELECT max(age FROM people", 200, "Expected ')'"},
        {"SELECT id FROM people WHERE upper name = 'A'", 200, "Expected '('"},
        {"SELECT id FROM people WHERE upper(name = 'A'", 200, "Expected ')'"},
        {"SELECT id FROM people ORDER name", 200, "Expecting 'BY'"},
        {"SELECT id FROM people GROUP city", 200, "Expecting 'BY'"},
        {"SELECT id FROM people ORDER BY id WHERE age = 1", 200, "Expecting ','"},
        {"SELECT 1 FROM people", 201, "Invalid column/table name"},
        {"SELECT p.1 FROM people p", 201, "Invalid column name"},
        {"SELECT count(id) FROM people", 201, "Only COUNT(*) supported"},
        {"SELECT median(age) FROM people", 201, "Unsupported SELECT function"},
        {"SELECT id FROM people ; ", 201, "Invalid table name"},
        {"SELECT id FROM people ORDER BY 'x'", 201, "Invalid ORDER BY column"},
        {"SELECT id FROM people ORDER BY id, 'x'", 201, "Invalid column index"},
        {"SELECT id FROM people ORDER BY id GROUP BY city", 201, "ORDER BY can't be used in conjunction with GROUP BY"},
        {"SELECT id FROM people GROUP BY 'x'", 201, "Invalid GROUP BY column"},
        {"SELECT id FROM people GROUP BY city, age", 201, "Only single GROUP BY columns currently supported"},
        {"SELECT id FROM people WHERE (age = 1)", 201, "Invalid column/table identifier"},
        {"SELECT id FROM people WHERE age != 1", 201, "Invalid operator !"},
        {"SELECT id FROM people WHERE age IS NOT 1", 201, "Invalid operator NOT"},
        {"SELECT id FROM people WHERE age IS 1", 201, "Invalid operator 1"},
        {"SELECT id FROM people WHERE name NOT IN 'a'", 201, "Invalid operator IN"},
        {"SELECT id FROM people WHERE name LIKE a", 201, "Quotes expected after LIKE operation"},
        {"SELECT id FROM nowhere", 202, "Invalid table nowhere"},
        {"SELECT pop FROM cities, cities", 205, "Ambiguous column reference: pop"},
        {"SELECT id FROM people WHERE height = 3", 206, "Unknown column: height"},
        {"SELECT id FROM people WHERE age = height", 206, "Unknown column: height"},
        {"SELECT height FROM people", 0, ""},
    };
    for (const auto& c : cases) {
        OMBRDatabaseSetError(t.db, 0, nullptr);
        Owned rs(databaseSQLSelect(t.db, Str(c.sql).Storage()));
        EXPECT_FALSE(rs.get()) << c.sql;
        EXPECT_EQ(t.ErrorCode(), c.code) << c.sql;
        if (c.code) {
            EXPECT_EQ(t.ErrorMessage(), c.message) << c.sql;
        }
    }
}

TEST(SelectEngineTest, DialectDetails)
{
    TestDatabase t(kSqliteNoSelect, std::string(kFixture) + "CREATE TABLE odd ([my col] TEXT); INSERT INTO odd VALUES ('x');");
    const struct {
        const char* sql;
        std::vector<std::string> rows;
    } cases[] = {
        {"SELECT id FROM people WHERE id = 2;;", {"2"}},
        {"SELECT id FROM people WHERE id = 2 ;", {"2"}},
        {"sElEcT ID fRoM PEOPLE wHeRe ID = 3", {"3"}},
        {"SELECT [my col] FROM odd", {"x"}},
        {"SELECT x.name FROM people x WHERE x.id = 6", {"O'Hara"}},
        // A byte above 127 outside quotes separates tokens like a blank.
        {"SELECT\xA0" "id\xA0" "FROM people WHERE id = 1", {"1"}},
        // Number 0 leaves only the whole-row tie-break.
        {"SELECT city, id FROM people WHERE age = 31 ORDER BY 0", {"Oslo|1", "Oslo|3", "Oslo|7"}},
        // An ORDER BY after GROUP BY is not read.
        {"SELECT age, count(*) FROM people WHERE age > 30 GROUP BY age ORDER BY 2 DESC", {"31|3", "40|1"}},
        // Fully equal rows, and 2 and 2.0 in one group.
        {"SELECT name, age FROM people WHERE id = 1 OR id = 7 ORDER BY name", {"anna|31", "anna|31"}},
        {"SELECT score, count(*) FROM people WHERE score = 2 GROUP BY score", {"2|2"}},
    };
    for (const auto& c : cases) {
        Owned rs(databaseSQLSelect(t.db, Str(c.sql).Storage()));
        ASSERT_TRUE(rs.get()) << c.sql << ": " << t.ErrorMessage();
        EXPECT_EQ(OurRows(rs), c.rows) << c.sql;
    }
}

TEST(SelectEngineTest, MovingBackGivesTheRowsOfAFreshRun)
{
    TestDatabase t(kSqliteNoSelect, kFixture);
    for (const char* sql : {"SELECT id FROM people WHERE age = 31", "SELECT id FROM people WHERE age = 31 ORDER BY id DESC",
                            "SELECT age, count(*) FROM people WHERE age > 20 GROUP BY age"}) {
        Owned rs(databaseSQLSelect(t.db, Str(sql).Storage()));
        ASSERT_TRUE(rs.get()) << sql;
        const std::vector<std::string> all = OurRows(rs);
        ASSERT_GE(all.size(), 3u) << sql;
        auto current = [&] { return OurRows(rs).empty() ? std::string() : ""; };
        (void)current;
        auto first = [&] {
            DatabaseCursorObject* r = CursorFields(rs);
            return TextIn(EngineValue(r, 0, kDBTypeNative).Text());
        };
        CursorMoveFirst(rs);
        EXPECT_FALSE(cursorEOFGetter(rs, 0)) << sql;
        EXPECT_EQ(first(), all[0].substr(0, all[0].find('|'))) << sql;
        CursorMovePrev(rs);
        EXPECT_EQ(first(), all[0].substr(0, all[0].find('|'))) << sql;
        cursorMoveNext(rs);
        cursorMoveNext(rs);
        CursorMovePrev(rs);
        EXPECT_EQ(first(), all[1].substr(0, all[1].find('|'))) << sql;
        CursorMoveLast(rs);
        EXPECT_EQ(first(), all.back().substr(0, all.back().find('|'))) << sql;
        cursorMoveNext(rs);
        EXPECT_TRUE(cursorEOFGetter(rs, 0)) << sql;
    }
}

// Without ORDER BY a join gives its rows in the nested loop's order, the
// first table outermost: row for row what SQLite gives when CROSS JOIN
// holds it to that order. Conditions either way round, three tables, a
// comparison turned around, NULL join values (which join nothing) and ORs
// whose sides concern different tables.
TEST(SelectEngineTest, JoinsGiveTheRowsInTheNestedLoopsOrder)
{
    TestDatabase t(kSqliteNoSelect, std::string(kFixture) +
                                        "INSERT INTO cities VALUES (NULL, 'XX', 50), ('Oslo', NULL, 710), ('LIMA', 'PE', 1);"
                                        "INSERT INTO countries VALUES (NULL, 'Nowhere'), ('CH', NULL);");
    const struct {
        const char* from;  // ours: "SELECT ... FROM a, b, c WHERE ..."
        const char* cross;  // the oracle's FROM clause
        const char* select;
        const char* where;
    } cases[] = {
        {"people, cities", "people CROSS JOIN cities", "name, country", "city = cname"},
        {"people, cities", "people CROSS JOIN cities", "name, country", "cname = city"},
        {"cities, people", "cities CROSS JOIN people", "cname, name", "city = cname"},
        {"people, cities, countries", "people CROSS JOIN cities CROSS JOIN countries", "name, cname, continent",
         "city = cname and country = code"},
        {"people, cities, countries", "people CROSS JOIN cities CROSS JOIN countries", "name, cname, continent",
         "code = country and cname = city"},
        {"countries, cities, people", "countries CROSS JOIN cities CROSS JOIN people", "code, cname, name",
         "city = cname and code = country"},
        {"people, cities", "people CROSS JOIN cities", "name, pop", "age < pop"},
        {"people, cities", "people CROSS JOIN cities", "name, pop", "age <= pop and pop < 800"},
        {"people, cities", "people CROSS JOIN cities", "name, pop", "pop >= age and pop < 200"},
        {"people, cities", "people CROSS JOIN cities", "id, pop", "pop > id and pop < 800"},
        {"people, cities", "people CROSS JOIN cities", "name, cname", "city = cname or pop < 200"},
        {"people, cities", "people CROSS JOIN cities", "name, cname", "cname = 'Bern' or city = cname"},
        {"people, cities", "people CROSS JOIN cities", "name, cname", "age > 30 and city = cname or cname = 'Bern'"},
        {"people, cities", "people CROSS JOIN cities", "name, cname", "city IS NULL and pop > 5000"},
        {"people, cities", "people CROSS JOIN cities", "name, cname", "city = cname and country IS NULL"},
        {"people, cities", "people CROSS JOIN cities", "name, cname", "upper(city) = cname and name LIKE '%a%'"},
        {"people, cities", "people CROSS JOIN cities", "name, cname", "lower(cname) = 'oslo' and city = cname"},
        {"people, cities, countries", "people CROSS JOIN cities CROSS JOIN countries", "name, code",
         "city = cname and country = code or continent = 'America'"},
        {"people, cities, countries", "people CROSS JOIN cities CROSS JOIN countries", "name, cname, code",
         "city = cname and continent IS NULL or code IS NULL and pop > 100"},
    };
    for (const auto& c : cases) {
        std::string where = c.where;
        const std::string ours = std::string("SELECT ") + c.select + " FROM " + c.from + " WHERE " + where;
        // Our chain nests to the right: "a and b or c" is a AND (b OR c).
        std::string oracleWhere = where;
        for (const char* op : {" and ", " or "}) {
            const size_t at = oracleWhere.find(op);
            if (at == std::string::npos) continue;
            oracleWhere = oracleWhere.substr(0, at + std::strlen(op)) + "(" + oracleWhere.substr(at + std::strlen(op)) + ")";
        }
        Owned rs(databaseSQLSelect(t.db, Str(ours).Storage()));
        ASSERT_TRUE(rs.get()) << ours << ": " << t.ErrorMessage();
        // No index of SQLite's own making, which would reorder an inner table's rows.
        const std::vector<std::string> oracle =
            OracleRows(t.path, std::string("SELECT ") + c.select + " FROM " + c.cross + " WHERE " + oracleWhere,
                       "PRAGMA automatic_index = OFF");
        EXPECT_FALSE(oracle.empty()) << ours;
        EXPECT_EQ(OurRows(rs), oracle) << ours;
    }
}

// Each value read through a DatabaseField of its own, as a program reads
// it: a text taken keeps its bytes and encoding while later values are read
// (the engine rewrites a text storage only when nobody else holds it),
// values read and given back in between, a long text among short ones.
TEST(SelectEngineTest, FieldTextsTakenStayAsTheyWereRead)
{
    TestDatabase t(kSqliteNoSelect,
                   "CREATE TABLE a (id INTEGER, s TEXT); CREATE TABLE b (aid INTEGER, t TEXT);"
                   "INSERT INTO a VALUES (1, 'first'), (2, ''), (3, NULL), (4, 'a rather longer text than the rest'),"
                   " (5, 'x');"
                   "INSERT INTO b VALUES (1, 'one'), (1, 'uno'), (3, 'three'), (4, hex(zeroblob(12000))), (5, 'five'),"
                   " (4, 'four');");
    for (const char* sql : {"SELECT id, s, t FROM a, b WHERE id = aid", "SELECT aid, t, t FROM b"}) {
        Owned rs(databaseSQLSelect(t.db, Str(sql).Storage()));
        ASSERT_TRUE(rs.get()) << sql;
        std::vector<stringStorage*> taken;
        for (; !cursorEOFGetter(rs, 0); cursorMoveNext(rs)) {
            for (int32_t i = 1; i <= 3; ++i) {
                // Read and given back at once, then read and kept, twice.
                {
                    DatabaseCursorObject* r = CursorFields(rs);
                    EngineValue passing(r, i - 1, kDBTypeNative);
                }
                for (int twice = 0; twice < 2; ++twice) {
                    Owned field(cursorGetFieldByIndex(rs, i));
                    ASSERT_TRUE(field.get());
                    stringStorage* text = cursorFieldStringValueGetter(field, 0);
                    if (text && i > 1) {
                        EXPECT_EQ(text->encoding, uint32_t(kEncodingUTF8)) << sql;
                    }
                    taken.push_back(text);
                }
            }
        }
        std::vector<std::string> read;
        for (stringStorage* text : taken) read.push_back(text ? Take(text) : std::string());
        ASSERT_FALSE(read.empty());
        // Against SQLite's texts, each value twice.
        std::vector<std::string> fromSqlite;
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(t.path.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        const std::string cross = std::string(sql).find(", b") != std::string::npos
                                      ? "SELECT id, s, t FROM a CROSS JOIN b WHERE id = aid"
                                      : std::string(sql);
        ASSERT_EQ(sqlite3_prepare_v2(db, cross.c_str(), -1, &s, nullptr), SQLITE_OK);
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int i = 0; i < 3; ++i) {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                fromSqlite.insert(fromSqlite.end(), 2, text ? text : "");
            }
        sqlite3_finalize(s);
        sqlite3_close(db);
        EXPECT_EQ(read, fromSqlite) << sql;
    }
}

// The engine keeps a joined table's statement between outer rows and
// statements: after a schema change the table's new column is there.
TEST(SelectEngineTest, AJoinAfterASchemaChangeSeesTheNewColumns)
{
    TestDatabase t(kSqliteNoSelect, kFixture);
    const std::string join = " FROM people, cities WHERE city = cname AND id = 1";
    EXPECT_EQ(OurRows(t.Select("SELECT name, country" + join).get()), std::vector<std::string>{"anna|NO"});
    t.Execute("ALTER TABLE cities ADD COLUMN mayor TEXT DEFAULT 'm'");
    EXPECT_EQ(OurRows(t.Select("SELECT name, mayor, country" + join).get()), std::vector<std::string>{"anna|m|NO"});
    EXPECT_EQ(OurRows(t.Select("SELECT *" + join).get()).size(), 1u);
}

// Rows far beyond the memory budget sort as SQLite sorts them.
TEST(SelectEngineTest, SortsSpilledRunsAsSqliteDoes)
{
    TestDatabase t(kSqliteNoSelect, "CREATE TABLE big (n INTEGER, s TEXT, r REAL)");
    t.Execute("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 30000) "
              "INSERT INTO big SELECT (i * 7919) % 1000, hex(randomblob(40)) || char(65 + i % 58), "
              "CASE WHEN i % 11 = 0 THEN NULL ELSE (i % 97) / 3.0 END FROM k");
    select_engine::SetOrderedCursorBudget(100000);
    Owned rs(databaseSQLSelect(t.db, Str("SELECT n, s, r FROM big ORDER BY r DESC, s").Storage()));
    ASSERT_TRUE(rs.get());
    const std::vector<std::string> ours = OurRows(rs);
    select_engine::SetOrderedCursorBudget(0);
    const std::vector<std::string> oracle =
        OracleRows(t.path, "SELECT n, s, r FROM big ORDER BY r IS NULL DESC, r DESC, s COLLATE OX, n, s COLLATE OX, r");
    EXPECT_EQ(ours.size(), 30000u);
    EXPECT_TRUE(ours == oracle);
}

// A key column of numbers of both kinds, texts sharing long prefixes, empty
// texts and NULLs, one value larger than the budget and hundreds of runs:
// both directions sort as SQLite sorts, walking back gives the rows in
// reverse, and groups over the spilled sort are those SQLite forms.
TEST(SelectEngineTest, SpilledSortsOfMixedKeysWalkBothWays)
{
    TestDatabase t(kSqliteNoSelect, "CREATE TABLE t (id INTEGER, v, w TEXT)");
    t.Execute("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 6000) "
              "INSERT INTO t SELECT i, CASE i % 7 WHEN 0 THEN NULL WHEN 1 THEN i % 50 WHEN 2 THEN (i % 50) / 4.0 "
              "WHEN 3 THEN '' ELSE 'a shared long prefix ' || ((i * 31) % 97) END, "
              "CASE WHEN i = 2500 THEN hex(zeroblob(20000)) ELSE char(65 + i % 40) END FROM k");
    select_engine::SetOrderedCursorBudget(2000);
    struct Case {
        const char* ours;
        const char* oracle;
    } const cases[] = {
        {"SELECT v, id, w FROM t ORDER BY v", "SELECT v, id, w FROM t ORDER BY v IS NULL, v COLLATE OX, id"},
        {"SELECT v, id, w FROM t ORDER BY v DESC", "SELECT v, id, w FROM t ORDER BY v IS NULL DESC, v COLLATE OX DESC, id"},
        {"SELECT w, id, v FROM t ORDER BY w, v DESC",
         "SELECT w, id, v FROM t ORDER BY w COLLATE OX, v IS NULL DESC, v COLLATE OX DESC, id"},
        {"SELECT v, count(*), sum(id) FROM t GROUP BY v",
         "SELECT v, count(*), total(id) FROM t GROUP BY v ORDER BY v IS NULL, v COLLATE OX"},
    };
    for (const Case& c : cases) {
        Owned rs(databaseSQLSelect(t.db, Str(c.ours).Storage()));
        ASSERT_TRUE(rs.get()) << c.ours;
        const std::vector<std::string> forward = OurRows(rs);
        EXPECT_TRUE(forward == OracleRows(t.path, c.oracle)) << c.ours;
        if (std::string(c.ours).find("GROUP") != std::string::npos) continue;
        // Back from the last row, one row at a time, to the first.
        std::vector<std::string> backward;
        CursorMoveLast(rs);
        for (size_t k = 0; k < forward.size(); ++k) {
            DatabaseCursorObject* r = CursorFields(rs);
            backward.push_back(TextIn(EngineValue(r, 1, kDBTypeNative).Text()));
            CursorMovePrev(rs);
        }
        std::vector<std::string> expected;
        for (auto at = forward.rbegin(); at != forward.rend(); ++at) {
            const size_t bar = at->find('|');
            expected.push_back(at->substr(bar + 1, at->find('|', bar + 1) - bar - 1));
        }
        EXPECT_TRUE(backward == expected) << c.ours;
    }
    select_engine::SetOrderedCursorBudget(0);
}

// A sort file that cannot be written ends the rows with error 204.
TEST(SelectEngineTest, AnUnwritableSortFileEndsTheRowsWithTheError)
{
    TestDatabase t(kSqliteNoSelect, "CREATE TABLE big (s TEXT)");
    t.Execute("WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 4000) "
              "INSERT INTO big SELECT hex(randomblob(200)) FROM k");
    select_engine::SetOrderedCursorBudget(50000);
    struct rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 200000;
    setrlimit(RLIMIT_FSIZE, &small);
    Owned rs(databaseSQLSelect(t.db, Str("SELECT s FROM big ORDER BY s").Storage()));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    select_engine::SetOrderedCursorBudget(0);
    ASSERT_TRUE(rs.get());
    EXPECT_EQ(t.ErrorCode(), 204);
    EXPECT_EQ(t.ErrorMessage(), "Unable to write the sort file");
    EXPECT_LT(OurRows(rs).size(), 4000u);
}

TEST(SelectEngineTest, TextOrderFollowsTheCollation)
{
    using select_engine::CompareValues;
    auto less = [](const std::string& a, const std::string& b) {
        return CompareValues(kDBTypeText, a.data(), a.size(), kDBTypeText, b.data(), b.size()) < 0;
    };
    // A, then an accented capital A (0xE7), then a, then B; a prefix first.
    EXPECT_TRUE(less("A", "\xE7"));
    EXPECT_TRUE(less("\xE7", "a"));
    EXPECT_TRUE(less("a", "B"));
    EXPECT_TRUE(less("ab", "abc"));
    EXPECT_TRUE(less("", "A"));
    // Numbers of every width by value, before text; no value last.
    const int16_t two = 2;
    const double twoPointFive = 2.5;
    const int64_t three = 3;
    EXPECT_LT(CompareValues(kDBTypeShort, &two, 2, kDBTypeDouble, &twoPointFive, 8), 0);
    EXPECT_LT(CompareValues(kDBTypeDouble, &twoPointFive, 8, kDBTypeInt64, &three, 8), 0);
    EXPECT_LT(CompareValues(kDBTypeInt64, &three, 8, kDBTypeText, "1", 1), 0);
    EXPECT_LT(CompareValues(kDBTypeText, "z", 1, kDBTypeNull, nullptr, 0), 0);
    const int16_t d1[3] = {1999, 12, 31}, d2[3] = {2000, 1, 1};
    EXPECT_LT(CompareValues(kDBTypeDate, d1, 6, kDBTypeDate, d2, 6), 0);
}

// The sort's shortcut: where two values' classes or order keys differ, they
// order as the full comparison orders them.
TEST(SelectEngineTest, OrderKeysAgreeWithTheComparison)
{
    using select_engine::CompareValues;
    using select_engine::OrderKey;
    struct V {
        int32_t type;
        std::string bytes;
    };
    auto of = [](int32_t type, const auto& value) {
        return V{type, std::string(reinterpret_cast<const char*>(&value), sizeof value)};
    };
    const int16_t date[3] = {1999, 12, 31}, later[3] = {2000, 1, 1}, time[3] = {23, 59, 59};
    const int16_t stamp[6] = {1999, 12, 31, 23, 59, 59}, stamp2[6] = {2000, 1, 1, 0, 0, 0};
    const std::vector<V> values = {
        {kDBTypeText, ""}, {kDBTypeText, "A"}, {kDBTypeText, "a"}, {kDBTypeText, "\xE7"},
        {kDBTypeText, "row 1234"}, {kDBTypeText, "row 12345"}, {kDBTypeText, std::string("row 1234\0x", 10)}, {kDBTypeText, "\xFF"},
        {kDBTypeText, "row 1235"}, {kDBTypeText, "row 12340000b"}, {kDBTypeText, "row 12340000a"},
        {kDBTypeText, std::string("\0", 1)}, {kDBTypeText, "B"}, {kDBTypeLongBinary, "Ab"},
        of(kDBTypeDouble, 0.0), of(kDBTypeDouble, -0.0), of(kDBTypeDouble, -1.5), of(kDBTypeDouble, 1e300),
        of(kDBTypeDouble, -1e300), of(kDBTypeDouble, 2.0), of(kDBTypeInt64, int64_t(2)),
        of(kDBTypeInt64, int64_t(-9007199254740993)), of(kDBTypeLong, int32_t(-7)), of(kDBTypeShort, int16_t(3)),
        of(kDBTypeFloat, 2.5f), of(kDBTypeDate, date), of(kDBTypeDate, later), of(kDBTypeTime, time),
        of(kDBTypeTimeStamp, stamp), of(kDBTypeTimeStamp, stamp2), {kDBTypeNull, ""}, {kDBTypeBoolean, "\1"},
    };
    for (const V& a : values)
        for (const V& b : values) {
            uint8_t ga = 0, gb = 0;
            uint64_t ka = 0, kb = 0;
            ASSERT_TRUE(OrderKey(a.type, a.bytes.data(), a.bytes.size(), ga, ka));
            ASSERT_TRUE(OrderKey(b.type, b.bytes.data(), b.bytes.size(), gb, kb));
            const int full = CompareValues(a.type, a.bytes.data(), a.bytes.size(), b.type, b.bytes.data(), b.bytes.size());
            if (ga != gb || ka != kb) {
                const int quick = ga != gb ? (ga < gb ? -1 : 1) : (ka < kb ? -1 : 1);
                EXPECT_EQ(quick, full) << a.type << " " << a.bytes << " / " << b.type << " " << b.bytes;
            }
        }
    const double nan = std::nan("");
    uint8_t g = 0;
    uint64_t k = 0;
    EXPECT_FALSE(OrderKey(kDBTypeDouble, &nan, 8, g, k));
}

} // namespace

namespace {

// Every value of every row as its type and bytes, so doubles compare bit for bit.
std::vector<std::string> RawRows(RuntimeObject* rs)
{
    std::vector<std::string> rows;
    DatabaseCursorObject* r = CursorFields(rs);
    const int32_t n = cursorFieldCount(rs, 0);
    for (int guard = 0; !cursorEOFGetter(rs, 0) && guard < 100000; ++guard) {
        std::string row;
        for (int32_t i = 0; i < n; ++i) {
            EngineValue v(r, i, kDBTypeNative);
            row += char(v.Type());
            if (v.Type() == kDBTypeString) row += TextIn(v.Bytes());
            else if (v.Data()) row.append(static_cast<const char*>(v.Data()), size_t(v.Length()));
            row += '|';
        }
        rows.push_back(row);
        cursorMoveNext(rs);
    }
    return rows;
}

// The rows walked back from the last, then the first row again.
std::vector<std::string> RawRowsBackward(RuntimeObject* rs, size_t count)
{
    std::vector<std::string> rows;
    CursorMoveLast(rs);
    for (size_t k = 0; k < count; ++k) {
        DatabaseCursorObject* r = CursorFields(rs);
        std::string row;
        for (int32_t i = 0; i < cursorFieldCount(rs, 0); ++i) {
            EngineValue v(r, i, kDBTypeNative);
            row += char(v.Type());
            if (v.Data() && v.Type() != kDBTypeString) row.append(static_cast<const char*>(v.Data()), size_t(v.Length()));
            row += '|';
        }
        rows.push_back(row);
        CursorMovePrev(rs);
    }
    CursorMoveFirst(rs);
    return rows;
}

} // namespace

// GROUP BY in one pass gives the sorted path's rows bit for bit, in the
// same order, also walked back; where adding in another order could round
// differently (sums past 2^53, values of very different sizes, tenths), a
// plain column differs within a group (2 beside 2.0) or there are more
// groups than the budget holds, the sorted path is taken instead.
TEST(SelectEngineTest, GroupingInOnePassGivesTheSortedRows)
{
    TestDatabase t(kSqliteNoSelect, "CREATE TABLE g (id INTEGER, k, name TEXT, x, h REAL, i INTEGER)");
    // Groups over texts of both cases, '' and NULL, numbers of both kinds
    // (2 and 2.0 group together); rows of a group out of their sorted order
    // (by id), so that 'b' sums 1e16 + 1 + 1 and 2^53 + 1 + 1 in one order and
    // 1 + 1 + 1e16 and 1 + 1 + 2^53 in the other.
    t.Execute("INSERT INTO g VALUES "
              "(6, 'b', 'n1', 1e16, 0.5, 9007199254740992), (2, 'B', 'n2', 0.1, 1.5, 1), (3, 'b', 'n3', 1.0, -2.5, 1),"
              "(4, '', 'n4', 0.2, 4.0, 5), (5, NULL, 'n5', 0.3, 0.25, -3), (1, 'b', 'n6', 1.0, 3.0, 1),"
              "(7, 2, 'n7', 0.7, 0.125, 2), (8, 2.0, 'n8', 0.1, 1.0, 2), (9, 'B', 'n9', 0.2, 2.0, 7),"
              "(10, NULL, 'n10', 0.4, 0.5, 4), (11, 2, 'n11', 1e-300, 6.5, 3), (12, 'a', 'n12', NULL, NULL, NULL),"
              "(13, 'a', 'n13', 'text', 'text', 'text'), (14, 'B', 'n14', 0.3, 8.0, 9)");
    t.Execute("WITH RECURSIVE c(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM c WHERE v < 3000) "
              "INSERT INTO g SELECT 100 + v, 'many ' || (v % 600), 'm', v * 0.5, (v % 7) * 0.25, v FROM c");
    struct Case {
        const char* sql;
        bool onePass;        // whether the one pass gives the rows
        int64_t budget = 0;  // the sort's budget, 0 for the default
    } const cases[] = {
        {"SELECT k, count(*), sum(h), avg(h), min(h), max(i) FROM g WHERE id < 7 GROUP BY k", true},
        {"SELECT count(*), avg(h), k FROM g WHERE id < 7 GROUP BY k", true, 2000},
        {"SELECT k, avg(h), max(i) FROM g WHERE id < 7 ORDER BY k DESC", true},  // an aggregate under ORDER BY
        {"SELECT count(*), sum(h), min(i) FROM g WHERE id < 100 GROUP BY k", true},
        {"SELECT k, count(*) FROM g WHERE id < 100 GROUP BY k", false},          // 2 beside 2.0
        {"SELECT count(*), sum(x) FROM g WHERE id < 100 GROUP BY k", false},     // 1e16 + 1 + 1; tenths
        {"SELECT count(*), avg(i) FROM g WHERE id < 100 GROUP BY k", false},     // 2^53 + 1 + 1
        {"SELECT k, name, count(*) FROM g WHERE id < 7 GROUP BY k", false},      // names differ within groups
        {"SELECT count(*), sum(h), max(i) FROM g WHERE id > 100 GROUP BY k", true},
        {"SELECT k, min(x), max(x), sum(x) FROM g WHERE id > 100 GROUP BY k", true},
        {"SELECT k, min(x), max(x), sum(x) FROM g WHERE id > 100 GROUP BY k", false, 20000},  // the budget
        {"SELECT id, count(*) FROM g GROUP BY id", false},                       // likewise
        {"SELECT k, count(*) FROM g WHERE id = 0 GROUP BY k", true},
    };
    for (const Case& c : cases) {
        select_engine::SetOrderedCursorBudget(c.budget);
        select_engine::SetOnePassGrouping(false);
        Owned sorted(databaseSQLSelect(t.db, Str(c.sql).Storage()));
        select_engine::SetOnePassGrouping(true);
        const int64_t before = select_engine::OnePassGroupings();
        Owned onePass(databaseSQLSelect(t.db, Str(c.sql).Storage()));
        ASSERT_TRUE(sorted.get() && onePass.get()) << c.sql;
        EXPECT_EQ(select_engine::OnePassGroupings() - before, c.onePass ? 1 : 0) << c.sql;
        const std::vector<std::string> expected = RawRows(sorted);
        EXPECT_TRUE(RawRows(onePass) == expected) << c.sql;
        EXPECT_TRUE(RawRowsBackward(onePass, expected.size()) == RawRowsBackward(sorted, expected.size())) << c.sql;
        EXPECT_TRUE(RawRows(onePass) == expected) << c.sql;
    }
    select_engine::SetOrderedCursorBudget(0);
    // The groups are those SQLite forms, in the order of the sort.
    Owned rs(databaseSQLSelect(t.db, Str("SELECT k, count(*), sum(h) FROM g GROUP BY k").Storage()));
    EXPECT_EQ(OurRows(rs), OracleRows(t.path, "SELECT k, count(*), total(h) FROM g GROUP BY k ORDER BY k IS NULL, "
                                              "typeof(k) = 'text', k COLLATE OX"));
}

// Rows that compare equal come out latest read first, within a run and
// across the runs of a spilled sort: 2 and 2.0 tell them apart.
TEST(SelectEngineTest, EqualRowsComeOutLatestReadFirst)
{
    TestDatabase t(kSqliteNoSelect, "CREATE TABLE e (v)");
    t.Execute("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 3000) "
              "INSERT INTO e SELECT CASE WHEN i % 3 = 0 THEN 2 ELSE 2.0 END FROM c");
    for (const int64_t budget : {int64_t(0), int64_t(2000)}) {
        select_engine::SetOrderedCursorBudget(budget);
        for (const char* sql : {"SELECT v FROM e ORDER BY v", "SELECT v FROM e ORDER BY 1 DESC"}) {
            Owned rs(databaseSQLSelect(t.db, Str(sql).Storage()));
            ASSERT_TRUE(rs.get());
            DatabaseCursorObject* r = CursorFields(rs);
            std::string types, expected;
            for (; !cursorEOFGetter(rs, 0); cursorMoveNext(rs)) types += EngineValue(r, 0, kDBTypeNative).Type() == kDBTypeDouble ? 'r' : 'i';
            for (int i = 3000; i >= 1; --i) expected += i % 3 == 0 ? 'i' : 'r';
            EXPECT_EQ(types, expected) << sql << " " << budget;
        }
    }
    select_engine::SetOrderedCursorBudget(0);
}

// Texts of every length up to 20 that share long prefixes and differ at
// every position, before, within and past the bytes the sort keys hold,
// ascending and descending, in memory and spilled; a field named more than
// once.
TEST(SelectEngineTest, TextsDifferingAtEveryPositionSortAsSqliteDoes)
{
    TestDatabase t(kSqliteNoSelect, "CREATE TABLE p (n INTEGER, s TEXT)");
    t.Execute("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 4000) "
              "INSERT INTO p SELECT i, substr('AAAAAAAAAAAAAAAAAAAA', 1, i % 21) || "
              "substr('aA b' || char(0xE7), 1 + (i * 7) % 5, 1) || substr('bbbbbbbb', 1, (i * 13) % 9) FROM c");
    for (const int64_t budget : {int64_t(0), int64_t(3000)}) {
        select_engine::SetOrderedCursorBudget(budget);
        for (const bool descending : {false, true}) {
            const std::string dir = descending ? " DESC" : "";
            Owned rs(databaseSQLSelect(t.db, Str("SELECT s, n FROM p ORDER BY s" + dir).Storage()));
            ASSERT_TRUE(rs.get());
            EXPECT_TRUE(OurRows(rs) == OracleRows(t.path, "SELECT s, n FROM p ORDER BY s COLLATE OX" + dir + ", n"))
                << budget << dir;
        }
        // One field named three times, once qualified: its value is held once.
        Owned rs(databaseSQLSelect(t.db, Str("SELECT p.s, n, S FROM p ORDER BY s DESC, n").Storage()));
        ASSERT_TRUE(rs.get());
        EXPECT_EQ(cursorFieldCount(rs.get(), 0), 3);
        EXPECT_TRUE(OurRows(rs) == OracleRows(t.path, "SELECT s, n, s FROM p ORDER BY s COLLATE OX DESC, n")) << budget;
    }
    select_engine::SetOrderedCursorBudget(0);
}

// An engine may hand out NaN: it orders after every number and equal to
// itself, so that the sort's order stays a strict weak one.
TEST(SelectEngineTest, NaNOrdersAfterEveryNumber)
{
    using select_engine::CompareValues;
    const double nan = std::nan(""), inf = INFINITY, big = 1e300, minusInf = -INFINITY;
    const int64_t large = INT64_MAX;
    struct Case {
        int32_t type;
        const void* value;
        size_t length;
        int expected;  // NaN against it
    } const cases[] = {
        {kDBTypeDouble, &inf, 8, 1}, {kDBTypeDouble, &big, 8, 1}, {kDBTypeDouble, &minusInf, 8, 1},
        {kDBTypeInt64, &large, 8, 1}, {kDBTypeDouble, &nan, 8, 0}, {kDBTypeText, "1", 1, -1},
        {kDBTypeNull, nullptr, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareValues(kDBTypeDouble, &nan, 8, c.type, c.value, c.length), c.expected) << c.type;
        EXPECT_EQ(CompareValues(c.type, c.value, c.length, kDBTypeDouble, &nan, 8), -c.expected) << c.type;
    }
}
