// The engine's cursors: a prepared statement stepped row by row, its values
// answered in the runtime's type codes, and field keys that name each
// column's table, column and rowid.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include <utility>

#include "SqliteInternals.h"

namespace sqlite_engine {
namespace {

// Runs a prepared SQLite statement as a cursor that the runtime drives through a table of
// callbacks. NewRecordSet or NewReusableRecordSet builds the cursor and holds the connection, Step
// moves it on and keeps hasRow, done and position true to the statement, and the value functions
// read the current row. Data handed out lies in the cursor, in a lent string or in SQLite's
// memory, so it has to be used before the next value, move or close. CursorClose finalizes the
// statement or parks it on the connection's idle list, where TakeIdleStatement finds it for the
// same text.
Cursor* Of(dbCursor handle) { return static_cast<Cursor*>(handle); }

bool IsRowidName(const char* name)
{
    return name && (!strcasecmp(name, "rowid") || !strcasecmp(name, "oid") || !strcasecmp(name, "_rowid_"));
}

// Whether the column is its table's rowid alias: the one primary key column, declared INTEGER.
bool IsRowidAlias(sqlite3* db, const char* database, const char* table, const char* column)
{
    const char* declared = nullptr;
    int primaryKey = 0;
    // The declared type must be exactly INTEGER, in any letter case: SQLite makes no rowid alias
    // of an INT primary key.
    if (sqlite3_table_column_metadata(db, database, table, column, &declared, nullptr, nullptr, &primaryKey, nullptr) !=
            SQLITE_OK ||
        !primaryKey || !declared || strcasecmp(declared, "INTEGER") != 0)
        return false;
    // Each column of a composite key passes the test above, so the key columns are counted:
    // PRIMARY KEY (a, b) gives 2 and is no alias.
    sqlite3_stmt* count = nullptr;
    bool sole = false;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM pragma_table_info(?1) WHERE pk > 0", -1, &count, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(count, 1, table, -1, SQLITE_TRANSIENT);
        sole = sqlite3_step(count) == SQLITE_ROW && sqlite3_column_int(count, 0) == 1;
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no branch of its own.
    sqlite3_finalize(count);
    return sole;
}

// Rebuilds the column table from the statement. It runs for a newly prepared statement and again
// from Step when SQLite has prepared it anew; the counter saved here is what Step compares with.
void Describe(Cursor* cursor)
{
    sqlite3_stmt* s = cursor->statement;
    const int n = sqlite3_column_count(s);
    cursor->reprepares = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0);
    cursor->columns.assign(size_t(n), ColumnInfo{});
    for (int i = 0; i < n; ++i) {
        ColumnInfo& info = cursor->columns[size_t(i)];
        const char* table = sqlite3_column_table_name(s, i);
        const char* origin = sqlite3_column_origin_name(s, i);
        // An expression such as a + 1 has no table or origin, and the empty name later marks it as
        // having no rowid and no field key.
        info.table = table ? table : "";
        info.column = origin ? origin : "";
        info.typeCode = TypeCodeOfDeclaration(sqlite3_column_decltype(s, i));
    }
    // The rowid of each table: a column selecting it under a rowid name, or its alias.
    for (int i = 0; i < n; ++i) {
        // A second pass, because the rowid may be selected after the column it serves: in SELECT
        // name, rowid FROM t, column 0 gets rowidColumn 1. The first match wins, and the name test
        // comes first because the alias test runs a query.
        ColumnInfo& info = cursor->columns[size_t(i)];
        if (info.table.empty()) continue;
        for (int j = 0; j < n && info.rowidColumn < 0; ++j) {
            const ColumnInfo& other = cursor->columns[size_t(j)];
            if (other.table != info.table) continue;
            if (IsRowidName(other.column.c_str()) ||
                IsRowidAlias(cursor->connection->db, sqlite3_column_database_name(s, j), other.table.c_str(),
                             other.column.c_str()))
                info.rowidColumn = j;
        }
    }
}

void Step(Cursor* cursor)
{
    const int rc = sqlite3_step(cursor->statement);
    // A schema change made SQLite prepare the statement again: its columns may differ.
    if (sqlite3_stmt_status(cursor->statement, SQLITE_STMTSTATUS_REPREPARE, 0) != cursor->reprepares) Describe(cursor);
    cursor->hasRow = rc == SQLITE_ROW;
    // An error ends the rows just as SQLITE_DONE does, but is also noted on the connection.
    // position counts real rows alone: after the last of three it stays 2, which CursorPrevRow and
    // CursorLastRow rely on.
    cursor->done = !cursor->hasRow;
    if (cursor->hasRow) ++cursor->position;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) NoteError(cursor->connection);
}

