// The database classes over the SQLite engine beside SQLite's C API doing
// the same job: a RecordSet scan reading three fields of every row, inserts
// in one transaction, and a ScrollableCursor loaded and read by row number
// beside a vector of the rows' texts.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "db/DatabaseClasses.h"
#include "examples/sqlite_engine/SqliteEngine.h"
#include "tests/db/DatabaseClassesForTests.h"
#include "tests/values/CompiledClasses.h"
#include "text/StringStorage.h"

namespace {

// The static makes the registration happen once per process, with the exception and value classes
// ahead of the database classes. Each _Ours benchmark calls this before it touches the engine; the
// _Ref ones use only SQLite and do not need it.
void SetUpClasses()
{
    static const bool done = [] {
        valuetest::MakeExceptionClasses();
        valuetest::RegisterValueClasses();
        dbtest::MakeDatabaseClasses();
        return true;
    }();
    (void)done;
}

// The length comes from strlen, so the text ends at its first zero byte. The string takes over the
// new storage, which is why nothing is unlocked here. When Storage() is called on a temporary, as
// with Text("BEGIN"), the result lasts only to the end of that statement.
string Text(const char* text) { return string::Adopt(NewStringStorage(text, std::strlen(text), kEncodingUTF8)); }

// The process id keeps two runs at the same time apart. Within one run the same name gives the
// same path, which Cleanup depends on.
std::string ScratchPath(const std::string& name) { return "/tmp/ombrix-bench-" + std::to_string(getpid()) + "-" + name; }

// A database file of n rows (n INTEGER, s TEXT, r REAL), made once per size.
const std::string& RowsFile(int n)
{
    static std::map<int, std::string> files;
    // try_emplace reports whether the entry is new, so the file is built only on the first request
    // for a size. References into a std::map survive later insertions, so the returned path stays
    // valid when other sizes are added.
    auto [at, made] = files.try_emplace(n, ScratchPath("rows" + std::to_string(n) + ".sqlite"));
    if (made) {
        // A file left by an earlier process with the same id would make CREATE TABLE fail, so it
        // is removed first.
        unlink(at->second.c_str());
        sqlite3* db = nullptr;
        sqlite3_open(at->second.c_str(), &db);
        // The recursive query counts i from 1 up to n and stores one row for each. Row 3, for
        // example, is 3, 'row number 3' and 1.5.
        const std::string sql = "CREATE TABLE big (n INTEGER, s TEXT, r REAL);"
                                "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " +
                                std::to_string(n) + ") INSERT INTO big SELECT i, 'row number ' || i, i * 0.5 FROM c;";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        // Closing here means that the benchmarks open a finished file through connections of their
        // own.
        sqlite3_close(db);
    }
    return at->second;
}

// The destructor of the global object removes the files when the program exits. It works out the
// paths again because the map in RowsFile, constructed later, is already destroyed by then. The
// sizes listed must match the Arg values below, or files stay behind; a path that was never
// created just makes unlink fail.
struct Cleanup {
    ~Cleanup()
    {
        for (int n : {1000, 100000}) unlink(ScratchPath("rows" + std::to_string(n) + ".sqlite").c_str());
        unlink(ScratchPath("insert.sqlite").c_str());
    }
} gCleanup;

// The column order fixes the indexes used below: s is field 2 through the RecordSet, where
// counting starts at 1, and column 1 through SQLite, where it starts at 0.
const char kScan[] = "SELECT n, s, r FROM big";
// The engine opens its connections so: one thread at a time, no mutex (and
// kSqliteConnectionSettings run on each).
constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;

// ---- A RecordSet scan: three fields of every row, as compiled code reads them.

void BM_RecordSetScan_Ours(benchmark::State& state)
{
    SetUpClasses();
    // Opening the database, and building its file on first use, happens before the timed loop.
    // Running the query is inside it, because each pass reads its RecordSet to the end and needs a
    // new one.
    RuntimeObject* db = SqliteEngineOpen(RowsFile(int(state.range(0))).c_str(), 0);
    const string sql = Text(kScan);
    for (auto _ : state) {
        RuntimeObject* rs = databaseSQLSelect(db, sql.Storage());
        int64_t sum = 0;
        size_t bytes = 0;
        // The end is tested before the first read, so an empty result would skip the body.
        for (; !cursorEOFGetter(rs, 0); cursorMoveNext(rs)) {
            // The three field references are taken and given back for every row, 3000 of them at
            // 1000 rows. The held-fields variant below leaves this cost out.
            RuntimeObject* n = cursorGetFieldByIndex(rs, 1);
            RuntimeObject* s = cursorGetFieldByIndex(rs, 2);
            RuntimeObject* r = cursorGetFieldByIndex(rs, 3);
            sum += cursorFieldIntegerValueGetter(n, 0);
            stringStorage* text = cursorFieldStringValueGetter(s, 0);
            // A null storage counts as 0 bytes, so length is never read through a null pointer.
            bytes += text ? text->length : 0;
            RuntimeUnlockString(text);
            // The cast drops the fraction, so row 3 adds 3 for n and 1 for its 1.5. The _Ref scan
            // converts in the same way, which makes both sides do equal arithmetic.
            sum += int64_t(cursorFieldDoubleValueGetter(r, 0));
            RuntimeUnlockObject(n);
            RuntimeUnlockObject(s);
            RuntimeUnlockObject(r);
        }
        RuntimeUnlockObject(rs);
        // Both totals go into one value that the compiler must produce, so neither the number
        // reads nor the text reads can be dropped.
        benchmark::DoNotOptimize(sum + int64_t(bytes));
    }
    databaseClose(db);
    RuntimeUnlockObject(db);
}
BENCHMARK(BM_RecordSetScan_Ours)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same scan with the three fields taken once: a field reads whatever row
// its RecordSet is on, so this measures the value path alone.
void BM_RecordSetScanHeldFields_Ours(benchmark::State& state)
{
    SetUpClasses();
    RuntimeObject* db = SqliteEngineOpen(RowsFile(int(state.range(0))).c_str(), 0);
    const string sql = Text(kScan);
    for (auto _ : state) {
        RuntimeObject* rs = databaseSQLSelect(db, sql.Storage());
        // The fields are fetched before the row loop and released after it, ahead of the RecordSet
        // they read from.
        RuntimeObject* n = cursorGetFieldByIndex(rs, 1);
        RuntimeObject* s = cursorGetFieldByIndex(rs, 2);
        RuntimeObject* r = cursorGetFieldByIndex(rs, 3);
        int64_t sum = 0;
        size_t bytes = 0;
        for (; !cursorEOFGetter(rs, 0); cursorMoveNext(rs)) {
            sum += cursorFieldIntegerValueGetter(n, 0);
            stringStorage* text = cursorFieldStringValueGetter(s, 0);
            bytes += text ? text->length : 0;
            RuntimeUnlockString(text);
            sum += int64_t(cursorFieldDoubleValueGetter(r, 0));
        }
        RuntimeUnlockObject(n);
        RuntimeUnlockObject(s);
        RuntimeUnlockObject(r);
        RuntimeUnlockObject(rs);
        benchmark::DoNotOptimize(sum + int64_t(bytes));
    }
    databaseClose(db);
    RuntimeUnlockObject(db);
}
BENCHMARK(BM_RecordSetScanHeldFields_Ours)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same scan straight over SQLite: the text copied into a string of its own.
void BM_RecordSetScan_Ref(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(RowsFile(int(state.range(0))).c_str(), &db, kOpenFlags, nullptr);
    // Runs the same settings as the engine does, so that the two sides do not differ in how the
    // connection is set up.
    sqlite3_exec(db, kSqliteConnectionSettings, nullptr, nullptr, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        // The statement is prepared in every pass, since our side also starts each pass from the
        // SQL text.
        sqlite3_prepare_v2(db, kScan, -1, &statement, nullptr);
        int64_t sum = 0;
        size_t bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            sum += sqlite3_column_int(statement, 0);
            const unsigned char* text = sqlite3_column_text(statement, 1);
            // The text is fetched before its byte count, so the count is that of the UTF-8 form.
            // SQLite's pointer is good only until the next step or finalize, so keeping the text
            // takes a copy.
            std::string copy(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(statement, 1)));
            bytes += copy.size();
            // Exposing the copy's data keeps the compiler from removing the copy and using the
            // length alone.
            benchmark::DoNotOptimize(copy.data());
            sum += int64_t(sqlite3_column_double(statement, 2));
        }
        // Every statement has to be finalized before sqlite3_close, which otherwise refuses to
        // close the connection.
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(sum + int64_t(bytes));
    }
    sqlite3_close(db);
}
BENCHMARK(BM_RecordSetScan_Ref)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Repeats the plain scan under a second name, so the held-fields benchmark has a _Ref row of its
// own to stand beside.
void BM_RecordSetScanHeldFields_Ref(benchmark::State& state) { BM_RecordSetScan_Ref(state); }
BENCHMARK(BM_RecordSetScanHeldFields_Ref)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// ---- InsertRecord of n rows in one transaction

