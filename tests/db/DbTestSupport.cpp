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

string Str(const std::string& text) { return string::Adopt(NewStringStorage(text.data(), text.size(), kEncodingUTF8)); }

std::string TextIn(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

std::string Take(stringStorage* s) { return TextIn(string::Adopt(s)); }

Owned NewObjectOf(ObjectDefinition* defn)
{
    SetUpDatabaseTests();
    return Owned(CreateInstance(defn));
}

ScratchFolder::ScratchFolder()
{
    char pattern[] = "/tmp/ombrix-db-XXXXXX";
    const char* made = mkdtemp(pattern);
    mPath = made ? made : "";
}

ScratchFolder::~ScratchFolder()
{
    if (mPath.empty()) return;
    nftw(
        mPath.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

std::string Sqlite3(const std::string& path, const std::string& sql)
{
    int out[2];
    if (pipe(out) != 0) return "<no pipe>";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string dbPath = path, statement = sql;
    char* argv[] = {const_cast<char*>("sqlite3"), const_cast<char*>("-batch"), dbPath.data(), statement.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(out[0]);
    if (rc == 0) waitpid(pid, nullptr, 0);
    return text;
}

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
