// The GROUP BY and aggregate cursor: one row per group of its source, a
// group being a run of rows whose group-column values are equal in the
// ORDER BY order (so 2 and 2.0 group together, NULL apart from ''). Plain
// columns take the group's first row. Moving back restarts the source
// (MoveFirst, a fresh run of it) and steps to the group wanted.
//
// Grouping can also be done in one pass over the unsorted source, with the
// groups kept in a hash table and put in order at the end; it is used only
// where its rows are those of the sorted path bit for bit (see
// BuildHashedAggregateCursor).
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <unordered_map>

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
    // The groups computed in advance, in order, when the source was grouped in one pass.
    bool precomputed = false;
    std::vector<std::vector<Result>> ready;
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

// The results of the current group.
std::vector<Result>& Row(State& s) { return s.precomputed ? s.ready[size_t(s.group)] : s.columns; }

// Computes the next group; false when the source has no more rows.
bool NextGroup(State& s)
{
    if (s.precomputed) {
        if (s.group + 1 >= int64_t(s.ready.size())) {
            s.atEnd = true;  // the group stays the last one, as in the sorted path
            return false;
        }
        ++s.group;
        s.atEnd = false;
        return true;
    }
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
    if (s->atEnd || i < 0 || size_t(i) >= s->columns.size() || s->group < 0) return;
    Result& r = Row(*s)[size_t(i)];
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

bool gOnePassAllowed = true;
int64_t gOnePassCount = 0;

// One pass of grouping over the unsorted source. It gives what the sorted
// path gives only under conditions it checks as it goes; Fail() marks that
// one of them does not hold.
struct Tally {
    double magnitude = 0.0;    // the sum of the absolute values added
    double limit = INFINITY;   // 2^(52 + the lowest bit of the values added)
    int32_t lowBit = INT_MAX;
};

struct HashedGroup {
    OwnedValue key;                // the group column's first value
    std::vector<Result> results;
    std::vector<Tally> tallies;
};

// The exponent of the lowest set bit of a finite non-zero double: x is a whole multiple of 2^that.
int32_t LowBit(double x)
{
    uint64_t bits;
    std::memcpy(&bits, &x, 8);
    const int32_t biased = int32_t((bits >> 52) & 0x7FF);
    uint64_t mantissa = bits & ((uint64_t(1) << 52) - 1);
    int32_t exponent = -1074;
    if (biased) {
        mantissa |= uint64_t(1) << 52;
        exponent = biased - 1075;
    }
    return exponent + __builtin_ctzll(mantissa);
}

// A value of the source's current row as the sorted rows would hand it out
// (the engine's strings as texts), into out; false for no value.
void ReadValue(DatabaseCursorObject* src, int32_t column, int32_t& type, std::string& out)
{
    EngineValue v(src, column, kDBTypeNative);
    type = kDBTypeNull;
    out.clear();
    if (!v.Present()) return;
    type = v.Type();
    if (type == kDBTypeString) {
        type = kDBTypeText;
        if (const auto* text = static_cast<const stringStorage*>(v.Data()))
            out.assign(reinterpret_cast<const char*>(text->buffer + 1), text->length);
    } else if (v.Data() && v.Length() > 0) {
        out.assign(static_cast<const char*>(v.Data()), size_t(v.Length()));
    }
}

bool SameValue(const OwnedValue& kept, int32_t type, const std::string& bytes)
{
    return kept.type == type && kept.bytes == bytes;
}

} // namespace

