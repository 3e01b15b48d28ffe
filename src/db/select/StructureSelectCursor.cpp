// The structure-select cursor: the FROM tables walked as nested loops, first
// table outermost. Each table's cursor is opened through the engine's
// openTableCursor with the conditions that concern it, values of earlier
// tables filled in; the engine filters. What the engine cannot be told (a
// comparison of two columns of one table, an OR across tables, whose sides
// the engine reads as true) is checked here on the joined row.
#include <strings.h>

#include <cmath>
#include <cstring>
#include <algorithm>
#include <memory>
#include <utility>

#include "db/DatabaseClasses.h"
#include "db/FieldValues.h"
#include "db/ShutdownContext.h"
#include "db/select/SelectCursors.h"
#include "db/select/SelectValues.h"

namespace select_engine {
namespace {

bool Same(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// A null cursor means the table is closed and the nested loop must open it; names are read again
// at each opening.
struct TableRun {
    RuntimeObject* cursor = nullptr;  // held while open
    std::vector<std::string> names;   // the cursor's column names
};

// The state behind one cursor. runs runs parallel to statement.tables, and bindings to the visible
// columns. rowChecks points at nodes owned by statement.where, so the WHERE tree must not be
// replaced while the state lives.
struct State {
    SelectStatement statement;
    int32_t hiddenCount = 0;
    DatabaseObject* db = nullptr;  // held
    std::vector<TableRun> runs;
    // The table cursor that handed out the last value, kept so that the release goes to the same
    // one.
    DatabaseCursorObject* valueTable = nullptr;
    // The table and field of each visible column, as bound so far (-1: none).
    struct Binding {
        int32_t table = -1;
        int32_t field = -1;
    };
    std::vector<Binding> bindings;
    std::vector<const SelectConstraint*> rowChecks;  // conditions checked on the joined row
    bool atEnd = false;
    int64_t position = -1;  // 0-based index of the current row
};

DatabaseCursorObject* Rs(RuntimeObject* o) { return o ? CursorFields(o) : nullptr; }

// The table (index) a leaf's left or right column belongs to; -1 for none.
int32_t TableOf(const State& s, const std::string& written, const std::string& resolved)
{
    // A written qualifier wins; otherwise the table found by validation counts.
    const std::string& ref = written.empty() ? resolved : written;
    for (size_t i = 0; i < s.statement.tables.size(); ++i)
        if (Same(s.statement.tables[i].reference, ref)) return int32_t(i);
    return -1;
}
int32_t LeftTable(const State& s, const SelectConstraint& c) { return TableOf(s, c.columnTable, c.columnResolved); }
int32_t RightTable(const State& s, const SelectConstraint& c)
{
    // -1 stands for a literal as well as for a column without a table.
    return c.valueIsColumn ? TableOf(s, c.valueTable, c.valueResolved) : -1;
}

// A leaf the engine cannot take: two columns of one table.
bool Unpushable(const State& s, const SelectConstraint& c) { return c.valueIsColumn && LeftTable(s, c) == RightTable(s, c); }

// Whether the subtree's leaves concern more than one table, or hold an unpushable leaf.
bool NeedsRowCheck(const State& s, SelectConstraint* node)
{
    // -2 means no leaf seen yet, distinct from -1, a leaf without a table.
    int32_t seen = -2;
    bool needs = false;
    ForEachLeaf(node, [&](SelectConstraint& leaf) {
        const int32_t l = LeftTable(s, leaf), r = RightTable(s, leaf);
        // "!(needs = true)" sets the flag and returns false, which stops the walk. "a.x = 1 OR a.y
        // = 2" stays with one table and is left to the engine; "a.x = 1 OR b.y = 2" changes table
        // at the second leaf and needs the check.
        if (Unpushable(s, leaf) || (r >= 0 && r != l) || (seen != -2 && seen != l)) return !(needs = true);
        seen = l;
        return true;
    });
    return needs;
}

// The OR nodes and unpushable leaves reached from the root through ANDs.
void CollectRowChecks(State& s)
{
    for (SelectConstraint* node = s.statement.where.get(); node;) {
        if (node->IsLeaf()) {
            if (Unpushable(s, *node)) s.rowChecks.push_back(node);
            return;
        }
        // An OR is taken whole, with the rest of the chain below it: none of its sides must hold
        // alone, so its parts cannot be separate checks.
        if (node->op == kOpOr) {
            if (NeedsRowCheck(s, node)) s.rowChecks.push_back(node);
            return;
        }
        SelectConstraint* left = node->left.get();
        // Other leaves joined by AND need no check here, because LeafFor hands them to the engine
        // when their table is opened.
        if (left && left->IsLeaf() && Unpushable(s, *left)) s.rowChecks.push_back(left);
        node = node->right.get();
    }
}

int32_t FieldOf(const TableRun& run, const std::string& name)
{
    for (size_t i = 0; i < run.names.size(); ++i)
        if (Same(run.names[i], name)) return int32_t(i);
    return -1;
}

// The current value of a table's column as text; false when missing or NULL.
bool CurrentText(State& s, int32_t table, const std::string& column, string& text)
{
    // The value comes from the row the other table stands on, so that table must be open. In the
    // nested loop this holds for the tables before the one being opened.
    if (table < 0 || size_t(table) >= s.runs.size() || !s.runs[size_t(table)].cursor) return false;
    const int32_t field = FieldOf(s.runs[size_t(table)], column);
    if (field < 0) return false;
    EngineValue value(Rs(s.runs[size_t(table)].cursor), field, kDBTypeText);
    if (!value.Present()) return false;
    text = value.Text();
    return true;
}

// The caller receives a hold on the string and has to give it up; for constraint records Dispose
// does this.
stringStorage* Hold(const std::string& text)
{
    string s = string::FromBytes(text.data(), text.size(), kEncodingUTF8);
    return s.ExtractStringStorage();
}
// Works on a copy, as the storage is extracted from the string and the argument is const.
stringStorage* Hold(const string& text) { return string(text).ExtractStringStorage(); }

void Dispose(OMBRcolumnConstraints* node)
{
    // Nested on the right like the WHERE chain: freed in a loop.
    while (node) {
        // The right link is read before the node is deleted. Left sides are leaves, so the
        // recursion below stays shallow.
        OMBRcolumnConstraints* right = node->right;
        if (node->left) Dispose(node->left);
        RuntimeUnlockString(node->column);
        RuntimeUnlockString(node->value);
        delete node;
        node = right;
    }
}

// Takes over the hold on value. The operator is passed separately because the record may need the
// mirrored one instead of the leaf's own.
OMBRcolumnConstraints* Leaf(const SelectConstraint& c, int32_t op, const std::string& column, stringStorage* value)
{
    auto* r = new OMBRcolumnConstraints{};
    r->op = op;
    r->function = c.function;
    r->column = Hold(column);
    r->value = value;
    return r;
}

// Swapping the sides of a comparison mirrors it: a.x < b.y is b.y > a.x as seen from b.
int32_t Turned(int32_t op)
{
    switch (op) {
    case kOpLess: return kOpGreater;
    case kOpGreater: return kOpLess;
    case kOpLessEqual: return kOpGreaterEqual;
    case kOpGreaterEqual: return kOpLessEqual;
    default: return op;
    }
}

// The record for one leaf and table t; nil when it says nothing about t.
// *nothing is set when the leaf compares with a NULL of an earlier table,
// which no row can satisfy.
OMBRcolumnConstraints* LeafFor(State& s, const SelectConstraint& c, int32_t t, bool* nothing)
{
    if (Unpushable(s, c)) return nullptr;
    const int32_t l = LeftTable(s, c), r = RightTable(s, c);
    if (l == t) {
        // Comparison with a literal: it can go to the engine whatever the other tables hold. The
        // null tests carry no value.
        if (!c.valueIsColumn) {
            const bool nullTest = c.op == kOpIsNull || c.op == kOpIsNotNull;
            return Leaf(c, c.op, c.column, nullTest ? nullptr : Hold(c.value));
        }
        // The other column belongs to a later table, which has no row yet. The leaf is skipped now
        // and used from the other side when that table is opened.
        if (r < 0 || r >= t) return nullptr;
        string text;
        if (!CurrentText(s, r, c.value, text)) {
            *nothing = true;
            return nullptr;
        }
        // The earlier table's current value takes the place of its column, so the engine sees a
        // plain comparison with a constant.
        return Leaf(c, c.op, c.column, Hold(text));
    }
    // The same join seen from its right side. For "a.x < b.y" with a first, opening a yields
    // nothing here; opening b with a.x at 5 yields y > 5.
    if (c.valueIsColumn && r == t && l >= 0 && l < t) {
        string text;
        if (!CurrentText(s, l, c.column, text)) {
            *nothing = true;
            return nullptr;
        }
        // upper and lower apply to the left column, the earlier table's here: to its value.
        OMBRcolumnConstraints* r2 = Leaf(c, Turned(c.op), c.value, nullptr);
        // Leaf copied the function from the condition, where it belongs to the other column. Left
        // in place, it would be applied to this table's column.
        r2->function = kCaseNone;
        std::string bytes(text.CString(), size_t(text.Length()));
        if (c.function == kCaseUpper || c.function == kCaseLower) bytes = AsciiCase(bytes, c.function == kCaseUpper);
        r2->value = Hold(bytes);
        return r2;
    }
    return nullptr;
}

// The tree for table t. A NULL joined through an AND path empties the table;
// under an OR it leaves that side open, and the row check decides.
OMBRcolumnConstraints* TreeFor(State& s, const SelectConstraint* node, int32_t t, bool* nothing, bool underOr)
{
    OMBRcolumnConstraints* top = nullptr;
    // slot is the place where the next node belongs: first the root, then the right link of the
    // node just made. This builds the chain in a loop, however long it is.
    OMBRcolumnConstraints** slot = &top;
    while (node) {
        if (node->IsLeaf()) {
            bool none = false;
            *slot = LeafFor(s, *node, t, &none);
            // Under AND, one impossible condition rules out all rows of this table. Under OR
            // another side may still hold, so the flag is not raised.
            if (none && !underOr) *nothing = true;
            break;
        }
        auto* n = new OMBRcolumnConstraints{};
        n->op = node->op;
        n->function = node->function;
        // Once an OR has been passed, the rest of the chain lies under it, so the mark is carried
        // down and never taken back.
        const bool orBelow = underOr || node->op == kOpOr;
        if (node->left) n->left = TreeFor(s, node->left.get(), t, nothing, orBelow);
        *slot = n;
        slot = &n->right;
        underOr = orBelow;
        node = node->right.get();
    }
    return top;
}

// ---- the joined-row check ----

bool LeafHolds(State& s, const SelectConstraint& c)
{
    const int32_t l = LeftTable(s, c);
    if (l < 0 || !s.runs[size_t(l)].cursor) return false;
    const int32_t lf = FieldOf(s.runs[size_t(l)], c.column);
    if (lf < 0) return false;
    // An owned copy, so reading the right column from the same cursor afterwards cannot disturb
    // it.
    OwnedValue left = TakeValue(Rs(s.runs[size_t(l)].cursor), lf);
    // The null tests must come before the line that rejects NULL, or IS NULL could never hold.
    if (c.op == kOpIsNull) return left.type == kDBTypeNull;
    if (c.op == kOpIsNotNull) return left.type != kDBTypeNull;
    // A comparison with NULL does not hold, not even <> or NOT LIKE.
    if (left.type == kDBTypeNull) return false;
    if (c.function == kCaseUpper || c.function == kCaseLower) left = CaseMapped(left, c.function == kCaseUpper);
    OwnedValue right;
    if (c.valueIsColumn) {
        const int32_t r = RightTable(s, c);
        if (r < 0 || !s.runs[size_t(r)].cursor) return false;
        const int32_t rf = FieldOf(s.runs[size_t(r)], c.value);
        if (rf < 0) return false;
        right = TakeValue(Rs(s.runs[size_t(r)].cursor), rf);
        if (right.type == kDBTypeNull) return false;
    } else {
        // A literal is held as text; CompareForCondition turns it into a number when the column is
        // numeric.
        right = TextValue(c.value);
    }
    if (c.op == kOpLike || c.op == kOpNotLike) {
        // The right side is the pattern, the left side the text.
        const bool m = SqlLike(AsText(right), AsText(left));
        return c.op == kOpLike ? m : !m;
    }
    const int cmp = CompareForCondition(left, right);
    switch (c.op) {
    case kOpEqual: return cmp == 0;
    case kOpLess: return cmp < 0;
    case kOpGreater: return cmp > 0;
    case kOpLessEqual: return cmp <= 0;
    case kOpGreaterEqual: return cmp >= 0;
    case kOpNotEqual: return cmp != 0;
    default: return false;
    }
}

bool Holds(State& s, const SelectConstraint* node)
{
    // The chain's right side is the rest: walk it, a leaf or sub-chain on the left.
    while (node) {
        // The last leaf of the chain decides, since every earlier AND was true and every earlier
        // OR false by the time it is reached.
        if (node->IsLeaf()) return LeafHolds(s, *node);
        // A missing left side counts as true.
        const bool left = node->left ? Holds(s, node->left.get()) : true;
        if (node->op == kOpAnd && !left) return false;
        if (node->op == kOpOr && left) return true;
        node = node->right.get();
    }
    return true;
}

bool RowPasses(State& s)
{
    // The checks are joined by AND, so the first that fails rejects the row; with none, every row
    // passes.
    for (const SelectConstraint* check : s.rowChecks)
        if (!Holds(s, check)) return false;
    return true;
}

// ---- the nested loop ----

void CloseRun(TableRun& run)
{
    if (run.cursor) {
        cursorClose(run.cursor);
        RuntimeUnlockObject(run.cursor);
    }
    // Clearing the pointer makes a second call harmless and tells PieceNextRow to open the table
    // again.
    run.cursor = nullptr;
}

// Opens table t for the rows its outer tables stand on now, so an inner table is opened again for
// each outer row. False leaves the run closed, and the loop treats that like a table without rows.
bool OpenRun(State& s, int32_t t)
{
    TableRun& run = s.runs[size_t(t)];
    const SelectTable& table = s.statement.tables[size_t(t)];
    const OMBRdbEngineDefinition* engine = s.db->definition;
    if (!engine || !engine->openTableCursor || !demandConnectDatabase(s.db)) return false;
    bool nothing = false;
    OMBRcolumnConstraints* tree = TreeFor(s, s.statement.where.get(), t, &nothing, false);
    // A join value was NULL, so no row can match and the engine is not asked. The part of the tree
    // built so far still has to be freed.
    if (nothing) {
        Dispose(tree);
        return false;
    }
    SelectColumn star;
    star.name = "*";
    string name = string::FromBytes(table.tableName.data(), table.tableName.size(), kEncodingUTF8);
    // The engine gets the one-column selector "*" as a {next, name} node.
    struct { void* next; stringStorage* name; } selector{nullptr, Hold(std::string("*"))};
    run.cursor = engine->openTableCursor(s.db->handle, name.Storage(), &selector, tree);
    // The name and the tree are freed as soon as the call returns, whether or not it gave a
    // cursor.
    RuntimeUnlockString(selector.name);
    Dispose(tree);
    if (!run.cursor) return false;
    // Bound the select columns to this table's fields, once per statement.
    run.names.clear();
    DatabaseCursorObject* rs = Rs(run.cursor);
    const int32_t count = rs->definition && rs->definition->columnCount ? rs->definition->columnCount(rs->cursor) : 0;
    for (int32_t f = 0; f < count; ++f) {
        stringStorage* n = rs->definition->columnName ? rs->definition->columnName(rs->cursor, f) : nullptr;
        run.names.push_back(string::Adopt(n).CString());
    }
    for (SelectColumn& column : s.statement.columns) {
        // The same choice as in TableOf: the written qualifier first, then the table from
        // validation. Columns of other tables are bound when those are opened.
        const std::string& ref = column.tableAsWritten.empty() ? column.resolvedTable : column.tableAsWritten;
        if (!Same(ref, table.reference)) continue;
        const int32_t f = FieldOf(run, column.name);
        if (f >= 0) {
            column.boundTable = t;
            column.fieldIndex = f;
        }
    }
    // Only visible columns have a binding. Hidden ones sit after them in statement.columns and lie
    // beyond this loop.
    for (size_t i = 0; i < s.bindings.size(); ++i)
        s.bindings[i] = {s.statement.columns[i].boundTable, s.statement.columns[i].fieldIndex};
    return true;
}

bool AtEof(RuntimeObject* o)
{
    DatabaseCursorObject* rs = Rs(o);
    // A recordset without an engine cursor behind it also counts as ended.
    return cursorEOFGetter(o, 0) || !rs->cursor;
}

// Advances the loop from table t inward; true when a row is available.
bool PieceNextRow(State& s, int32_t t)
{
    const int32_t last = int32_t(s.runs.size()) - 1;
    // Also ends the call for a statement without tables, where last is -1.
    if (t > last) return false;
    TableRun& run = s.runs[size_t(t)];
    // An open cursor means this table's current row was already used, so the inner tables are
    // tried first and this one moves only when they are exhausted. A table just opened is not
    // moved, so its first row is not skipped.
    if (run.cursor) {
        if (t < last && PieceNextRow(s, t + 1)) return true;
        cursorMoveNext(run.cursor);
    } else if (!OpenRun(s, t)) {
        return false;
    }
    for (;;) {
        if (AtEof(run.cursor)) {
            // Closing at the end is what makes the next outer row open this table afresh with its
            // own values. With two rows in a and two in b: a1 b1, a1 b2, then b closes, a moves
            // on, and b is opened again for a2.
            CloseRun(run);
            return false;
        }
        // A row exists once every table from here inward has one. If the inner tables have none
        // for this row, the loop goes on to the next row here.
        if (t == last || PieceNextRow(s, t + 1)) return true;
        cursorMoveNext(run.cursor);
    }
}

bool Step(State& s)
{
    // At the end the first table is closed, so another call would open it and start over. This
    // flag holds the end until Restart clears it.
    if (s.atEnd) return false;
    for (;;) {
        if (!PieceNextRow(s, 0)) {
            // position is not touched here and keeps the index of the last row, which SsPrevRow
            // relies on.
            s.atEnd = true;
            return false;
        }
        if (RowPasses(s)) {
            ++s.position;
            return true;
        }
    }
}

void Restart(State& s)
{
    // Leaves the state before the first row; the caller has to Step to reach one. Bindings and row
    // checks remain valid.
    for (TableRun& run : s.runs) CloseRun(run);
    s.atEnd = false;
    s.position = -1;
}

State* Of(dbCursor c) { return static_cast<State*>(c); }

const SelectColumn* Column(State& s, int32_t i)
{
    // Hidden sort columns come last, so cutting the range here hides them from callers that ask by
    // index.
    const int32_t visible = int32_t(s.statement.columns.size()) - s.hiddenCount;
    if (i < 0 || i >= visible) return nullptr;
    return &s.statement.columns[size_t(i)];
}

DatabaseCursorObject* BoundCursor(State& s, const SelectColumn* column)
{
    // Null until the column's table has been opened once, and again while that table is closed.
    if (!column || column->boundTable < 0 || size_t(column->boundTable) >= s.runs.size()) return nullptr;
    RuntimeObject* o = s.runs[size_t(column->boundTable)].cursor;
    return o ? Rs(o) : nullptr;
}

extern "C" {

void SsClose(dbCursor c)
{
    State* s = Of(c);
    // The table cursors go before the hold on the database they were opened from.
    for (TableRun& run : s->runs) CloseRun(run);
    RuntimeUnlockObject(reinterpret_cast<RuntimeObject*>(s->db));
    delete s;
}

int32_t SsColumnCount(dbCursor c) { return int32_t(Of(c)->statement.columns.size()) - Of(c)->hiddenCount; }

stringStorage* SsColumnName(dbCursor c, int32_t i)
{
    const SelectColumn* column = Column(*Of(c), i);
    if (!column) return nullptr;
    // A column written with a qualifier reports it, as in "t.id"; others report the bare field
    // name.
    const std::string name = column->tableAsWritten.empty() ? column->name : column->tableAsWritten + "." + column->name;
    return Hold(name);
}

int32_t SsRowCount(dbCursor c)
{
    State* s = Of(c);
    // Asks the outermost table only: 0 while it is closed, -1 when its engine offers no count.
    if (s->runs.empty() || !s->runs[0].cursor) return 0;
    DatabaseCursorObject* rs = Rs(s->runs[0].cursor);
    return rs->definition && rs->definition->rowCount ? rs->definition->rowCount(rs->cursor) : -1;
}

void SsColumnValue(dbCursor c, int32_t i, void** data, uint8_t* type, int32_t* length)
{
    State* s = Of(c);
    // Cleared first, so that after an early return a release call finds nothing to release. The
    // output arguments are then left as the caller set them.
    s->valueTable = nullptr;
    if (i < 0 || size_t(i) >= s->bindings.size() || s->atEnd) return;
    // The binding made at opening saves a lookup by name for each value.
    const State::Binding bound = s->bindings[size_t(i)];
    if (bound.table < 0 || size_t(bound.table) >= s->runs.size()) return;
    RuntimeObject* o = s->runs[size_t(bound.table)].cursor;
    DatabaseCursorObject* rs = o ? Rs(o) : nullptr;
    if (!rs || !rs->cursor || !rs->definition || !rs->definition->columnValue) return;
    s->valueTable = rs;
    rs->definition->columnValue(rs->cursor, bound.field, data, type, length);
}

void SsReleaseValue(dbCursor c)
{
    State* s = Of(c);
    // Taking the pointer out of the state means one value is released once, even if the call is
    // repeated.
    DatabaseCursorObject* rs = std::exchange(s->valueTable, nullptr);
    if (rs && rs->cursor && rs->definition->releaseValue) rs->definition->releaseValue(rs->cursor);
}

int32_t SsNextRow(dbCursor c) { return Step(*Of(c)) ? 1 : 0; }

DatabaseCursorObject* SoleTable(State& s)
{
    // Delete and update work only on a statement with a single open table; for a join they do
    // nothing.
    return s.runs.size() == 1 && s.runs[0].cursor ? Rs(s.runs[0].cursor) : nullptr;
}

void SsDelete(dbCursor c)
{
    State* s = Of(c);
    if (DatabaseCursorObject* rs = SoleTable(*s)) cursorDeleteRecord(reinterpret_cast<RuntimeObject*>(rs));
}

int32_t SsFieldKey(dbCursor c, int32_t i, void** keyA, int32_t* keyALength, void** keyB, int32_t* keyBLength)
{
    State* s = Of(c);
    const SelectColumn* column = Column(*s, i);
    DatabaseCursorObject* rs = BoundCursor(*s, column);
    if (!rs) return 0;
    // fieldIndex counts from 0, while this call takes the column counted from 1.
    return cursorGetFieldKey(reinterpret_cast<RuntimeObject*>(rs), column->fieldIndex + 1, keyA, keyALength, keyB,
                             keyBLength);
}

void SsUpdate(dbCursor c, OMBRcursorUpdate* first)
{
    State* s = Of(c);
    DatabaseCursorObject* rs = SoleTable(*s);
    if (!rs || !rs->definition->update) return;
    // The caller's list uses result columns, the table needs its own field numbers, so a
    // translated list is built. Entries for hidden or unbound columns are left out.
    std::vector<OMBRcursorUpdate> rows;
    for (OMBRcursorUpdate* u = first; u; u = u->next) {
        const SelectColumn* column = Column(*s, u->column);
        if (!column || column->boundTable != 0) continue;
        rows.push_back(OMBRcursorUpdate{nullptr, column->fieldIndex, u->value});
    }
    // Linked only once all rows are in, because push_back may move the elements and leave earlier
    // pointers dangling. The last one keeps its null next.
    for (size_t k = 0; k + 1 < rows.size(); ++k) rows[k].next = &rows[k + 1];
    if (!rows.empty()) rs->definition->update(rs->cursor, rows.data());
}

void SsEdit(dbCursor c)
{
    State* s = Of(c);
    if (s->runs.empty() || !s->runs[0].cursor) return;
    DatabaseCursorObject* rs = Rs(s->runs[0].cursor);
    if (rs->definition && rs->definition->edit) rs->definition->edit(rs->cursor);
}

// Moving back runs the statement afresh and steps to the row wanted.
void SsFirstRow(dbCursor c)
{
    State* s = Of(c);
    // Restart stands before the first row, so one Step is needed to land on it.
    Restart(*s);
    Step(*s);
}

void SsLastRow(dbCursor c)
{
    State* s = Of(c);
    Restart(*s);
    // The last row is known only after running past it, and by then the tables are closed. So the
    // rows are counted in one run and stepped through again in a second.
    int64_t count = 0;
    while (Step(*s)) ++count;
    Restart(*s);
    for (int64_t k = 0; k < count; ++k) Step(*s);
}

void SsPrevRow(dbCursor c)
{
    State* s = Of(c);
    // From the end, position still names the last row, so that row is the target. Otherwise it is
    // the row before, and on the first row it is the first row again.
    const int64_t target = s->atEnd ? s->position : std::max<int64_t>(s->position - 1, 0);
    Restart(*s);
    // One step more than the index, since Restart stands at -1: from position 3 the target is 2,
    // reached in three steps.
    for (int64_t k = 0; k <= target; ++k)
        if (!Step(*s)) break;
}

int32_t SsColumnType(dbCursor c, int32_t i)
{
    State* s = Of(c);
    const SelectColumn* column = Column(*s, i);
    DatabaseCursorObject* rs = BoundCursor(*s, column);
    // The type comes from the table's own cursor, so it is -1 while that table is closed.
    if (!rs || !rs->definition->columnType) return -1;
    return rs->definition->columnType(rs->cursor, column->fieldIndex);
}

uint8_t SsIsEOF(dbCursor c) { return Of(c)->atEnd ? 1 : 0; }

} // extern "C"

OMBRdbCursorDefinition MakeDefinition()
{
    // Starts zeroed, so any callback not set below stays null.
    OMBRdbCursorDefinition d{};
    d.version = 4;
    d.close = SsClose;
    d.columnCount = SsColumnCount;
    d.columnName = SsColumnName;
    d.rowCount = SsRowCount;
    d.columnValue = SsColumnValue;
    d.releaseValue = SsReleaseValue;
    d.nextRow = SsNextRow;
    d.deleteRow = SsDelete;
    d.fieldKey = SsFieldKey;
    d.update = SsUpdate;
    d.edit = SsEdit;
    d.prevRow = SsPrevRow;
    d.firstRow = SsFirstRow;
    d.lastRow = SsLastRow;
    d.columnType = SsColumnType;
    d.isEOF = SsIsEOF;
    return d;
}

} // namespace

RuntimeObject* BuildStructureSelectCursor(DatabaseObject* db, SelectStatement&& statement, int32_t hiddenCount)
{
    // One definition serves all these cursors. It is static because they keep using its address
    // after this function returns.
    static OMBRdbCursorDefinition sDefinition = MakeDefinition();
    auto* s = new State;
    s->statement = std::move(statement);
    s->hiddenCount = hiddenCount;
    s->db = db;
    // Keeps the database alive for as long as the cursor exists; SsClose gives the hold back.
    RuntimeLockObject(reinterpret_cast<RuntimeObject*>(db));
    s->runs.resize(s->statement.tables.size());
    // Stops a negative count from turning into a huge size_t.
    s->bindings.resize(size_t(std::max<int32_t>(int32_t(s->statement.columns.size()) - hiddenCount, 0)));
    // Must come after the statement has been moved in, since it reads s->statement and stores
    // pointers to its nodes.
    CollectRowChecks(*s);
    // The state now belongs to the cursor and is deleted in SsClose.
    return OMBRdbCursorFromDBCursor(s, &sDefinition);
}

} // namespace select_engine
