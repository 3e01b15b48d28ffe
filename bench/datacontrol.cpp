// The data control over the SQLite engine beside SQLite's C API doing the
// same job. MoveNext through every row with three bound controls (two
// labels and a check box) against sqlite3_step with the three column reads
// and the same setter calls; RecordCount of an engine without a row count,
// which the navigator learns by stepping the query to its end (the cost is
// the algorithm's), against SELECT count(*); the write-back of every row,
// each edited and left, inside one transaction against prepared UPDATEs in
// one transaction. Sizes 10^4 and 10^6 show the growth of the moves.
#include <benchmark/benchmark.h>

#include <ombrix/buttons.h>
#include <ombrix/database.h>
#include <ombrix/datacontrol.h>
#include <ombrix/passivecontrols.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "controls/buttons/ButtonControls.h"
#include "controls/datacontrol/DataControl.h"
#include "controls/labels/StaticText.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "examples/sqlite_engine/SqliteEngine.h"
#include "tests/db/DatabaseClassesForTests.h"
#include "tests/values/CompiledClasses.h"
#include "text/StringStorage.h"
#include "text/TextClasses.h"
#include "windows/controls/RectControl.h"

namespace {

string Text(const std::string& text) { return string::Adopt(NewStringStorage(text.data(), text.size(), kEncodingUTF8)); }

// The process id keeps two runs at the same time apart, and the same name gives the same path
// throughout one process. Cleanup relies on that to rebuild the paths at exit.
std::string ScratchPath(const std::string& name) { return "/tmp/ombrix-bench-" + std::to_string(getpid()) + "-" + name; }

struct Classes {
    RuntimeClass *data, *label, *check;
};

// The static's initialiser runs once, on the first call. Inside it the registrations come before
// the lookups, and the first four lookups drop their results, being made only for their effect.
const Classes& SetUpClasses()
{
    static const Classes classes = [] {
        valuetest::MakeExceptionClasses();
        valuetest::RegisterValueClasses();
        dbtest::MakeDatabaseClasses();
        PluginLookupObjectDefinition(ObjectClass());
        PluginLookupObjectDefinition(TextEncodingClass());
        PluginLookupObjectDefinition(ControlClass());
        PluginLookupObjectDefinition(RectControlClass());
        return Classes{PluginLookupObjectDefinition(DataControlClass()), PluginLookupObjectDefinition(StaticTextClass()),
                       PluginLookupObjectDefinition(CheckBoxClass())};
    }();
    return classes;
}

// A file of n people (id, name, city, member), made once per size.
const std::string& PeopleFile(int n)
{
    // Entries of a std::map do not move when others are added, so the references returned stay
    // good while further sizes are made.
    static std::map<int, std::string> files;
    // try_emplace sets made only when n has no entry yet, so a size asked for again skips the SQL
    // and returns the stored path.
    auto [at, made] = files.try_emplace(n, ScratchPath("people" + std::to_string(n) + ".sqlite"));
    if (made) {
        // A file left under the same path by an earlier process would make CREATE TABLE fail, so
        // it goes first. With no such file, unlink just returns an error that nobody reads.
        unlink(at->second.c_str());
        sqlite3* db = nullptr;
        sqlite3_open(at->second.c_str(), &db);
        // The recursive query counts from 1 to n, so the ids have no gaps, which the UPDATE by
        // rowid in BM_WriteBackEdits_Ref needs. Row 98, for example, is 'person 98', 'city 1' (98
        // % 97) and member 0. The member column has TEXT affinity, so it holds '0' or '1' as text.
        const std::string sql =
            "CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, city TEXT, member TEXT);"
            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < " +
            std::to_string(n) + ") INSERT INTO people SELECT i, 'person ' || i, 'city ' || (i % 97), i % 2 FROM c;";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    return at->second;
}

// Removes the scratch files when static objects are destroyed at normal exit; a killed process
// leaves them behind. The paths are built anew because PeopleFile's map, constructed later than
// gCleanup, is already destroyed by then. The sizes listed here must match those passed to
// PeopleFile, or a new size stays on disk.
struct Cleanup {
    ~Cleanup()
    {
        for (int n : {10000, 1000000}) unlink(ScratchPath("people" + std::to_string(n) + ".sqlite").c_str());
        unlink(ScratchPath("edits.sqlite").c_str());
    }
} gCleanup;

// The column order matters to BM_MoveNextBound_Ref, which reads name, city and member as columns
// 1, 2 and 3.
const char kQuery[] = "SELECT id, name, city, member FROM people";

// The temporary string lives until the end of the full expression, so its storage is valid for the
// whole of the setter's call.
void SetString(void (*setter)(RuntimeObject*, intptr_t, stringStorage*), RuntimeObject* o, const char* text)
{
    setter(o, 0, Text(text).Storage());
}

// A data control with its drawn pane over the Database, and two labels and
// a check box bound to it, as their panes bind them.
struct Navigator {
    // The control and its pane are linked by hand in both directions, and the pane's database,
    // table name and query are filled in directly beside the control's own properties. A change to
    // the query or the table has to be made in both places.
    explicit Navigator(RuntimeObject* database)
    {
        const Classes& c = SetUpClasses();
        control = RuntimeNewObject(c.data);
        d = reinterpret_cast<RuntimeDataControl*>(control);
        name = RuntimeNewObject(c.label);
        city = RuntimeNewObject(c.label);
        member = RuntimeNewObject(c.check);
        SetString(StaticTextDataFieldSetter, name, "name");
        SetString(StaticTextDataFieldSetter, city, "city");
        SetString(CheckBoxDataFieldSetter, member, "member");
        DataControlDBSetter(control, 0, database);
        SetString(DataControlTableNameSetter, control, "people");
        SetString(DataControlQuerySetter, control, kQuery);
        pane = new DataControl(nullptr, nullptr, 0, Rect{0, 0, 20, 200});
        d->control.mImp = pane;
        pane->mDataControl = d;
        pane->mDatabase = database;
        pane->mTableName = Text("people");
        pane->mSQLQuery = Text(kQuery);
        AddBindControl(d, reinterpret_cast<RuntimeControl*>(member), DataAwareKind::kCheckBox);
        AddBindControl(d, reinterpret_cast<RuntimeControl*>(city), DataAwareKind::kStaticText);
        AddBindControl(d, reinterpret_cast<RuntimeControl*>(name), DataAwareKind::kStaticText);
    }
    // The control's pointer to the pane is cleared before the pane is deleted, so that neither
    // ClearBindList nor the final unlocks can meet a dangling pointer. The database is not
    // unlocked here: whoever opened it does that.
    ~Navigator()
    {
        d->control.mImp = nullptr;
        delete pane;
        ClearBindList(d);
        for (RuntimeObject* o : {name, city, member, control}) RuntimeUnlockObject(o);
    }
    // The benchmarks call this inside the timed loop, so running the query and showing the first
    // row count towards each pass, as the prepare does in the references.
    void Open()
    {
        pane->PopulateCursor();
        pane->ResetButtons();
        pane->HandleRecordChange(0);
    }
    RuntimeObject* control;
    // The same object as control, seen through its own type; it holds no count of its own.
    RuntimeDataControl* d;
    RuntimeObject *name, *city, *member;
    // Owned: made with new in the constructor and deleted in the destructor.
    DataControl* pane;
};

// ---- MoveNext through every row, three bound controls filled at each.

void BM_MoveNextBound_Ours(benchmark::State& state)
{
    // Navigator calls this too, but only after the engine object has been made, so the classes are
    // set up here first.
    SetUpClasses();
    RuntimeObject* db = SqliteEngineOpen(PeopleFile(int(state.range(0))).c_str(), kSqliteForwardCursor);
    Navigator nav(db);
    for (auto _ : state) {
        nav.Open();
        // Starts at 1 because Open has already shown the first row: 10000 rows take 9999 moves.
        int64_t rows = 1;
        // The row count is asked once per pass, in the loop's initialiser, so learning it is part
        // of the time measured. The loop ends only because MoveNext advances mCurrentRow.
        for (int32_t count = nav.pane->GetRowCount(); nav.pane->mCurrentRow < count - 1; ++rows) nav.pane->MoveNext();
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    nav.pane->CloseRecordSet();
    databaseClose(db);
    RuntimeUnlockObject(db);
}

void BM_MoveNextBound_Ref(benchmark::State& state)
{
    const Classes& c = SetUpClasses();
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error rather than a new empty database.
    // PeopleFile has made it by the time the call is entered.
    sqlite3_open_v2(PeopleFile(int(state.range(0))).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, kSqliteConnectionSettings, nullptr, nullptr, nullptr);
    RuntimeObject* name = RuntimeNewObject(c.label);
    RuntimeObject* city = RuntimeNewObject(c.label);
    RuntimeObject* member = RuntimeNewObject(c.check);
    for (auto _ : state) {
        // Prepared and finalised in every pass, to match the query that Open runs anew each time.
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, kQuery, -1, &s, nullptr);
        int64_t rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            auto text = [&](int column) {
                // PeopleFile stores no NULL in these columns, so the text pointer is not null for
                // a row just stepped to.
                return string::FromBytes(sqlite3_column_text(s, column), size_t(sqlite3_column_bytes(s, column)),
                                         kEncodingUTF8);
            };
            staticCaptionSetter(name, 0, text(1).Storage());
            staticCaptionSetter(city, 0, text(2).Storage());
            // SQLite converts the stored text to a number: row 7 holds '1' and sets the box, row 8
            // holds '0' and clears it.
            checkBoxValueSetter(member, 0, sqlite3_column_int(s, 3) != 0);
            ++rows;
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    for (RuntimeObject* o : {name, city, member}) RuntimeUnlockObject(o);
    sqlite3_close(db);
}

// ---- RecordCount of an engine without a row count: stepped to the end.

void BM_RecordCountByStepping_Ours(benchmark::State& state)
{
    SetUpClasses();
    RuntimeObject* db = SqliteEngineOpen(PeopleFile(int(state.range(0))).c_str(), kSqliteForwardCursor);
    Navigator nav(db);
    // The cursor is opened once, outside the timed loop, and no row is shown, so only the counting
    // is measured.
    nav.pane->PopulateCursor();
    for (auto _ : state) {
        nav.pane->mRowCount = 0;  // not learnt yet
        benchmark::DoNotOptimize(nav.pane->GetRowCount());
    }
    nav.pane->CloseRecordSet();
    databaseClose(db);
    RuntimeUnlockObject(db);
}

void BM_RecordCountByStepping_Ref(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(PeopleFile(int(state.range(0))).c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, kSqliteConnectionSettings, nullptr, nullptr, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM (SELECT id, name, city, member FROM people)", -1, &s, nullptr);
        // An aggregate without GROUP BY gives exactly one row, so one step is enough. The column
        // has to be read before the statement is finalised.
        sqlite3_step(s);
        benchmark::DoNotOptimize(sqlite3_column_int(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
}

// ---- The write-back of every row, each edited and left, in one transaction.

constexpr int kEdits = 10000;

// A copy of the people file, so that the edits leave the one the other benchmarks read unchanged.
// Both write-back benchmarks share it; they change names only, so ids 1 to kEdits remain for
// whichever runs second.
const std::string& EditsFile()
{
    static const std::string path = [] {
        const std::string p = ScratchPath("edits.sqlite");
        unlink(p.c_str());
        sqlite3* db = nullptr;
        sqlite3_open(p.c_str(), &db);
        // PeopleFile makes the source first if need be. SELECT * matches columns by position, so
        // this table must list them in the same order as the one there.
        sqlite3_exec(db, ("ATTACH '" + PeopleFile(kEdits) + "' AS source;"
                          "CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, city TEXT, member TEXT);"
                          "INSERT INTO people SELECT * FROM source.people;")
                             .c_str(),
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return p;
    }();
    return path;
}

void BM_WriteBackEdits_Ours(benchmark::State& state)
{
    SetUpClasses();
    RuntimeObject* db = SqliteEngineOpen(EditsFile().c_str(), kSqliteForwardCursor);
    Navigator nav(db);
    // Goes into the text so that, within a run, each pass writes names different from those the
    // pass before left: row 1 gets 'edit 1 0', then 'edit 2 0'.
    int64_t round = 0;
    for (auto _ : state) {
        ++round;
        // The transaction spans the opening, the edits and the closing of the record set; without
        // it each write would be committed by itself, and the commits would swamp the rest.
        databaseSQLExecute(db, Text("BEGIN").Storage());
        nav.Open();
        for (int i = 0; i < kEdits; ++i) {
            const std::string text = "edit " + std::to_string(round) + " " + std::to_string(i);
            staticCaptionSetter(nav.name, 0, Text(text).Storage());
            // One move follows every edit, the last row's included: 10000 calls, where a plain
            // walk makes 9999.
            nav.pane->MoveNext();
        }
        nav.pane->CloseRecordSet();
        databaseSQLExecute(db, Text("COMMIT").Storage());
    }
    state.SetItemsProcessed(state.iterations() * kEdits);
    databaseClose(db);
    RuntimeUnlockObject(db);
}

void BM_WriteBackEdits_Ref(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(EditsFile().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, kSqliteConnectionSettings, nullptr, nullptr, nullptr);
    int64_t round = 0;
    for (auto _ : state) {
        ++round;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* update = nullptr;
        // An INTEGER PRIMARY KEY is an alias of the rowid, so this finds the row by its id,
        // straight from the table's own tree. One prepared statement serves the whole transaction.
        sqlite3_prepare_v2(db, "UPDATE \"people\" SET \"name\" = ?1 WHERE rowid = ?2", -1, &update, nullptr);
        for (int i = 0; i < kEdits; ++i) {
            const std::string text = "edit " + std::to_string(round) + " " + std::to_string(i);
            // SQLITE_TRANSIENT has SQLite copy the bytes, since the binding outlasts text, which
            // is destroyed at the end of each turn.
            sqlite3_bind_text(update, 1, text.data(), int(text.size()), SQLITE_TRANSIENT);
            // The ids start at 1 and i at 0, so i = 0 edits the row with id 1.
            sqlite3_bind_int64(update, 2, i + 1);
            sqlite3_step(update);
            // A statement that has been stepped refuses new bindings until it is reset, so without
            // this the next turn's text and id would not be taken.
            sqlite3_reset(update);
        }
        sqlite3_finalize(update);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kEdits);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_MoveNextBound_Ours)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveNextBound_Ref)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordCountByStepping_Ours)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordCountByStepping_Ref)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);
// No Arg here: the number of rows is fixed by kEdits, which also scales the items processed.
BENCHMARK(BM_WriteBackEdits_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBackEdits_Ref)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