RuntimeObject* BuildHashedAggregateCursor(RuntimeObject* source, const std::vector<AggregateColumn>& columns,
                                          int32_t groupColumn, bool descending, const std::vector<int32_t>& sameAs)
{
    if (!gOnePassAllowed) return nullptr;
    DatabaseCursorObject* src = CursorFields(source);
    auto root = [&](int32_t c) { return size_t(c) < sameAs.size() && sameAs[size_t(c)] >= 0 ? sameAs[size_t(c)] : c; };
    std::vector<HashedGroup> groups;
    std::unordered_map<std::string, uint32_t> index;
    // The memory held, against the sort's budget: the values kept and a share per group.
    const int64_t budget = OrderedCursorBudget();
    int64_t held = 0;
    std::string hashKey, keyBytes, bytes;
    int32_t keyType = kDBTypeNull;
    for (; !cursorEOFGetter(source, 0) && src->cursor; cursorMoveNext(source)) {
        ReadValue(src, groupColumn, keyType, keyBytes);
        // The group's identity: equal in the sort's order is equal here.
        uint8_t keyClass = 0;
        uint64_t orderKey = 0;
        if (!OrderKey(keyType, keyBytes.data(), keyBytes.size(), keyClass, orderKey)) return nullptr;  // NaN
        hashKey.assign(1, char(keyClass));
        if (keyClass == 1) hashKey += keyBytes;
        else hashKey.append(reinterpret_cast<const char*>(&orderKey), 8);
        auto [at, made] = index.try_emplace(hashKey, uint32_t(groups.size()));
        if (made) {
            HashedGroup g;
            g.key = OwnedValue{keyType, keyBytes};
            for (const AggregateColumn& c : columns) {
                Result r;
                r.function = c.function;
                g.results.push_back(r);
            }
            g.tallies.resize(columns.size());
            groups.push_back(std::move(g));
            held += 64 + int64_t(hashKey.size() + keyBytes.size() + columns.size() * (sizeof(Result) + sizeof(Tally)));
            if (held > budget) return nullptr;
        }
        HashedGroup& g = groups[at->second];
        for (size_t i = 0; i < columns.size(); ++i) {
            Result& r = g.results[i];
            ++r.count;
            if (r.function == kFnCount) continue;
            if (r.function == kFnNone) {
                // The group's first row gives the value: every row must give the same one.
                int32_t type;
                const std::string* value = &keyBytes;
                if (root(int32_t(i)) == root(groupColumn)) {
                    type = keyType;
                } else {
                    ReadValue(src, int32_t(i), type, bytes);
                    value = &bytes;
                }
                if (r.count == 1) {
                    r.plain = OwnedValue{type, *value};
                    held += int64_t(value->size());
                    if (held > budget) return nullptr;
                } else if (!SameValue(r.plain, type, *value)) {
                    return nullptr;
                }
                continue;
            }
            EngineValue v(src, int32_t(i), kDBTypeNative);
            double x = 0;
            if (!v.Present() || !NumericValue(v.Type(), v.Data(), size_t(v.Length()), x)) continue;
            ++r.numeric;
            if (r.function == kFnSum || r.function == kFnAvg) {
                // Added in another order than the sorted path's, the sum is the same only
                // when every partial sum is exact: all of them are whole multiples of the
                // lowest bit, which the magnitudes keep within 53 bits (2^52, a margin
                // for the rounding of the magnitude itself).
                if (!std::isfinite(x)) return nullptr;
                r.value += x;
                if (x != 0) {
                    Tally& t = g.tallies[i];
                    t.magnitude += std::fabs(x);
                    const int32_t low = LowBit(x);
                    if (low < t.lowBit) {
                        t.lowBit = low;
                        t.limit = std::ldexp(1.0, 52 + low);
                    }
                    if (!(t.magnitude <= t.limit)) return nullptr;
                }
            } else {
                // Min and max pick the same value in any order, but for NaN and zeros of both signs.
                if (std::isnan(x) || (x == 0 && std::signbit(x))) return nullptr;
                if (r.numeric == 1 || (r.function == kFnMin ? x < r.value : x > r.value)) r.value = x;
            }
        }
    }
    for (HashedGroup& g : groups)
        for (Result& r : g.results) {
            r.countOut = r.count;
            r.valueOut = r.function == kFnAvg ? (r.numeric ? r.value / r.numeric : 0.0) : r.value;
        }
    // The groups in the sorted path's order: by their keys, which all differ.
    std::vector<uint32_t> order(groups.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = uint32_t(i);
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        const int c = CompareValues(groups[a].key, groups[b].key);
        return descending ? c > 0 : c < 0;
    });

    static OMBRdbCursorDefinition sDefinition = MakeDefinition();
    auto* s = new State;
    for (const AggregateColumn& c : columns) {
        Result r;
        r.function = c.function;
        s->columns.push_back(r);
    }
    s->groupColumn = groupColumn;
    s->precomputed = true;
    s->ready.reserve(groups.size());
    for (uint32_t g : order) s->ready.push_back(std::move(groups[g].results));
    ++gOnePassCount;
    return OMBRdbCursorFromDBCursor(s, &sDefinition);
}

void SetOnePassGrouping(bool allowed) { gOnePassAllowed = allowed; }
int64_t OnePassGroupings() { return gOnePassCount; }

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