void BM_InsertRecord_Ours(benchmark::State& state)
{
    SetUpClasses();
    const std::string path = ScratchPath("insert.sqlite");
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass starts without a file, so CREATE TABLE succeeds and rows from earlier passes
        // do not pile up. Removing the file, opening it and creating the table are not timed.
        unlink(path.c_str());
        RuntimeObject* db = SqliteEngineOpen(path.c_str(), 0);
        databaseSQLExecute(db, Text("CREATE TABLE t (n INTEGER, s TEXT, r REAL)").Storage());
        // The names and the text value are made once, so the loop does not measure building
        // strings.
        const string table = Text("t"), n = Text("n"), s = Text("s"), r = Text("r"), value = Text("some text");
        state.ResumeTiming();
        // Without an open transaction SQLite would commit every insert by itself, and the commits
        // would outweigh the work being compared.
        databaseSQLExecute(db, Text("BEGIN").Storage());
        for (int64_t i = 0; i < state.range(0); ++i) {
            // Each row gets a new record, filled column by column and released after its insert,
            // so the cost of the record is counted as well.
            RuntimeObject* record = CreateInstance(DatabaseRecordClass());
            setDatabaseRecordIntegerColumn(record, n.Storage(), int32_t(i));
            setDatabaseRecordColumn(record, s.Storage(), value.Storage());
            setDatabaseRecordDoubleColumn(record, r.Storage(), double(i) * 0.5);
            databaseInsertRecord(db, table.Storage(), record);
            RuntimeUnlockObject(record);
        }
        // The commit comes before the clock stops, so writing the transaction out is part of the
        // result, as it is with COMMIT in the _Ref version.
        databaseCommit(db);
        state.PauseTiming();
        databaseClose(db);
        RuntimeUnlockObject(db);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertRecord_Ours)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Prepared inserts with bound values, the statement prepared once per row as
