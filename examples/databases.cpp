// A small program on the SQLite engine of examples/sqlite_engine, written as
// compiled code uses the database classes: through their entry points. It
// makes a database file beside it, fills a table with InsertRecord, walks a
// SELECT with a RecordSet, edits a row through its fields, and reads rows
// back by number through a ScrollableCursor.
#include <ombrix/application.h>
#include <ombrix/database.h>
#include <ombrix/exceptions.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "ExampleDatabase.h"
#include "ExampleStrings.h"
#include "sqlite_engine/SqliteEngine.h"

namespace {

using example::Take;
using example::Text;

RuntimeClass* gRecordClass = nullptr;
RuntimeClass* gScrollableClass = nullptr;

// The run-time classes compiled code makes for the built-in classes it uses.
void MakeClasses()
{
    example::MakeExceptionClasses();
    const example::DatabaseClasses classes = example::MakeDatabaseClasses();
    gRecordClass = classes.record;
    gScrollableClass = classes.scrollable;
}

std::string FieldText(RuntimeObject* recordSet, const char* name)
{
    RuntimeObject* field = cursorGetFieldByName(recordSet, Text(name));
    std::string text = Take(field ? cursorFieldStringValueGetter(field, 0) : nullptr);
    RuntimeUnlockObject(field);
    return text;
}

void ReportError(RuntimeObject* db, const char* step)
{
    if (databaseErrorGetter(db, 0))
        std::printf("  %s failed: %d %s\n", step, databaseErrorCodeGetter(db, 0), Take(databaseErrorStringGetter(db, 0)).c_str());
}

void Run(const std::string& path)
{
    unlink(path.c_str());
    RuntimeObject* db = SqliteEngineOpen(path.c_str(), 0);
    if (!db) {
        std::printf("cannot open %s\n", path.c_str());
        return;
    }
    std::printf("database %s (SQLite %s)\n", path.c_str(), Take(getDatabaseProperty(db, Text("SQLiteVersion"))).c_str());
    databaseSQLExecute(db, Text("CREATE TABLE planets (id INTEGER PRIMARY KEY, name TEXT, moons INTEGER, au REAL)"));
    ReportError(db, "CREATE TABLE");

    struct Planet {
        const char* name;
        int moons;
        double au;
    };
    for (Planet p : {Planet{"Mercury", 0, 0.39}, Planet{"Venus", 0, 0.72}, Planet{"Earth", 1, 1.0},
                     Planet{"Mars", 2, 1.52}, Planet{"Jupiter", 95, 5.2}}) {
        RuntimeObject* record = RuntimeNewObject(gRecordClass);
        setDatabaseRecordColumn(record, Text("name"), Text(p.name));
        setDatabaseRecordIntegerColumn(record, Text("moons"), p.moons);
        setDatabaseRecordDoubleColumn(record, Text("au"), p.au);
        databaseInsertRecord(db, Text("planets"), record);
        ReportError(db, "InsertRecord");
        RuntimeUnlockObject(record);
    }

    std::printf("planets with moons:\n");
    RuntimeObject* rs = databaseSQLSelect(db, Text("SELECT id, name, moons FROM planets WHERE moons > 0 ORDER BY id"));
    for (; rs && !cursorEOFGetter(rs, 0); cursorMoveNext(rs))
        std::printf("  %-8s %s\n", FieldText(rs, "name").c_str(), FieldText(rs, "moons").c_str());
    RuntimeUnlockObject(rs);

    // An edit through the fields: the engine writes it with bound values.
    rs = databaseSQLSelect(db, Text("SELECT id, name FROM planets WHERE name = 'Earth'"));
    if (rs && !cursorEOFGetter(rs, 0)) {
        cursorEdit(rs);
        RuntimeObject* field = cursorGetFieldByName(rs, Text("name"));
        cursorFieldStringValueSetter(field, 0, Text("Terra (Earth)"));
        RuntimeUnlockObject(field);
        cursorUpdate(rs);
        ReportError(db, "Update");
    }
    RuntimeUnlockObject(rs);

    // Random access to a copy of the result.
    rs = databaseSQLSelect(db, Text("SELECT name, au FROM planets ORDER BY au DESC"));
    RuntimeObject* rows = RuntimeNewObject(gScrollableClass);
    scrollableCursorConstructor(rows, rs);
    RuntimeUnlockObject(rs);
    const int32_t count = scrollableCursorGetCount(rows);
    std::printf("%d planets, from the last:\n", count);
    for (int32_t i = count; i >= 1; --i) {
        RuntimeObject* row = scrollableCursorGetRow(rows, i);
        std::printf("  %d: %s at %s AU\n", i, Take(getDatabaseRecordIndString(row, 1)).c_str(),
                    Take(getDatabaseRecordIndString(row, 2)).c_str());
        RuntimeUnlockObject(row);
    }
    RuntimeUnlockObject(rows);
    databaseClose(db);
    RuntimeUnlockObject(db);
    std::printf("read it with: sqlite3 %s 'SELECT * FROM planets'\n", path.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    MakeClasses();
    // The database file goes beside the program unless a path is given.
    std::string path = argc > 1 ? argv[1] : std::string(argv[0]) + "-planets.sqlite";
    Run(path);
    return 0;
}
