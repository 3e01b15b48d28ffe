// The SQLite engine of examples/sqlite_engine loaded as a plug-in from the
// application's plug-in folder: its data source connects a Database, which
// runs statements and answers RecordSets through the engine's records.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include <ombrix/database.h>

#include "PluginTestSupport.h"
#include "tests/db/DatabaseClassesForTests.h"
#include "text/String.h"

namespace {

// Takes over the reference of a getter's answer: the text is copied first and the string unlocked
// after, so the result no longer depends on it. A null answer reads as empty text.
std::string Take(stringStorage* s)
{
    const std::string text = s ? StringToCString(s) : "";
    RuntimeUnlockString(s);
    return text;
}

TEST(SqlitePlugin, ItsDataSourceConnectsADatabaseThatRunsStatements)
{
    const auto& app = plugin_test::LoadApplication();
    EXPECT_EQ(app.messages.find("SqlitePlugin"), std::string::npos) << app.messages;
    // The comma expression runs MakeDatabaseClasses for its effect and yields true; as the
    // initialiser of a static it runs once in a process, even if the test is repeated.
    static const bool classes = (dbtest::MakeDatabaseClasses(), true);
    ASSERT_TRUE(classes);
    const std::string path = plugin_test::MakeTempFolder() + "/plugin.sqlite";
    RuntimeObject* db = pluginConnectDatabase(string("SQLite").Storage(), path.data(), int32_t(path.size()));
    ASSERT_NE(db, nullptr) << "the plug-in's data source";
    databaseSQLExecute(db, string("CREATE TABLE dials (name TEXT, value INTEGER)").Storage());
    databaseSQLExecute(db, string("INSERT INTO dials VALUES ('left', 40), ('right', 75)").Storage());
    RuntimeObject* rows = databaseSQLSelect(db, string("SELECT name, value FROM dials ORDER BY value DESC").Storage());
    ASSERT_NE(rows, nullptr);
    std::string seen;
    while (!cursorEOFGetter(rows, 0)) {
        // Fields count from 1: name is 1, value is 2. Both are read as text, so the INTEGER 75
        // arrives as "75"; rows come by falling value, the reverse of their insertion.
        RuntimeObject* name = cursorGetFieldByIndex(rows, 1);
        RuntimeObject* value = cursorGetFieldByIndex(rows, 2);
        seen += Take(cursorFieldStringValueGetter(name, 0)) + "=" + Take(cursorFieldStringValueGetter(value, 0)) + ";";
        RuntimeUnlockObject(name);
        RuntimeUnlockObject(value);
        cursorMoveNext(rows);
    }
    EXPECT_EQ(seen, "right=75;left=40;");
    cursorClose(rows);
    RuntimeUnlockObject(rows);
    databaseClose(db);
    RuntimeUnlockObject(db);
}

} // namespace
