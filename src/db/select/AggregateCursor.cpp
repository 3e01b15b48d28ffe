// The GROUP BY and aggregate cursor: one row per group of its source, a
// group being a run of rows whose group-column values are equal in the
// ORDER BY order (so 2 and 2.0 group together, NULL apart from ''). Plain
// columns take the group's first row. Moving back restarts the source
// (MoveFirst, a fresh run of it) and steps to the group wanted.
#include <algorithm>

#include "db/DatabaseClasses.h"
#include "db/FieldValues.h"
#include "db/select/SelectCursors.h"
#include "db/select/SelectValues.h"

namespace select_engine {
namespace {

struct Result {
    int32_t function = kFnNone;
    OwnedValue plain;           // plain columns: the group's first value
    int32_t count = 0;          // rows of the group
    int32_t numeric = 0;        // numeric values seen
    double value = 0.0;
    int32_t countOut = 0;       // what column value hands out
    double valueOut = 0.0;
};

struct State {
    RuntimeObject* source = nullptr;  // held
    std::vector<Result> columns;
    int32_t groupColumn = -1;
    bool emptyGivesRow = false;  // count(*) and friends without grouping: one row over no rows
    bool atEnd = true;
    int64_t group = -1;  // 0-based index of the current group
};

State* Of(dbCursor c) { return static_cast<State*>(c); }

bool SourceAtEnd(State& s) { return !s.source || cursorEOFGetter(s.source, 0) || !CursorFields(s.source)->cursor; }

// Whether the source's value of the column equals the group's key in the
// sort's order, read in place.
bool SameGroup(const OwnedValue& key, DatabaseCursorObject* src, int32_t column)
{
    EngineValue v(src, column, kDBTypeNative);
    if (!v.Present()) return CompareValues(key.type, key.bytes.data(), key.bytes.size(), kDBTypeNull, nullptr, 0) == 0;
    if (v.Type() == kDBTypeString) return CompareValues(key, TakeValue(src, column)) == 0;
    return CompareValues(key.type, key.bytes.data(), key.bytes.size(), v.Type(), v.Data(), size_t(v.Length())) == 0;
}

// Computes the next group; false when the source has no more rows.
bool NextGroup(State& s)
{
    DatabaseCursorObject* src = s.source ? CursorFields(s.source) : nullptr;
    const bool first = s.group < 0;
    for (Result& r : s.columns) {
        r.plain = OwnedValue{};
        r.count = r.numeric = 0;
        r.value = 0.0;
    }
    if (SourceAtEnd(s)) {
        if (!(first && s.emptyGivesRow)) {
            s.atEnd = true;
            return false;
        }
        for (Result& r : s.columns) r.countOut = 0, r.valueOut = 0.0;
        s.atEnd = false;
        s.group = 0;
        return true;
    }
    for (size_t i = 0; i < s.columns.size(); ++i)
        if (s.columns[i].function == kFnNone) s.columns[i].plain = TakeValue(src, int32_t(i));
    OwnedValue key;
    bool keyed = false;
    while (!SourceAtEnd(s)) {
        if (s.groupColumn >= 0) {
            if (!keyed) {
                key = TakeValue(src, s.groupColumn);
                keyed = true;
            } else if (!SameGroup(key, src, s.groupColumn)) {
                break;
            }
        }
        for (size_t i = 0; i < s.columns.size(); ++i) {
            Result& r = s.columns[i];
            if (r.function == kFnNone) continue;
            ++r.count;
            if (r.function == kFnCount) continue;
            // The value read in place: only its number is wanted.
            EngineValue v(src, int32_t(i), kDBTypeNative);
            double x = 0;
            if (!v.Present() || !NumericValue(v.Type(), v.Data(), size_t(v.Length()), x)) continue;
            ++r.numeric;
            switch (r.function) {
            case kFnSum: case kFnAvg: r.value += x; break;
            case kFnMin: if (r.numeric == 1 || x < r.value) r.value = x; break;
            case kFnMax: if (r.numeric == 1 || x > r.value) r.value = x; break;
            default: break;
            }
        }
        cursorMoveNext(s.source);
    }
    for (Result& r : s.columns) {
        r.countOut = r.count;
        r.valueOut = r.function == kFnAvg ? (r.numeric ? r.value / r.numeric : 0.0) : r.value;
    }
    s.atEnd = false;
    ++s.group;
    return true;
}

void Restart(State& s)
{
    if (s.source) CursorMoveFirst(s.source);
    s.group = -1;
    s.atEnd = false;
}

// Steps from a fresh start to the group of that index (or as far as there are).
void SeekGroup(State& s, int64_t target)
{
    Restart(s);
    while (NextGroup(s) && s.group < target) {
    }
}

extern "C" {

void AgClose(dbCursor c)
{
    State* s = Of(c);
    RuntimeUnlockObject(s->source);
    delete s;
}
int32_t AgColumnCount(dbCursor c) { return int32_t(Of(c)->columns.size()); }
stringStorage* AgColumnName(dbCursor, int32_t) { return nullptr; }
void AgColumnValue(dbCursor c, int32_t i, void** data, uint8_t* type, int32_t* length)
{
    State* s = Of(c);
    *type = 0;
    if (s->atEnd || i < 0 || size_t(i) >= s->columns.size()) return;
    Result& r = s->columns[size_t(i)];
    if (r.function == kFnNone) {
        *type = uint8_t(r.plain.type);
        *data = r.plain.bytes.data();
        *length = int32_t(r.plain.bytes.size());
    } else if (r.function == kFnCount) {
        *type = kDBTypeLong;
        *data = &r.countOut;
        *length = 4;
    } else {
        *type = kDBTypeDouble;
        *data = &r.valueOut;
        *length = 8;
    }
}
int32_t AgNextRow(dbCursor c) { return NextGroup(*Of(c)) ? 1 : 0; }
void AgFirstRow(dbCursor c) { SeekGroup(*Of(c), 0); }
void AgPrevRow(dbCursor c)
{
    State* s = Of(c);
    SeekGroup(*s, s->atEnd ? s->group : std::max<int64_t>(s->group - 1, 0));
}
void AgLastRow(dbCursor c)
{
    State* s = Of(c);
    Restart(*s);
    int64_t count = 0;
    while (NextGroup(*s)) ++count;
    SeekGroup(*s, count - 1);
}
uint8_t AgIsEOF(dbCursor c) { return Of(c)->atEnd ? 1 : 0; }

} // extern "C"

OMBRdbCursorDefinition MakeDefinition()
{
    OMBRdbCursorDefinition d{};
    d.version = 4;
    d.close = AgClose;
    d.columnCount = AgColumnCount;
    d.columnName = AgColumnName;
    d.columnValue = AgColumnValue;
    d.nextRow = AgNextRow;
    d.prevRow = AgPrevRow;
    d.firstRow = AgFirstRow;
    d.lastRow = AgLastRow;
    d.isEOF = AgIsEOF;
    return d;
}

} // namespace

RuntimeObject* BuildAggregateCursor(RuntimeObject* source, const std::vector<AggregateColumn>& columns,
                                    int32_t groupColumn, bool grouped, std::string, DatabaseObject*)
{
    static OMBRdbCursorDefinition sDefinition = MakeDefinition();
    auto* s = new State;
    s->source = source;
    RuntimeLockObject(source);
    for (const AggregateColumn& c : columns) {
        Result r;
        r.function = c.function;
        s->columns.push_back(r);
    }
    s->groupColumn = groupColumn;
    s->emptyGivesRow = !grouped && groupColumn < 0;
    return OMBRdbCursorFromDBCursor(s, &sDefinition);
}

} // namespace select_engine
