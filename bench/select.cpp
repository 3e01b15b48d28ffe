// The built-in SELECT engine over the SQLite engine's table cursors beside
// SQLite running the same query itself: scan and filter, a two-table join
// on an indexed column, ORDER BY on text and on numbers, GROUP BY with
// count, sum and avg. Both read every value of every result row as text,
// on the same database file, over connections set up alike.
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "db/DatabaseClasses.h"
#include "examples/sqlite_engine/SqliteEngine.h"
#include "tests/db/DatabaseClassesForTests.h"
#include "tests/values/CompiledClasses.h"
#include "text/StringStorage.h"

namespace {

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

std::string ScratchPath(int n) { return "/tmp/ombrix-bench-select-" + std::to_string(getpid()) + "-" + std::to_string(n); }

// n rows of big (n, s, r, k) with an index on k, and 1000 keys.
const std::string& File(int n)
{
    static std::map<int, std::string> files;
    auto [at, made] = files.try_emplace(n, ScratchPath(n));
    if (made) {
        unlink(at->second.c_str());
        sqlite3* db = nullptr;
        sqlite3_open(at->second.c_str(), &db);
        const std::string sql =
            "CREATE TABLE big (n INTEGER, s TEXT, r REAL, k INTEGER);"
            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " + std::to_string(n) +
            ") INSERT INTO big SELECT i, 'row ' || ((i * 7919) % " + std::to_string(n) +
            "), ((i * 104729) % 1000) * 0.5, i % 1000 FROM c;"
            "CREATE INDEX big_k ON big (k);"
            "CREATE TABLE keys (id INTEGER PRIMARY KEY, label TEXT);"
            "WITH RECURSIVE c(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM c WHERE i < 999) "
            "INSERT INTO keys SELECT i, 'key ' || i FROM c;";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    return at->second;
}

struct Cleanup {
    ~Cleanup()
    {
        for (int n : {100000, 1000000}) unlink(ScratchPath(n).c_str());
    }
} gCleanup;

const char* const kQueries[] = {
    "SELECT n, s FROM big WHERE r > 250",
    "SELECT label, n FROM keys, big WHERE k = id",
    "SELECT n, s FROM big ORDER BY s",
    "SELECT n, r FROM big ORDER BY r DESC",
    "SELECT k, count(*), sum(r), avg(n) FROM big GROUP BY k",
    "SELECT label, n FROM keys, big WHERE k = id",
};
// What SQLite runs for the same rows in the engine's order (the engine's text order is
// byte order for these ASCII texts; the whole-row tie-break written out).
const char* const kReference[] = {
    "SELECT n, s FROM big WHERE r > 250",
    "SELECT label, n FROM keys, big WHERE k = id",
    "SELECT n, s FROM big ORDER BY s, n",
    "SELECT n, r FROM big ORDER BY r DESC, n",
    "SELECT k, count(*), total(r), avg(n) FROM big GROUP BY k ORDER BY k",
    // The join once more, SQLite held to the engine's row order (the first
    // table outermost) where row 1 lets it pick its own plan.
    "SELECT label, n FROM keys CROSS JOIN big WHERE k = id",
};

void BM_Select_Ours(benchmark::State& state)
{
    SetUpClasses();
    RuntimeObject* db = SqliteEngineOpen(File(int(state.range(1))).c_str(), kSqliteNoSelect);
    const string sql(kQueries[state.range(0)]);
    for (auto _ : state) {
        RuntimeObject* rs = databaseSQLSelect(db, sql.Storage());
        size_t bytes = 0;
        const int32_t columns = cursorFieldCount(rs, 0);
        for (; rs && !cursorEOFGetter(rs, 0); cursorMoveNext(rs)) {
            for (int32_t i = 1; i <= columns; ++i) {
                RuntimeObject* field = cursorGetFieldByIndex(rs, i);
                stringStorage* text = cursorFieldStringValueGetter(field, 0);
                bytes += text ? text->length : 0;
                RuntimeUnlockString(text);
                RuntimeUnlockObject(field);
            }
        }
        RuntimeUnlockObject(rs);
        benchmark::DoNotOptimize(bytes);
    }
    databaseClose(db);
    RuntimeUnlockObject(db);
}

void BM_Select_Ref(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(File(int(state.range(1))).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The connection set up as the engine sets up its own.
    sqlite3_exec(db, kSqliteConnectionSettings, nullptr, nullptr, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, kReference[state.range(0)], -1, &s, nullptr);
        size_t bytes = 0;
        const int columns = sqlite3_column_count(s);
        while (sqlite3_step(s) == SQLITE_ROW)
            for (int i = 0; i < columns; ++i) {
                sqlite3_column_text(s, i);
                bytes += size_t(sqlite3_column_bytes(s, i));
            }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_close(db);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int n : {100000, 1000000})
        for (int q = 0; q < 6; ++q) b->Args({q, n});
    b->Unit(benchmark::kMillisecond)->Iterations(2);
}

} // namespace

BENCHMARK(BM_Select_Ours)->Apply(Sizes);
BENCHMARK(BM_Select_Ref)->Apply(Sizes);

BENCHMARK_MAIN();