bool InRange(Cursor* cursor, int32_t column) { return column >= 0 && size_t(column) < cursor->columns.size(); }

// "YYYY-MM-DD", "HH:MM:SS" or both with a space or "T" between.
int32_t ParseDateText(const char* text, int16_t parts[6])
{
    int y, mo, d, h, mi, s, used = 0;
    // The separator is matched but not counted, so a full match is 6. %n stores how far the scan
    // came, and the test for the terminator there rejects trailing text such as "2024-05-01
    // 10:00:00x".
    if (std::sscanf(text, "%4d-%2d-%2d%*1[ T]%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) == 6 && !text[used]) {
        const int16_t values[6] = {int16_t(y), int16_t(mo), int16_t(d), int16_t(h), int16_t(mi), int16_t(s)};
        std::memcpy(parts, values, sizeof(values));
        return kDBTypeTimeStamp;
    }
    used = 0;
    if (std::sscanf(text, "%4d-%2d-%2d%n", &y, &mo, &d, &used) == 3 && !text[used]) {
        // A date or a time fills the first three parts, 6 bytes, and a timestamp all six, 12
        // bytes; CursorColumnValue reports those sizes.
        parts[0] = int16_t(y), parts[1] = int16_t(mo), parts[2] = int16_t(d);
        return kDBTypeDate;
    }
    used = 0;
    if (std::sscanf(text, "%2d:%2d:%2d%n", &h, &mi, &s, &used) == 3 && !text[used]) {
        parts[0] = int16_t(h), parts[1] = int16_t(mi), parts[2] = int16_t(s);
        return kDBTypeTime;
    }
    // The caller tests the result for non-zero, so this code must be zero for unmatched text to go
    // on as a plain string.
    return kDBTypeNull;
}

// A storage holding the text (encoding UTF-8): the spare one rewritten when it
// has room and is still held by this cursor alone, else a new one.
stringStorage* LendText(Cursor* cursor, const char* text, uint32_t bytes)
{
    stringStorage* s = cursor->spare;
    // A count above 1 means someone still holds the string, and rewriting it would change the text
    // under them.
    if (s && s->refCount == 1 && bytes <= cursor->spareRoom) {
        cursor->spare = nullptr;
        // The room is carried over rather than the new length: a storage made for 100 bytes that
        // now lends 10 can still take 100 later.
        cursor->lentRoom = cursor->spareRoom;
        std::memcpy(s->buffer + 1, text, bytes);
        // Byte 0 holds the length, capped at 255, the text follows, and four zero bytes end it.
        // That makes bufferSize the length plus 5: 8 for "abc".
        s->buffer[0] = static_cast<unsigned char>(bytes > 255 ? 255 : bytes);
        std::memset(s->buffer + 1 + bytes, 0, 4);
        s->length = bytes;
        s->bufferSize = bytes + 5;
    } else {
        s = RuntimeGetStructureContents(text, long(bytes));
        if (!s) return nullptr;
        cursor->lentRoom = bytes;
    }
    s->encoding = kEncodingUTF8;
    return s;
}

// The lent text given back: kept as the spare when nobody else took it and
// it is small, so that one long text does not stay with the cursor.
void SettleLentText(Cursor* cursor)
{
    // The field is emptied first, so settling twice gives the reference back once.
    stringStorage* lent = std::exchange(cursor->lent, nullptr);
    if (!lent) return;
    constexpr uint32_t kSpareRoomLimit = 16384;
    // When others hold the string, this drops the cursor's own reference and leaves the text to
    // them.
    if (lent->refCount != 1 || cursor->lentRoom > kSpareRoomLimit) {
        RuntimeUnlockString(lent);
        return;
    }
    // An older spare is still here when it was too small for the last text; the roomier storage
    // replaces it.
    RuntimeUnlockString(cursor->spare);
    cursor->spare = lent;
    cursor->spareRoom = cursor->lentRoom;
}

extern "C" {

void CursorClose(dbCursor handle)
{
    Cursor* cursor = Of(handle);
    RuntimeUnlockString(cursor->lent);
    RuntimeUnlockString(cursor->spare);
    // Kept in a local because the connection is needed until the statement is settled; LetGo comes
    // after that, and the cursor is deleted last.
    Connection* c = cursor->connection;
    if (cursor->reuseAs.empty()) {
        sqlite3_finalize(cursor->statement);
    } else {
        // Kept for the next cursor of the same text; a few of them at most.
        sqlite3_reset(cursor->statement);
        // A reset keeps the bound values, so they are cleared separately and the next user of the
        // statement starts with nulls.
        sqlite3_clear_bindings(cursor->statement);
        constexpr size_t kKept = 8;
        // The oldest statement is at the front: parking a ninth finalizes that one.
        if (c->idle.size() >= kKept) {
            sqlite3_finalize(c->idle.front().statement);
            c->idle.erase(c->idle.begin());
        }
        // The column descriptions travel with their re-prepare counter, so the next cursor can
        // skip Describe and still notice a schema change.
        c->idle.push_back(IdleStatement{std::move(cursor->reuseAs), cursor->statement, std::move(cursor->columns),
                                        cursor->reprepares});
    }
    LetGo(c);
    delete cursor;
}

int32_t CursorColumnCount(dbCursor handle) { return int32_t(Of(handle)->columns.size()); }

stringStorage* CursorColumnName(dbCursor handle, int32_t column)
{
    Cursor* cursor = Of(handle);
    if (!InRange(cursor, column)) return nullptr;
    const char* name = sqlite3_column_name(cursor->statement, column);
    stringStorage* s = name ? RuntimeGetStructureContents(name, long(std::strlen(name))) : nullptr;
    if (s) s->encoding = kEncodingUTF8;
    return s;
}

// type works both ways. On entry kDBTypeNative asks for the value as SQLite stores it and
// kDBTypeInt64 asks for wide integers; on return it holds the code of the answer. A missing row or
// a column out of range answers null.
void CursorColumnValue(dbCursor handle, int32_t column, void** data, uint8_t* type, int32_t* length)
{
    Cursor* cursor = Of(handle);
    *data = nullptr;
    *length = 0;
    if (!cursor->hasRow || !InRange(cursor, column)) {
        *type = kDBTypeNull;
        return;
    }
    // The column's value object, read without the statement calls' locking
    // and error bookkeeping (the connection runs without a mutex).
    sqlite3_value* value = sqlite3_column_value(cursor->statement, column);
    const int32_t declared = cursor->columns[size_t(column)].typeCode;
    const bool native = *type == kDBTypeNative;
    auto answer = [&](uint8_t code, const void* at, int32_t size) {
        *type = code;
        *data = const_cast<void*>(at);
        *length = size;
    };
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: {
        const int64_t v = sqlite3_value_int64(value);
        if (!native && declared == kDBTypeBoolean) {
            cursor->scratch.b = v != 0;
            return answer(kDBTypeBoolean, &cursor->scratch.b, 1);
        }
        // Currency is an integer in ten-thousandths: 12 becomes 120000. The bounds keep the
        // product within 64 bits; larger values go on to the plain integer answers.
        if (!native && declared == kDBTypeCurrency && v > INT64_MIN / 10000 && v < INT64_MAX / 10000) {
            cursor->scratch.i64 = v * 10000;
            return answer(kDBTypeCurrency, &cursor->scratch.i64, 8);
        }
        // The stored value decides as well as the declaration: 70000 in a short column does not
        // fit and is answered as a Long.
        if (!native && declared == kDBTypeShort && v >= INT16_MIN && v <= INT16_MAX) {
            cursor->scratch.parts[0] = int16_t(v);
            return answer(kDBTypeShort, cursor->scratch.parts, 2);
        }
        if (!native && v >= INT32_MIN && v <= INT32_MAX && *type != kDBTypeInt64) {
            cursor->scratch.i32 = int32_t(v);
            return answer(kDBTypeLong, &cursor->scratch.i32, 4);
        }
        cursor->scratch.i64 = v;
        return answer(kDBTypeInt64, &cursor->scratch.i64, 8);
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_value_double(value);
        // Scaled and rounded to the nearest: 12.34567 becomes 123457. Below 9.2e14 the product
        // stays within 64 bits; beyond that the value is answered as a double.
        if (!native && declared == kDBTypeCurrency && std::fabs(v) < 9.2e14) {
            cursor->scratch.i64 = std::llround(v * 10000.0);
            return answer(kDBTypeCurrency, &cursor->scratch.i64, 8);
        }
        if (!native && declared == kDBTypeFloat) {
            cursor->scratch.f = float(v);
            return answer(kDBTypeFloat, &cursor->scratch.f, 4);
        }
        cursor->scratch.d = v;
        return answer(kDBTypeDouble, &cursor->scratch.d, 8);
    }
    case SQLITE_TEXT: {
        // The text is fetched before its size, because this call may convert the value to UTF-8
        // and the byte count must describe the converted form.
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const int bytes = text ? sqlite3_value_bytes(value) : 0;
        if (!text) return answer(kDBTypeString, nullptr, 0);
        if (!native && (declared == kDBTypeDate || declared == kDBTypeTime || declared == kDBTypeTimeStamp)) {
            // The length check refuses text with a zero byte inside, which the parser would take
            // for its end. Text that is no date falls through to the string answer.
            const int32_t code = int32_t(std::strlen(text)) == bytes ? ParseDateText(text, cursor->scratch.parts) : 0;
            if (code) return answer(uint8_t(code), cursor->scratch.parts, code == kDBTypeTimeStamp ? 12 : 6);
        }
        if (!native && declared == kDBTypeBoolean) {
            // "TRUE" and "1" give true; "yes" and "false" read as 0 and give false.
            cursor->scratch.b = !strcasecmp(text, "true") || std::atof(text) != 0;
            return answer(kDBTypeBoolean, &cursor->scratch.b, 1);
        }
        // The previous text is settled first, so that its storage can become the spare that
        // LendText reuses for this one.
        SettleLentText(cursor);
        cursor->lent = bytes ? LendText(cursor, text, uint32_t(bytes)) : nullptr;
        return answer(kDBTypeString, cursor->lent, bytes);
    }
    case SQLITE_BLOB:
        // The pointer is SQLite's own; the next step or reset of the statement ends its life.
        return answer(kDBTypeBinary, sqlite3_value_blob(value), sqlite3_value_bytes(value));
    default: *type = kDBTypeNull; return;
    }
}

void CursorReleaseValue(dbCursor handle) { SettleLentText(Of(handle)); }

int32_t CursorNextRow(dbCursor handle)
{
    Cursor* cursor = Of(handle);
    // A finished statement is not stepped again: SQLite would run it afresh.
    if (!cursor->done) Step(cursor);
    return cursor->hasRow;
}

void CursorFirstRow(dbCursor handle)
{
    Cursor* cursor = Of(handle);
    // The reset makes the query run again with its bound values kept. position goes back to -1 so
    // that the step below makes the first row 0.
    sqlite3_reset(cursor->statement);
    cursor->done = false;
    cursor->position = -1;
    Step(cursor);
}

// The statement run again and stepped onto the 0-based row (or past the end).
void StepTo(Cursor* cursor, int64_t row)
{
    // A statement moves forward only, so reaching row n costs a fresh run and n + 1 steps.
    CursorFirstRow(cursor);
    while (cursor->hasRow && cursor->position < row) Step(cursor);
}

// The rows of the statement, counted by SQLite over the statement's own text
// with its bound values; -1 when it cannot count them.
int32_t CursorRowCount(dbCursor handle)
{
    Cursor* cursor = Of(handle);
    char* expanded = sqlite3_expanded_sql(cursor->statement);
    if (!expanded) return -1;
    // The expanded text already contains the bound values, so nothing is bound here. The line
    // break ends a closing "--" comment, which would otherwise swallow the bracket.
    const std::string sql = std::string("SELECT count(*) FROM (") + expanded + "\n)";
    sqlite3_free(expanded);
    sqlite3_stmt* count = nullptr;
    int64_t rows = -1;
    if (sqlite3_prepare_v2(cursor->connection->db, sql.c_str(), -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
        rows = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    return rows >= 0 && rows <= INT32_MAX ? int32_t(rows) : -1;
}

void CursorPrevRow(dbCursor handle)
{
    Cursor* cursor = Of(handle);
    // Past the end, position still names the last row, so that row itself is the target: with
    // three rows, row 2 goes to 1 and the end goes to 2. Moving back from row 0 stays on the first
    // row.
    const int64_t target = cursor->hasRow ? cursor->position - 1 : cursor->position;
    if (target < 0) {
        CursorFirstRow(cursor);
        return;
    }
    StepTo(cursor, target);
}

void CursorLastRow(dbCursor handle)
{
    Cursor* cursor = Of(handle);
    // A cursor not yet stepped has neither a row nor the done mark, and needs one step before the
    // loop can run.
    if (!cursor->hasRow && !cursor->done) Step(cursor);
    int64_t last = cursor->position;
    while (cursor->hasRow) {
        last = cursor->position;
        Step(cursor);
    }
    // The end is known only after passing it, so the query runs a second time to stand on the last
    // row. An empty result leaves last at -1 and is not run again.
    if (last >= 0) StepTo(cursor, last);
}

uint8_t CursorIsEOF(dbCursor handle) { return !Of(handle)->hasRow; }

int32_t CursorColumnType(dbCursor handle, int32_t column)
{
    Cursor* cursor = Of(handle);
    return InRange(cursor, column) ? cursor->columns[size_t(column)].typeCode : -1;
}

int32_t CursorFieldKey(dbCursor handle, int32_t column, void** keyA, int32_t* keyALength, void** keyB,
                       int32_t* keyBLength)
{
    Cursor* cursor = Of(handle);
    if (!cursor->hasRow || !InRange(cursor, column)) return 0;
    const ColumnInfo& info = cursor->columns[size_t(column)];
    // The rowid can be null in a row, as on the unmatched side of an outer join; such a row gets
    // no key.
    if (info.table.empty() || info.rowidColumn < 0 ||
        sqlite3_column_type(cursor->statement, info.rowidColumn) != SQLITE_INTEGER)
        return 0;
    // For column name of table people at rowid 42 the keys are "people!name" and "rowid = 42".
    // They are stored in the cursor because the caller gets pointers into them, good until the
    // next call here or the close.
    cursor->keyA = info.table + "!" + info.column;
    cursor->keyB = "rowid = " + std::to_string(sqlite3_column_int64(cursor->statement, info.rowidColumn));
    *keyA = cursor->keyA.data();
    *keyALength = int32_t(cursor->keyA.size());
    *keyB = cursor->keyB.data();
    *keyBLength = int32_t(cursor->keyB.size());
    return 1;
}

void CursorDeleteRow(dbCursor handle)
{
    Cursor* cursor = Of(handle);
    Connection* c = cursor->connection;
    if (!cursor->hasRow || cursor->columns.empty()) return;
    // The table of column 0 decides where the row is deleted, also when the statement joins
    // several tables.
    const ColumnInfo& info = cursor->columns[0];
    if (info.table.empty() || info.rowidColumn < 0) {
        NoteError(c, SQLITE_MISUSE, "The row cannot be deleted: its rowid is not selected.");
        return;
    }
    // A table name cannot be a bound parameter, so it is quoted into the text, while the rowid is
    // bound.
    const std::string sql = "DELETE FROM " + QuoteIdentifier(info.table) + " WHERE rowid = ?1";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(c->db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(statement, 1, sqlite3_column_int64(cursor->statement, info.rowidColumn));
        if (sqlite3_step(statement) == SQLITE_DONE) {
            ClearError(c);
        } else {
            NoteError(c);
        }
    } else {
        NoteError(c);
    }
    sqlite3_finalize(statement);
}

} // extern "C"

OMBRdbCursorDefinition MakeCursorDefinition(unsigned switches)
{
    OMBRdbCursorDefinition d = {
        .version = 4,
        .runtimeFlag = 0,
        .close = CursorClose,
        .columnCount = CursorColumnCount,
        .columnName = CursorColumnName,
        .rowCount = nullptr,
        .columnValue = CursorColumnValue,
        .releaseValue = CursorReleaseValue,
        .nextRow = CursorNextRow,
        .deleteRow = CursorDeleteRow,
        .unused10 = nullptr,
        .fieldKey = CursorFieldKey,
        .update = nullptr,
        .edit = nullptr,
        .prevRow = nullptr,
        .firstRow = CursorFirstRow,
        .lastRow = nullptr,
        .columnType = CursorColumnType,
        .isBOF = nullptr,
        .isEOF = CursorIsEOF,
    };
    // The scrolling switch wins when both are set; DefinitionFor tests in the same order, and the
    // two must agree. Without either switch a cursor can restart but not step back, and the
    // forward one cannot restart.
    if (switches & kSqliteScrollingCursor) {
        d.rowCount = CursorRowCount;
        d.prevRow = CursorPrevRow;
        d.lastRow = CursorLastRow;
    } else if (switches & kSqliteForwardCursor) {
        d.firstRow = nullptr;
    }
    return d;
}

OMBRdbCursorDefinition sScrollingDefinition = MakeCursorDefinition(kSqliteScrollingCursor);
OMBRdbCursorDefinition sForwardDefinition = MakeCursorDefinition(kSqliteForwardCursor);

OMBRdbCursorDefinition sCursorDefinition = MakeCursorDefinition(0);

} // namespace

namespace {

OMBRdbCursorDefinition* DefinitionFor(unsigned switches)
{
    // Registered at first use, each at the address the library keeps: in a
    // plug-in the library's functions are bound only once it has loaded.
    static const bool registered = (PluginRegisterDBCursor(&sCursorDefinition),
                                    PluginRegisterDBCursor(&sScrollingDefinition),
                                    PluginRegisterDBCursor(&sForwardDefinition), true);
    (void)registered;
    if (switches & kSqliteScrollingCursor) return &sScrollingDefinition;
    if (switches & kSqliteForwardCursor) return &sForwardDefinition;
    return &sCursorDefinition;
}

RuntimeObject* Wrap(Cursor* cursor) { return OMBRdbCursorFromDBCursor(cursor, DefinitionFor(cursor->connection->switches)); }

Cursor* NewCursor(Connection* c, sqlite3_stmt* statement)
{
    auto* cursor = new Cursor;
    cursor->connection = c;
    // Paired with LetGo in CursorClose: each open cursor has its own hold on the connection.
    Hold(c);
    cursor->statement = statement;
    return cursor;
}

} // namespace

RuntimeObject* NewRecordSet(Connection* c, sqlite3_stmt* statement)
{
    if (!statement) return nullptr;
    Cursor* cursor = NewCursor(c, statement);
    Describe(cursor);
    return Wrap(cursor);
}

sqlite3_stmt* TakeIdleStatement(Connection* c, const std::string& sql, IdleStatement& out)
{
    // Searches from the most recently parked. The entry leaves the list, so two open cursors do
    // not share one statement.
    for (size_t i = c->idle.size(); i-- > 0;) {
        if (c->idle[i].sql != sql) continue;
        out = std::move(c->idle[i]);
        c->idle.erase(c->idle.begin() + std::ptrdiff_t(i));
        return out.statement;
    }
    return nullptr;
}

RuntimeObject* NewReusableRecordSet(Connection* c, const std::string& sql, IdleStatement&& prepared)
{
    if (!prepared.statement) return nullptr;
    Cursor* cursor = NewCursor(c, prepared.statement);
    // An empty sql marks a statement that did not come from the idle list.
    if (prepared.sql.empty()) {
        Describe(cursor);  // newly prepared
    } else {
        cursor->columns = std::move(prepared.columns);
        // SQLite's counter runs on over the statement's life, so the old figure is needed for Step
        // to see a re-prepare since then.
        cursor->reprepares = prepared.reprepares;
    }
    // A non-empty text here makes CursorClose park the statement instead of finalizing it.
    cursor->reuseAs = sql;
    return Wrap(cursor);
}

} // namespace sqlite_engine

// Returns the plain table without the registration that DefinitionFor performs.
extern "C" OMBRdbCursorDefinition* SqliteCursorDefinition(void) { return &sqlite_engine::sCursorDefinition; }

extern "C" OMBRdbCursorDefinition* SqliteCursorDefinitionFor(unsigned switches)
{
    return sqlite_engine::DefinitionFor(switches);
}
