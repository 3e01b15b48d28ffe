/*
 * Prepares the process for the database tests and wraps the library's calls for them. TestDatabase
 * opens a new file through the engine and runs statements on its Database object, while Sqlite3
 * reads the same file with the separate tool, which makes it an independent check. Returned
 * storages go through Take and returned objects through Owned, so each is released once.
 */
#include "DbTestSupport.h"

#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "db/DatabaseClasses.h"
#include "tests/db/DatabaseClassesForTests.h"
#include "tests/values/CompiledClasses.h"
#include "text/StringStorage.h"
#include "values/dates/DateObject.h"

extern char** environ;

namespace dbtest {

// The static's initializer runs once however many tests call this. Fixing the time zone and locale
// keeps date texts the same on every machine.
void SetUpDatabaseTests()
{
    static const bool done = [] {
        setenv("TZ", "UTC", 1);
        tzset();
        valuetest::MakeExceptionClasses();
        valuetest::RegisterValueClasses();
        ReloadDateLocale("en_US");
        MakeDatabaseClasses();
        return true;
    }();
    (void)done;
}

// The length is passed along, so a zero byte inside the text survives; TextIn reads by length for
// the same reason.
string Str(const std::string& text) { return string::Adopt(NewStringStorage(text.data(), text.size(), kEncodingUTF8)); }

std::string TextIn(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

std::string Take(stringStorage* s) { return TextIn(string::Adopt(s)); }

Owned NewObjectOf(ObjectDefinition* defn)
{
    SetUpDatabaseTests();
    return Owned(CreateInstance(defn));
}

std::string Sqlite3(const std::string& path, const std::string& sql) { return test_support::Sqlite3Output(path, sql); }

TestDatabase::TestDatabase(unsigned switches, const std::string& setup)
{
    SetUpDatabaseTests();
    path = folder / "test.sqlite";
    db = Owned(SqliteEngineOpen(path.c_str(), switches));
    EXPECT_TRUE(db.get());
    // The files are thrown away: no waiting for the disk at each commit.
    Execute("PRAGMA synchronous = OFF");
    if (!setup.empty()) Execute(setup);
}

// For statements expected to succeed: an error fails the test. Tests of failing statements call
// databaseSQLExecute directly.
void TestDatabase::Execute(const std::string& sql)
{
    databaseSQLExecute(db, Str(sql).Storage());
    EXPECT_FALSE(databaseErrorGetter(db, 0)) << sql << ": " << ErrorMessage();
}

Owned TestDatabase::Select(const std::string& sql)
{
    Owned rs(databaseSQLSelect(db, Str(sql).Storage()));
    EXPECT_TRUE(rs.get()) << sql << ": " << ErrorMessage();
    return rs;
}

int32_t TestDatabase::ErrorCode() const { return databaseErrorCodeGetter(db, 0); }
std::string TestDatabase::ErrorMessage() const { return Take(databaseErrorStringGetter(db, 0)); }

Owned FieldOf(RuntimeObject* recordSet, const std::string& name)
{
    return Owned(cursorGetFieldByName(recordSet, Str(name).Storage()));
}

// A missing field gives "<no field>", which keeps it apart from a field with empty text.
std::string StringValue(RuntimeObject* recordSet, const std::string& name)
{
    Owned field = FieldOf(recordSet, name);
    return field ? Take(cursorFieldStringValueGetter(field, 0)) : "<no field>";
}

void EditField(RuntimeObject* recordSet, const std::string& name, const std::string& value)
{
    cursorEdit(recordSet);
    Owned field = FieldOf(recordSet, name);
    cursorFieldStringValueSetter(field, 0, Str(value).Storage());
    cursorUpdate(recordSet);
}

} // namespace dbtest
