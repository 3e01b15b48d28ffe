// The built-in SELECT engine's parser and validator over arbitrary text,
// against a fixed schema on an in-memory SQLite database without its own
// select. The answer is a RecordSet, or nil with the code 0 or 200-206;
// rows are read so that the cursors run too.
#include <ombrix/database.h>
#include <ombrix/exceptions.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "db/DatabaseClasses.h"
#include "examples/sqlite_engine/SqliteEngine.h"
#include "fuzz/FuzzSupport.h"
#include "tests/values/CompiledClasses.h"
#include "values/dates/DateObject.h"

namespace {

using fuzz_support::QuietAssert;

QuietAssert gAsserts;
RuntimeObject* gDb = nullptr;

void Setup()
{
    // The initialiser of a static local runs once per process, so the database and its rows are
    // shared by every input and Setup costs nothing after the first call.
    static const bool done = [] {
        InstallAssertDelegate(&gAsserts);
        setenv("TZ", "UTC", 1);
        valuetest::MakeExceptionClasses();
        valuetest::RegisterValueClasses();
        ReloadDateLocale("en_US");
        CreateDatabaseClasses();
        // Builds a runtime class by hand from a compiled definition and returns it, so that the
        // result can serve as the base of the next one.
        auto make = [](ObjectDefinition* defn, RuntimeClass* base) {
            RuntimeClass* cls = RuntimeNewClass(base, 0, 0, 0, 0, 0, 0);
            cls->name = defn->className.ExtractStringStorage();
            cls->instanceSize = defn->objectSize;
            cls->initializer = reinterpret_cast<RuntimeObjectFunction>(defn->initializer.toc);
            cls->finalizer = reinterpret_cast<RuntimeObjectFunction>(defn->finalizer.toc);
            return cls;
        };
        make(DatabaseClass(), nullptr);
        // The inner call is evaluated first, so the base class exists before the class derived
        // from it.
        make(DatabaseRecordSetClass(), make(DatabaseCursorDeprecatedClass(), nullptr));
        make(DatabaseCursorFieldClass(), make(DatabaseCursorFieldDeprecatedClass(), nullptr));
        gDb = SqliteEngineOpen(":memory:", kSqliteNoSelect);
        const char* schema =
            "CREATE TABLE a (id INTEGER, name TEXT, v REAL); CREATE TABLE b (id INTEGER, ref INTEGER, t TEXT);"
            "INSERT INTO a VALUES (1, 'x', 1.5), (2, 'Y', NULL), (3, NULL, 2.0);"
            "INSERT INTO b VALUES (1, 1, 'p'), (2, 3, 'q'), (3, NULL, 'x');";
        string sql(schema);
        databaseSQLExecute(gDb, sql.Storage());
        return true;
    }();
    (void)done;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup();
    // Longer inputs are dropped before any text is built, which bounds the parser's work for each
    // run.
    if (size > 4096) return 0;
    string sql = string::FromBytes(data, size, kEncodingUTF8);
    RuntimeObject* rs = databaseSQLSelect(gDb, sql.Storage());
    // Read straight after the select, before another call on the database could change the code.
    const int32_t code = databaseErrorCodeGetter(gDb, 0);
    if (!rs) {
        // Nil with code 0 is accepted, as are 200 and 206; 199 or 207 aborts.
        if (code != 0 && (code < 200 || code > 206)) std::abort();
        return 0;
    }
    int rows = 0;
    // The cap matters for joins: each table has three rows, so a product of five of them would
    // already give 243.
    for (; !cursorEOFGetter(rs, 0) && rows < 100; ++rows) {
        // Fields count from 1. The string and the field each come with a reference that is given
        // up here.
        for (int32_t i = 1; i <= cursorFieldCount(rs, 0); ++i) {
            RuntimeObject* field = cursorGetFieldByIndex(rs, i);
            RuntimeUnlockString(cursorFieldStringValueGetter(field, 0));
            RuntimeUnlockObject(field);
        }
        cursorMoveNext(rs);
    }
    // Moves the cursor again after the loop, also when the result had no rows; nothing is checked
    // but that the calls return.
    CursorMovePrev(rs);
    CursorMoveLast(rs);
    CursorMoveFirst(rs);
    RuntimeUnlockObject(rs);
    return 0;
}