// the record's columns decide it.
void BM_InsertRecord_Ref(benchmark::State& state)
{
    const std::string path = ScratchPath("insert.sqlite");
    for (auto _ : state) {
        state.PauseTiming();
        unlink(path.c_str());
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, kOpenFlags, nullptr);
        sqlite3_exec(db, kSqliteConnectionSettings, nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE t (n INTEGER, s TEXT, r REAL)", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int64_t i = 0; i < state.range(0); ++i) {
            sqlite3_stmt* statement = nullptr;
            // The parameters follow the column list, not the order in the table: ?1 is r, ?2 is s
            // and ?3 is n. The binds below have to keep to that order.
            sqlite3_prepare_v2(db, "INSERT INTO \"t\" (\"r\", \"s\", \"n\") VALUES (?1, ?2, ?3)", -1, &statement, nullptr);
            const std::string text = std::to_string(double(i) * 0.5);
            sqlite3_bind_double(statement, 1, double(i) * 0.5);
            // 9 is the length of "some text" in bytes. SQLITE_TRANSIENT makes SQLite take a copy
            // of the text while binding it.
            sqlite3_bind_text(statement, 2, "some text", 9, SQLITE_TRANSIENT);
            sqlite3_bind_int64(statement, 3, i);
            sqlite3_step(statement);
            sqlite3_finalize(statement);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertRecord_Ref)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// ---- ScrollableCursor: loaded from a RecordSet, then every row read by number

void BM_ScrollableCursor_Ours(benchmark::State& state)
{
    SetUpClasses();
    RuntimeObject* db = SqliteEngineOpen(RowsFile(int(state.range(0))).c_str(), 0);
    const string sql = Text(kScan);
    for (auto _ : state) {
        RuntimeObject* rs = databaseSQLSelect(db, sql.Storage());
        RuntimeObject* cursor = CreateInstance(ScrollableCursorClass());
        scrollableCursorConstructor(cursor, rs);
        // Our reference to the RecordSet is given back as soon as the cursor is constructed, and
        // all reading from here on goes through the cursor.
        RuntimeUnlockObject(rs);
        size_t bytes = 0;
        const int32_t count = scrollableCursorGetCount(cursor);
        // Row numbers run from 1 to count inclusive, so a count of 0 reads nothing.
        for (int32_t v = 1; v <= count; ++v) {
            RuntimeObject* row = scrollableCursorGetRow(cursor, v);
            stringStorage* text = getDatabaseRecordIndString(row, 2);
            bytes += text ? text->length : 0;
            RuntimeUnlockString(text);
            RuntimeUnlockObject(row);
        }
        // The cursor is released inside the timed loop, just as the vector of rows in the _Ref
        // version is destroyed at the end of each pass.
        RuntimeUnlockObject(cursor);
        benchmark::DoNotOptimize(bytes);
    }
    databaseClose(db);
    RuntimeUnlockObject(db);
}
BENCHMARK(BM_ScrollableCursor_Ours)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Every row's values rendered as text into a vector, then read by index.
void BM_ScrollableCursor_Ref(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(RowsFile(int(state.range(0))).c_str(), &db, kOpenFlags, nullptr);
    sqlite3_exec(db, kSqliteConnectionSettings, nullptr, nullptr, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, kScan, -1, &statement, nullptr);
        std::vector<std::vector<std::string>> rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<std::string> row;
            // Asking for text makes SQLite convert the numeric columns, so row 3 is stored as "3",
            // "row number 3" and "1.5".
            for (int c = 0; c < 3; ++c)
                row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                 size_t(sqlite3_column_bytes(statement, c)));
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
        size_t bytes = 0;
        for (size_t v = 0; v < rows.size(); ++v) {
            // All three texts are copied although only s is read, because our side too obtains a
            // whole row before reading one column of it.
            std::vector<std::string> copy = rows[v];
            bytes += copy[1].size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_ScrollableCursor_Ref)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

// The scratch files go when main has returned, through the destructor of gCleanup; a run that is
// killed leaves them in /tmp.
BENCHMARK_MAIN();
